// trwk --help, trwk help COMMAND and trwk --version: their texts, and exit 1 when standard
// output cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_trwk.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::RunTrwk;
using testing::TempFolder;

// Runs trwk with help, version and wrong arguments and compares the exit code, standard output and
// standard error with the promised texts. Every test makes its own temporary folder and hands it
// to RunTrwk, so the tests do not depend on each other. Many checks compare one run with another,
// so a command's help, its --help option and the usage in its error message have to stay the same
// text. Exit code 0 means the text was shown, 2 that the arguments were wrong, and 1 that a
// well-formed command failed.
TEST(TrwkHelp, ListsEveryCommandWithItsUsageAndSummary)
{
    TempFolder folder;
    const auto run = RunTrwk(folder, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Each piece is searched for on its own, so text may be added between them. The leading
    // newlines tie the command entries to the start of a line.
    for (const std::string line :
         {"usage: trwk list FILE [--seconds]\n",
          "       trwk list BGL --kind ils|vor|ndb [--seconds]\n",
          "       trwk compile DATABASE [-o OUT.bgl]\n", "       trwk magvar MAGDEC LAT LON\n",
          "       trwk help [COMMAND]\n", "       trwk --version\n",
          "\nCommands:\n  list     Lists the records of a database file",
          "\n  compile  Compiles a database file into a navaid BGL file.\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    EXPECT_EQ(RunTrwk(folder, {"help"}).out, run.out);
    EXPECT_EQ(RunTrwk(folder, {"-h"}).out, run.out);
}

TEST(TrwkHelp, ACommandsHelpIsItsUsageThenItsText)
{
    TempFolder folder;
    for (const std::string name : {"list", "compile", "extract", "magvar"}) {
        SCOPED_TRACE(name);
        const auto run = RunTrwk(folder, {"help", name});
        EXPECT_EQ(run.exitCode, 0);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The space after the name keeps a longer command name from passing.
        EXPECT_EQ(run.out.rfind("usage: trwk " + name + " ", 0), 0u) << run.out;
        // Below the usage, a blank line and at least a summary and one line more.
        const auto blank = run.out.find("\n\n");
        // This must stop the test: npos + 40 wraps round to 39, and the size check below would
        // then pass for nearly any text.
        ASSERT_NE(blank, std::string::npos);
        EXPECT_GT(run.out.size(), blank + 40);
        // The usage lines are those the command's own usage message shows.
        const auto wrong = RunTrwk(folder, {name, "--no-such-option", "x", "y", "z"});
        EXPECT_EQ(wrong.exitCode, 2);
        // blank is the first of two newlines, so blank + 1 characters keep the usage's own line
        // end and drop the empty line. If the error held no usage, substr would throw and fail the
        // test.
        EXPECT_EQ(wrong.err.substr(wrong.err.find("usage: ")), run.out.substr(0, blank + 1));
    }
    const auto unknown = RunTrwk(folder, {"help", "show"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err.rfind("trwk help: unknown command \"show\"\nusage: trwk list", 0), 0u);
    const auto two = RunTrwk(folder, {"help", "list", "compile"});
    EXPECT_EQ(two.exitCode, 2);
    // Too many operands get the usage at once, without the complaint line that an unknown command
    // gets.
    EXPECT_EQ(two.err.rfind("usage: trwk list", 0), 0u);
}

// "trwk COMMAND --help" (or -h, anywhere before "--") is "trwk help COMMAND"; "help" is a
// command like the others.
TEST(TrwkHelp, ACommandsHelpOptionShowsItsHelp)
{
    TempFolder folder;
    for (const std::string name :
         {"list", "compile", "extract", "magvar", "import", "check", "help"}) {
        SCOPED_TRACE(name);
        const auto help = RunTrwk(folder, {"help", name});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind("usage: trwk " + name + " ", 0), 0u) << help.out;
        // The test creates no a.ils, so exit 0 for the second form shows that -h is answered
        // before the operand is used.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {name, "a.ils", "-h"}}) {
            const auto run = RunTrwk(folder, args);
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.out, help.out);
            EXPECT_EQ(run.err, "");
        }
    }
    // Behind "--" it is a file's name.
    const auto file = RunTrwk(folder, {"list", "--", "--help"});
    // The kind of failure is left open; the empty output is what shows that no help was printed.
    EXPECT_NE(file.exitCode, 0);
    EXPECT_EQ(file.out, "");
}

// An option the command does not know is named; the values of known options and negative
// numbers are not options.
TEST(TrwkHelp, AnUnknownOptionIsNamed)
{
    TempFolder folder;
    // Several cases put known options with their values before the wrong one, so the parser has to
    // step over "vor", "b.ils" or "-33.9" and name the right word. Others are near misses, such as
    // --dryrun for --dry-run, which must not be accepted as the real option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"list", "a.ils", "--frob"}, "trwk list: unknown option --frob\nusage: trwk list "},
        {{"list", "a.bgl", "--kind", "vor", "-x"}, "trwk list: unknown option -x\n"},
        {{"compile", "a.ils", "--out", "b.bgl"}, "trwk compile: unknown option --out\n"},
        {{"extract", "vor", "a.bgl", "--standard-rang"},
         "trwk extract: unknown option --standard-rang\n"},
        {{"import", "ils", "nav.dat", "--near", "-33.9", "-151.2", "25", "--dryrun"},
         "trwk import: unknown option --dryrun\n"},
        {{"check", "a.ils", "--with", "b.ils", "--width", "c.ils"},
         "trwk check: unknown option --width\n"}};
    for (const auto& [args, start] : cases) {
        SCOPED_TRACE(args.back());
        const auto run = RunTrwk(folder, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Negative coordinates reach the command (which then finds no file).
    const auto magvar = RunTrwk(folder, {"magvar", folder.File("none.bgl"), "-47.5", "-8.5"});
    // Exit 1 rather than 2 shows that the arguments were accepted and the missing file was the
    // failure.
    EXPECT_EQ(magvar.exitCode, 1);
    EXPECT_EQ(magvar.err.find("unknown option"), std::string::npos) << magvar.err;
}

// What trwk shows fits a terminal of 80 columns.
TEST(TrwkHelp, EveryLineFitsEightyColumns)
{
    TempFolder folder;
    // The empty list is trwk without arguments; "list --frob" brings in the text of an error
    // message.
    std::vector<std::vector<std::string>> commands = {{"--help"}, {}, {"list", "--frob"}};
    for (const std::string name :
         {"list", "compile", "extract", "magvar", "import", "check", "help"})
        commands.push_back({"help", name});
    for (const auto& args : commands) {
        const auto run = RunTrwk(folder, args);
        std::size_t start = 0;
        for (const std::string& text : {run.out, run.err})
            for (start = 0; start < text.size();) {
                // On a last line without a newline, end is npos and the length is huge; substr
                // cuts it to what is left.
                const std::size_t end = text.find('\n', start);
                const std::string line = text.substr(start, end - start);
                EXPECT_LE(line.size(), 80u) << line;
                // Stepping past the newline moves on even over an empty line, and jumping to the
                // text's size ends the loop.
                start = end == std::string::npos ? text.size() : end + 1;
            }
    }
}

TEST(TrwkHelp, VersionIsTheProjectsVersion)
{
    TempFolder folder;
    const auto run = RunTrwk(folder, {"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The macro has to be a string literal, since it is joined to its neighbours at compile time.
    EXPECT_EQ(run.out, "trwk " TRWK_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(TrwkHelp, AFullStandardOutputIsAFailure)
{
    TempFolder folder;
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"help"},
        {"help", "extract"},
        {"--version"},
        {"list", TRWK_SOURCE_DIR "/examples/lszh.vor"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args.back());
        // Every write to /dev/full fails for lack of space. Buffered output may not fail until it
        // is flushed, so even the one short line of --version has to be checked before trwk picks
        // its exit code.
        const auto run = RunTrwk(folder, args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "trwk: unable to write to standard output\n");
    }
}

}  // namespace
}  // namespace trwk
