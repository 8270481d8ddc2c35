// The files trwk compile and trwk extract write: never their own input, never a folder, a
// default name never replaced, -o always naming a file, and "--" ending the options.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/bgl/compiler.h"
#include "lib/core/database_file.h"
#include "tests/cli/run_trwk.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::ReadBytes;
using testing::RunTrwk;
using testing::TempFolder;
using testing::WriteBytes;

// The one station that the tests below write, compile and extract. Separate calls give equal
// tables, so a test can build the expected bytes afresh and compare them with what trwk wrote.
VorRecordTable OneVor()
{
    VorRecord r;
    r.identifier = MakeFixedText<5>("KLO");
    r.name = MakeFixedText<24>("KLOTEN");
    r.channel = 50;
    r.type = 1;
    r.latitude = *Lat24Of(47.5);
    r.longitude = *Lon24Of(8.5);
    r.range = 85;
    VorRecordTable table;
    table.records = {r};
    return table;
}

// A folder with nav.vor and the BGL file compiled from it, nav.bgl.
struct Files {
    // Both files are made through the library and not through trwk, so a fault in the tool cannot
    // spoil its own input. Their bytes are read back at once, before a test runs the tool, and
    // serve later as the unchanged state to compare with.
    Files()
    {
        EXPECT_TRUE(WriteDatabaseFile(folder.File("nav.vor"), "nav.vor", OneVor(), false).ok);
        EXPECT_TRUE(CompileNavaidBgl(OneVor(), folder.File("nav.bgl"), "nav.bgl").ok);
        database = ReadBytes(folder.File("nav.vor"));
        bgl = ReadBytes(folder.File("nav.bgl"));
    }
    // Declared first, so it exists before the constructor body writes into it and is destroyed
    // after the two byte copies.
    TempFolder folder;
    std::vector<std::uint8_t> database;
    std::vector<std::uint8_t> bgl;
};

TEST(TrwkOutput, AnOutputThatIsTheInputFileIsRefused)
{
    Files files;
    const TempFolder& folder = files.folder;
    std::filesystem::create_symlink(folder.File("nav.vor"), folder.File("link.vor"));
    // A hard link is a second name for the same file with no link to resolve, so comparing
    // resolved paths would not notice that hard.bgl and nav.bgl are one file.
    std::filesystem::create_hard_link(folder.File("nav.bgl"), folder.File("hard.bgl"));
    // Needed for the path sub/../link.vor below: the system walks through sub before it goes back
    // up, so the folder has to exist.
    std::filesystem::create_directory(folder.File("sub"));

    struct Case {
        std::vector<std::string> args;
        // The path just as it was given to -o, not resolved: sub/../link.vor must appear in the
        // message in that form.
        std::string output;  // as the message names it
    };
    const Case cases[] = {
        {{"compile", folder.File("nav.vor"), "-o", folder.File("nav.vor")}, folder.File("nav.vor")},
        // The same file by another name: through a link, or a path with other folders.
        {{"compile", folder.File("link.vor"), "-o", folder.File("nav.vor")},
         folder.File("nav.vor")},
        {{"compile", folder.File("nav.vor"), "-o", folder.File("sub/../link.vor")},
         folder.File("sub/../link.vor")},
        {{"extract", "vor", folder.File("nav.bgl"), "-o", folder.File("nav.bgl")},
         folder.File("nav.bgl")},
        {{"extract", "vor", folder.File("hard.bgl"), "-o", folder.File("nav.bgl")},
         folder.File("nav.bgl")},
    };
    for (const Case& c : cases) {
        // For compile, args[1] is the input file; for extract it is the kind. The last word is the
        // output in both.
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const auto run = RunTrwk(folder, c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "trwk " + c.args[0] + ": " + c.output +
                               " is the input file itself; name another file to write\n");
    }
    // The refusal must come before anything is opened for writing, since opening the output with
    // truncation would already have emptied the input.
    EXPECT_EQ(ReadBytes(folder.File("nav.vor")), files.database);
    EXPECT_EQ(ReadBytes(folder.File("nav.bgl")), files.bgl);
    // The link must not have been replaced by a regular file either.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.vor")));

    // A file of the same name in another folder is another file.
    std::filesystem::create_directory(folder.File("other"));
    // Only the last part of the path is the same here, so a check that compared bare file names
    // would wrongly refuse this.
    const auto elsewhere =
        RunTrwk(folder, {"compile", folder.File("nav.vor"), "-o", folder.File("other/nav.vor")});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
    EXPECT_EQ(ReadBytes(folder.File("other/nav.vor")), *BuildNavaidBgl(OneVor()));
}

TEST(TrwkOutput, AFolderIsNoOutputAndMinusOAlwaysNamesAFile)
{
    Files files;
    const TempFolder& folder = files.folder;
    // Both commands must follow the same output rules, so one loop body serves them; extract just
    // needs the kind as an extra word before its file.
    for (const std::string command : {"compile", "extract"}) {
        std::vector<std::string> args = {command, folder.File("nav.vor")};
        if (command == "extract") args = {command, "vor", folder.File("nav.bgl")};
        SCOPED_TRACE(command);
        // Three sorts of folder: the root, an existing folder written without a slash at its end,
        // and a path that does not exist but ends in a slash. The last shows that the slash alone
        // is enough.
        for (const std::string& folderName :
             {std::string("/"), folder.path(), folder.File("none/")}) {
            // Copied for each folder, so that the -o of one round is not carried into the next.
            auto withOutput = args;
            withOutput.insert(withOutput.end(), {"-o", folderName});
            const auto run = RunTrwk(folder, withOutput);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "trwk " + command + ": " + folderName +
                                   " is a folder; name the file to write\n");
        }
        // An empty name is a usage mistake, hence exit code 2, while a folder is a well-formed
        // request that cannot be met and gives 1.
        auto empty = args;
        empty.insert(empty.end(), {"-o", ""});
        const auto run = RunTrwk(folder, empty);
        EXPECT_EQ(run.exitCode, 2);
        // Compared from the start up to the command name in the usage line; the rest of that line
        // is left open.
        EXPECT_EQ(
            run.err.rfind("trwk " + command + ": -o needs a file name\nusage: trwk " + command, 0),
            0u)
            << run.err;
    }
    // The refused runs must have left nothing behind, neither an output under a default name nor a
    // temporary file.
    EXPECT_EQ(folder.Entries().size(), 4u);  // nav.vor, nav.bgl and the two outputs of RunTrwk
}

TEST(TrwkOutput, ADefaultNameIsNeverReplacedANamedOutputIs)
{
    Files files;
    const TempFolder& folder = files.folder;
    WriteBytes(folder.File("nav.ndb"), {'o', 'l', 'd'});
    // Not a real BGL file yet, just three bytes that would show a replacement. It becomes one when
    // compile writes it with -o further down, and the extract steps after that depend on it.
    WriteBytes(folder.File("navvor.bgl"), {'o', 'l', 'd'});
    ASSERT_TRUE(WriteDatabaseFile(folder.File("navvor.vor"), "navvor.vor", OneVor(), false).ok);

    // Without -o the output name comes from the input, navvor.vor giving navvor.bgl, which already
    // exists.
    const auto compile = RunTrwk(folder, {"compile", folder.File("navvor.vor")});
    EXPECT_EQ(compile.exitCode, 1);
    EXPECT_EQ(compile.out, "");
    EXPECT_EQ(compile.err, "trwk compile: " + folder.File("navvor.bgl") +
                               " exists; name it with -o to replace it\n");
    EXPECT_EQ(ReadBytes(folder.File("navvor.bgl")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

    const auto named =
        RunTrwk(folder, {"compile", folder.File("navvor.vor"), "-o", folder.File("navvor.bgl")});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(ReadBytes(folder.File("navvor.bgl")), *BuildNavaidBgl(OneVor()));

    // extract: the same rule, for a database given as its default name or with -o.
    const auto extract = RunTrwk(folder, {"extract", "vor", folder.File("navvor.bgl")});
    EXPECT_EQ(extract.exitCode, 1);
    EXPECT_EQ(extract.err, "trwk extract: " + folder.File("navvor.vor") +
                               " exists; name it with -o to replace it\n");
    // Naming the output allows replacing it, but not losing it for nothing: the extraction has to
    // succeed before the old file is touched.
    const auto replaced =
        RunTrwk(folder, {"extract", "ndb", folder.File("nav.bgl"), "-o", folder.File("nav.ndb")});
    EXPECT_EQ(replaced.exitCode, 1);  // nav.bgl holds no beacons: the old file stays
    EXPECT_EQ(ReadBytes(folder.File("nav.ndb")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    const auto vor = RunTrwk(
        folder, {"extract", "vor", folder.File("navvor.bgl"), "-o", folder.File("navvor.vor")});
    EXPECT_EQ(vor.exitCode, 0) << vor.err;
    // A full round trip: the database compiled to BGL and extracted again equals, byte for byte,
    // the nav.vor written from the same table.
    EXPECT_EQ(ReadBytes(folder.File("navvor.vor")), files.database);
}

TEST(TrwkOutput, DoubleDashEndsTheOptions)
{
    Files files;
    const TempFolder& folder = files.folder;
    std::filesystem::create_directory(folder.File("-dash"));
    // ASSERT leaves the test on failure, so it stands before the change of folder. After that
    // change the checks are EXPECT, which go on, so the old folder is restored.
    ASSERT_TRUE(WriteDatabaseFile(folder.File("-dash/-o.vor"), "-o.vor", OneVor(), false).ok);
    // Run from the folder through relative names that start with "-".
    const std::string dashed = folder.File("-dash/-o.vor");
    // The current folder belongs to the whole process. The trwk started by RunTrwk inherits it,
    // which lets the relative names below work, and later tests would inherit it too unless it is
    // put back.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.File("-dash"));

    // --seconds still counts as an option because it stands before the two dashes; -o.vor after
    // them is a file name, not the option -o.
    const auto list = RunTrwk(folder, {"list", "--seconds", "--", "-o.vor"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("1\tKLO\tKLOTEN\t"), std::string::npos);
    // The word after -o is taken as its value even when it begins with a dash, so -x.bgl needs no
    // protection.
    const auto compile = RunTrwk(folder, {"compile", "-o", "-x.bgl", "--", "-o.vor"});
    EXPECT_EQ(compile.exitCode, 0) << compile.err;
    EXPECT_EQ(compile.out, "The -X.BGL file has been written successfully\n");
    const auto extract = RunTrwk(folder, {"extract", "--", "vor", "-x.bgl", "-o"});
    EXPECT_EQ(extract.exitCode, 2);  // after "--", -o is a third word
    const auto extracted = RunTrwk(folder, {"extract", "-o", "-y.vor", "--", "vor", "-x.bgl"});
    EXPECT_EQ(extracted.exitCode, 0) << extracted.err;
    // A relative path, which finds the file only while the test is still in the -dash folder.
    EXPECT_EQ(ReadBytes("-y.vor"), files.database);
    // The negative coordinates must pass as plain words too. Exit code 1 with a message about the
    // file, and not 2, shows that the arguments were accepted and the lookup was reached.
    const auto magvar = RunTrwk(folder, {"magvar", "--", "-nofile", "-45.5", "-122.25"});
    EXPECT_EQ(magvar.exitCode, 1);
    EXPECT_EQ(magvar.err, "trwk magvar: no magnetic variation found in -nofile\n");

    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::exists(dashed));
}

}  // namespace
}  // namespace trwk
