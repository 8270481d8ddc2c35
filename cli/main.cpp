// trwk: compile, extract and list navaid files from the command line.
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace {

using namespace trwk::cli;

// Runs the command line; what it writes to standard output is checked by main.
int Run(const std::vector<std::string_view>& args)
{
    if (args.empty()) {
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintHelp(std::cout);
        return kExitOk;
    }
    if (args[0] == "--version") {
        PrintVersion(std::cout);
        return kExitOk;
    }
    if (const Command* command = FindCommand(args[0])) {
        const auto rest = std::span(args).subspan(1);
        if (const auto problem = ScanOptions(*command, rest)) {
            if (problem->help) {
                PrintCommandHelp(std::cout, *command);
                return kExitOk;
            }
            std::cerr << "trwk " << command->name << ": unknown option " << problem->unknownOption
                      << "\n";
            PrintUsage(std::cerr, command->name);
            return kExitUsage;
        }
        return command->run(rest, std::cout, std::cerr);
    }
    std::cerr << "trwk: unknown command \"" << args[0] << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = Run(args);
    // Output that could not be written (a full disk, a closed pipe) is a failure, whatever
    // the command thought of its work.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "trwk: unable to write to standard output\n";
        return kExitFailed;
    }
    return code;
}
