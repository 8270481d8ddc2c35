// What the commands of the trwk tool share: the command table's entry, usage, and reading
// a database file of any kind.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "core/outcome.h"
#include "core/record_table.h"

namespace trwk::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file was refused or could not be written
inline constexpr int kExitUsage = 2;   // the command line was wrong

// One command: its arguments (after the command's name), standard output and error.
using CommandFunction = int (*)(std::span<const std::string_view> args, std::ostream& out,
                                std::ostream& err);

struct Command {
    std::string_view name;   // "list"
    std::string_view usage;  // "trwk list FILE [--seconds]"
    CommandFunction run;
};

// The commands, in the order the usage shows them (cli/main.cpp).
std::span<const Command> Commands();

// Writes "usage: " with the usage of every command, one per line.
void PrintUsage(std::ostream& err);
// Writes "usage: " with the usage of the command called name.
void PrintUsage(std::ostream& err, std::string_view name);

// The name of a path without its folder.
std::string FileNameOfPath(std::string_view path);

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
