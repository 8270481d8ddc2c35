// Fuzz target: the import's merge of a list into a database. The input holds two nav.dat
// texts, split at the first NUL byte: the database's navaids and the list. Its first bytes
// pick the kind, whether present navaids are replaced, and how many more records fill the
// database towards its limit. The list as read holds each navaid once. Whatever the input,
// the merged database holds no navaid twice by the import's rule (every record, looked up,
// is present as itself; the merge matches one to one, so a navaid of the list beside one
// that took a record is new even when it is the same as that record too), never more than
// 32,767 records, and only records that pass the editor's checks.
#include <set>

#include "fuzz/fuzz_support.h"
#include "lib/core/fixed_text.h"
#include "lib/editor/editor_model.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"

namespace {

using namespace trwk;
using fuzz::Check;

// Some record is not present as itself: looked up as an imported navaid, the index finds
// another record for it (one at least as near), so that two records stand for one navaid.
template <typename Record>
bool HoldsDuplicates(const std::vector<Record>& records)
{
    const PresenceIndex<Record> index(records);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (index.Find(records[i]) != i) return true;
    return false;
}

// Every text the editor shows for the record, of the fields that take part, passes its check.
template <typename Record>
bool PassesTheEditorsChecks(const Record& record)
{
    const EditorDescription& description = DescriptionOf(Record::kKind);
    EditorSettings settings;
    settings.locale.decimalSeparator = ".";
    EditorModel model(description, settings);
    model.Show(AnyRecord{record});
    for (int i = 0; i < description.FieldCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (model.Controls().fieldApplies[index] &&
            !description.fields[index].check(model.Text(i), settings))
            return false;
    }
    return true;
}

template <typename Record>
std::vector<Record> Navaids(std::string_view text)
{
    NavDatImport<Record> imported;
    (void)ParseNavDat(text, "fuzz.dat", {}, imported);
    std::vector<Record> records;
    for (const auto& navaid : imported.navaids) records.push_back(navaid.record);
    return records;
}

// More records for the database, copies of the database's first record, each of its own
// identifier ("#" and four letters; a list may name one too, and a database that then holds
// a navaid twice is passed over as any other).
template <typename Record>
void Fill(std::vector<Record>& records, std::size_t count)
{
    if (records.empty()) return;
    const Record model = records.front();
    for (std::size_t n = 0; n < count; ++n) {
        Record r = model;
        std::string identifier = "#";
        for (std::size_t k = n, digit = 0; digit < 4; ++digit, k /= 26)
            identifier += static_cast<char>('A' + k % 26);
        r.identifier = MakeFixedText<5>(identifier);
        records.push_back(r);
    }
}

template <typename Record>
void Fuzz(std::string_view database, std::string_view list, bool replace, std::size_t fill)
{
    RecordTable<Record> table;
    table.records = Navaids<Record>(database);
    const std::vector<Record> imported = Navaids<Record>(list);
    // The copies that fill the database pass as their model does.
    for (const Record& r : table.records) Check(PassesTheEditorsChecks(r));
    for (const Record& r : imported) Check(PassesTheEditorsChecks(r));
    Fill(table.records, fill);
    // A database that holds a navaid twice, or more than it may, is not what an import meets.
    if (table.records.size() > kMaxRecords || HoldsDuplicates(table.records)) return;
    // The reading gives each navaid of the list once.
    Check(!HoldsDuplicates(imported));

    const std::vector<Record> before = table.records;
    MergeSummary summary;
    const Outcome outcome = MergeNavaids(table, imported, replace, summary);
    if (!outcome.ok) {
        Check(table.records == before);
        Check(outcome.message.has_value());
        return;
    }
    Check(table.records.size() <= kMaxRecords);
    Check(table.records.size() == before.size() + summary.added);
    Check(summary.added + summary.replaced + summary.kept == imported.size());
    Check(replace || summary.replaced == 0);
    Check(!HoldsDuplicates(table.records));
    // Every record is the database's as it was, or one of the list in its place (a replaced
    // one) or behind: the merge invents nothing, so every record passes the editor's checks
    // as those did.
    std::set<std::array<std::uint8_t, Record::kSize>> listed;
    for (const Record& r : imported) listed.insert(r.Encode());
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const Record& r = table.records[i];
        const bool kept = i < before.size() && r == before[i];
        Check(kept || ((i >= before.size() || replace) && listed.count(r.Encode()) == 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const bool replace = (data[0] & 4) != 0;
    // A few more records, or (one input in sixteen, as such a run is slow) enough to bring
    // the database to its limit or a little beyond.
    const std::size_t fill =
        (data[0] & 0x78) == 0x78 ? kMaxRecords - 40 + data[1] % 64 : data[1] % 8;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = text.find('\0');
    const std::string_view database = text.substr(0, split);
    const std::string_view list =
        split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    switch (data[0] % 3) {
        case 0:
            Fuzz<IlsRecord>(database, list, replace, fill);
            break;
        case 1:
            Fuzz<VorRecord>(database, list, replace, fill);
            break;
        default:
            Fuzz<NdbRecord>(database, list, replace, fill);
            break;
    }
    return 0;
}
