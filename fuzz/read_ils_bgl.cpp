// Fuzz target: the ILS reader over any file, the conversion of what it found, and the
// compiler over the converted records.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trwk;
    fuzz::FuzzReader<ExtractedIls, IlsRecord>(
        std::span<const std::uint8_t>(data, size), NavaidKind::Ils, 6,
        [](const auto& e, auto& t) { ConvertExtractedNavaids(e, true, t); });
    return 0;
}
