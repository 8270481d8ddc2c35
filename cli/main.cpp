// trwk: compile, extract and list navaid files from the command line.
#include <array>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/bgl_commands.h"
#include "cli/check_command.h"
#include "cli/cli.h"

namespace trwk::cli {

// Every command of the tool, one line each.
constexpr std::array kCommands = {
    Command{"list", "trwk list FILE [--seconds]", RunList},
    Command{"list", "trwk list BGL --kind ils|vor|ndb [--seconds]", RunList},
    Command{"compile", "trwk compile DATABASE [-o OUT.bgl]", RunCompile},
    Command{"extract", "trwk extract ils|vor|ndb BGL [-o OUT] [--standard-range] [--magdec FILE]",
            RunExtract},
    Command{"magvar", "trwk magvar MAGDEC LAT LON", RunMagvar},
    Command{"check", "trwk check DB [--with FILE]... [--magdec FILE]", RunCheck},
};

std::span<const Command> Commands() { return kCommands; }

}  // namespace trwk::cli

int main(int argc, char** argv)
{
    using namespace trwk::cli;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintUsage(std::cout);
        return kExitOk;
    }
    for (const Command& command : Commands()) {
        if (command.name == args[0]) {
            const int code = command.run(std::span(args).subspan(1), std::cout, std::cerr);
            std::cout.flush();
            if (!std::cout) {
                std::cerr << "trwk: unable to write to standard output\n";
                return kExitFailed;
            }
            return code;
        }
    }
    std::cerr << "trwk: unknown command \"" << args[0] << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}
