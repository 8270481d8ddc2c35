// Fuzz target: the NDB reader over any file, then the conversion of what it found.
#include "bgl/extraction.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trwk;
    const std::span<const std::uint8_t> file(data, size);
    ExtractionTable<ExtractedNdb> table;
    const ExtractResult result = ReadNavaidBgl(file, table);
    fuzz::Check((result == ExtractResult::Navaids) == !table.empty());
    fuzz::CheckEntries(file, table, 4);
    NdbRecordTable records;
    ConvertExtractedNavaids(table, true, records);
    fuzz::Check(records.records.size() == table.size());
    (void)ExtractResultMessage(NavaidKind::Ndb, result, "fuzz.bgl");
    return 0;
}
