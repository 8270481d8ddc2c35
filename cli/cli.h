// What the commands of the trwk tool share: the command table's entry, usage, and reading
// a database file of any kind.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/core/file_names.h"
#include "lib/core/outcome.h"
#include "lib/core/record_table.h"

namespace trwk::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file was refused or could not be written
inline constexpr int kExitUsage = 2;   // the command line was wrong

// One command: its arguments (after the command's name), standard output and error.
using CommandFunction = int (*)(std::span<const std::string_view> args, std::ostream& out,
                                std::ostream& err);

// A row of the command table: what trwk --help, trwk help NAME and the usage messages show
// come from here.
struct Command {
    std::string_view name;   // "list"
    std::string_view usage;  // one line per form: "trwk list FILE [--seconds]\ntrwk list BGL ..."
    CommandFunction run;
    // The first line sums the command up for trwk --help; the whole text follows the usage
    // in trwk help NAME.
    std::string_view help = {};
};

// The commands, in the order the usage shows them (cli/cli.cpp).
std::span<const Command> Commands();
// The command called name; nullptr for an unknown name.
const Command* FindCommand(std::string_view name);

// Writes "usage: " with the usage of every command, one form per line.
void PrintUsage(std::ostream& err);
// Writes "usage: " with the usage of the command called name.
void PrintUsage(std::ostream& err, std::string_view name);
// trwk --help: every command's usage, then each command with the first line of its help.
void PrintHelp(std::ostream& out);
// trwk help NAME: the command's usage and its whole help text.
void PrintCommandHelp(std::ostream& out, const Command& command);
// trwk --version: the tool's name and the project's version.
void PrintVersion(std::ostream& out);

// What a command's arguments ask beside the command's own work, found before it runs:
// "--help" (or "-h") anywhere before "--" asks for the command's help; else the first word
// that is neither an option of the command's usage (nor one of its values) nor a negative
// number, but begins with "-", is an unknown option.
struct CommandLineProblem {
    bool help = false;
    std::string unknownOption;
};
std::optional<CommandLineProblem> ScanOptions(const Command& command,
                                              std::span<const std::string_view> args);

// Checks the file a command is about to write from the file input: a folder (or a name
// ending in "/"), the input itself (the same file by device and inode, links followed) and,
// when the name is the command's default rather than given with -o, a file that exists are
// refused with a message to err naming the command. True when output may be written.
bool CheckOutputPath(std::string_view command, const std::string& input, const std::string& output,
                     bool named, std::ostream& err);

// Reads the database at path into table, the kind taken from the extension (.ils, .vor,
// .ndb, any letter case). A refused file gives the reader's failure (its message names the
// file in capitals) and an empty table of the kind. An unknown extension gives a failure
// without message and leaves table as it was.
Outcome ReadAnyDatabase(const std::string& path, AnyRecordTable& table);

// The commands. Each returns its exit code.
int RunList(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunImport(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// The records of a table in trwk list's columns, under its heading line.
void WriteRecordListing(const AnyRecordTable& table, bool useSeconds, std::ostream& out);

}  // namespace trwk::cli
