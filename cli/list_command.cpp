// trwk list: the records of a database file as tab-separated text.
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "cli/bgl_commands.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "lib/core/cp1252.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_traits.h"
#include "lib/editor/number_locale.h"
#include "lib/editor/text_forms.h"

namespace trwk::cli {
namespace {

// The listing writes "." as its decimal point, whatever the user's locale.
const NumberLocale kPointLocale{"."};

template <typename Record>
void WriteListing(const RecordTable<Record>& table, bool useSeconds, std::ostream& out)
{
    // The unit comes from the record type, so each kind of table gets its own frequency heading
    // from this one template.
    const std::string_view unit = KindTraits<Record>::kFrequencyUnit;
    out << "Record\tIdentifier\tName\tFrequency (" << unit
        << ")\tLatitude\tLongitude\tElevation (ft)\n";
    int number = 0;
    for (const Record& r : table.records) {
        // The number is raised before it is written, so rows count from 1. The identifier is
        // trimmed only at its right end and the name at both, and this happens on the stored
        // bytes, before they become UTF-8.
        out << ++number << '\t' << Cp1252ToUtf8(TrimRight(View(r.identifier))) << '\t'
            << Cp1252ToUtf8(Trim(View(r.name))) << '\t' << FormatRecordFrequency(r, kPointLocale)
            << '\t' << FormatLatitude(LatitudeOf(r), useSeconds, kPointLocale) << '\t'
            << FormatLongitude(LongitudeOf(r), useSeconds, kPointLocale) << '\t'
            << FormatElevation(ElevationOf(r)) << '\n';
    }
}

}  // namespace

void WriteRecordListing(const AnyRecordTable& table, bool useSeconds, std::ostream& out)
{
    std::visit([&](const auto& t) { WriteListing(t, useSeconds, out); }, table);
}

int RunList(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::string path;
    bool useSeconds = false;
    std::optional<NavaidKind> bglKind;  // --kind: a BGL file, read for that kind
    const OptionRule rules[] = {
        {"--seconds", 0, SetFlag(useSeconds)},
        {"--kind", 1, KindOption(bglKind)},
    };
    // Parsing fills path, so path is tested second: a command line with no word, or an empty one,
    // parses without error and leaves it empty.
    if (!ParseOptions(args, rules, {}, OneWord(path)) || path.empty()) {
        PrintUsage(err, "list");
        return kExitUsage;
    }

    AnyRecordTable table;
    // With --kind the file is read as BGL whatever its name, and a failing read's exit code is
    // returned unchanged.
    if (bglKind) {
        const int code = ReadBglAsTable(path, *bglKind, table, err);
        if (code != kExitOk) return code;
        std::visit([&](const auto& t) { WriteListing(t, useSeconds, out); }, table);
        return kExitOk;
    }
    const Outcome outcome = ReadAnyDatabase(path, table);
    // A failure without a message is taken as the wrong sort of file and gets the usage text. This
    // test must come before the next one, which dereferences message and relies on it being set.
    if (!outcome.ok && !outcome.message) {
        err << "trwk list: " << path << " is not a database file (.ils, .vor or .ndb)\n";
        PrintUsage(err, "list");
        return kExitUsage;
    }
    if (!outcome.ok) {
        err << outcome.message->text << '\n';
        return kExitFailed;
    }
    std::visit([&](const auto& t) { WriteListing(t, useSeconds, out); }, table);
    return kExitOk;
}

}  // namespace trwk::cli
