// ReadNavaidBgl: compiled files read back, the header tests, the walk, damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "lib/bgl/compiler.h"
#include "lib/bgl/extraction.h"
#include "tests/lib/bgl/bgl_test_support.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using test::Image;
using test::MakeIls;
using test::MakeNdb;
using test::MakeVor;

// The three kinds, for the tests that must hold for each.
struct IlsKind {
    using Record = IlsRecord;
    using Entry = ExtractedIls;
    // The dme flag passes straight into the record. The fifth value runs through 1 to 40 and
    // starts over: i = 39 gives 40, i = 40 gives 1 again.
    static Record Make(int i, std::mt19937& rng, bool dme)
    {
        std::uniform_int_distribution<int> channel(0, 199);
        std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 179.9);
        // C++ leaves the order in which arguments are evaluated open, so the draws from rng may
        // land on different fields with another compiler. Tests must compare with the table they
        // built, not with fixed values.
        return MakeIls(test::Numbered('I', i), static_cast<std::int16_t>(channel(rng)), lat(rng),
                       lon(rng), static_cast<std::uint8_t>(1 + i % 40), dme);
    }
    static RecordTable<Record> Convert(const ExtractionTable<Entry>& entries)
    {
        RecordTable<Record> table;
        ConvertExtractedNavaids(entries, false, table);
        return table;
    }
};
struct VorKind {
    using Record = VorRecord;
    using Entry = ExtractedVor;
    static Record Make(int i, std::mt19937& rng, bool dme)
    {
        // The range is drawn as an int because the standard does not allow uint8_t as the type of
        // this distribution. 0 to 255 fits the later cast without loss.
        std::uniform_int_distribution<int> channel(0, 199), range(0, 255);
        std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 179.9);
        return MakeVor(test::Numbered('V', i), static_cast<std::int16_t>(channel(rng)), lat(rng),
                       lon(rng), static_cast<std::uint8_t>(range(rng)), dme);
    }
    static RecordTable<Record> Convert(const ExtractionTable<Entry>& entries)
    {
        RecordTable<Record> table;
        ConvertExtractedNavaids(entries, false, false, "", table);
        return table;
    }
};
struct NdbKind {
    using Record = NdbRecord;
    using Entry = ExtractedNdb;
    // The flag is ignored, but the signature must match the other kinds because the typed test
    // calls Make the same way for all three.
    static Record Make(int i, std::mt19937& rng, bool)
    {
        std::uniform_int_distribution<int> range(0, 255);
        std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 179.9);
        return MakeNdb(test::Numbered('N', i), lat(rng), lon(rng),
                       static_cast<std::uint8_t>(range(rng)));
    }
    static RecordTable<Record> Convert(const ExtractionTable<Entry>& entries)
    {
        RecordTable<Record> table;
        ConvertExtractedNavaids(entries, false, table);
        return table;
    }
};

// The reader's order: by channel, then from south to north; equal keys in database order.
template <typename Record>
std::vector<Record> InReaderOrder(std::vector<Record> records)
{
    // The sort must be stable: records with equal keys have to stay in table order, and the TWIN
    // record in the round trip depends on it.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        // Records with a locLat have a channel too, so this branch must be asked first. Branches
        // not chosen are discarded for that Record, so a type needs only the fields its own branch
        // names.
        if constexpr (requires { a.locLat; }) {
            if (a.channel != b.channel) return a.channel < b.channel;
            return Lat24ToDegrees(a.locLat) < Lat24ToDegrees(b.locLat);
        } else if constexpr (requires { a.channel; }) {
            if (a.channel != b.channel) return a.channel < b.channel;
            return Lat24ToDegrees(a.latitude) < Lat24ToDegrees(b.latitude);
        } else {
            return Lat24ToDegrees(a.latitude) < Lat24ToDegrees(b.latitude);
        }
    });
    return records;
}

// An empty fixture that just carries the type parameter. A new kind needs Record, Entry, Make and
// Convert, and a place in Kinds.
template <typename Kind>
class BglRoundTrip : public ::testing::Test {
};
using Kinds = ::testing::Types<IlsKind, VorKind, NdbKind>;
TYPED_TEST_SUITE(BglRoundTrip, Kinds);

// Compiles random records to a file on disk, reads them back by path, converts the entries to
// records again and compares them one by one with the sorted table.
TYPED_TEST(BglRoundTrip, ACompiledFileGivesBackEveryRecordInTheReadersOrder)
{
    using Record = typename TypeParam::Record;
    struct Case {
        const char* name;
        int count;
        // With 3, records 0, 3, 6 up to 597 get a DME, 200 of the 600. The test for 0 below must
        // come before the modulo, which would otherwise divide by zero.
        int dmeEvery;  // 0: no DME records
    };
    // The counts leave out the twin added below, so the cases with one record compile two.
    const Case cases[] = {{"one, no DME", 1, 0},
                          {"one with DME", 1, 1},
                          {"many, no DME", 600, 0},
                          {"many, all with DME", 600, 1},
                          {"many, some with DME", 600, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, so a case gives the same records whatever ran before it.
        std::mt19937 rng(1234);
        RecordTable<Record> table;
        for (int i = 0; i < c.count; ++i)
            table.records.push_back(
                TypeParam::Make(i, rng, c.dmeEvery != 0 && i % c.dmeEvery == 0));
        // Same places on one channel keep their database order.
        table.records.push_back(table.records.front());
        // The twin is last in the table and differs from the first record in the identifier alone.
        // If either the compiler or the reader swapped equal keys, the comparison below would
        // fail.
        table.records.back().identifier = MakeFixedText<5>("TWIN");

        testing::TempFolder folder;
        const std::string path = folder.File("round.bgl");
        ASSERT_TRUE(CompileNavaidBgl(table, path, "round.bgl").ok);

        ExtractionTable<typename TypeParam::Entry> entries;
        ASSERT_EQ(ReadNavaidBgl(path, entries), ExtractResult::Navaids);
        const auto back = TypeParam::Convert(entries);
        const auto expected = InReaderOrder(table.records);
        // The sizes must agree before the loop indexes both lists, hence ASSERT and not EXPECT.
        ASSERT_EQ(back.records.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(back.records[i], expected[i]) << "record " << i;
    }
}

// ILS and VOR files are told apart by their records, so the wrong one gives NoNavaidOfKind. NDB
// files keep their section start elsewhere in the header (78 instead of 18 in the images below),
// so a mix-up with them already fails as NotNavaidFile.
TEST(ReadNavaidBgl, EachReaderRefusesTheOtherKindsFiles)
{
    IlsRecordTable ils;
    ils.records = {MakeIls("ILS", 3, 40.0, 1.0, 16, true)};
    VorRecordTable vor;
    vor.records = {MakeVor("VOR", 3, 40.0, 1.0, 85, true)};
    NdbRecordTable ndb;
    ndb.records = {MakeNdb("NDB", 40.0, 1.0)};
    const auto ilsFile = *BuildNavaidBgl(ils);
    const auto vorFile = *BuildNavaidBgl(vor);
    const auto ndbFile = *BuildNavaidBgl(ndb);

    ExtractionTable<ExtractedIls> ilsEntries;
    ExtractionTable<ExtractedVor> vorEntries;
    ExtractionTable<ExtractedNdb> ndbEntries;
    EXPECT_EQ(ReadNavaidBgl(vorFile, ilsEntries), ExtractResult::NoNavaidOfKind);
    EXPECT_EQ(ReadNavaidBgl(ndbFile, ilsEntries), ExtractResult::NotNavaidFile);
    EXPECT_EQ(ReadNavaidBgl(ilsFile, vorEntries), ExtractResult::NoNavaidOfKind);
    EXPECT_EQ(ReadNavaidBgl(ndbFile, vorEntries), ExtractResult::NotNavaidFile);
    EXPECT_EQ(ReadNavaidBgl(ilsFile, ndbEntries), ExtractResult::NotNavaidFile);
    EXPECT_EQ(ReadNavaidBgl(vorFile, ndbEntries), ExtractResult::NotNavaidFile);
    EXPECT_TRUE(ilsEntries.empty());
    EXPECT_TRUE(vorEntries.empty());
    EXPECT_TRUE(ndbEntries.empty());
}

// The 56 bytes of an ILS record with kind 6 and the identifier's first letter.
std::vector<std::uint8_t> IlsBytes(char ident)
{
    Image r(56);
    // The letter and four spaces fill the five characters of the identifier, bytes 15 to 19.
    r.U8(0, 6).U8(1, 16).Text(15, std::string(1, ident) + "    ");
    return r.bytes;
}

// A VOR/ILS file laid out by hand: section start 128, channels first..last.
Image HandFile(std::size_t size, std::int16_t first, std::int16_t last)
{
    Image f(size);
    f.I32(18, 128).I16(22, first).I16(24, last);
    return f;
}

// One channel, one cell at 133 whose record list starts at 142.
Image OneCellFile(std::size_t size)
{
    Image f = HandFile(size, 7, 7);
    // Offsets count from the section start. The channel entry's 5 leads to 128 + 5 = 133, and the
    // cell's 14, stored five bytes into the cell, to 128 + 14 = 142. Byte 142 is also where a
    // second cell would begin; as neither 0 nor a record's 6 is the cell mark 21, the list stays
    // at one cell.
    f.U8(128, 1).I32(129, 5).U8(133, 21).I32(138, 14).U8(142 + 0, 0);
    return f;
}

template <typename Entry>
ExtractResult Read(const std::vector<std::uint8_t>& bytes, ExtractionTable<Entry>& table)
{
    // The span picks the overload that reads from memory. It does not own the bytes, so the image
    // must live until the call returns.
    return ReadNavaidBgl(std::span<const std::uint8_t>(bytes), table);
}

TEST(ReadNavaidBgl, TheHeaderDecidesTheResultBeforeTheWalk)
{
    ExtractionTable<ExtractedIls> ils;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        ExtractResult result;
    };
    // The image holds a readable record, so the nonzero value at 122 alone must turn the result
    // into Compressed.
    Image compressed = OneCellFile(300);
    compressed.Raw(142, IlsBytes('A')).I32(122, 1);
    Image negativeFirst = OneCellFile(300);
    // The index now has eleven entries, bytes 128 to 182, and lies over the cell at 133 and the
    // record at 142. The order of writes matters: channel 7's entry replaces bytes 36 to 40 of the
    // record, and the entries in between must yield no navaid.
    negativeFirst.Raw(142, IlsBytes('A')).I16(22, -3);
    // Channel -3 .. 7: channel 7's entry stands at 128 + 5 x 10.
    negativeFirst.U8(128, 0).U8(178, 1).I32(179, 5);
    // With first equal to last the index is a single entry at 128, so the layout of OneCellFile
    // still fits. 199 is the highest channel accepted.
    Image top = OneCellFile(300);
    top.Raw(142, IlsBytes('A')).I16(22, 199).I16(24, 199);
    // In the cut file, bytes 18 and 19 are 0xFF and the two missing ones count as 0, which makes
    // 65535, not a negative number. In the header alone, the section start 128 equals the file
    // size, so there is nothing to walk.
    const Case cases[] = {
        {"empty file", {}, ExtractResult::NotNavaidFile},
        // The missing bytes of the section pointer read as 0: it points past the end.
        {"cut inside the section pointer", std::vector<std::uint8_t>(20, 0xFF),
         ExtractResult::NoNavaidOfKind},
        {"a short file of zeros", std::vector<std::uint8_t>(60, 0), ExtractResult::NotNavaidFile},
        {"compressed but readable", compressed.bytes, ExtractResult::Compressed},
        {"first 150, last 200", HandFile(200, 150, 200).bytes, ExtractResult::ReadError},
        {"first 200, last 200", HandFile(200, 200, 200).bytes, ExtractResult::ReadError},
        {"first 10, last 9", HandFile(200, 10, 9).bytes, ExtractResult::ReadError},
        {"first and last 199", top.bytes, ExtractResult::Navaids},
        {"negative first channel", negativeFirst.bytes, ExtractResult::Navaids},
        {"a header alone", HandFile(128, 0, 0).bytes, ExtractResult::NoNavaidOfKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled with three stale entries, so the size check also proves that the reader empties
        // the table when it fails.
        ils.assign(3, ExtractedIls{});
        EXPECT_EQ(Read(c.bytes, ils), c.result);
        EXPECT_EQ(ils.size(), c.result == ExtractResult::Navaids ? 1u : 0u);
    }
}

TEST(ReadNavaidBgl, TheWalkSkipsEmptyChannelEntriesAndTakesTheChannelOfTheIndex)
{
    // Channels 4..7: kind 0 at 4, offset 0 at 5, channel 6 and 7 share one cell list.
    Image f = HandFile(400, 4, 7);
    // The offset 20 is a good one, leading to the shared cell list at 148. Only the kind 0 keeps
    // channel 4 from giving two more navaids.
    f.U8(128, 0).I32(129, 20);
    f.U8(133, 1).I32(134, 0);
    // Entries are five bytes long, so channel 6 stands at 128 + 2 x 5 = 138 and channel 7 at 143.
    // Both point at 128 + 20 = 148.
    f.U8(138, 1).I32(139, 20).U8(143, 1).I32(144, 20);
    f.U8(148, 21).I32(153, 30).U8(157, 0);
    f.Raw(158, IlsBytes('A')).Raw(214, IlsBytes('B')).U8(270, 0);
    ExtractionTable<ExtractedIls> ils;
    ASSERT_EQ(Read(f.bytes, ils), ExtractResult::Navaids);
    ASSERT_EQ(ils.size(), 4u);
    // IlsBytes sets no channel, so these numbers can come only from the place in the index: the
    // third entry is 4 + 2 = 6. The shared records appear once for each channel.
    const std::int16_t channels[] = {6, 6, 7, 7};
    const char idents[] = {'A', 'B', 'A', 'B'};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ils[i].channel, channels[i]);
        EXPECT_EQ(ExtractedIdentifier(ils[i])[0], idents[i]);
    }
}

TEST(ReadNavaidBgl, ARecordListEndsAtTheFirstRecordOfAnotherKind)
{
    Image f = OneCellFile(400);
    Image vor(44);
    vor.U8(0, 4);
    // The records stand end to end: 142 + 56 = 198 and 198 + 44 = 242. A reader that stepped over
    // the other kind by its length would find B as well.
    f.Raw(142, IlsBytes('A')).Raw(198, vor.bytes).Raw(242, IlsBytes('B')).U8(298, 0);
    ExtractionTable<ExtractedIls> ils;
    ASSERT_EQ(Read(f.bytes, ils), ExtractResult::Navaids);
    ASSERT_EQ(ils.size(), 1u);
    EXPECT_EQ(ExtractedIdentifier(ils[0])[0], 'A');
}

TEST(ReadNavaidBgl, ADmeRecordIsTakenOnlyWithItsMarkAndWhole)
{
    struct Case {
        const char* name;
        std::int16_t at5;
        std::int16_t at7;
        std::size_t fileSize;  // cuts the DME record when short
        bool dme;
    };
    // The DME record would take 17 bytes from 198, up to and including 214. A file of 214 bytes
    // lacks the last one; a file of 215 just holds it.
    const Case cases[] = {
        {"marked", 0x1234, 1, 400, true},
        {"wrong first Integer", 0x1235, 1, 400, false},
        {"wrong second Integer", 0x1234, 0, 400, false},
        {"cut by the end of the file", 0x1234, 1, 142 + 56 + 16, false},
        {"exactly at the end of the file", 0x1234, 1, 142 + 56 + 17, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image f = OneCellFile(c.fileSize);
        f.Raw(142, IlsBytes('A'));
        f.U8(198, 20).I32(199, 12345).I16(203, c.at5).I16(205, c.at7).U8(207, 0x55);
        // This value covers bytes 213 and 214, and the image of 214 bytes has no byte 214. The
        // short images go without it, which does no harm, as the check below compares with the
        // image itself.
        if (c.fileSize > 215) f.I16(213, 777);
        ExtractionTable<ExtractedIls> ils;
        ASSERT_EQ(Read(f.bytes, ils), ExtractResult::Navaids);
        // Without a DME record, the 20 ends the list.
        ASSERT_EQ(ils.size(), 1u);
        EXPECT_EQ(ils[0].dme.kind, c.dme ? 20 : 0);
        if (c.dme) {
            // Byte 207 is byte 9 of the DME record, where its latitude starts.
            EXPECT_EQ(ils[0].dme.dmeLat.bytes[0], 0x55);
            // Encoding the entry again must give the same 17 bytes, which shows that no field was
            // lost or moved.
            const auto encoded = ils[0].dme.Encode();
            EXPECT_EQ(std::vector<std::uint8_t>(encoded.begin(), encoded.end()),
                      std::vector<std::uint8_t>(f.bytes.begin() + 198, f.bytes.begin() + 215));
        } else {
            EXPECT_EQ(ils[0].dme, DmeBglRecord{});
        }
    }
}

TEST(ReadNavaidBgl, ARecordCutByTheEndOfTheFileEndsItsList)
{
    // At 197 bytes the kind can be read but the record lacks its last byte, so it is not taken. At
    // 198 it is whole, and the end of the file ends the list without a closing 0.
    for (std::size_t size : {142u + 55u, 142u + 56u}) {
        SCOPED_TRACE(size);
        Image f = OneCellFile(size);
        const auto record = IlsBytes('A');
        f.Raw(142, std::vector<std::uint8_t>(record.begin(),
                                             record.begin() + static_cast<long>(size - 142)));
        ExtractionTable<ExtractedIls> ils;
        EXPECT_EQ(Read(f.bytes, ils),
                  size == 198 ? ExtractResult::Navaids : ExtractResult::NoNavaidOfKind);
    }
}

TEST(ReadNavaidBgl, TwoRecordsWithTheSameIdentifierAreBothTaken)
{
    Image f = OneCellFile(400);
    f.Raw(142, IlsBytes('A')).Raw(198, IlsBytes('A')).U8(254, 0);
    ExtractionTable<ExtractedIls> ils;
    ASSERT_EQ(Read(f.bytes, ils), ExtractResult::Navaids);
    EXPECT_EQ(ils.size(), 2u);
}

TEST(ReadNavaidBgl, OffsetsBeforeTheStartOfTheFileAreReadErrors)
{
    struct Case {
        const char* name;
        std::int32_t sectionStart;
        std::int32_t cellList;
        std::int32_t recordList;
    };
    // The sums are what count: 128 - 200 = -72 for the cell list, and 128 - 129 = -1 for the
    // record list, just one byte before the file.
    const Case cases[] = {
        {"section start before the file", -128, 5, 14},
        {"cell list before the file", 128, -200, 14},
        {"record list before the file", 128, 5, -129},
        {"the most negative offsets", INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image f = OneCellFile(400);
        f.I32(18, c.sectionStart).I32(129, c.cellList).I32(138, c.recordList);
        f.Raw(142, IlsBytes('A'));
        ExtractionTable<ExtractedIls> ils(2);
        EXPECT_EQ(Read(f.bytes, ils), ExtractResult::ReadError);
        EXPECT_TRUE(ils.empty());
    }
}

TEST(ReadNavaidBgl, OffsetsPastTheEndOfTheFileEndTheirLists)
{
    struct Case {
        const char* name;
        std::int32_t cellList;
        std::int32_t recordList;
    };
    // 128 + 1000 = 1128 lies beyond the 400 bytes, which ends the list without an error. INT32_MAX
    // + 128 does not fit 32 bits; if the sum wrapped to a negative number, the result would be
    // ReadError instead.
    const Case cases[] = {
        {"cell list past the end", 1000, 14},
        {"record list past the end", 5, 100000},
        {"the largest offsets", INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image f = OneCellFile(400);
        f.I32(129, c.cellList).I32(138, c.recordList);
        f.Raw(142, IlsBytes('A'));
        ExtractionTable<ExtractedIls> ils;
        EXPECT_EQ(Read(f.bytes, ils), ExtractResult::NoNavaidOfKind);
    }
}

TEST(ReadNavaidBgl, ListsThatPointBackStillEnd)
{
    // The cell's record list is the cell list itself; the channel entry points at the index.
    Image f = HandFile(200, 0, 0);
    // The first cell's 5 leads back to 133, the cell itself, whose 21 is no ILS record. The second
    // cell's 0 would lead to the index at 128, whose 1 is none either. The 0 at 151 ends the
    // cells.
    f.U8(128, 1).I32(129, 0 + 5).U8(133, 21).I32(138, 5).U8(142, 21).I32(147, 0).U8(151, 0);
    ExtractionTable<ExtractedIls> ils;
    EXPECT_EQ(Read(f.bytes, ils), ExtractResult::NoNavaidOfKind);

    // Every channel of the widest range shares one long list of cells that hold no record.
    Image wide(128 + 5 * 33000 + 9 * 20000 + 1);
    wide.I32(18, 128).I16(22, INT16_MIN).I16(24, 199);
    // The channels from -32768 to 199 are 32968, so the cells begin right behind that many
    // entries. The 33000 in the size leaves some room.
    const std::size_t cells = 128 + 5 * 32968;
    for (std::size_t k = 0; k < 32968; ++k)
        wide.U8(128 + 5 * k, 1).I32(128 + 5 * k + 1, static_cast<std::int32_t>(cells - 128));
    // Going through the whole list for each channel would take 32968 x 20000, about 659 million
    // steps, so a slow walk shows here as a test that takes very long.
    for (std::size_t k = 0; k < 20000; ++k) wide.U8(cells + 9 * k, 21).I32(cells + 9 * k + 5, 0);
    EXPECT_EQ(Read(wide.bytes, ils), ExtractResult::NoNavaidOfKind);
}

TEST(ReadNavaidBgl, AtMost32767NavaidsAreRead)
{
    // 151 cells pointing at one list of n records: 151 x 217 = 32767.
    for (std::size_t n : {217u, 218u}) {
        SCOPED_TRACE(n);
        // The cells fill 133 to 1491, the 0 that ends them stands at 1492, and the records begin
        // at 1493.
        const std::size_t list = 133 + 151 * 9 + 1;
        // The extra byte at the end is the 0 that closes the record list.
        Image f = HandFile(list + 56 * n + 1, 0, 0);
        f.U8(128, 1).I32(129, 5);
        for (std::size_t k = 0; k < 151; ++k)
            f.U8(133 + 9 * k, 21).I32(133 + 9 * k + 5, static_cast<std::int32_t>(list - 128));
        for (std::size_t k = 0; k < n; ++k) f.Raw(list + 56 * k, IlsBytes('A'));
        ExtractionTable<ExtractedIls> ils;
        const ExtractResult result = Read(f.bytes, ils);
        EXPECT_EQ(result, n == 217 ? ExtractResult::Navaids : ExtractResult::ReadError);
        // One record more in the list makes 151 x 218 = 32918. Going over the limit empties the
        // table instead of keeping the first 32767.
        EXPECT_EQ(ils.size(), n == 217 ? 32767u : 0u);
    }
}

TEST(ReadNavaidBgl, NdbFilesAreWalkedFromTheSectionStartWithoutChannels)
{
    Image ndb(42);
    ndb.U8(0, 4).Text(13, "WIL  ");
    Image f(400);
    // The NDB section start is at 78. The 0 at 18 shows that the place used by the other kinds is
    // not needed.
    f.I32(78, 128).I32(18, 0);
    // Two cells; the first's list starts with another kind and gives nothing.
    f.U8(128, 21).I32(133, 19).U8(137, 21).I32(142, 21).U8(146, 0);
    // The first cell's 19 leads to 147, where the 6 is not an NDB record. The second cell's 21
    // leads to 149, and its records of 42 bytes stand at 149 and 191, closed by the 0 at 233.
    f.U8(147, 6).U8(148, 0).Raw(149, ndb.bytes).Raw(191, ndb.bytes).U8(233, 0);
    ExtractionTable<ExtractedNdb> entries;
    ASSERT_EQ(Read(f.bytes, entries), ExtractResult::Navaids);
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(View(ExtractedIdentifier(entries[0])), "WIL  ");

    // Now both cells point at the list of another kind, so the two good records can no longer be
    // reached.
    f.I32(133, 19).I32(142, 19);
    EXPECT_EQ(Read(f.bytes, entries), ExtractResult::NoNavaidOfKind);
    f.I32(122, 7);
    EXPECT_EQ(Read(f.bytes, entries), ExtractResult::Compressed);
}

TEST(ReadNavaidBgl, ANavaidFilePaddedToManyGigabytesIsReadForWhatItsOffsetsReach)
{
    // Sparse files: the padding takes no room on the disk, and the reader reads only the
    // header and what the walk reaches, so the size of the file does not matter.
    IlsRecordTable table;
    for (int i = 0; i < 50; ++i)
        table.records.push_back(MakeIls(test::Numbered('I', i), static_cast<std::int16_t>(i % 7),
                                        40.0 + i * 0.1, 1.0, 16, i % 2 == 0));
    const auto bytes = *BuildNavaidBgl(table);
    // The small file read from memory sets the expected entries, so the test also holds the two
    // overloads, by bytes and by path, to the same result.
    ExtractionTable<ExtractedIls> expected;
    ASSERT_EQ(ReadNavaidBgl(bytes, expected), ExtractResult::Navaids);

    testing::TempFolder folder;
    const std::string path = folder.File("padded.bgl");
    testing::WriteBytes(path, bytes);
    // The type must be 64 bits wide: 6 << 30 is 6442450944, more than 32 bits hold. Both sizes
    // also lie beyond what a 32-bit file offset reaches.
    for (const std::uintmax_t gib : {6u, 40u}) {
        SCOPED_TRACE(gib);
        std::error_code error;
        std::filesystem::resize_file(path, gib << 30, error);
        // The skip leaves the whole test, so when the first size cannot be made the second is not
        // tried.
        if (error) GTEST_SKIP() << "no sparse file of " << gib << " GiB here: " << error.message();
        ExtractionTable<ExtractedIls> entries;
        ASSERT_EQ(ReadNavaidBgl(path, entries), ExtractResult::Navaids);
        EXPECT_EQ(entries, expected);
    }
}

TEST(ReadNavaidBgl, FilesThatCannotBeReadAreReadErrors)
{
    testing::TempFolder folder;
    // Starts with one entry, so the check after the first read shows that a file that cannot be
    // opened empties the table too.
    ExtractionTable<ExtractedVor> vor(1);
    EXPECT_EQ(ReadNavaidBgl(folder.File("missing.bgl"), vor), ExtractResult::ReadError);
    EXPECT_TRUE(vor.empty());
    EXPECT_EQ(ReadNavaidBgl(folder.path(), vor), ExtractResult::ReadError);
    // A pipe is not waited on.
    ASSERT_EQ(::mkfifo(folder.File("pipe.bgl").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. A reader that waited would hang the test instead of failing it.
    EXPECT_EQ(ReadNavaidBgl(folder.File("pipe.bgl"), vor), ExtractResult::ReadError);
    testing::WriteBytes(folder.File("empty.bgl"), {});
    // An empty file can be read, so it is judged by its contents, with the same result as the
    // empty image in the header test.
    EXPECT_EQ(ReadNavaidBgl(folder.File("empty.bgl"), vor), ExtractResult::NotNavaidFile);
}

}  // namespace
}  // namespace trwk
