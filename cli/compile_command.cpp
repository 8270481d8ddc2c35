// trwk compile: a navaid database file to a navaid BGL file.
#include <optional>
#include <ostream>
#include <variant>

#include "cli/bgl_commands.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "lib/bgl/compiler.h"
#include "lib/core/file_names.h"
#include "lib/core/kind_words.h"

namespace trwk::cli {
namespace {

// The database's path with the last four characters of its name replaced by ".bgl".
std::string DefaultBglPath(const std::string& database)
{
    // Only the name is cut, so the folder and its separator stay as given: for "db/swiss.ils" the
    // name has 9 of the 12 characters, the prefix is "db/" and the result "db/swiss.bgl".
    const std::string name = FileNameOfPath(database);
    return database.substr(0, database.size() - name.size()) +
           NameWithLastFourReplaced(name, ".bgl");
}

}  // namespace

int RunCompile(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::string database;
    std::optional<std::string> output;  // given with -o
    const OptionRule rules[] = {{"-o", 1, OutputName(output, "compile", err)}};
    if (!ParseOptions(args, rules, {}, OneWord(database))) {
        PrintUsage(err, "compile");
        return kExitUsage;
    }
    // An empty name gets the usage alone; a name with another extension is told what is wrong
    // first. Both end here, before any file is read.
    if (database.empty() || !KindOfDatabasePath(database)) {
        if (!database.empty())
            err << "trwk compile: " << database << " is not a database file (.ils, .vor or .ndb)\n";
        PrintUsage(err, "compile");
        return kExitUsage;
    }
    const bool named = output.has_value();
    const std::string bgl = named ? *output : DefaultBglPath(database);
    if (!CheckOutputPath("compile", database, bgl, named, err)) return kExitFailed;

    AnyRecordTable table;
    const Outcome read = ReadAnyDatabase(database, table);
    if (!read.ok) {
        // ReadAnyDatabase can fail without a message, so the message is tested before its text is
        // used.
        err << (read.message ? read.message->text : "Unable to read " + database) << '\n';
        return kExitFailed;
    }
    // The visit compiles the table as the record type it holds. The outcome's text is printed on
    // success as well as on failure, so this relies on CompileNavaidBgl giving a message either
    // way.
    const Outcome compiled = std::visit(
        [&](const auto& t) { return CompileNavaidBgl(t, bgl, FileNameOfPath(bgl)); }, table);
    if (!compiled.ok) {
        err << compiled.message->text << '\n';
        return kExitFailed;
    }
    out << compiled.message->text << '\n';
    return kExitOk;
}

}  // namespace trwk::cli
