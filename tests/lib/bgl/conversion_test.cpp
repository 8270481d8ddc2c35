// Extracted navaids to database records; the kind names and the extraction messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lib/bgl/extraction.h"
#include "tests/lib/bgl/bgl_test_support.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using test::Image;

// Takes the first N bytes and ignores any that follow. copy_n does not check the length, so the
// vector must hold at least N bytes.
template <std::size_t N>
std::array<std::uint8_t, N> ToArray(const std::vector<std::uint8_t>& bytes)
{
    std::array<std::uint8_t, N> out{};
    std::copy_n(bytes.begin(), N, out.begin());
    return out;
}

// The fields adjoin without a gap: 1 + 4 + 2 + 2 + 3 + 3 + 2 = 17 bytes. The conversion tests look
// for the latitude from byte 9, the longitude from byte 12 and the elevation from byte 15; the
// values before them appear in no expected record.
std::array<std::uint8_t, 17> DmeBytes()
{
    Image d(17);
    d.U8(0, 20).I32(1, 999).I16(5, 0x1234).I16(7, 1).Raw(9, {0x11, 0x12, 0x13});
    d.Raw(12, {0x14, 0x15, 0x16}).I16(15, -12);
    return ToArray<17>(d.bytes);
}

// Builds a 56-byte record and runs it through the real decoder, so the tests also depend on the
// byte offsets. Neighbouring fields get different values, which makes a swapped pair show up. The
// flags byte is 0xC1 in both variants, so withDme decides whether a DME record is there but does
// not change the DME bit.
ExtractedIls IlsEntry(std::string_view ident, bool withDme)
{
    Image b(56);
    b.U8(0, 6).U8(1, 12).I16(2, 777).U8(4, 0xC1).Raw(5, {1, 2, 3}).Raw(8, {4, 5, 6});
    b.I16(11, 321).I16(13, -16384).Text(15, ident).Text(20, "A NAME OF TWENTY-FOUR CH");
    b.Raw(44, {7, 8, 9}).Raw(47, {10, 11, 12}).I16(50, 330).I16(52, 6860).I16(54, 910);
    ExtractedIls e;
    e.navaid = IlsBglRecord::Decode(ToArray<56>(b.bytes));
    if (withDme) e.dme = DmeBglRecord::Decode(DmeBytes());
    // The channel is set on the entry itself and not through the bytes of either record.
    e.channel = 38;
    return e;
}

TEST(ConvertExtractedNavaids, AnIlsTakesEveryFieldFromItsRecords)
{
    IlsRecordTable table;
    // Five old records go in first, so the size of 2 below proves that the conversion replaces the
    // contents of the table and does not append to them.
    table.records.assign(5, test::MakeIls("OLD", 1, 1.0, 1.0));
    ConvertExtractedNavaids({IlsEntry(" ZRH ", true), IlsEntry("     ", false)}, false, table);
    ASSERT_EQ(table.records.size(), 2u);

    IlsRecord expected;
    expected.identifier = MakeFixedText<5>(" ZRH ");
    expected.name = MakeFixedText<24>("A NAME OF TWENTY-FOUR CH");
    expected.channel = 38;
    expected.flags = 0xC1;
    expected.locLat = Lat24{{1, 2, 3}};
    expected.locLon = Lon24{{4, 5, 6}};
    expected.locElev = 321;
    expected.course = -16384;
    // The second argument was false, so byte 1 of the record comes through as it is.
    expected.range = 12;
    expected.gsLat = Lat24{{7, 8, 9}};
    expected.gsLon = Lon24{{10, 11, 12}};
    expected.gsElev = 330;
    expected.gsAngle = 6860;
    expected.beamWidth = 910;
    expected.dmeSeparate = 1;
    expected.dmeLat = Lat24{{0x11, 0x12, 0x13}};
    expected.dmeLon = Lon24{{0x14, 0x15, 0x16}};
    expected.dmeElev = -12;
    EXPECT_EQ(table.records[0], expected);

    // A blank identifier becomes "N/A"; without a DME record the DME fields stay 0 although
    // the flags keep their DME bit.
    expected.identifier = MakeFixedText<5>("N/A");
    // The second entry differs from the first in its identifier and its missing DME, so the rest
    // of the expected record is reused.
    expected.dmeSeparate = 0;
    expected.dmeLat = {};
    expected.dmeLon = {};
    expected.dmeElev = 0;
    EXPECT_EQ(table.records[1], expected);
    // The three characters are filled up with spaces to the fixed width of five.
    EXPECT_EQ(View(table.records[1].identifier), "N/A  ");
}

// With the flag set, even 0 and 255 become 16; without it the byte is kept. Both conversions use
// one table, and index 0 holds the newer result because a conversion replaces the earlier records.
TEST(ConvertExtractedNavaids, TheStandardIlsRangeIsSixteenWhateverTheByte)
{
    for (std::uint8_t range : {0, 12, 16, 255}) {
        SCOPED_TRACE(static_cast<int>(range));
        ExtractedIls e = IlsEntry("A", false);
        // Overwriting the decoded field avoids building a new byte image for every range.
        e.navaid.range = range;
        IlsRecordTable table;
        ConvertExtractedNavaids({e}, true, table);
        EXPECT_EQ(table.records[0].range, 16);
        ConvertExtractedNavaids({e}, false, table);
        EXPECT_EQ(table.records[0].range, range);
    }
}

// Builds a 44-byte record through the real decoder. The variation of -500 at byte 2 is the value
// the later tests expect whenever no looked-up one replaces it.
ExtractedVor VorEntry(std::uint8_t range, bool withDme)
{
    Image b(44);
    b.U8(0, 4).U8(1, range).I16(2, -500).U8(4, 5);
    // Near 46 N 10 E, the grid point at offset 4028.
    const Lat24 lat = test::Lat(45.6);
    // The position lies off the whole degrees on purpose: 45.6 rounds to 46 and 10.4 to 10, which
    // gives 316 + 362 * 10 + 2 * 46 = 4028 in the variation grid.
    const Lon24 lon = test::Lon(10.4);
    b.Raw(5, {lat.bytes.begin(), lat.bytes.end()}).Raw(8, {lon.bytes.begin(), lon.bytes.end()});
    b.I16(11, 530).I16(13, 99).Text(15, "KLO  ").Text(20, "KLOTEN                  ");
    ExtractedVor e;
    e.navaid = VorBglRecord::Decode(ToArray<44>(b.bytes));
    if (withDme) e.dme = DmeBglRecord::Decode(DmeBytes());
    e.channel = 50;
    return e;
}

TEST(ConvertExtractedNavaids, AVorTakesItsFieldsAndItsDme)
{
    VorRecordTable table;
    // The third argument leaves the variation lookup off, so the empty path does not matter and
    // magVar stays at -500.
    ConvertExtractedNavaids({VorEntry(85, true), VorEntry(40, false)}, false, false, "", table);
    ASSERT_EQ(table.records.size(), 2u);
    const VorRecord& r = table.records[0];
    EXPECT_EQ(View(r.identifier), "KLO  ");
    EXPECT_EQ(View(r.name), "KLOTEN                  ");
    EXPECT_EQ(r.channel, 50);
    EXPECT_EQ(r.type, 5);
    EXPECT_EQ(r.latitude, test::Lat(45.6));
    EXPECT_EQ(r.longitude, test::Lon(10.4));
    EXPECT_EQ(r.elevation, 530);
    EXPECT_EQ(r.magVar, -500);
    EXPECT_EQ(r.range, 85);
    EXPECT_EQ(r.dmeSeparate, 1);
    EXPECT_EQ(r.dmeLat, (Lat24{{0x11, 0x12, 0x13}}));
    EXPECT_EQ(r.dmeLon, (Lon24{{0x14, 0x15, 0x16}}));
    EXPECT_EQ(r.dmeElev, -12);
    EXPECT_EQ(table.records[1].range, 40);
    // Both entries come from the same bytes apart from the range, so the zero DME fields follow
    // from the absent DME record alone.
    EXPECT_EQ(table.records[1].dmeSeparate, 0);
    EXPECT_EQ(table.records[1].dmeElev, 0);
}

// The codes 22, 36 and 85 map to themselves and other bytes go to one of the three. The pairs
// close in on the limits: 30 still gives 22 while 33 gives 36, and 54 gives 36 while 55 gives 85.
TEST(ConvertExtractedNavaids, TheStandardVorRangeIsTheClassOfTheByte)
{
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {22, 22}, {36, 36}, {85, 85}, {30, 22}, {33, 36}, {54, 36}, {55, 85}, {0, 22}, {255, 85},
    };
    for (const auto& [byte, code] : cases) {
        SCOPED_TRACE(static_cast<int>(byte));
        VorRecordTable table;
        ConvertExtractedNavaids({VorEntry(byte, false)}, true, false, "", table);
        EXPECT_EQ(table.records[0].range, code);
    }
}

// Four conversions of the same entry tell the two sources of magVar apart: -500 comes from the
// record, -256 from the grid file.
TEST(ConvertExtractedNavaids, TheMagneticVariationIsLookedUpOnlyWhenAsked)
{
    testing::TempFolder folder;
    const std::string magdec = folder.File("magdec.bgl");
    // 46 N 10 E addresses offset 4028; store 256 (East) there.
    std::vector<std::uint8_t> grid(130456, 0);
    // The low byte comes first, so 0x00 0x01 is 256. The lookup turns the sign round, hence the
    // -256 expected below.
    grid[4028] = 0x00;
    grid[4029] = 0x01;
    testing::WriteBytes(magdec, grid);

    VorRecordTable table;
    ConvertExtractedNavaids({VorEntry(85, false)}, false, true, magdec, table);
    EXPECT_EQ(table.records[0].magVar, -256);
    // The grid file is present and readable here, so -500 shows that the flag decides and not the
    // path.
    ConvertExtractedNavaids({VorEntry(85, false)}, false, false, magdec, table);
    EXPECT_EQ(table.records[0].magVar, -500);
    // A failed lookup keeps the BGL value.
    ConvertExtractedNavaids({VorEntry(85, false)}, false, true, folder.File("missing.bgl"), table);
    EXPECT_EQ(table.records[0].magVar, -500);
    // 0x00 0x80 is -32768, whose negative 32768 does not fit in 16 bits. The lookup then gives no
    // value and the record's own -500 stays.
    grid[4028] = 0x00;
    grid[4029] = 0x80;
    testing::WriteBytes(magdec, grid);
    // The path is the same as in the first conversion but the file has changed. A grid remembered
    // from that first call would still give -256.
    ConvertExtractedNavaids({VorEntry(85, false)}, false, true, magdec, table);
    EXPECT_EQ(table.records[0].magVar, -500);
}

// Builds a 42-byte record through the real decoder. Unlike the ILS and VOR entries it has neither
// a DME record nor a channel to set.
ExtractedNdb NdbEntry(std::string_view ident, std::uint8_t range)
{
    Image b(42);
    b.U8(0, 4).Raw(1, {0x82, 0x03, 0x05}).Raw(4, {1, 2, 3}).Raw(7, {4, 5, 6}).I16(10, -40);
    b.U8(12, range).Text(13, ident).Text(18, "WILLISAU                ");
    ExtractedNdb e;
    e.navaid = NdbBglRecord::Decode(ToArray<42>(b.bytes));
    return e;
}

TEST(ConvertExtractedNavaids, AnNdbTakesEveryFieldFromItsRecord)
{
    NdbRecordTable table;
    ConvertExtractedNavaids({NdbEntry("WIL  ", 9), NdbEntry("     ", 2)}, false, table);
    ASSERT_EQ(table.records.size(), 2u);
    NdbRecord expected;
    expected.identifier = MakeFixedText<5>("WIL");
    expected.name = MakeFixedText<24>("WILLISAU");
    expected.frequency = NdbFreqBcd{{0x82, 0x03, 0x05}};
    expected.latitude = Lat24{{1, 2, 3}};
    expected.longitude = Lon24{{4, 5, 6}};
    expected.elevation = -40;
    expected.range = 9;
    EXPECT_EQ(table.records[0], expected);
    EXPECT_EQ(View(table.records[1].identifier), "N/A  ");
    // The replacement by "N/A" belongs to the conversion: the identifier read straight from the
    // extracted entry is still five spaces.
    EXPECT_EQ(View(ExtractedIdentifier(NdbEntry("     ", 2))), "     ");
}

// The bytes 1 to 4 are already class codes and stay as they are, so 4 gives 4 although the larger
// 22 gives 1. For the other bytes the pairs fix the limits: up to 22 gives 1, 23 to 45 gives 2, 46
// to 67 gives 3, and from 68 on gives 4.
TEST(ConvertExtractedNavaids, TheStandardNdbRangeIsTheClassOfTheByte)
{
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {1, 1},  {2, 2},  {3, 3},  {4, 4},  {0, 1},  {22, 1},
        {23, 2}, {45, 2}, {46, 3}, {67, 3}, {68, 4}, {255, 4},
    };
    for (const auto& [byte, code] : cases) {
        SCOPED_TRACE(static_cast<int>(byte));
        NdbRecordTable table;
        ConvertExtractedNavaids({NdbEntry("X", byte)}, true, table);
        EXPECT_EQ(table.records[0].range, code);
        ConvertExtractedNavaids({NdbEntry("X", byte)}, false, table);
        EXPECT_EQ(table.records[0].range, byte);
    }
}

TEST(KindNames, FromTheirBits)
{
    // Bit 0x40 chooses ILS over LOC and bit 0x01 adds DME. 0xBE has every bit except these two and
    // is still a plain LOC.
    const std::pair<std::uint8_t, const char*> ils[] = {
        {0x00, "LOC"},    {0x01, "LOCDME"}, {0x40, "ILS"},
        {0x41, "ILSDME"}, {0xBE, "LOC"},    {0xFF, "ILSDME"},
    };
    for (const auto& [flags, name] : ils)
        EXPECT_EQ(IlsKindName(flags), name) << static_cast<int>(flags);
    // The bits 1, 2 and 8 decide and the others are ignored: 5 reads as 1, 0xF4 as 0 and 0xFF as
    // 11. The combinations 2, 8 and 10, which lack bit 1, have no name of their own.
    const std::pair<std::uint8_t, const char*> vor[] = {
        {0, "VOR"}, {1, "VORDME"},  {3, "VORTAC"},  {9, "DME"},      {11, "TACAN"}, {5, "VORDME"},
        {4, "VOR"}, {2, "UNKNOWN"}, {8, "UNKNOWN"}, {10, "UNKNOWN"}, {0xF4, "VOR"}, {0xFF, "TACAN"},
    };
    for (const auto& [type, name] : vor)
        EXPECT_EQ(VorKindName(type), name) << static_cast<int>(type);
    // The whole value counts here, not its bits. The standard range conversion gives 1 to 4 and so
    // always a named class, while a range byte kept as it is can end up as CUSTOM.
    const std::pair<std::uint8_t, const char*> ndb[] = {
        {1, "HL"}, {2, "HM"}, {3, "H"}, {4, "HH"}, {0, "CUSTOM"}, {9, "CUSTOM"},
    };
    for (const auto& [range, name] : ndb)
        EXPECT_EQ(NdbClassName(range), name) << static_cast<int>(range);
}

TEST(ExtractResultMessage, TheTextsOfEachKind)
{
    // A successful extraction is recognised by its empty text; title and icon are those of the
    // informative messages.
    const Message info{"Tarnwick 2000", "", MessageIcon::Information};
    struct Case {
        NavaidKind kind;
        ExtractResult result;
        const char* title;
        const char* text;
        MessageIcon icon;
    };
    // Texts are compared character for character, the \r\n included. ILS and VOR share the wording
    // about the file, but have separate ones when no navaid of the kind is found. A read error
    // alone changes the title and the icon.
    const Case cases[] = {
        {NavaidKind::Ils, ExtractResult::NotNavaidFile, "Tarnwick 2000",
         "The NAVILS.BGL file is not a VOR/ILS navaids file", MessageIcon::Information},
        {NavaidKind::Vor, ExtractResult::NotNavaidFile, "Tarnwick 2000",
         "The NAVILS.BGL file is not a VOR/ILS navaids file", MessageIcon::Information},
        {NavaidKind::Ndb, ExtractResult::NotNavaidFile, "Tarnwick 2000",
         "The NAVILS.BGL file is not a NDB navaids file", MessageIcon::Information},
        {NavaidKind::Ils, ExtractResult::Compressed, "Tarnwick 2000",
         "The NAVILS.BGL file is a compressed VOR/ILS navaids file\r\n"
         "You must decompress it before beiing able to extract navaids",
         MessageIcon::Information},
        {NavaidKind::Vor, ExtractResult::Compressed, "Tarnwick 2000",
         "The NAVILS.BGL file is a compressed VOR/ILS navaids file\r\n"
         "You must decompress it before beiing able to extract navaids",
         MessageIcon::Information},
        {NavaidKind::Ndb, ExtractResult::Compressed, "Tarnwick 2000",
         "The NAVILS.BGL file is a compressed NDB navaids file\r\n"
         "You must decompress it before beiing able to extract navaids",
         MessageIcon::Information},
        {NavaidKind::Ils, ExtractResult::NoNavaidOfKind, "Tarnwick 2000",
         "The NAVILS.BGL file does not contain any ILS data (probably VOR only)",
         MessageIcon::Information},
        {NavaidKind::Vor, ExtractResult::NoNavaidOfKind, "Tarnwick 2000",
         "The NAVILS.BGL file does not contain any VOR data (probably ILS only)",
         MessageIcon::Information},
        {NavaidKind::Ndb, ExtractResult::NoNavaidOfKind, "Tarnwick 2000",
         "The NAVILS.BGL file does not contain any NDB data", MessageIcon::Information},
        {NavaidKind::Ils, ExtractResult::ReadError, "Read Error",
         "Unable to extract ILS data from the NAVILS.BGL file", MessageIcon::Exclamation},
        {NavaidKind::Vor, ExtractResult::ReadError, "Read Error",
         "Unable to extract VOR data from the NAVILS.BGL file", MessageIcon::Exclamation},
        {NavaidKind::Ndb, ExtractResult::ReadError, "Read Error",
         "Unable to extract NDB data from the NAVILS.BGL file", MessageIcon::Exclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The name goes in as lower case and has to appear in the text as upper case.
        EXPECT_EQ(ExtractResultMessage(c.kind, c.result, "navils.bgl"),
                  (Message{c.title, c.text, c.icon}));
    }
    EXPECT_EQ(ExtractResultMessage(NavaidKind::Ils, ExtractResult::Navaids, "navils.bgl"), info);
}

// A file that cannot be opened says why on a second line; one that opens and then fails to
// read has no reason of the system's to give, and the other results never have one.
TEST(ExtractResultMessage, AReadErrorGivesTheReasonTheFileCannotBeOpened)
{
    testing::TempFolder folder;
    // Without the pipe the path would be missing, and the first case would get the reason of the
    // second, so the test stops here if it cannot be made.
    ASSERT_EQ(::mkfifo(folder.File("pipe.bgl").c_str(), 0600), 0);
    testing::WriteBytes(folder.File("file.bgl"), {1, 2, 3});
    // gone.bgl is never created. It appears twice to show that the reason depends on the result
    // too: the same missing path adds a line to a read error and none to NotNavaidFile.
    const struct {
        std::string path;
        ExtractResult result;
        std::string text;
    } cases[] = {
        {folder.File("pipe.bgl"), ExtractResult::ReadError,
         "Unable to extract VOR data from the X.BGL file\nIs a named pipe, not a file"},
        {folder.File("gone.bgl"), ExtractResult::ReadError,
         "Unable to extract VOR data from the X.BGL file\nNo such file or directory"},
        {folder.File("file.bgl"), ExtractResult::ReadError,
         "Unable to extract VOR data from the X.BGL file"},
        {folder.File("gone.bgl"), ExtractResult::NotNavaidFile,
         "The X.BGL file is not a VOR/ILS navaids file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The path serves to find the reason, while the separate name is what the message shows.
        EXPECT_EQ(ExtractResultMessageOfFile(NavaidKind::Vor, c.result, c.path, "x.bgl").text,
                  c.text);
    }
}

}  // namespace
}  // namespace trwk
