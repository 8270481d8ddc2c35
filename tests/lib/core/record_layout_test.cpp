// The byte layouts of the three database records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lib/core/ils_record.h"
#include "lib/core/ndb_record.h"
#include "lib/core/vor_record.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::Hex;
using testing::HexOf;
using testing::PatternBytes;

// Every field holds a value whose bytes are found nowhere else in the record, so a field
// written at a wrong offset, an overlap or a gap shows in the whole-record comparison.
IlsRecord DistinctIlsRecord()
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>("ABCDE");
    // The hex escape ends at the R because that is not a hex digit. A letter from A to F in its
    // place would be read as part of the escape.
    r.name = MakeFixedText<24>("Z\xDCRICH 14");  // Windows-1252 Ü kept as its byte
    r.channel = 0x0126;
    r.flags = 0xF1;
    r.locLat.bytes = {0x11, 0x12, 0x13};
    r.locLon.bytes = {0x14, 0x15, 0x16};
    // A negative value shows the two's complement form, low byte first: FE FF.
    r.locElev = -2;
    r.course = 0x1718;
    r.range = 0x19;
    r.gsLat.bytes = {0x1A, 0x1B, 0x1C};
    r.gsLon.bytes = {0x1D, 0x1E, 0x1F};
    r.gsElev = 0x2122;
    // The bit pattern is 0xAF1D, or 44829 unsigned, and appears in the record as 1D AF.
    r.gsAngle = -20707;
    r.beamWidth = 0x2324;
    r.dmeSeparate = 1;
    r.dmeLat.bytes = {0x25, 0x26, 0x27};
    r.dmeLon.bytes = {0x28, 0x29, 0x2A};
    r.dmeElev = -32768;
    return r;
}

VorRecord DistinctVorRecord()
{
    VorRecord r;
    r.identifier = MakeFixedText<5>("VOR12");
    r.name = MakeFixedText<24>("KLOTEN");
    r.channel = 0x0127;
    // The sum is 7, one byte that carries both the station type and the voice flag.
    r.type = kVorTypeVortac + kVorVoice;
    r.latitude.bytes = {0x31, 0x32, 0x33};
    r.longitude.bytes = {0x34, 0x35, 0x36};
    r.elevation = 0x3738;
    r.magVar = -364;
    r.range = 0x39;
    r.dmeSeparate = 1;
    r.dmeLat.bytes = {0x3A, 0x3B, 0x3C};
    r.dmeLon.bytes = {0x3D, 0x3E, 0x3F};
    r.dmeElev = 0x4041;
    return r;
}

// The shortest of the three records: a three-byte frequency takes the place of channel and type,
// and nothing follows the range.
NdbRecord DistinctNdbRecord()
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>("TRA");
    r.name = MakeFixedText<24>("TRASADINGEN");
    r.frequency.bytes = {0x15, 0x04, 0x05};
    r.latitude.bytes = {0x51, 0x52, 0x53};
    r.longitude.bytes = {0x54, 0x55, 0x56};
    r.elevation = 0x5758;
    r.range = 0x5A;
    return r;
}

// Bytes 0..28 of each record: identifier and name, blank-padded.
TEST(RecordLayout, IlsRecordIsWrittenFieldByFieldAtItsOffsets)
{
    // After the name come the channel at 29, flags at 31, the localizer from 32, range at 42, the
    // glide slope from 43, beam width at 53 and the DME from 55, which makes 64 bytes.
    const IlsRecord r = DistinctIlsRecord();
    EXPECT_EQ(HexOf(r.Encode()),
              "41 42 43 44 45 "                                      // identifier
              "5A DC 52 49 43 48 20 31 34 20 20 20 20 20 20 20 20 "  // name
              "20 20 20 20 20 20 20 "
              "26 01 F1 11 12 13 14 15 16 FE FF 18 17 19 "  // channel .. range
              "1A 1B 1C 1D 1E 1F 22 21 1D AF 24 23 "        // glide slope, beam
              "01 25 26 27 28 29 2A 00 80");                // DME
    // The round trip alone would not notice two fields swapped in both Encode and Decode. The
    // fixed bytes above catch that, and this line then ties Decode to them.
    EXPECT_EQ(IlsRecord::Decode(r.Encode()), r);
}

TEST(RecordLayout, VorRecordIsWrittenFieldByFieldAtItsOffsets)
{
    // Position, elevation and range sit at the same offsets as for the ILS localizer. The magnetic
    // variation takes bytes 40 and 41, where the ILS has its course, and the DME follows the range
    // directly at 43.
    const VorRecord r = DistinctVorRecord();
    EXPECT_EQ(HexOf(r.Encode()),
              "56 4F 52 31 32 "
              "4B 4C 4F 54 45 4E 20 20 20 20 20 20 20 20 20 20 20 "
              "20 20 20 20 20 20 20 "
              "27 01 07 31 32 33 34 35 36 38 37 94 FE 39 "
              "01 3A 3B 3C 3D 3E 3F 41 40");
    EXPECT_EQ(VorRecord::Decode(r.Encode()), r);
}

TEST(RecordLayout, NdbRecordIsWrittenFieldByFieldAtItsOffsets)
{
    // The frequency fills bytes 29 to 31, so the position still starts at 32 as in the other two
    // records. The range is the last byte, at 40.
    const NdbRecord r = DistinctNdbRecord();
    EXPECT_EQ(HexOf(r.Encode()),
              "54 52 41 20 20 "
              "54 52 41 53 41 44 49 4E 47 45 4E 20 20 20 20 20 20 "
              "20 20 20 20 20 20 20 "
              "15 04 05 51 52 53 54 55 56 58 57 5A");
    EXPECT_EQ(NdbRecord::Decode(r.Encode()), r);
}

// One stored value, where it lands and as what bytes.
struct FieldCase {
    const char* what;
    // Raw bytes, whereas expected below is written as hex pairs separated by blanks.
    std::string bytes;  // the encoded record
    std::size_t offset;
    const char* expected;
};

// Returns the raw encoded bytes in a string, not hex digits; HexOf makes them readable later. A
// string lets records of different lengths share one table.
template <typename Record>
std::string EncodedHex(const Record& r)
{
    const auto bytes = r.Encode();
    return std::string(bytes.begin(), bytes.end());
}

TEST(RecordLayout, WorkedValuesLandAtTheirOffsets)
{
    // Fields not set here keep their defaults. The case for a VOR without separate DME depends on
    // that: it expects nine zero bytes from 43 on.
    IlsRecord localizer;
    localizer.channel = 38;  // 109.90 MHz
    localizer.gsAngle = kNoGlideSlopeSine;
    // Code 16 is already taken on an ILS, where it reads as 27 NM, so a custom 16 NM needs its
    // neighbour.
    localizer.range = 17;  // a custom range of 16 NM
    VorRecord vortac;
    vortac.type = kVorTypeVortac + kVorVoice;
    // Stored with west positive: 2.0 * 65536 / 360 is 364.09, rounded and negated, which gives the
    // bytes 94 FE.
    vortac.magVar = -364;  // 2.0 degrees East
    vortac.range = 85;
    NdbRecord beacon;
    beacon.frequency.bytes = {0x15, 0x04, 0x05};  // 415.5 kHz
    beacon.range = 90;                            // a custom range of 100 NM
    NdbRecord highBeacon;
    highBeacon.frequency.bytes = {0x50, 0x17, 0x00};  // 1750.0 kHz
    // This is 0xF418, found in the record as 18 F4.
    highBeacon.elevation = -3048;

    const FieldCase cases[] = {
        {"ILS channel 38", EncodedHex(localizer), 29, "26 00"},
        {"ILS without glide slope: GsSine 6860", EncodedHex(localizer), 51, "CC 1A"},
        {"ILS custom range 16 stored as 17", EncodedHex(localizer), 42, "11"},
        {"VORTAC with voice: type 7", EncodedHex(vortac), 31, "07"},
        {"VOR magVar 2.0 East", EncodedHex(vortac), 40, "94 FE"},
        {"VOR high altitude range", EncodedHex(vortac), 42, "55"},
        {"VOR without separate DME: zeros in 43..51", EncodedHex(vortac), 43,
         "00 00 00 00 00 00 00 00 00"},
        {"NDB 415.5 kHz", EncodedHex(beacon), 29, "15 04 05"},
        {"NDB custom range 100 NM stored as 90", EncodedHex(beacon), 40, "5A"},
        {"NDB 1750.0 kHz", EncodedHex(highBeacon), 29, "50 17 00"},
        {"NDB elevation -3048 m", EncodedHex(highBeacon), 38, "18 F4"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The number of bytes to compare comes from the expected text, so a case can cover one
        // byte or a whole group.
        const std::size_t length = Hex(c.expected).size();
        // Without this check substr would throw for an offset past the end, or quietly return
        // fewer bytes for a record that is too short.
        ASSERT_LE(c.offset + length, c.bytes.size());
        EXPECT_EQ(HexOf(c.bytes.substr(c.offset, length)), c.expected);
    }
}

// Every byte of a record belongs to exactly one field: any bytes decode and encode back
// to themselves, whatever their values.
TEST(RecordLayout, AnyBytesDecodeAndEncodeBackUnchanged)
{
    // Sixteen seeds, from 0 to 255 in steps of 17.
    for (int seed = 0; seed < 256; seed += 17) {
        SCOPED_TRACE(seed);
        const auto s = static_cast<std::uint8_t>(seed);
        const auto ils = PatternBytes<IlsRecord::kSize>(s);
        // Bytes are compared, not records, so a Decode that tidied up unknown flags, odd padding
        // or out-of-range values would fail here. Data read from a file must survive being written
        // back.
        EXPECT_EQ(IlsRecord::Decode(ils).Encode(), ils);
        const auto vor = PatternBytes<VorRecord::kSize>(s);
        EXPECT_EQ(VorRecord::Decode(vor).Encode(), vor);
        const auto ndb = PatternBytes<NdbRecord::kSize>(s);
        EXPECT_EQ(NdbRecord::Decode(ndb).Encode(), ndb);
    }
}

TEST(RecordLayout, SignedFieldsKeepTheirSignAcrossTheFile)
{
    // Holds both ends of the 16-bit range and -1, whose bytes are both FF. The values 305 and -364
    // have two different bytes, so a swap within the field would show.
    const std::int16_t values[] = {0, 1, -1, 305, -364, 32767, -32768};
    for (const std::int16_t v : values) {
        SCOPED_TRACE(v);
        // A new record for each value, with the other fields at their defaults, so a failure
        // points to the fields set here.
        IlsRecord ils;
        ils.locElev = v;
        ils.course = v;
        ils.dmeElev = v;
        EXPECT_EQ(IlsRecord::Decode(ils.Encode()), ils);
        VorRecord vor;
        vor.magVar = v;
        vor.elevation = v;
        EXPECT_EQ(VorRecord::Decode(vor.Encode()), vor);
        NdbRecord ndb;
        ndb.elevation = v;
        EXPECT_EQ(NdbRecord::Decode(ndb.Encode()), ndb);
    }
}

}  // namespace
}  // namespace trwk
