// trwk import: the navaids of one kind in an area of a nav.dat file, merged into a database.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/bgl_commands.h"
#include "cli/cli.h"
#include "cli/diff_command.h"
#include "cli/options.h"
#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/core/regular_file.h"
#include "lib/core/write_lock.h"
#include "lib/coverage/check.h"
#include "lib/editor/number_locale.h"
#include "lib/editor/text_forms.h"
#include "lib/navdat/area.h"
#include "lib/navdat/found_lists.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"
#include "lib/navdat/navdat_kinds.h"

namespace trwk::cli {
namespace {

struct ImportArguments {
    std::optional<NavaidKind> kind;  // given on every parse that succeeds
    std::string navDat;
    std::optional<NavDatArea> area;
    std::string output;
    std::string magDec;
    bool replace = false;
    bool backCourse = false;
    bool dryRun = false;
    bool update = false;
    bool removeWithdrawn = false;
    std::string since;  // the older list the database was imported from
};

// The arguments, or a text saying what is wrong (empty for a plain usage error).
std::optional<ImportArguments> ParseArguments(std::span<const std::string_view> args,
                                              std::string& problem)
{
    ImportArguments a;
    std::vector<std::string_view> words;
    bool twoAreas = false;
    std::vector<OptionRule> rules;
    AddAreaOptions(rules, a.area, twoAreas, problem);
    // A value given once: an empty one may be given again.
    const auto once = [](std::string& value) {
        return [&value](std::span<const std::string_view> values) {
            if (!value.empty()) return false;
            value = values[0];
            return true;
        };
    };
    rules.push_back({"-o", 1, once(a.output)});
    rules.push_back({"--magdec", 1, once(a.magDec)});
    rules.push_back({"--replace", 0, SetFlag(a.replace)});
    rules.push_back({"--back-course", 0, SetFlag(a.backCourse)});
    rules.push_back({"--dry-run", 0, SetFlag(a.dryRun)});
    rules.push_back({"--update", 0, SetFlag(a.update)});
    rules.push_back({"--remove-withdrawn", 0, SetFlag(a.removeWithdrawn)});
    rules.push_back({"--since", 1, once(a.since)});
    const OptionStyle style{.doubleDashEnds = false, .dashAloneIsWord = true};
    if (!ParseOptions(args, rules, style, AllWords(words))) return std::nullopt;
    // Without a list, the first one found on the machine (see FindList).
    const auto kind = words.size() == 1 || words.size() == 2 ? KindOfWord(words[0]) : std::nullopt;
    if (!kind || !a.area || twoAreas) return std::nullopt;
    a.kind = *kind;
    if (words.size() == 2) a.navDat = words[1];
    // The options that only some kinds have.
    const auto [airportArea, magVar, backCourse] = VisitKind(*kind, [](auto traits) {
        using Record = typename decltype(traits)::Record;
        return std::tuple{NavDatKind<Record>::kAirportArea, decltype(traits)::kHasMagVar,
                          NavDatKind<Record>::kBackCourseOption};
    });
    if (a.area->shape == NavDatArea::Shape::Airport && !airportArea) {
        problem = "--airport selects ILS localizers only";
        return std::nullopt;
    }
    if (!a.magDec.empty() && !magVar) {
        problem = "--magdec is for VOR stations only";
        return std::nullopt;
    }
    if (a.backCourse && !backCourse) {
        problem = "--back-course is for ILS localizers only";
        return std::nullopt;
    }
    if ((a.removeWithdrawn || !a.since.empty()) && !a.update) {
        problem = "--remove-withdrawn and --since go with --update";
        return std::nullopt;
    }
    if (a.update && a.replace) {
        problem = "--update takes the list's values itself: leave out --replace";
        return std::nullopt;
    }
    if (!a.output.empty() && KindOfDatabasePath(a.output) != a.kind) {
        problem = "the database must be a " + std::string(KindExtension(*a.kind)) + " file";
        return std::nullopt;
    }
    return a;
}

// The first list found on the machine, named in the report; false (with the places looked
// at) when there is none.
bool FindList(ImportArguments& a, std::ostream& out, std::ostream& err)
{
    const NavDatPlaces places = NavDatPlacesOfEnvironment();
    const std::vector<FoundNavDat> found = FindNavDatLists(places);
    if (found.empty()) {
        err << "trwk import: no nav.dat list was found on this machine; name one. Looked for:\n";
        for (const NavDatPlace& place : NavDatPlacesToLook(places))
            err << "  " << place.path << '\n';
        return false;
    }
    a.navDat = found[0].place.path;
    out << "Reading the list found on this machine: " << FoundNavDatTitle(found[0]) << ", "
        << a.navDat << '\n';
    return true;
}

// The records of the database that the update compares with the list's navaids of the
// area: those in the area, and those outside it that are one of the navaids (a station
// moved over the edge, an ILS renamed by its designer).
template <typename Record>
std::vector<std::size_t> ComparedRecords(const std::vector<Record>& records,
                                         const std::vector<Record>& listed,
                                         const std::optional<NavDatArea>& area)
{
    std::vector<std::size_t> compared = RecordsInArea(records, area);
    std::vector<bool> taken(records.size(), false);
    for (const std::size_t i : compared) taken[i] = true;
    const PresenceIndex<Record> index(records);
    for (const Record& navaid : listed)
        for (const std::size_t i : index.FindAll(navaid))
            if (!taken[i]) {
                taken[i] = true;
                compared.push_back(i);
            }
    std::sort(compared.begin(), compared.end());
    return compared;
}

// The navaids of the area in the older list of --since, which tell a navaid withdrawn from
// the list from one the designer added; false with the message written when it is unreadable.
template <typename Record>
bool ReadOlderList(const ImportArguments& a, const NavDatOptions& options,
                   std::vector<Record>& older, std::ostream& err)
{
    if (a.since.empty()) return true;
    NavDatImport<Record> old;
    const Outcome read = ReadNavDat(a.since, FileNameOfPath(a.since), options, old);
    if (!read.ok) {
        err << read.message->text << '\n';
        return false;
    }
    for (const std::size_t i : SelectArea(old.navaids, *a.area))
        older.push_back(old.navaids[i].record);
    return true;
}

// What an update did, counted: "2 changed, 1 added, 1 withdrawn and kept".
std::string UpdateCounts(const UpdateSummary& summary)
{
    std::string counts =
        CountText(summary.changed) + " changed, " + CountText(summary.added) + " added";
    if (summary.removed) counts += ", " + CountText(summary.removed) + " withdrawn and removed";
    if (summary.withdrawnKept)
        counts += ", " + CountText(summary.withdrawnKept) + " withdrawn and kept";
    return counts;
}

// trwk import --update: the database brought up to date with the list's navaids of the area.
template <typename Record>
int Update(const ImportArguments& a, const std::vector<Record>& listed,
           const NavDatOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string fileName = FileNameOfPath(a.output);
    const std::string name = UpperCaseUtf8(fileName);
    if (listed.empty()) {
        err << "trwk import: the area holds no " << KindWord(Record::kKind)
            << " navaids of the list: nothing was compared, and nothing was written to " << name
            << '\n';
        return kExitFailed;
    }
    std::vector<Record> older;
    if (!ReadOlderList(a, options, older, err)) return kExitFailed;
    // Read, compared and written under the file's write lock: another writer's change is
    // never lost.
    WriteLock lock;
    if (!a.dryRun) {
        if (Outcome locked = LockDatabaseFile(lock, a.output, fileName); !locked.ok) {
            err << locked.message->text << '\n';
            return kExitFailed;
        }
    }
    RecordTable<Record> table;
    if (std::filesystem::exists(a.output)) {
        if (Outcome read = ReadDatabaseFile(a.output, fileName, table); !read.ok) {
            err << read.message->text << '\n';
            return kExitFailed;
        }
    }
    const std::vector<std::size_t> compared = ComparedRecords(table.records, listed, a.area);
    std::vector<Record> ours;
    ours.reserve(compared.size());
    for (const std::size_t i : compared) ours.push_back(table.records[i]);
    CompareOptions compare;
    compare.oursOnly = DifferenceKind::NotInList;
    Comparison comparison =
        CompareNavaids(ours, listed, compare, a.since.empty() ? nullptr : &older);
    WriteDifferences(comparison, ours, listed, out);
    if (a.dryRun) return kExitOk;

    for (Difference& d : comparison.differences)
        if (d.ours) d.ours = compared[*d.ours];
    UpdateSummary summary;
    if (Outcome applied =
            ApplyUpdate(table, listed, comparison, {}, a.removeWithdrawn, kListFields, summary);
        !applied.ok) {
        err << applied.message->text << '\n';
        return kExitFailed;
    }
    const std::string counts = UpdateCounts(summary);
    if (summary.changed + summary.added + summary.removed == 0) {
        out << name << ": up to date (" << counts << "), nothing was written\n";
        return kExitOk;
    }
    if (Outcome written = WriteDatabaseFile(a.output, fileName, table, false); !written.ok) {
        err << written.message->text << '\n';
        return kExitFailed;
    }
    out << name << ": " << counts << '\n';
    return kExitOk;
}

template <typename Record>
int Import(const ImportArguments& a, std::ostream& out, std::ostream& err)
{
    NavDatOptions options;
    if (!a.magDec.empty()) {
        // Read once and whole: a file that cannot be read (a device, which gives bytes
        // anywhere, among them) is an error, not a silent 0.0, and nothing is read after it.
        std::string reason;
        auto magVar = MagVarFile::Read(a.magDec, &reason);
        if (!magVar) {
            err << "trwk import: unable to read the magnetic variation file " << a.magDec
                << ReasonLine(reason) << '\n';
            return kExitFailed;
        }
        options.magVar = [file = std::move(*magVar)](double latitude, double longitude) {
            return file.Lookup(latitude, longitude);
        };
    }
    NavDatImport<Record> navaids;
    const Outcome read = ReadNavDat(a.navDat, FileNameOfPath(a.navDat), options, navaids);
    if (!read.ok) {
        err << read.message->text << '\n';
        return kExitFailed;
    }
    if (!navaids.report.warning.empty()) err << "trwk import: " << navaids.report.warning << '\n';
    out << ReportText(ReportForArea(navaids.report, *a.area), Record::kKind);

    RecordTable<Record> selected;
    for (std::size_t i : SelectArea(navaids.navaids, *a.area)) {
        Record record = navaids.navaids[i].record;
        if constexpr (NavDatKind<Record>::kBackCourseOption) SetBackCourse(record, a.backCourse);
        selected.records.push_back(record);
    }
    out << selected.records.size() << ' ' << KindWord(Record::kKind) << " navaids in the area\n";
    if (a.update) return Update(a, selected.records, options, out, err);
    if (a.dryRun) {
        if (!selected.records.empty()) WriteRecordListing(AnyRecordTable{selected}, false, out);
        return kExitOk;
    }
    MergeSummary summary;
    const Outcome written = ImportIntoDatabase(a.output, FileNameOfPath(a.output), selected.records,
                                               a.replace, summary);
    if (!written.ok) {
        err << written.message->text << '\n';
        return kExitFailed;
    }
    if (written.message) out << written.message->text << '\n';
    return kExitOk;
}

}  // namespace

int RunImport(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::string problem;
    const auto arguments = ParseArguments(args, problem);
    if (!arguments) {
        if (!problem.empty()) err << "trwk import: " << problem << '\n';
        PrintUsage(err, "import");
        return kExitUsage;
    }
    ImportArguments a = *arguments;
    if (a.navDat.empty() && !FindList(a, out, err)) return kExitFailed;
    if (a.output.empty()) {
        // In the working folder, named after the list: nav.dat.gz gives nav.ils.
        const std::string name = FileNameOfPath(a.navDat);
        a.output = name.substr(0, name.find('.')) + std::string(KindExtension(*a.kind));
    }
    return VisitKind(*a.kind, [&](auto traits) {
        return Import<typename decltype(traits)::Record>(a, out, err);
    });
}

}  // namespace trwk::cli
