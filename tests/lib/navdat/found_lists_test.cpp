// The nav.dat lists found on the machine: the places in their order, the header of each
// (read from its first lines only), a file reached twice listed once.
#include "lib/navdat/found_lists.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;

// Binary mode keeps the CR LF and lone LF line ends exactly as given, which the header cases
// depend on.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Returns void because the ASSERT macros leave the function with a plain return. A failure
// therefore ends this helper but not the calling test, which carries on and is reported as failed.
void WriteGzip(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
              static_cast<int>(text.size()));
    // Closing writes out the rest of the compressed data, so the file must not be read before
    // this.
    ASSERT_EQ(gzclose(file), Z_OK);
}

// The header as FlightGear's list in Debian writes it: a blank line, no origin line, CR LF.
const std::string kDebianHead =
    "\r\n810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.  Copyright "
    "\xa9 2013, Robin A. Peel (robin@x-plane.com).   This data is free software\r\n\r\n"
    "2  38.08777778 -077.32491667      0   396  50    0.0 APH  A P HILL NDB\r\n99\r\n";
// The other form of list: an origin line "I", bare LF line ends and a cycle without a dot, where
// the Debian head has "2013.10".
const std::string kXPlaneHead =
    "I\n1200 Version - data cycle 2401, build 20231228, metadata NavXP1200. Copyright.\n"
    "2  30.86666700  020.08333300 0 369 25 0.0 ZUE ENRT HL ZUETINA NDB\n99\n";

// Builds the candidates from the three settings without needing any file to exist. The order
// matters, since a file reached by two ways is listed under the first.
TEST(FoundNavDatLists, PlacesAreLookedAtInTheirOrder)
{
    NavDatPlaces places;
    // One folder is given without a closing slash and the others with it; the expected paths have
    // a single slash either way.
    places.flightGearRoot = "/opt/fgdata";
    places.flightGearPackage = "/usr/share/games/flightgear/";
    places.homeFolder = "/home/ann/";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"FlightGear", "/opt/fgdata/Navaids/nav.dat.gz"},
        {"FlightGear", "/usr/share/games/flightgear/Navaids/nav.dat.gz"},
        {"X-Plane 11 custom data", "/home/ann/X-Plane 11/Custom Data/earth_nav.dat"},
        {"X-Plane 11", "/home/ann/X-Plane 11/Resources/default data/earth_nav.dat"},
        {"X-Plane 12 custom data", "/home/ann/X-Plane 12/Custom Data/earth_nav.dat"},
        {"X-Plane 12", "/home/ann/X-Plane 12/Resources/default data/earth_nav.dat"},
    };
    std::vector<std::pair<std::string, std::string>> look;
    for (const NavDatPlace& p : NavDatPlacesToLook(places)) look.emplace_back(p.source, p.path);
    EXPECT_EQ(look, expected);

    // Without $FG_ROOT and a home folder, Debian's place alone.
    places.flightGearRoot.clear();
    // An empty setting must drop its places altogether, rather than yield paths that start at the
    // root such as "/Navaids/nav.dat.gz".
    places.homeFolder.clear();
    ASSERT_EQ(NavDatPlacesToLook(places).size(), 1u);
    EXPECT_EQ(NavDatPlacesToLook(places)[0].path, "/usr/share/games/flightgear/Navaids/nav.dat.gz");
}

// Compressed and plain files go through the same reader, which gives a version and a data cycle,
// or nothing when the file does not look like a list.
TEST(FoundNavDatLists, HeaderOfTheFirstLines)
{
    TempFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        bool gzip;
        std::optional<NavDatHeader> header;
    };
    // Makes a version line of 9,032 characters with the cycle at its start, so the header has to
    // be found however long the line runs on.
    const std::string longLine = "1100 Version - data cycle 1802, " + std::string(9000, 'x');
    // A version without a cycle is still a header, with an empty cycle, but "810x" is no version
    // number. One blank line before the version is accepted, as in debian.gz, while the five in
    // blank.dat are too many: the search stops after the first few lines.
    const Case cases[] = {
        {"debian.gz", kDebianHead, true, NavDatHeader{810, "2013.10"}},
        {"xplane.dat", kXPlaneHead, false, NavDatHeader{1200, "2401"}},
        {"origin-a.dat", "A\r\n1150 Version - data cycle 1913, build 1\r\n99\r\n", false,
         NavDatHeader{1150, "1913"}},
        {"no-cycle.dat", "I\n810 Version - test data, written by hand.\n99\n", false,
         NavDatHeader{810, ""}},
        {"version-only.dat", "I\n1100\n99\n", false, NavDatHeader{1100, ""}},
        {"long.dat", "I\n" + longLine + "\n99\n", false, NavDatHeader{1100, "1802"}},
        {"junk.dat", "no navaids here\n", false, std::nullopt},
        {"word.dat", "I\n810x Version\n", false, std::nullopt},
        {"empty.dat", "", false, std::nullopt},
        {"blank.dat", "\n\n\n\n\n810 Version\n", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gzip)
            WriteGzip(folder.File(c.name), c.bytes);
        else
            WriteFile(folder.File(c.name), c.bytes);
        EXPECT_EQ(ReadNavDatHeader(folder.File(c.name)), c.header);
    }
    EXPECT_EQ(ReadNavDatHeader(folder.File("missing.dat")), std::nullopt);
    // A folder can be opened by some means but not read as a file; it must give no header, just
    // like a missing file.
    EXPECT_EQ(ReadNavDatHeader(folder.path()), std::nullopt);
}

TEST(FoundNavDatLists, HeaderOfAListCutShortIsReadFromItsStart)
{
    // Only the first lines are inflated: the damaged rest of the file is never reached.
    TempFolder folder;
    std::string text = kDebianHead;
    // Inserting four characters before the end keeps the closing "99" line last. The 20,000 rows
    // of 46 bytes add 920,000 bytes, so the header is a tiny part of the whole.
    for (int i = 0; i < 20000; ++i)
        text.insert(text.size() - 4, "2  38.0 -077.3 0 396 50 0.0 APH A P HILL NDB\r\n");
    WriteGzip(folder.File("whole.gz"), text);
    std::ifstream in(folder.File("whole.gz"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Half of the file is gone, including the checksum and length that gzip keeps at the end, so
    // inflating it completely would fail.
    bytes.resize(bytes.size() / 2);
    WriteFile(folder.File("cut.gz"), bytes);
    EXPECT_EQ(ReadNavDatHeader(folder.File("cut.gz")), (NavDatHeader{810, "2013.10"}));
}

// Six places are looked at and four lists come out: the package folder is the same file as the
// link, and the X-Plane 11 custom place holds a folder.
TEST(FoundNavDatLists, FindsTheListsThatExistOnceEach)
{
    TempFolder folder;
    NavDatPlaces places;
    places.flightGearPackage = folder.File("usr/share/games/flightgear/");
    places.homeFolder = folder.File("home/ann");
    WriteGzip(places.flightGearPackage + "Navaids/nav.dat.gz", kDebianHead);
    WriteFile(places.homeFolder + "/X-Plane 12/Custom Data/earth_nav.dat", kXPlaneHead);
    WriteFile(places.homeFolder + "/X-Plane 12/Resources/default data/earth_nav.dat",
              "I\n1200 Version - data cycle 2301, build 1\n99\n");
    // Not a list, but where one would be: offered, without a version.
    WriteFile(places.homeFolder + "/X-Plane 11/Resources/default data/earth_nav.dat", "junk\n");
    // $FG_ROOT naming Debian's folder (through a link): the same file, listed once.
    std::filesystem::create_directory_symlink(places.flightGearPackage, folder.File("fgroot"));
    // This place is looked at before the package folder, so the path through the link is the one
    // kept.
    places.flightGearRoot = folder.File("fgroot");
    // A folder where the file would be is not a list.
    std::filesystem::create_directories(places.homeFolder +
                                        "/X-Plane 11/Custom Data/earth_nav.dat");

    const std::vector<FoundNavDat> found = FindNavDatLists(places);
    std::vector<std::string> titles, paths;
    for (const FoundNavDat& f : found) {
        // The file of junk has no header, so its title is the bare source name, "X-Plane 11".
        titles.push_back(FoundNavDatTitle(f));
        paths.push_back(f.place.path);
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"FlightGear, version 810, data cycle 2013.10", "X-Plane 11",
                                        "X-Plane 12 custom data, version "
                                        "1200, data cycle 2401",
                                        "X-Plane 12, version 1200, data cycle 2301"}));
    // Paths are given as they were reached, through "fgroot", and not resolved to the folder
    // behind the link.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         folder.File("fgroot/Navaids/nav.dat.gz"),
                         places.homeFolder + "/X-Plane 11/Resources/default data/earth_nav.dat",
                         places.homeFolder + "/X-Plane 12/Custom Data/earth_nav.dat",
                         places.homeFolder + "/X-Plane 12/Resources/default data/earth_nav.dat"}));

    // Nothing there: nothing found.
    TempFolder empty;
    // The three values are the FlightGear root, the package folder and the home folder: one not
    // set, one that does not exist, and one that exists but holds no lists.
    EXPECT_TRUE(FindNavDatLists({"", empty.File("fg/"), empty.path()}).empty());
}

}  // namespace
}  // namespace trwk
