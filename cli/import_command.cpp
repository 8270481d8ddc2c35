// trwk import: the navaids of one kind in an area of a nav.dat file, merged into a database.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/bgl_commands.h"
#include "cli/cli.h"
#include "core/cp1252.h"
#include "core/regular_file.h"
#include "coverage/check.h"
#include "editor/number_locale.h"
#include "editor/text_forms.h"
#include "navdat/area.h"
#include "navdat/found_lists.h"
#include "navdat/merge.h"
#include "navdat/navdat.h"

namespace trwk::cli {
namespace {

struct ImportArguments {
    NavaidKind kind = NavaidKind::Ils;
    std::string navDat;
    std::optional<NavDatArea> area;
    std::string output;
    std::string magDec;
    bool replace = false;
    bool backCourse = false;
    bool dryRun = false;
};

double NumberArgument(std::string_view text)
{
    return ParseNumber(text, NumberLocale{"."});
}

bool ValidPosition(double latitude, double longitude)
{
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

// The arguments, or a text saying what is wrong (empty for a plain usage error).
std::optional<ImportArguments> ParseArguments(std::span<const std::string_view> args,
                                              std::string& problem)
{
    ImportArguments a;
    std::vector<std::string_view> words;
    bool twoAreas = false;
    auto setArea = [&](NavDatArea area) {
        twoAreas = twoAreas || a.area.has_value();
        a.area = area;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const std::size_t left = args.size() - i - 1;
        if (arg == "--box" && left >= 4) {
            const double s = ParseCoordinate(args[i + 1], true);
            const double w = ParseCoordinate(args[i + 2], false);
            const double n = ParseCoordinate(args[i + 3], true);
            const double e = ParseCoordinate(args[i + 4], false);
            i += 4;
            if (!ValidPosition(s, w) || !ValidPosition(n, e) || s > n) {
                problem =
                    "the box must be south, west, north and east, latitudes from -90 to 90 "
                    "(south not above north) and longitudes from -180 to 180";
                return std::nullopt;
            }
            setArea(NavDatArea::Box(s, w, n, e));
        } else if (arg == "--near" && left >= 3) {
            const double lat = ParseCoordinate(args[i + 1], true);
            const double lon = ParseCoordinate(args[i + 2], false);
            const double nm = NumberArgument(args[i + 3]);
            i += 3;
            if (!ValidPosition(lat, lon) || !(nm >= 0)) {
                problem =
                    "--near needs a latitude from -90 to 90, a longitude from -180 to 180 "
                    "and a radius in NM";
                return std::nullopt;
            }
            setArea(NavDatArea::Circle({lat, lon}, nm));
        } else if (arg == "--airport" && left >= 1) {
            setArea(NavDatArea::Airport(std::string(args[++i])));
        } else if (arg == "-o" && left >= 1 && a.output.empty()) {
            a.output = args[++i];
        } else if (arg == "--magdec" && left >= 1 && a.magDec.empty()) {
            a.magDec = args[++i];
        } else if (arg == "--replace") {
            a.replace = true;
        } else if (arg == "--back-course") {
            a.backCourse = true;
        } else if (arg == "--dry-run") {
            a.dryRun = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return std::nullopt;
        } else {
            words.push_back(arg);
        }
    }
    // Without a list, the first one found on the machine (see FindList).
    const auto kind = words.size() == 1 || words.size() == 2 ? KindOfWord(words[0]) : std::nullopt;
    if (!kind || !a.area || twoAreas) return std::nullopt;
    a.kind = *kind;
    if (words.size() == 2) a.navDat = words[1];
    if (a.area->shape == NavDatArea::Shape::Airport && a.kind != NavaidKind::Ils) {
        problem = "--airport selects ILS localizers only";
        return std::nullopt;
    }
    if (!a.magDec.empty() && a.kind != NavaidKind::Vor) {
        problem = "--magdec is for VOR stations only";
        return std::nullopt;
    }
    if (a.backCourse && a.kind != NavaidKind::Ils) {
        problem = "--back-course is for ILS localizers only";
        return std::nullopt;
    }
    if (!a.output.empty() && KindOfDatabasePath(a.output) != a.kind) {
        problem = "the database must be a " + std::string(KindExtension(a.kind)) + " file";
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

template <typename Record>
int Import(const ImportArguments& a, std::ostream& out, std::ostream& err)
{
    NavDatOptions options;
    if (!a.magDec.empty()) {
        // Read once and whole: a file that cannot be read (a device, which gives bytes
        // anywhere, among them) is an error, not a silent 0.0, and nothing is read after it.
        const ReadableFile file(a.magDec);
        auto magVar = file.ok() ? MagVarFile::Read(a.magDec) : std::nullopt;
        if (!magVar) {
            err << "trwk import: unable to read the magnetic variation file " << a.magDec
                << ReasonLine(file.reason()) << '\n';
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
    out << ReportText(ReportForArea(navaids.report, *a.area), a.kind);

    RecordTable<Record> selected;
    for (std::size_t i : SelectArea(navaids.navaids, *a.area)) {
        Record record = navaids.navaids[i].record;
        if constexpr (std::is_same_v<Record, IlsRecord>) SetBackCourse(record, a.backCourse);
        selected.records.push_back(record);
    }
    out << selected.records.size() << ' ' << KindWord(a.kind) << " navaids in the area\n";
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
        a.output = name.substr(0, name.find('.')) + std::string(KindExtension(a.kind));
    }
    switch (a.kind) {
        case NavaidKind::Ils:
            return Import<IlsRecord>(a, out, err);
        case NavaidKind::Vor:
            return Import<VorRecord>(a, out, err);
        case NavaidKind::Ndb:
            return Import<NdbRecord>(a, out, err);
    }
    return kExitUsage;
}

}  // namespace trwk::cli
