// trwk diff: the navaids of one kind of two files compared, in an area or whole.
#include "cli/diff_command.h"

#include <array>
#include <ostream>
#include <utility>
#include <variant>

#include "cli/bgl_commands.h"
#include "cli/check_command.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/coverage/check.h"
#include "lib/coverage/navaid_files.h"
#include "lib/editor/number_locale.h"
#include "lib/editor/text_forms.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"
#include "lib/navdat/navdat_kinds.h"

namespace trwk::cli {
namespace {

// The bounds themselves are valid. A NaN fails the comparisons and so is refused like a number out
// of range.
bool ValidPosition(double latitude, double longitude)
{
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

// The navaids of one kind of a file in the area.
template <typename Record>
struct Side {
    std::string path;
    NavaidFileType type = NavaidFileType::Unknown;
    std::vector<Record> records;
};

// Reads a side; false with the message written to err.
template <typename Record>
bool ReadSide(Side<Record>& side, const std::optional<NavDatArea>& area, std::ostream& err)
{
    const std::string name = FileNameOfPath(side.path);
    if (side.type == NavaidFileType::NavDat) {
        NavDatImport<Record> list;
        const Outcome read = ReadNavDat(side.path, name, {}, list);
        if (!read.ok) {
            err << read.message->text << '\n';
            return false;
        }
        // A warning does not stop the comparison: it goes to err, and the navaids that were read
        // are used.
        if (!list.report.warning.empty()) err << "trwk diff: " << list.report.warning << '\n';
        if (area) {
            // SelectArea gives indexes into list.navaids, whose entries wrap the record; only the
            // record is kept, so both sides of the comparison have the same type.
            for (const std::size_t i : SelectArea(list.navaids, *area))
                side.records.push_back(list.navaids[i].record);
        } else {
            for (const ImportedNavaid<Record>& navaid : list.navaids)
                side.records.push_back(navaid.record);
        }
        return true;
    }
    RecordTable<Record> table;
    if (side.type == NavaidFileType::Bgl) {
        // ReadBglAsTable works on a table of any kind, so the typed table is wrapped for the call
        // and taken out again after it. The std::get holds because ReadAny puts a RecordTable of
        // the kind passed, Record::kKind, into the variant; another alternative would throw. On
        // failure the message is already on err.
        AnyRecordTable any{table};
        if (ReadBglAsTable(side.path, Record::kKind, any, err) != kExitOk) return false;
        table = std::get<RecordTable<Record>>(std::move(any));
    } else if (const Outcome read = ReadDatabaseFile(side.path, name, table); !read.ok) {
        err << read.message->text << '\n';
        return false;
    }
    // Databases and BGL files meet here: both are now a typed table, filtered by the same function
    // that the update of trwk import uses.
    for (const std::size_t i : RecordsInArea(table.records, area))
        side.records.push_back(table.records[i]);
    return true;
}

// The first file is "ours" and the second "theirs" in the comparison and its lines, so swapping
// the arguments swaps the sides.
template <typename Record>
int Diff(const std::string& first, const std::string& second, NavaidFileType firstType,
         NavaidFileType secondType, const std::optional<NavDatArea>& area, FieldSet fields,
         std::ostream& out, std::ostream& err)
{
    Side<Record> ours{first, firstType, {}}, theirs{second, secondType, {}};
    if (!ReadSide(ours, area, err) || !ReadSide(theirs, area, err)) return kExitFailed;
    // Only two empty sides are a failure. With one side empty the comparison still runs, as the
    // other side's navaids are differences worth listing.
    if (ours.records.empty() && theirs.records.empty()) {
        err << "trwk diff: neither " << first << " nor " << second << " holds "
            << KindWord(Record::kKind) << " navaids" << (area ? " in the area" : "") << '\n';
        return kExitFailed;
    }
    CompareOptions options;
    options.fields = fields;
    const Comparison comparison = CompareNavaids(ours.records, theirs.records, options);
    WriteDifferences(comparison, ours.records, theirs.records, out);
    return comparison.Agree() ? kExitOk : kExitFindings;
}

}  // namespace

// The rules keep references to area, twoAreas and problem, so these must outlive the parsing that
// runs the rules.
void AddAreaOptions(std::vector<OptionRule>& rules, std::optional<NavDatArea>& area, bool& twoAreas,
                    std::string& problem)
{
    // The test comes before the assignment, or the first area would already count as a second. A
    // second area replaces the first and is still accepted, so the caller must look at twoAreas
    // after parsing: "--box 46 6 47 8 --airport LSZH" leaves the airport in area and twoAreas
    // true.
    const auto set = [&area, &twoAreas](NavDatArea a) {
        twoAreas = twoAreas || area.has_value();
        area = std::move(a);
        return true;
    };
    rules.push_back({"--box", 4, [set, &problem](auto values) {
                         const double s = ParseCoordinate(values[0], true);
                         const double w = ParseCoordinate(values[1], false);
                         const double n = ParseCoordinate(values[2], true);
                         const double e = ParseCoordinate(values[3], false);
                         // Only the latitudes are ordered: 47 to 46 is refused, while a west of
                         // 170 with an east of -170 passes on to NavDatArea::Box.
                         if (!ValidPosition(s, w) || !ValidPosition(n, e) || s > n) {
                             problem =
                                 "the box must be south, west, north and east, latitudes from "
                                 "-90 to 90 (south not above north) and longitudes from -180 "
                                 "to 180";
                             return false;
                         }
                         return set(NavDatArea::Box(s, w, n, e));
                     }});
    rules.push_back({"--near", 3, [set, &problem](auto values) {
                         const double lat = ParseCoordinate(values[0], true);
                         const double lon = ParseCoordinate(values[1], false);
                         const double nm = ParseNumber(values[2], NumberLocale{"."});
                         // Written as !(nm >= 0) rather than nm < 0 so that a NaN is refused too;
                         // a radius of 0 is accepted.
                         if (!ValidPosition(lat, lon) || !(nm >= 0)) {
                             problem =
                                 "--near needs a latitude from -90 to 90, a longitude from -180 "
                                 "to 180 and a radius in NM";
                             return false;
                         }
                         return set(NavDatArea::Circle({lat, lon}, nm));
                     }});
    // The code is taken as it is. Whether the kind of navaid allows an airport area is for the
    // caller to check, since the kind may not be known until the whole command line is parsed.
    rules.push_back({"--airport", 1, [set](auto values) {
                         return set(NavDatArea::Airport(std::string(values[0])));
                     }});
}

template <typename Record>
std::vector<std::size_t> RecordsInArea(const std::vector<Record>& records,
                                       const std::optional<NavDatArea>& area)
{
    std::vector<std::size_t> selected;
    // Without an area the condition ends at !area, so InArea is never given an empty optional. The
    // indexes come out ascending.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!area || InArea(*area, NavaidPosition(records[i]), AirportOf(records[i])))
            selected.push_back(i);
    return selected;
}

template <typename Record>
void WriteDifferences(const Comparison& comparison, const std::vector<Record>& ours,
                      const std::vector<Record>& theirs, std::ostream& out)
{
    // The differences refer to records by index, so ours and theirs must be the same vectors, in
    // the same order, that CompareNavaids was given. An update therefore prints them before it
    // maps the indexes back to its table.
    for (const Difference& d : comparison.differences)
        if (d.kind != DifferenceKind::Unchanged)
            out << PrintableText(DifferenceText(d, ours, theirs)) << '\n';
    out << ComparisonSummary(comparison) << '\n';
}

namespace {

// The type of each file to compare, and the kind of a database among them when kind is not
// given; what is wrong when a file is of no type known or a database of another kind.
std::optional<std::string> TypeFiles(const std::vector<std::string>& files,
                                     std::array<NavaidFileType, 2>& types,
                                     std::optional<NavaidKind>& kind)
{
    // Exactly two files are read here; RunDiff checks the number before the call.
    for (std::size_t f = 0; f < 2; ++f) {
        const std::string& file = files[f];
        types[f] = NavaidFileTypeOf(file);
        // IsNavDatFile is asked only when NavaidFileTypeOf does not know the file, so a type
        // already recognized is never overridden.
        if (types[f] == NavaidFileType::Unknown && IsNavDatFile(file))
            types[f] = NavaidFileType::NavDat;
        if (types[f] == NavaidFileType::Unknown)
            return file + " is not a database, BGL or nav.dat file";
        // Only a database settles the kind; a BGL or nav.dat file leaves it to --kind or to the
        // other file.
        if (types[f] != NavaidFileType::Database) continue;
        const NavaidKind own = *KindOfDatabasePath(file);
        // The kind may come from --kind or from the first file. For "a.ils b.vor" the first sets
        // ILS and the second is refused; with "--kind vor" the refusal already falls on a.ils.
        if (kind && *kind != own)
            return file + " holds " + std::string(KindWord(own)) + " navaids, not " +
                   std::string(KindWord(*kind)) + ": compare files of one kind";
        kind = own;
    }
    return std::nullopt;
}

}  // namespace

int RunDiff(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> files;
    std::optional<NavaidKind> kind;
    std::optional<NavDatArea> area;
    std::optional<FieldSet> fields;
    bool twoAreas = false;
    std::string problem;
    // Captures by reference, so it prints whatever problem holds when it is called: text from an
    // area option during parsing or from a later check.
    const auto usage = [&]() {
        if (!problem.empty()) err << "trwk diff: " << problem << '\n';
        PrintUsage(err, "diff");
        return kExitUsage;
    };
    std::vector<OptionRule> rules;
    AddAreaOptions(rules, area, twoAreas, problem);
    rules.push_back({"--kind", 1, KindOption(kind)});
    rules.push_back({"--fields", 1, [&](auto values) {
                         // A second --fields is refused even when it repeats the first. Left out,
                         // fields stays empty, which lets the default depend on the file types
                         // below.
                         if (fields) return false;
                         const std::string_view which = values[0];
                         if (which != "all" && which != "list") return false;
                         fields = which == "all" ? kAllFields : kListFields;
                         return true;
                     }});
    const OptionStyle style{.doubleDashEnds = false, .dashAloneIsWord = true};
    // ParseOptions has to come first in the condition, because it fills files and twoAreas.
    if (!ParseOptions(args, rules, style, AllWords(files)) || files.size() != 2 || twoAreas)
        return usage();

    std::array<NavaidFileType, 2> types{};
    // Runs before the test for a missing kind, since a database among the files can supply it. Two
    // BGL files cannot, and need --kind.
    if (std::optional<std::string> wrong = TypeFiles(files, types, kind)) {
        problem = std::move(*wrong);
        return usage();
    }
    if (!kind) {
        problem = "name the kind of navaids to compare with --kind " + KindOptionWords();
        return usage();
    }
    // VisitKind turns the kind, a run-time value, into a record type whose constants can be asked.
    if (area && area->shape == NavDatArea::Shape::Airport && !VisitKind(*kind, [](auto traits) {
            return NavDatKind<typename decltype(traits)::Record>::kAirportArea;
        })) {
        problem = "--airport selects ILS localizers only";
        return usage();
    }
    // A list carries fewer fields than a database holds: the others are compared only when
    // asked for.
    const bool list = types[0] == NavaidFileType::NavDat || types[1] == NavaidFileType::NavDat;
    // An explicit --fields wins. Otherwise a database against a nav.dat list compares kListFields,
    // and two databases compare kAllFields.
    const FieldSet compared = fields.value_or(list ? kListFields : kAllFields);
    return VisitKind(*kind, [&](auto traits) {
        using Record = typename decltype(traits)::Record;
        return Diff<Record>(files[0], files[1], types[0], types[1], area, compared, out, err);
    });
}

#define TRWK_CLI_DIFF(Record)                                                          \
    template std::vector<std::size_t> RecordsInArea(const std::vector<Record>&,        \
                                                    const std::optional<NavDatArea>&); \
    template void WriteDifferences(const Comparison&, const std::vector<Record>&,      \
                                   const std::vector<Record>&, std::ostream&);
// The header only declares these two templates, while their bodies are here. Instantiating them
// for the record types lets cli/import_command.cpp link; a template newly shared through the
// header needs a line in the macro as well.
TRWK_FOR_EVERY_KIND(TRWK_CLI_DIFF)
#undef TRWK_CLI_DIFF

}  // namespace trwk::cli
