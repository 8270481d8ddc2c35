// The programs' command line, read before the window system is reached.
#include "lib/platform/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trwk;
using Action = ProgramArguments::Action;

namespace {

// Runs a table of command lines through the argument parser and compares the action, the file and
// the error text of each result. Parse takes a list by value so that a case's words can be handed
// over as they are, without the program's own name in front.
ProgramArguments Parse(std::vector<std::string_view> arguments)
{
    return ParseProgramArguments(arguments);
}

struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::string file;
    // Compared in full, with the option as it was typed, so "-reverse=1" has to come back with its
    // value. It is empty in the cases without a usage error.
    std::string error;
};

class ProgramArgumentsCases : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramArgumentsCases, ReadAsTheProgramsTakeThem)
{
    const Case& c = GetParam();
    const ProgramArguments parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.file, c.file);
    EXPECT_EQ(parsed.error, c.error);
}

// An option that takes a value swallows the next word even if that begins with a dash: "-x" after
// "-qwindowtitle" is a title, but after "a.ils" it is an unknown option.
INSTANTIATE_TEST_SUITE_P(
    , ProgramArgumentsCases,
    ::testing::Values(
        Case{{}, Action::Run, "", ""}, Case{{"lszh.ils"}, Action::Run, "lszh.ils", ""},
        Case{{"--version"}, Action::Version, "", ""}, Case{{"--help"}, Action::Help, "", ""},
        // A file whose name begins with a dash, behind "--".
        Case{{"--", "-odd.ils"}, Action::Run, "-odd.ils", ""},
        Case{{"--", "--"}, Action::Run, "--", ""},
        // The toolkit's own options, with one dash or two, their values as the next word or
        // after "=".
        Case{{"-platform", "offscreen", "a.ils"}, Action::Run, "a.ils", ""},
        Case{{"--style=fusion", "-reverse", "a.ils"}, Action::Run, "a.ils", ""},
        Case{{"a.ils", "-qwindowtitle", "-x"}, Action::Run, "a.ils", ""},
        Case{{"-platform"}, Action::UsageError, "", "option -platform needs a value"},
        Case{{"-reverse=1"}, Action::UsageError, "", "unknown option -reverse=1"},
        Case{{"--frob"}, Action::UsageError, "", "unknown option --frob"},
        Case{{"a.ils", "-x"}, Action::UsageError, "", "unknown option -x"},
        Case{{"a.ils", "b.ils"}, Action::UsageError, "", "one file at most"},
        Case{{"--version", "a.ils"}, Action::UsageError, "", "option --version stands alone"},
        Case{{"a.ils", "--help"}, Action::UsageError, "", "option --help stands alone"}));

}  // namespace
