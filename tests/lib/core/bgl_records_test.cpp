// The byte layouts of the BGL records and header, the kinds' descriptions and the
// little-endian helper.
#include "lib/core/bgl_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/core/little_endian.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::HexOf;
using testing::PatternBytes;

// Every field holds a value whose bytes are found nowhere else in the record, so a field
// at a wrong offset, an overlap or a gap shows in the whole-record comparison.
TEST(BglRecordLayout, IlsBglRecordIsWrittenFieldByFieldAtItsOffsets)
{
    // The expected text follows the order of these assignments and is 56 bytes long: 15 up to
    // course, 5 of identifier, 24 of name and 12 from gsLat to beamWidth.
    IlsBglRecord r;
    r.kind = 6;
    r.range = 0x10;
    // Numbers are stored low byte first, so 0x0302 must come out as 02 03.
    r.magVar = 0x0302;
    r.flags = 0xC1;
    r.locLat.bytes = {0x11, 0x12, 0x13};
    r.locLon.bytes = {0x14, 0x15, 0x16};
    // A negative value checks the two's complement form: -2 is 0xFFFE and is stored as FE FF.
    r.locElev = -2;
    r.course = 0x1718;
    // A short text is padded with spaces to the width of its field, so ZRH becomes 5A 52 48 20 20.
    r.identifier = MakeFixedText<5>("ZRH");
    r.name = MakeFixedText<24>("KLOTEN 14");
    r.gsLat.bytes = {0x1A, 0x1B, 0x1C};
    r.gsLon.bytes = {0x1D, 0x1E, 0x1F};
    r.gsElev = 0x2122;
    // -20707 has the bit pattern 0xAF1D and is stored as 1D AF.
    r.gsAngle = -20707;
    r.beamWidth = 0x2324;
    EXPECT_EQ(HexOf(r.Encode()),
              "06 10 02 03 C1 11 12 13 14 15 16 FE FF 18 17 "
              "5A 52 48 20 20 "
              "4B 4C 4F 54 45 4E 20 31 34 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
              "1A 1B 1C 1D 1E 1F 22 21 1D AF 24 23");
    // The round trip comes on top of the comparison with fixed bytes. Alone it would also pass if
    // Encode and Decode agreed on the same wrong offset.
    EXPECT_EQ(IlsBglRecord::Decode(r.Encode()), r);
}

TEST(BglRecordLayout, VorBglRecordIsWrittenFieldByFieldAtItsOffsets)
{
    VorBglRecord r;
    r.kind = 4;
    r.range = 0x55;
    // -364 is 0xFE94, stored as 94 FE.
    r.magVar = -364;
    r.type = 7;
    r.latitude.bytes = {0x31, 0x32, 0x33};
    r.longitude.bytes = {0x34, 0x35, 0x36};
    r.elevation = 0x3738;
    // This field is stored and read back like the others; a Decode that dropped it would fail the
    // equality below.
    r.unused = 0x3A39;
    r.identifier = MakeFixedText<5>("KLO");
    r.name = MakeFixedText<24>("KLOTEN");
    EXPECT_EQ(HexOf(r.Encode()),
              "04 55 94 FE 07 31 32 33 34 35 36 38 37 39 3A "
              "4B 4C 4F 20 20 "
              "4B 4C 4F 54 45 4E 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20");
    EXPECT_EQ(VorBglRecord::Decode(r.Encode()), r);
}

TEST(BglRecordLayout, NdbBglRecordIsWrittenFieldByFieldAtItsOffsets)
{
    NdbBglRecord r;
    r.kind = 4;
    // The three frequency bytes are written in the order given, while a number such as the
    // elevation 0x5758 is turned into 58 57.
    r.frequency.bytes = {0x15, 0x04, 0x05};
    r.latitude.bytes = {0x51, 0x52, 0x53};
    r.longitude.bytes = {0x54, 0x55, 0x56};
    r.elevation = 0x5758;
    r.range = 0x5A;
    r.identifier = MakeFixedText<5>("TRA");
    r.name = MakeFixedText<24>("TRASADINGEN");
    EXPECT_EQ(HexOf(r.Encode()),
              "04 15 04 05 51 52 53 54 55 56 58 57 5A "
              "54 52 41 20 20 "
              "54 52 41 53 41 44 49 4E 47 45 4E 20 20 20 20 20 20 20 20 20 20 20 20 20");
    EXPECT_EQ(NdbBglRecord::Decode(r.Encode()), r);
}

TEST(BglRecordLayout, DmeBglRecordCarriesItsMarksAndForwardLong)
{
    // At sets the kind (14 at offset 0) and the marks (34 12 01 00 from offset 5) itself, since a
    // default record has zeros there. The caller gives the position and the elevation, where -12
    // becomes F4 FF.
    DmeBglRecord d = DmeBglRecord::At(Lat24{{0x61, 0x62, 0x63}}, Lon24{{0x64, 0x65, 0x66}}, -12);
    // 88 is 0x58 and fills four bytes from offset 1.
    d.next = 88;
    EXPECT_EQ(HexOf(d.Encode()), "14 58 00 00 00 34 12 01 00 61 62 63 64 65 66 F4 FF");
    EXPECT_TRUE(d.Present());
    EXPECT_TRUE(d.Marked());
    EXPECT_EQ(DmeBglRecord::Decode(d.Encode()), d);
    // The Integers at 5 and 7 read as one Long are 70196.
    EXPECT_EQ(LoadLittleEndian<std::int32_t>(d.Encode().data() + 5), 70196);

    // A default record is not Present and encodes as 17 zero bytes, so its place in a file keeps
    // its full size.
    const DmeBglRecord none;
    EXPECT_FALSE(none.Present());
    EXPECT_EQ(none.Encode(), (std::array<std::uint8_t, 17>{}));
    DmeBglRecord wrongMark = d;
    // The version is part of the marks: changing it alone is enough to make Marked false.
    wrongMark.version = 0;
    EXPECT_FALSE(wrongMark.Marked());
}

TEST(BglRecordLayout, ChannelAndCellEntriesHoldTheirOffsetsWhereReadersLook)
{
    const ChannelEntry channel{.kind = 1, .cellList = 0x01020304};
    EXPECT_EQ(HexOf(channel.Encode()), "01 04 03 02 01");
    EXPECT_EQ(ChannelEntry::Decode(channel.Encode()), channel);
    // 10212 is 0x27E4, stored as E4 27, and -19535 is 0xB3B1, stored as B1 B3.
    const CellEntry cell{.kind = 21, .southBand = 10212, .northBand = -19535, .recordList = 15};
    EXPECT_EQ(HexOf(cell.Encode()), "15 E4 27 B1 B3 0F 00 00 00");
    EXPECT_EQ(CellEntry::Decode(cell.Encode()), cell);
    // The offset constants must agree with where Encode puts the Long, 5 here and 1 in the channel
    // entry, because code that loads it from raw bytes does not go through Decode.
    EXPECT_EQ(LoadLittleEndian<std::int32_t>(cell.Encode().data() + CellEntry::kRecordListAt), 15);
    EXPECT_EQ(LoadLittleEndian<std::int32_t>(channel.Encode().data() + ChannelEntry::kCellListAt),
              0x01020304);
}

TEST(BglRecordLayout, TheHeaderNamesItsFieldsAndLeavesTheRestZero)
{
    BglHeader h;
    h.version = 3;
    h.north = 5328711;
    h.south = 5228693;
    h.east = 113339489;
    h.west = 89478559;
    h.vorIlsSection = 128;
    h.firstChannel = 38;
    h.lastChannel = 39;
    h.ndbSection = 0x01020304;
    h.compressedMark = -1;
    const auto bytes = h.Encode();
    const std::string hex = HexOf(bytes);
    // HexOf puts a space between bytes, so 26 bytes take 26 * 3 - 1 = 77 characters. They hold the
    // version at 0, the four bounds from 2, vorIlsSection at 18 and the two channels at 22 and 24.
    EXPECT_EQ(hex.substr(0, 26 * 3 - 1),
              "03 00 47 4F 51 00 95 C8 4F 00 61 6C C1 06 9F 55 55 05 80 00 00 00 26 00 27 00");
    EXPECT_EQ(HexOf(std::vector<std::uint8_t>(bytes.begin() + 78, bytes.begin() + 82)),
              "04 03 02 01");
    EXPECT_EQ(HexOf(std::vector<std::uint8_t>(bytes.begin() + 122, bytes.begin() + 126)),
              "FF FF FF FF");
    // The checks above cover bytes 0 to 25, 78 to 81 and 122 to 125. The loop requires zero in the
    // remaining ones up to 127, so a value written outside the named fields is caught.
    for (std::size_t i = 26; i < 128; ++i) {
        if ((i < 78 || i >= 82) && (i < 122 || i >= 126)) {
            EXPECT_EQ(bytes[i], 0) << i;
        }
    }
    EXPECT_EQ(BglHeader::Decode(bytes), h);
}

// What the reader keeps of a record is every byte as stored.
TEST(BglRecordLayout, AnyBytesDecodeAndEncodeBackUnchanged)
{
    // Steps of 17 give 16 seeds, with both 0 and 255 among them.
    for (int seed = 0; seed < 256; seed += 17) {
        SCOPED_TRACE(seed);
        const auto s = static_cast<std::uint8_t>(seed);
        const auto ils = PatternBytes<IlsBglRecord::kSize>(s);
        // Starting from bytes shows that Decode neither rejects nor corrects odd values, such as
        // an unknown kind.
        EXPECT_EQ(IlsBglRecord::Decode(ils).Encode(), ils);
        const auto vor = PatternBytes<VorBglRecord::kSize>(s);
        EXPECT_EQ(VorBglRecord::Decode(vor).Encode(), vor);
        const auto ndb = PatternBytes<NdbBglRecord::kSize>(s);
        EXPECT_EQ(NdbBglRecord::Decode(ndb).Encode(), ndb);
        const auto dme = PatternBytes<DmeBglRecord::kSize>(s);
        EXPECT_EQ(DmeBglRecord::Decode(dme).Encode(), dme);
        const auto channel = PatternBytes<ChannelEntry::kSize>(s);
        EXPECT_EQ(ChannelEntry::Decode(channel).Encode(), channel);
        const auto cell = PatternBytes<CellEntry::kSize>(s);
        EXPECT_EQ(CellEntry::Decode(cell).Encode(), cell);
    }
}

// A layout must name the bytes of its record from the first to the last, each once, in
// order: one with a gap, an overlap, fields out of order or bytes left over does not compile.
TEST(BglRecordLayout, ALayoutMustCoverItsRecordInOffsetOrder)
{
    using E = ChannelEntry;
    // CoversTheRecord yields a bool at compile time, so the bad layouts below can be asserted
    // false without breaking the build. Here kind takes byte 0 and cellList bytes 1 to 4, which
    // ends exactly at the record's 5 bytes.
    static_assert(
        RecordLayout<E, FieldAt<0, &E::kind>, FieldAt<1, &E::cellList>>::CoversTheRecord());
    // ZerosAt names a byte that belongs to no field, and that byte counts as covered.
    static_assert(RecordLayout<E, ZerosAt<0, 1>, FieldAt<1, &E::cellList>>::CoversTheRecord());
    // A gap at 1, the last field running past the end.
    static_assert(
        !RecordLayout<E, FieldAt<0, &E::kind>, FieldAt<2, &E::cellList>>::CoversTheRecord());
    // Two fields at 0.
    static_assert(
        !RecordLayout<E, FieldAt<0, &E::kind>, FieldAt<0, &E::cellList>>::CoversTheRecord());
    // Out of order.
    static_assert(
        !RecordLayout<E, FieldAt<1, &E::cellList>, FieldAt<0, &E::kind>>::CoversTheRecord());
    // Four bytes named by nothing.
    static_assert(!RecordLayout<E, FieldAt<0, &E::kind>>::CoversTheRecord());
    // The real tables.
    static_assert(BglHeaderLayout::CoversTheRecord() && ChannelEntryLayout::CoversTheRecord() &&
                  CellEntryLayout::CoversTheRecord() && IlsBglLayout::CoversTheRecord() &&
                  VorBglLayout::CoversTheRecord() && NdbBglLayout::CoversTheRecord() &&
                  DmeBglLayout::CoversTheRecord());
}

TEST(LittleEndian, StoresLowByteFirstAndLoadsBackWithItsSign)
{
    std::uint8_t bytes[4] = {};
    // This value is 0xA9111111, so the byte with the sign comes last.
    StoreLittleEndian<std::int32_t>(bytes, -1458499311);
    EXPECT_EQ(HexOf(std::vector<std::uint8_t>(bytes, bytes + 4)), "11 11 11 A9");
    EXPECT_EQ(LoadLittleEndian<std::int32_t>(bytes), -1458499311);
    // The buffer still holds 11 A9 behind the two bytes stored here; the 16-bit loads must not
    // pick them up.
    StoreLittleEndian<std::int16_t>(bytes, -16384);
    EXPECT_EQ(HexOf(std::vector<std::uint8_t>(bytes, bytes + 2)), "00 C0");
    EXPECT_EQ(LoadLittleEndian<std::int16_t>(bytes), -16384);
    // The sign depends on the type asked for: the same bytes 00 C0 give -16384 or 49152.
    EXPECT_EQ(LoadLittleEndian<std::uint16_t>(bytes), 0xC000);
    // The load must also work in a constant expression.
    static_assert(LoadLittleEndian<std::int32_t>(
                      std::array<std::uint8_t, 4>{0x34, 0x12, 1, 0}.data()) == 70196);
}

TEST(KindTraits, EachKindDescribesItsFilesAndTheTablesFollow)
{
    // recordSize counts bytes in the database file and bglRecordSize bytes in the BGL. They differ
    // for all three kinds, and for the NDB the BGL record is the larger one, 42 against 41.
    struct Case {
        NavaidKind kind;
        const char* word;
        const char* extension;
        std::size_t recordSize;
        std::size_t bglRecordSize;
        int bglRecordKind;
        bool vorIlsFile;
    };
    const Case cases[] = {
        {NavaidKind::Ils, "ILS", ".ils", 64, 56, 6, true},
        {NavaidKind::Vor, "VOR", ".vor", 52, 44, 4, true},
        {NavaidKind::Ndb, "NDB", ".ndb", 41, 42, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(KindWord(c.kind), c.word);
        EXPECT_EQ(KindExtension(c.kind), c.extension);
        EXPECT_EQ(KindRecordSize(c.kind), c.recordSize);
        // VisitKind turns a run-time kind into a type: the lambda is generic, and the object it
        // receives matters for its type alone.
        VisitKind(c.kind, [&](auto traits) {
            using Traits = decltype(traits);
            EXPECT_EQ(Traits::kKind, c.kind);
            EXPECT_EQ(Traits::Record::kSize, c.recordSize);
            EXPECT_EQ(Traits::BglRecord::kSize, c.bglRecordSize);
            EXPECT_EQ(Traits::kBglFormat.recordSize, c.bglRecordSize);
            // VOR and NDB records share the kind number 4, so vorIlsFile is needed to tell their
            // formats apart.
            EXPECT_EQ(Traits::kBglFormat.recordKind, c.bglRecordKind);
            EXPECT_EQ(Traits::kBglFormat.vorIlsFile, c.vorIlsFile);
        });
        EXPECT_EQ(KindOfDatabasePath(std::string("nav") + c.extension), c.kind);
    }
}

}  // namespace
}  // namespace trwk
