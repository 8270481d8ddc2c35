// The command line of the three programs, read before any window system is reached: so that
// a usage error or --help needs no display.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace trwk {

struct ProgramArguments {
    enum class Action { Run, Version, Help, UsageError };
    Action action = Action::Run;
    std::string file;   // Run: the database (or BGL) file named, empty for none
    std::string error;  // UsageError: what is wrong, as "unknown option --frob"
};

// Reads the arguments behind the program's name: "--version" or "--help" alone, else at
// most one file, after an optional "--". The toolkit's own options ("-platform NAME",
// "-style=NAME", "-reverse" and the like, with one dash or two) pass, as the toolkit takes
// them itself; any other word that begins with "-" is an unknown option.
ProgramArguments ParseProgramArguments(std::span<const std::string_view> arguments);

}  // namespace trwk
