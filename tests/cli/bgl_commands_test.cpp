// trwk compile, extract, magvar and list --kind: the messages, exit codes and files.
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

// Builds small VOR tables in memory, has the library write them as database or BGL files, and runs
// trwk on those files. What the command prints, its exit code and the files it leaves are then
// compared with the same tables. Vor and TwoVors supply the records, and a TempFolder in each test
// keeps the runs apart. Within a test the order counts: later runs reuse files that earlier steps
// wrote, as when a second extract meets the database of the first.
VorRecord Vor(std::string_view ident, std::int16_t channel, double lat, double lon)
{
    // The coordinates are dereferenced unchecked, so lat and lon must be values that Lat24Of and
    // Lon24Of can convert. The channel is stored as given, which lets a test build a record that
    // the compiler refuses.
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>("STATION");
    r.channel = channel;
    r.type = 1;
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(lon);
    r.magVar = 100;
    r.range = 85;
    return r;
}

VorRecordTable TwoVors()
{
    // KLO stands first but has the higher channel (50 against 20). A BGL file read back gives ABC
    // first, so the tests can tell the reader's order from the order of the table.
    VorRecordTable table;
    table.records = {Vor("KLO", 50, 47.6, 10.4), Vor("ABC", 20, 40.0, 1.0)};
    return table;
}

TEST(TrwkCompile, WritesTheBglFileBesideTheDatabase)
{
    // The first run names no output: nav.vor becomes nav.bgl in the same folder. The second gives
    // the name with -o. The message shows the bare file name in capitals, without its folder.
    TempFolder folder;
    const VorRecordTable table = TwoVors();
    ASSERT_TRUE(WriteDatabaseFile(folder.File("nav.vor"), "nav.vor", table, false).ok);

    const auto run = RunTrwk(folder, {"compile", folder.File("nav.vor")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "The NAV.BGL file has been written successfully\n");
    EXPECT_EQ(run.err, "");
    // The library's own build of the same table is the yardstick, so this checks that the command
    // writes those bytes unchanged, not that the BGL format is right.
    EXPECT_EQ(ReadBytes(folder.File("nav.bgl")), *BuildNavaidBgl(table));

    const auto named =
        RunTrwk(folder, {"compile", folder.File("nav.vor"), "-o", folder.File("x.bgl")});
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_EQ(named.out, "The X.BGL file has been written successfully\n");
    EXPECT_EQ(ReadBytes(folder.File("x.bgl")), *BuildNavaidBgl(table));
}

TEST(TrwkCompile, ReportsRefusedDatabasesAndFailedWrites)
{
    TempFolder folder;
    WriteBytes(folder.File("empty.vor"), {});
    VorRecordTable bad;
    // Channel 300 can be stored in a database, as the write below must succeed, but not compiled.
    // The refusal therefore comes from the compile step and not from reading the file.
    bad.records = {Vor("BAD", 300, 40.0, 1.0)};
    ASSERT_TRUE(WriteDatabaseFile(folder.File("bad.vor"), "bad.vor", bad, false).ok);
    ASSERT_TRUE(WriteDatabaseFile(folder.File("good.vor"), "good.vor", TwoVors(), false).ok);
    // An output file that exists already, with contents easy to recognise, to show that a refused
    // compile doesn't empty or replace it.
    WriteBytes(folder.File("bad.bgl"), {'o', 'l', 'd'});
    std::filesystem::create_directory(folder.File("sub"));

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    // Failures while working on the files give exit code 1, and the whole error text is compared.
    // The folder case uses a good database, so only the output name can be the reason.
    const Case cases[] = {
        {{"compile", folder.File("empty.vor")},
         1,
         "Unable to read the EMPTY.VOR VOR database file\n"},
        {{"compile", folder.File("bad.vor"), "-o", folder.File("bad.bgl")},
         1,
         "Unable to write the BAD.BGL file\n"},
        {{"compile", folder.File("good.vor"), "-o", folder.File("sub")},
         1,
         "trwk compile: " + folder.File("sub") + " is a folder; name the file to write\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto run = RunTrwk(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // The failed compile left the old file as it was.
    EXPECT_EQ(ReadBytes(folder.File("bad.bgl")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));

    // Wrong command lines: no database, a name with another ending, two databases, an unknown
    // option. Neither a.ils nor b.ils is created, so code 2 has to come from the arguments and not
    // from a failed read, which gives 1.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"compile"},
                                               {"compile", folder.File("nav.txt")},
                                               {"compile", "a.ils", "b.ils"},
                                               {"compile", "a.ils", "-x"}}) {
        const auto run = RunTrwk(folder, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: trwk compile DATABASE [-o OUT.bgl]\n"), std::string::npos);
    }
}

TEST(TrwkExtract, WritesTheNavaidsOfTheKindToANewDatabase)
{
    TempFolder folder;
    ASSERT_TRUE(CompileNavaidBgl(TwoVors(), folder.File("navvor.bgl"), "navvor.bgl").ok);

    // Without -o the database takes the BGL file's name with the kind as its ending: navvor.bgl
    // gives navvor.vor beside it.
    const auto run = RunTrwk(folder, {"extract", "vor", folder.File("navvor.bgl")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "2 VOR navaids read from NAVVOR.BGL\n"
              "The NAVVOR.VOR database file has been written successfully\n");
    VorRecordTable back;
    ASSERT_TRUE(ReadDatabaseFile(folder.File("navvor.vor"), "navvor.vor", back).ok);
    // In the reader's order: channel 20 first.
    const VorRecordTable table = TwoVors();
    // Whole records are compared, so name, range, type and magnetic variation must also survive
    // the way through the BGL file.
    EXPECT_EQ(back.records, (std::vector<VorRecord>{table.records[1], table.records[0]}));

    // The default name is not replaced; a name given with -o is.
    const auto again = RunTrwk(folder, {"extract", "VOR", folder.File("navvor.bgl")});
    // The kind was given as VOR in capitals. Getting as far as the complaint about the existing
    // file shows that the case of the kind doesn't matter.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("exists"), std::string::npos);
    const auto named = RunTrwk(folder, {"extract", "vor", folder.File("navvor.bgl"), "-o",
                                        folder.File("navvor.vor"), "--standard-range"});
    EXPECT_EQ(named.exitCode, 0);
}

TEST(TrwkExtract, LooksUpTheMagneticVariationWhenGivenTheFile)
{
    TempFolder folder;
    ASSERT_TRUE(CompileNavaidBgl(TwoVors(), folder.File("nav.bgl"), "nav.bgl").ok);
    // The size is 136 bytes, then two for each whole degree: 136 + 2 * 360 * 181 = 130456. Values
    // run south to north within a meridian, low byte first. For 48 N 10 E the offset is 136 + 2 *
    // (10 * 181 + 138) = 4032, so 0x01 in byte 4033 makes the value 256.
    std::vector<std::uint8_t> grid(130456, 0);
    grid[4033] = 0x01;  // 48 N 10 E, KLO's grid point: 256, East
    WriteBytes(folder.File("magdec.bgl"), grid);

    const auto run = RunTrwk(folder, {"extract", "vor", folder.File("nav.bgl"), "--magdec",
                                      folder.File("magdec.bgl"), "-o", folder.File("out.vor")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    VorRecordTable back;
    ASSERT_TRUE(ReadDatabaseFile(folder.File("out.vor"), "out.vor", back).ok);
    ASSERT_EQ(back.records.size(), 2u);
    // KLO at 47.6 N 10.4 E takes the nearest whole degree, 48 N 10 E. The record holds the
    // variation with the opposite sign to the grid: 256 East becomes -256.
    EXPECT_EQ(back.records[1].magVar, -256);
    // ABC was compiled with 100. The 0 shows that the grid's value replaces the stored one even
    // where it is zero.
    EXPECT_EQ(back.records[0].magVar, 0);

    const auto ils = RunTrwk(
        folder, {"extract", "ils", folder.File("nav.bgl"), "--magdec", folder.File("magdec.bgl")});
    // The file holds VORs only, which alone would give 3. Code 2 shows that --magdec is refused
    // for ILS before the contents matter.
    EXPECT_EQ(ils.exitCode, 2);

    // A file that cannot be read is an error, and nothing is written.
    grid.pop_back();
    WriteBytes(folder.File("short.bgl"), grid);
    for (const std::string& magdec : {folder.File("none.bgl"), folder.File("short.bgl")}) {
        const auto failed = RunTrwk(folder, {"extract", "vor", folder.File("nav.bgl"), "--magdec",
                                             magdec, "-o", folder.File("none.vor")});
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_EQ(failed.err,
                  "trwk extract: unable to read the magnetic variation file " + magdec + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder.File("none.vor")));
    }
}

TEST(TrwkExtract, ResultsOneToFourPrintTheirMessageAndExitWithTheirNumber)
{
    TempFolder folder;
    ASSERT_TRUE(CompileNavaidBgl(TwoVors(), folder.File("vors.bgl"), "vors.bgl").ok);
    std::vector<std::uint8_t> compressed = ReadBytes(folder.File("vors.bgl"));
    // Only this byte is changed and nothing is really packed: the reader goes by the mark alone,
    // so the rest of the file can stay as compiled.
    compressed[122] = 1;
    WriteBytes(folder.File("packed.bgl"), compressed);

    struct Case {
        std::string kind;
        std::string file;
        int exitCode;
        std::string err;
    };
    // Here the exit code is the result's number, so 2 means a compressed file, although wrong
    // arguments give 2 as well. The text tells them apart and is compared whole, line ends
    // included.
    const Case cases[] = {
        {"ndb", "vors.bgl", 1, "The VORS.BGL file is not a NDB navaids file\n"},
        {"ils", "packed.bgl", 2,
         "The PACKED.BGL file is a compressed VOR/ILS navaids file\r\n"
         "You must decompress it before beiing able to extract navaids\n"},
        {"ils", "vors.bgl", 3,
         "The VORS.BGL file does not contain any ILS data (probably VOR only)\n"},
        {"vor", "missing.bgl", 4,
         "Unable to extract VOR data from the MISSING.BGL file\nNo such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const auto run = RunTrwk(folder, {"extract", c.kind, folder.File(c.file)});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // The NDB run would have written this name by default; a refused file must not leave an empty
    // database behind.
    EXPECT_FALSE(std::filesystem::exists(folder.File("vors.ndb")));
}

TEST(TrwkList, ListsTheNavaidsOfAKindInABglFile)
{
    TempFolder folder;
    ASSERT_TRUE(CompileNavaidBgl(TwoVors(), folder.File("nav.bgl"), "nav.bgl").ok);
    const auto run = RunTrwk(folder, {"list", folder.File("nav.bgl"), "--kind", "vor"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // Cuts out the first line with its line end. Without any line end, find gives npos, the
    // addition wraps to 0 and the empty string fails the comparison.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "Record\tIdentifier\tName\tFrequency (MHz)\tLatitude\tLongitude\tElevation (ft)\n");
    // Numbers follow the reader's order, not the table's. The frequency is 108 MHz plus 0.05 for
    // each channel: 20 gives 109.00, and KLO's 50 gives 110.50.
    EXPECT_NE(run.out.find("1\tABC\tSTATION\t109.00\t"), std::string::npos);
    EXPECT_NE(run.out.find("2\tKLO\tSTATION\t110.50\t"), std::string::npos);

    const auto ils = RunTrwk(folder, {"list", folder.File("nav.bgl"), "--kind", "ils"});
    EXPECT_EQ(ils.exitCode, 3);
    EXPECT_EQ(ils.err, "The NAV.BGL file does not contain any ILS data (probably VOR only)\n");
    EXPECT_EQ(RunTrwk(folder, {"list", folder.File("nav.bgl"), "--kind", "xyz"}).exitCode, 2);
}

TEST(TrwkMagvar, ShowsTheVariationAsTheEditorDoes)
{
    TempFolder folder;
    std::vector<std::uint8_t> grid(130456, 0);
    // The offset is 136 + 2 * (10 * 181 + 136) = 4028, and the high byte follows at 4029. The
    // value 256 is 256 * 360 / 65536 = 1.41 degrees, shown as E01.4.
    grid[4029] = 0x01;     // 46 N 10 E: 256, East
    grid[136 + 1] = 0x80;  // 90 S 0 E: -32768, no value
    WriteBytes(folder.File("magdec.bgl"), grid);
    const std::string magdec = folder.File("magdec.bgl");

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    // 45.5 N 10.4 E goes to the grid point 46 N 10 E, and degrees with minutes give the same
    // place. A leading minus is a coordinate and not an option. A point without a value or an
    // unusable file gives 1, bad coordinates give 2. /dev/urandom never ends, so reading must stop
    // by itself.
    const Case cases[] = {
        {{"magvar", magdec, "45.5", "10.4"}, 0, "E01.4\n"},
        {{"magvar", magdec, "N45 30.0", "E010 24.0"}, 0, "E01.4\n"},
        {{"magvar", magdec, "10", "-20"}, 0, "E00.0\n"},
        {{"magvar", magdec, "-90", "0"}, 1, ""},
        {{"magvar", folder.File("missing.bgl"), "45.5", "10.4"}, 1, ""},
        {{"magvar", "/dev/urandom", "47.5", "8.5"}, 1, ""},
        {{"magvar", magdec, "91", "0"}, 2, ""},
        {{"magvar", magdec, "north", "0"}, 2, ""},
        {{"magvar", magdec, "45"}, 2, ""},
    };
    for (const Case& c : cases) {
        // The third word exists in each case, even in the one that lacks the longitude.
        SCOPED_TRACE(c.args[2]);
        const auto run = RunTrwk(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
    }
}

}  // namespace
}  // namespace trwk
