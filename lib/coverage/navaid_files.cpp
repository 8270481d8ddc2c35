/*
 * Turns one navaid file of a supported type into the flat navaid list of a NavaidSet.
 * ReadNavaidFile picks a reader by the file's name, and falls back on a look at the content when
 * the name tells nothing. Database and BGL readers fill a record table per kind and convert it to
 * coverage navaids, while nav.dat records are converted one by one. Failures travel back as an
 * Outcome, and ReadNavaidFile then leaves the set without navaids.
 */
#include "lib/coverage/navaid_files.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <vector>

#include "lib/bgl/extraction.h"
#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/file_names.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/core/regular_file.h"
#include "lib/navdat/navdat.h"

namespace trwk {

namespace {

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, and bytes above 127 in a name are negative where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <typename Record>
Outcome ReadDatabase(const std::string& path, NavaidSet& set)
{
    RecordTable<Record> table;
    Outcome outcome = ReadDatabaseFile(path, set.fileName, table);
    if (outcome.ok) set.navaids = CoverageNavaidsOf(table);
    return outcome;
}

// The navaids of one kind, appended; the reader's result.
template <typename Record>
ExtractResult AppendBglKind(const std::string& path, NavaidSet& set)
{
    ExtractionTable<ExtractedNavaid<Record>> entries;
    const ExtractResult result = ReadNavaidBgl(path, entries);
    // A file without this kind adds nothing to the set; the result goes back so that ReadBgl can
    // weigh it against the other kinds.
    if (result != ExtractResult::Navaids) return result;
    RecordTable<Record> table;
    // The two calls differ in their parameters, so the choice must be made at compile time: with a
    // plain if, both would have to compile for each Record.
    if constexpr (KindTraits<Record>::kHasMagVar)
        ConvertExtractedNavaids(entries, false, false, std::string(), table);
    else
        ConvertExtractedNavaids(entries, false, table);
    std::vector<CoverageNavaid> navaids = CoverageNavaidsOf(table);
    // Appended, not assigned, since the earlier kinds' navaids are already in the set.
    set.navaids.insert(set.navaids.end(), navaids.begin(), navaids.end());
    return result;
}

Outcome ReadBgl(const std::string& path, NavaidSet& set)
{
    // A VOR/ILS navaid file holds ILS and VOR records, an NDB navaid file beacons: each
    // kind reads its own.
    std::vector<ExtractResult> results;
    // Every kind is tried before any result is judged, because a kind that finds nothing is
    // normal: a beacon file yields no ILS or VOR records and is still a good file.
    for (const NavaidKind kind : kAllKinds)
        results.push_back(VisitKind(kind, [&path, &set](auto traits) {
            return AppendBglKind<typename decltype(traits)::Record>(path, set);
        }));
    const std::string name = UpperCaseUtf8(set.fileName);
    // One navaid of any kind makes the read a success, even if another kind's pass returned an
    // error.
    if (!set.navaids.empty()) return Outcome::Success();
    // From here the set is empty, and the most telling reason wins: a read error in any pass comes
    // before compression, and compression before the plain absence of navaids.
    if (std::find(std::begin(results), std::end(results), ExtractResult::ReadError) !=
        std::end(results))
        return Outcome::Failure("Read Error", "Unable to read the " + name + " file" +
                                                  ReasonLine(UnreadableReason(path)));
    if (std::find(std::begin(results), std::end(results), ExtractResult::Compressed) !=
        std::end(results))
        return Outcome::Failure("Read Error", "The " + name +
                                                  " file is a compressed navaids file; decompress "
                                                  "it before showing its navaids");
    return Outcome::Failure("Read Error", "The " + name + " file holds no navaids");
}

}  // namespace

// Goes by the name alone and does not open the file, so a missing file still gets a type. Lowering
// the name first makes "LIST.DAT.GZ" count as NavDat. A database name is tested before the other
// endings.
NavaidFileType NavaidFileTypeOf(const std::string& path)
{
    const std::string name = Lower(FileNameOfPath(path));
    const auto endsWith = [&name](std::string_view end) { return name.ends_with(end); };
    if (KindOfDatabasePath(name)) return NavaidFileType::Database;
    if (endsWith(".bgl")) return NavaidFileType::Bgl;
    if (endsWith(".dat") || endsWith(".dat.gz")) return NavaidFileType::NavDat;
    return NavaidFileType::Unknown;
}

// Replaces the navaids of the set. Only the nav.dat reader is given stop; database and BGL reads
// run to their end. After a failure fileName stays set and navaids is empty.
Outcome ReadNavaidFile(const std::string& path, NavaidSet& set, const std::function<bool()>& stop)
{
    // Set before the switch because the readers use it: ReadDatabase passes it on, and ReadBgl
    // names the file by it in its messages.
    set.fileName = FileNameOfPath(path);
    set.navaids.clear();
    Outcome outcome;
    switch (NavaidFileTypeOf(path)) {
        case NavaidFileType::Database:
            outcome = VisitKind(*KindOfDatabasePath(path), [&path, &set](auto traits) {
                return ReadDatabase<typename decltype(traits)::Record>(path, set);
            });
            break;
        case NavaidFileType::Bgl:
            outcome = ReadBgl(path, set);
            break;
        case NavaidFileType::NavDat:
            outcome = ReadNavDatNavaids(path, set, stop);
            break;
        case NavaidFileType::Unknown:
            // A nav.dat list is told by its content, whatever its name.
            if (IsNavDatFile(path)) {
                outcome = ReadNavDatNavaids(path, set, stop);
                break;
            }
            outcome = Outcome::Failure("Read Error", "The " + UpperCaseUtf8(set.fileName) +
                                                         " file is not a navaid database, BGL or "
                                                         "nav.dat file");
            break;
    }
    if (!outcome.ok) set.navaids.clear();
    return outcome;
}

// The one place that reads nav.dat lists: the importer's records of the three kinds, each
// numbered by its line in the file (index from 0: line 1 is record 0, shown as #1). The
// file is read once for the three.
Outcome ReadNavDatNavaids(const std::string& path, NavaidSet& set,
                          const std::function<bool()>& stop)
{
    // Cleared here as well, for callers that come directly and not through ReadNavaidFile;
    // fileName is left to them.
    set.navaids.clear();
    NavDatAllKinds all;
    NavDatOptions options;
    options.stop = stop;
    Outcome read = ReadNavDatAllKinds(path, FileNameOfPath(path), options, all);
    if (!read.ok) return read;
    const auto take = [&set](const auto& imported) {
        for (const auto& navaid : imported.navaids)
            set.navaids.push_back(
                CoverageNavaidOf(navaid.record, static_cast<int>(navaid.lineNumber) - 1));
    };
    std::apply([&take](const auto&... imports) { (take(imports), ...); }, all);
    return Outcome::Success();
}

}  // namespace trwk
