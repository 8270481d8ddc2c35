// Fuzz target: the VOR reader over any file, the conversion of what it found, and the
// compiler over the converted records.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trwk;
    fuzz::FuzzReader<ExtractedVor, VorRecord>(
        std::span<const std::uint8_t>(data, size), NavaidKind::Vor, 4,
        [](const auto& e, auto& t) { ConvertExtractedNavaids(e, true, false, "", t); });
    return 0;
}
