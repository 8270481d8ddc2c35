// trwk extract: the navaids of one kind in a BGL file to a new database file; and the
// reading of a BGL file for trwk list.
#include <filesystem>
#include <optional>
#include <ostream>
#include <variant>

#include "cli/bgl_commands.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "lib/bgl/extraction.h"
#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/file_names.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/coverage/check.h"

namespace trwk::cli {
namespace {

// The BGL file's path with the last four characters of its name replaced by the kind's
// extension; a name shorter than four characters gets the extension appended.
std::string DefaultDatabasePath(const std::string& bgl, NavaidKind kind)
{
    // Only the name goes to the replacement, so a short name never eats into its folder: "db/a"
    // for ILS gives "db/a.ils".
    const std::string name = FileNameOfPath(bgl);
    return bgl.substr(0, bgl.size() - name.size()) +
           NameWithLastFourReplaced(name, KindExtension(kind));
}

// The defaults are what ReadBglAsTable uses. magVarFilePath has a meaning only while computeMagVar
// is true.
struct ExtractOptions {
    bool useStandardRange = false;
    bool computeMagVar = false;
    std::string magVarFilePath;
};

// Reads and converts; the result of the reader.
template <typename Entry, typename Record>
ExtractResult ReadAndConvert(const std::string& path, const ExtractOptions& options,
                             RecordTable<Record>& table)
{
    ExtractionTable<Entry> entries;
    const ExtractResult result = ReadNavaidBgl(path, entries);
    // Any other result returns before the conversion, so the table stays as the caller passed it.
    if (result != ExtractResult::Navaids) return result;
    // The two conversions take different arguments. With if constexpr only the call that fits
    // Record is instantiated, so a kind without magnetic variation needs no overload taking one.
    if constexpr (KindTraits<Record>::kHasMagVar)
        ConvertExtractedNavaids(entries, options.useStandardRange, options.computeMagVar,
                                options.magVarFilePath, table);
    else
        ConvertExtractedNavaids(entries, options.useStandardRange, table);
    return result;
}

ExtractResult ReadAny(const std::string& path, NavaidKind kind, const ExtractOptions& options,
                      AnyRecordTable& table)
{
    return VisitKind(kind, [&](auto traits) {
        using Record = typename decltype(traits)::Record;
        // The emplace drops whatever the table held and runs before the reading, so after a
        // failure the table is an empty one of the requested kind.
        return ReadAndConvert<ExtractedNavaid<Record>>(path, options,
                                                       table.emplace<RecordTable<Record>>());
    });
}

}  // namespace

TakeOption KindOption(std::optional<NavaidKind>& kind)
{
    // Refuses a second --kind as well as an unknown word. The variable is captured by reference
    // and must outlive the rule.
    return [&kind](std::span<const std::string_view> values) {
        if (kind) return false;
        kind = KindOfWord(values[0]);
        return kind.has_value();
    };
}

std::optional<NavaidKind> KindOfWord(std::string_view word)
{
    for (const NavaidKind kind : kAllKinds) {
        const std::string_view name = KindExtension(kind).substr(1);
        // The extension without its dot is the word: "ILS" is lowered letter by letter and matches
        // the "ils" of ".ils". The sizes are compared first because std::equal is given no end for
        // name and would read past it.
        if (word.size() == name.size() &&
            std::equal(word.begin(), word.end(), name.begin(), [](char a, char b) {
                // The cast is needed because std::tolower is undefined for a negative char, such
                // as a byte above 127 where char is signed. Only the word is lowered, so a match
                // relies on lower-case extensions.
                return std::tolower(static_cast<unsigned char>(a)) == b;
            }))
            return kind;
    }
    return std::nullopt;
}

int ReadBglAsTable(const std::string& path, NavaidKind kind, AnyRecordTable& table,
                   std::ostream& err)
{
    const ExtractResult result = ReadAny(path, kind, ExtractOptions{}, table);
    if (result == ExtractResult::Navaids) return kExitOk;
    err << ExtractResultMessageOfFile(kind, result, path, FileNameOfPath(path)).text << '\n';
    // The reader's result doubles as the exit code, so the values of ExtractResult are part of the
    // command's interface. RunExtract does the same.
    return static_cast<int>(result);
}

int RunExtract(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string_view> words;
    std::optional<std::string> output;  // given with -o
    ExtractOptions options;
    const OptionRule rules[] = {
        {"-o", 1, OutputName(output, "extract", err)},
        {"--magdec", 1,
         [&](auto values) {
             // A flag marks the option as given, so a second --magdec is refused even if the first
             // path was empty.
             if (options.computeMagVar) return false;
             options.computeMagVar = true;
             options.magVarFilePath = values[0];
             return true;
         }},
        {"--standard-range", 0, SetFlag(options.useStandardRange)},
    };
    const bool parsed = ParseOptions(args, rules, {}, AllWords(words));
    // The words are looked at only after a successful parse with exactly two of them: the kind,
    // then the BGL file. Every other case leaves kind empty and ends in the usage message.
    const auto kind = parsed && words.size() == 2 ? KindOfWord(words[0]) : std::nullopt;
    // Only the kinds whose stations carry a magnetic variation (VOR) compute it.
    if (!kind || (options.computeMagVar && !KindHasMagVar(*kind))) {
        PrintUsage(err, "extract");
        return kExitUsage;
    }
    // A magnetic variation file that cannot be read is an error, not a silent 0.0.
    if (options.computeMagVar && !MagVarFile::Read(options.magVarFilePath)) {
        err << "trwk extract: unable to read the magnetic variation file " << options.magVarFilePath
            << '\n';
        return kExitFailed;
    }
    const std::string bgl(words[1]);
    const bool named = output.has_value();
    const std::string database = named ? *output : DefaultDatabasePath(bgl, *kind);
    // The output is checked before the BGL file is read, so a refused name stops the command
    // early.
    if (!CheckOutputPath("extract", bgl, database, named, err)) return kExitFailed;

    AnyRecordTable table;
    // Calls ReadAny directly because ReadBglAsTable would drop the options given on the command
    // line.
    const ExtractResult result = ReadAny(bgl, *kind, options, table);
    if (result != ExtractResult::Navaids) {
        err << ExtractResultMessageOfFile(*kind, result, bgl, FileNameOfPath(bgl)).text << '\n';
        return static_cast<int>(result);
    }
    const Outcome written = std::visit(
        [&](const auto& t) {
            return WriteDatabaseFile(database, FileNameOfPath(database), t, true);
        },
        table);
    if (!written.ok) {
        err << written.message->text << '\n';
        return kExitFailed;
    }
    const std::size_t count = std::visit([](const auto& t) { return t.records.size(); }, table);
    out << count << ' ' << KindWord(*kind) << " navaids read from "
        << UpperCaseUtf8(FileNameOfPath(bgl)) << '\n';
    // A successful write may or may not carry a message, so it is tested here; the failure branch
    // above relies on one.
    if (written.message) out << written.message->text << '\n';
    return kExitOk;
}

}  // namespace trwk::cli
