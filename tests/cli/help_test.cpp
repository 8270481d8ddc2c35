// trwk --help, trwk help COMMAND and trwk --version: their texts, and exit 1 when standard
// output cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_trwk.h"
#include "tests/core/temp_folder.h"

namespace trwk {
namespace {

using testing::RunTrwk;
using testing::TempFolder;

TEST(TrwkHelp, ListsEveryCommandWithItsUsageAndSummary)
{
    TempFolder folder;
    const auto run = RunTrwk(folder, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const std::string line :
         {"usage: trwk list FILE [--seconds]\n",
          "       trwk list BGL --kind ils|vor|ndb [--seconds]\n",
          "       trwk compile DATABASE [-o OUT.bgl]\n", "       trwk magvar MAGDEC LAT LON\n",
          "       trwk help COMMAND\n", "       trwk --version\n",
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
        EXPECT_EQ(run.out.rfind("usage: trwk " + name + " ", 0), 0u) << run.out;
        // Below the usage, a blank line and at least a summary and one line more.
        const auto blank = run.out.find("\n\n");
        ASSERT_NE(blank, std::string::npos);
        EXPECT_GT(run.out.size(), blank + 40);
        // The usage lines are those the command's own usage message shows.
        const auto wrong = RunTrwk(folder, {name, "--no-such-option", "x", "y", "z"});
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_EQ(wrong.err.substr(wrong.err.find("usage: ")), run.out.substr(0, blank + 1));
    }
    const auto unknown = RunTrwk(folder, {"help", "show"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err.rfind("trwk help: unknown command \"show\"\nusage: trwk list", 0), 0u);
    const auto two = RunTrwk(folder, {"help", "list", "compile"});
    EXPECT_EQ(two.exitCode, 2);
    EXPECT_EQ(two.err.rfind("usage: trwk list", 0), 0u);
}

TEST(TrwkHelp, VersionIsTheProjectsVersion)
{
    TempFolder folder;
    const auto run = RunTrwk(folder, {"--version"});
    EXPECT_EQ(run.exitCode, 0);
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
        const auto run = RunTrwk(folder, args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "trwk: unable to write to standard output\n");
    }
}

}  // namespace
}  // namespace trwk
