// Comparing two sets of navaids and updating a database with the differences: each kind of
// change, pairs across retuning and moves, runway ends, records of the designer's own, what
// an update takes and keeps, the record limit.
#include "lib/navdat/compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lib/core/fixed_text.h"

namespace trwk {
namespace {

// One minute of latitude is one nautical mile, so lat + 2 * kNmInDegrees lies 2 NM north. This
// does not hold for longitude, whose degrees shrink towards the poles, so the tests here move
// navaids along latitude.
constexpr double kNmInDegrees = 1.0 / 60;  // of latitude

// Starts from an ILS with a glide slope, no DME and no back course; tests then alter single
// members, so a changed default here shifts the expected texts of many cases. The results of the
// conversions are dereferenced unchecked, so frequency, position and course must be values they
// accept.
IlsRecord Localizer(const std::string& ident, double lat, double lon, double course,
                    double mhz = 110.30)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>("LSZH 14 ILS");
    r.channel = *ChannelOf(mhz);
    r.flags = kIlsAlwaysSet | kIlsNoBackCourse | kIlsGlideSlope;
    // The glide slope starts at the localizer's place but has its own members. A case that moves
    // locLat alone therefore reports a change of position and none of the glide slope.
    r.locLat = r.gsLat = *Lat24Of(lat);
    r.locLon = r.gsLon = *Lon24Of(lon);
    // Elevations are in metres while the texts show feet: 420 / 0.3048 gives the "1,378 ft"
    // expected further down.
    r.locElev = r.gsElev = 420;
    r.course = *Angle16Of(course);
    r.range = 16;
    r.gsAngle = *GsSineOf(3.0);
    r.beamWidth = *Angle16Of(2.5);
    return r;
}

// A VOR-DME without the voice bit, so a case can set kVorVoice and see it as a change. Its
// elevation of 430 m is the "1,411 ft" in the text of the moved station.
VorRecord Station(const std::string& ident, double lat, double lon, double mhz = 114.85)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>("KLOTEN");
    r.channel = *ChannelOf(mhz);
    r.type = kVorTypeVorDme;
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(lon);
    r.elevation = 430;
    r.magVar = *MagVarOf(2.0);
    r.range = 36;
    return r;
}

// The name is made from the identifier, so two beacons of one identifier also agree in name and
// differ just in what the caller passes.
NdbRecord Beacon(const std::string& ident, double lat, double lon, double khz = 369)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(ident + " BEACON");
    // The second argument tells whether the frequency is a whole number of kHz: 369 equals its
    // floor and gives true, 369.5 gives false.
    r.frequency = *NdbFreqBcdOf(khz, std::floor(khz) == khz);
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(lon);
    r.range = 2;
    return r;
}

// What a comparison found, as "kind:fields" in its order.
template <typename Record>
std::vector<std::string> Found(const std::vector<Record>& ours, const std::vector<Record>& theirs,
                               const CompareOptions& options = {},
                               const std::vector<Record>* older = nullptr)
{
    // With older null the comparison knows two lists; a third, earlier list lets it tell a
    // withdrawn navaid from one that was never listed.
    const Comparison c = CompareNavaids(ours, theirs, options, older);
    std::vector<std::string> found;
    for (const Difference& d : c.differences) {
        std::string text = DifferenceWord(d.kind);
        // Walking kFieldOrder fixes the order of the words whatever the order in which a case
        // altered the record. A retuned and moved navaid reads "changed:frequency:position", while
        // a difference without changed fields is its bare word, such as "removed".
        for (const Field f : kFieldOrder)
            if (Has(d.changed, f)) text += std::string(":") + FieldWord(f);
        found.push_back(text);
    }
    return found;
}

using Strings = std::vector<std::string>;

// One row: an edit made to a copy of our record, the fields to compare, and what Found must then
// return. A row expecting two entries means the edit broke the pair, leaving one record over on
// each side.
struct IlsCase {
    const char* what;
    std::function<void(IlsRecord&)> change;  // of theirs
    FieldSet fields;
    Strings expected;
};

// Separates two questions: whether both records are still the same navaid, and which of the
// compared fields differ. Moves, course and identifier probe the first; the remaining rows mostly
// probe the second.
TEST(CompareNavaids, EachKindOfChangeOfALocalizer)
{
    const double lat = 47.45, lon = 8.55;
    // The distance rows bracket the limit for pairing: 2 NM still pairs, 5 NM does not. Course
    // works alike, 140 to 143 being a change and 140 to 320 another runway end. Name, range, back
    // course and beam width show up under kAllFields, and the rows that use kListFields for name
    // and range expect "unchanged".
    const IlsCase cases[] = {
        {"the same", [](IlsRecord&) {}, kListFields, {"unchanged"}},
        {"retuned",
         [](IlsRecord& r) { r.channel = *ChannelOf(111.10); },
         kListFields,
         {"changed:frequency"}},
        {"moved 0.2 NM",
         [&](IlsRecord& r) { r.locLat = *Lat24Of(lat + 0.2 * kNmInDegrees); },
         kListFields,
         {"changed:position"}},
        {"moved 2 NM, beyond the same-navaid distance",
         [&](IlsRecord& r) { r.locLat = *Lat24Of(lat + 2 * kNmInDegrees); },
         kListFields,
         {"changed:position"}},
        {"moved 5 NM: another navaid",
         [&](IlsRecord& r) { r.locLat = *Lat24Of(lat + 5 * kNmInDegrees); },
         kListFields,
         {"removed", "added"}},
        {"retuned and moved 2 NM",
         [&](IlsRecord& r) {
             // Neither the frequency nor the exact place agrees now, so the pair has to be made
             // from the identifier, the similar course and a distance that is still small enough.
             r.channel = *ChannelOf(109.50);
             r.locLat = *Lat24Of(lat + 2 * kNmInDegrees);
         },
         kListFields,
         {"changed:frequency:position"}},
        {"course",
         [](IlsRecord& r) { r.course = *Angle16Of(143.0); },
         kListFields,
         {"changed:course"}},
        {"the other runway end",
         [](IlsRecord& r) { r.course = *Angle16Of(320.0); },
         kListFields,
         {"removed", "added"}},
        {"another identifier",
         [](IlsRecord& r) { r.identifier = MakeFixedText<5>("IKLO"); },
         kListFields,
         {"removed", "added"}},
        {"elevation", [](IlsRecord& r) { r.locElev = 425; }, kListFields, {"changed:elevation"}},
        {"glide slope angle",
         [](IlsRecord& r) { r.gsAngle = *GsSineOf(3.2); },
         kListFields,
         {"changed:glide slope"}},
        {"glide slope gone",
         [](IlsRecord& r) { r.flags &= ~kIlsGlideSlope; },
         kListFields,
         {"changed:glide slope"}},
        {"DME added",
         [](IlsRecord& r) { r.flags |= kIlsDme | kIlsDmeAtGlideSlope; },
         kListFields,
         {"changed:DME"}},
        {"name, not carried by a list",
         [](IlsRecord& r) { r.name = MakeFixedText<24>("X"); },
         kListFields,
         {"unchanged"}},
        {"name, all fields",
         [](IlsRecord& r) { r.name = MakeFixedText<24>("X"); },
         kAllFields,
         {"changed:name"}},
        {"range, not carried", [](IlsRecord& r) { r.range = 25; }, kListFields, {"unchanged"}},
        {"range, all fields", [](IlsRecord& r) { r.range = 25; }, kAllFields, {"changed:range"}},
        {"back course, all fields",
         [](IlsRecord& r) { r.flags &= ~kIlsNoBackCourse; },
         kAllFields,
         {"changed:back course"}},
        {"beam width, all fields",
         [](IlsRecord& r) { r.beamWidth = *Angle16Of(4.0); },
         kAllFields,
         {"changed:beam width"}},
        {"deleted in theirs",
         [](IlsRecord& r) { r.identifier = MakeFixedText<5>(""); },
         kListFields,
         {"removed"}},
    };
    for (const IlsCase& c : cases) {
        const IlsRecord ours = Localizer("ISZH", lat, lon, 140);
        // Theirs begins as an exact copy, so whatever is reported comes from the one edit. Course
        // 140 in ours is what the course rows are measured against.
        IlsRecord theirs = ours;
        c.change(theirs);
        CompareOptions options;
        options.fields = c.fields;
        EXPECT_EQ(Found<IlsRecord>({ours}, {theirs}, options), c.expected) << c.what;
    }
}

// Repeats the field checks for the members that a localizer lacks, such as variation and type, and
// then pairs beacons that were both retuned and moved.
TEST(CompareNavaids, StationAndBeaconFields)
{
    const VorRecord vor = Station("KLO", 47.46, 8.55);
    struct VorCase {
        const char* what;
        std::function<void(VorRecord&)> change;
        FieldSet fields;
        Strings expected;
    };
    // Type and voice share one member. Setting kVorVoice alone must count as voice and not as a
    // change of type, which is why it goes unnoticed under kListFields.
    const VorCase vorCases[] = {
        {"variation",
         [](VorRecord& r) { r.magVar = *MagVarOf(3.0); },
         kListFields,
         {"changed:variation"}},
        {"type", [](VorRecord& r) { r.type = kVorTypeVortac; }, kListFields, {"changed:type"}},
        {"voice, not carried",
         [](VorRecord& r) { r.type |= kVorVoice; },
         kListFields,
         {"unchanged"}},
        {"voice, all fields",
         [](VorRecord& r) { r.type |= kVorVoice; },
         kAllFields,
         {"changed:voice"}},
        {"DME apart", [](VorRecord& r) { r.dmeSeparate = 1; }, kListFields, {"changed:DME"}},
    };
    for (const VorCase& c : vorCases) {
        VorRecord theirs = vor;
        c.change(theirs);
        CompareOptions options;
        options.fields = c.fields;
        EXPECT_EQ(Found<VorRecord>({vor}, {theirs}, options), c.expected) << c.what;
    }
    // Half a kilohertz is enough for a change, so the fraction must survive the conversion of the
    // frequency.
    EXPECT_EQ(Found<NdbRecord>({Beacon("ZH", 47, 8, 369)}, {Beacon("ZH", 47, 8, 369.5)}),
              (Strings{"changed:frequency"}));
    // Retuned and moved 2 NM north, southward and northward over any edge of latitude.
    for (const double lat : {47.399, 47.401, -0.01, 0.01, 89.0})
        EXPECT_EQ(Found<NdbRecord>({Beacon("ZH", lat, 8, 369)},
                                   {Beacon("ZH", lat + 2 * kNmInDegrees, 8, 380)}),
                  (Strings{"changed:frequency:position"}))
            << lat;
}

// Fixes the order in which differences are presented: by kind (removed, added, changed, unchanged)
// and by identifier within a kind, independent of the order of either input.
TEST(CompareNavaids, OrderAndCounts)
{
    // The lower-case "aa" shows that sorting ignores case: by character code "ZZ" would come
    // before it, yet "aa" is expected first.
    const std::vector<NdbRecord> ours = {Beacon("ZZ", 47, 8), Beacon("KK", 46, 7),
                                         Beacon("aa", 45, 6), Beacon("MM", 44, 5, 400),
                                         Beacon("BB", 43, 4)};
    const std::vector<NdbRecord> theirs = {Beacon("MM", 44, 5, 410), Beacon("NEW", 40, 1),
                                           Beacon("BB", 43, 4), Beacon("KK", 46, 7, 380),
                                           Beacon("ABC", 41, 2)};
    const Comparison c = CompareNavaids(ours, theirs, {});
    Strings lines;
    // A Difference refers to its records by index, so the text must be made from the same vectors,
    // in the same order, that were compared.
    for (const Difference& d : c.differences) lines.push_back(DifferenceText(d, ours, theirs));
    EXPECT_EQ(lines, (Strings{
                         "removed         aa 369 N45 00.00 E006 00.00",
                         "removed         ZZ 369 N47 00.00 E008 00.00",
                         "added           ABC 369 N41 00.00 E002 00.00",
                         "added           NEW 369 N40 00.00 E001 00.00",
                         "changed         KK 369: frequency 369 -> 380",
                         "changed         MM 400: frequency 400 -> 410",
                         "unchanged       BB 369 N43 00.00 E004 00.00",
                     }));
    // The count of records not in the list is left out when it is zero; a later test with such a
    // record sees it appended.
    EXPECT_EQ(ComparisonSummary(c), "2 changed, 2 added, 2 removed, 1 unchanged");
    EXPECT_FALSE(c.Agree());
    EXPECT_TRUE(CompareNavaids(ours, ours, {}).Agree());
}

// Several fields changed at once are joined in one line, each with its old and new value, and the
// position also gets the distance moved.
TEST(CompareNavaids, TextsOfChangedFields)
{
    const std::vector<VorRecord> ours = {Station("KLO", 47.46, 8.55)};
    std::vector<VorRecord> theirs = ours;
    // 47.46 degrees is N47 27.60, and a quarter of a mile adds 0.25 minutes, giving the expected
    // N47 27.85.
    theirs[0].latitude = *Lat24Of(47.46 + 0.25 * kNmInDegrees);
    // A negative variation is west and is printed as W3.5, without a sign.
    theirs[0].magVar = *MagVarOf(-3.5);
    theirs[0].elevation = 0;
    const Comparison c = CompareNavaids(ours, theirs, {});
    ASSERT_EQ(c.differences.size(), 1u);
    EXPECT_NEAR(c.differences[0].movedNm, 0.25, 0.01);
    EXPECT_EQ(DifferenceText(c.differences[0], ours, theirs),
              "changed         KLO 114.85: position moved 0.25 NM N47 27.60 E008 33.00 -> "
              "N47 27.85 E008 33.00, elevation 1,411 ft -> 0 ft, variation E2.0 -> W3.5");
    // Asking for a field that this kind of record does not have gives an empty text, so callers
    // can go through the fields without knowing the record type.
    EXPECT_EQ(FieldValueText(Field::Course, ours[0]), "");
    EXPECT_EQ(FieldValueText(Field::Name, ours[0]), "\"KLOTEN\"");
}

TEST(CompareNavaids, ValueTextsOfALocalizer)
{
    // Each field is set so that its text can be told from the others; the DME in particular gets a
    // place of its own, west of Greenwich, to check the hemisphere letter.
    IlsRecord r = Localizer("IZH", 47.45, 8.55, 140);
    r.flags |= kIlsDme;
    r.dmeSeparate = 1;
    // The DME's elevation is not set here, and the expected text shows it as "0 ft".
    r.dmeLat = *Lat24Of(47.46);
    r.dmeLon = *Lon24Of(-8.55);
    const std::pair<Field, std::string> cases[] = {
        {Field::Frequency, "110.30"},
        {Field::Position, "N47 27.00 E008 33.00"},
        {Field::Elevation, "1,378 ft"},
        {Field::Course, "140.0"},
        {Field::GlideSlope, "3.00 at N47 27.00 E008 33.00, 1,378 ft"},
        {Field::Dme, "at N47 27.60 W008 33.00, 0 ft"},
        {Field::Range, "27 NM"},
        {Field::Name, "\"LSZH 14 ILS\""},
        {Field::BackCourse, "no"},
        {Field::BeamWidth, "2.5"},
        {Field::Variation, ""},
        {Field::Type, ""},
    };
    for (const auto& [field, text] : cases)
        EXPECT_EQ(FieldValueText(field, r), text) << FieldWord(field);
    // The DME's separate position is still set, but the flag that puts it at the glide slope takes
    // precedence in the text. The glide slope's angle and place also remain in the record, yet
    // without its flag the text is "none".
    r.flags = static_cast<std::uint8_t>(r.flags & ~kIlsGlideSlope) | kIlsDmeAtGlideSlope;
    EXPECT_EQ(FieldValueText(Field::GlideSlope, r), "none");
    EXPECT_EQ(FieldValueText(Field::Dme, r), "at the glide slope");
}

// Covers identifiers that occur more than once, where pairing by identifier alone would be
// ambiguous.
TEST(CompareNavaids, RunwayEndsAndTwoRecordsOfOneNavaid)
{
    // Both ends of a runway share identifier and frequency; the course tells them apart,
    // also when one end was retuned.
    const std::vector<IlsRecord> ours = {Localizer("IZH", 47.45, 8.55, 140),
                                         Localizer("IZH", 47.46, 8.56, 320)};
    // Theirs holds the runway ends in swapped order, so index 0 there is the 320 end, and that is
    // the one retuned. Pairing by position in the list, or by frequency first, would join 140 with
    // 320.
    std::vector<IlsRecord> theirs = {ours[1], ours[0]};
    theirs[0].channel = *ChannelOf(111.50);
    EXPECT_EQ(Found(ours, theirs), (Strings{"changed:frequency", "unchanged"}));
    const Comparison c = CompareNavaids(ours, theirs, {});
    // The indexes confirm the crossed pair: our record 1 and their record 0 are both the 320 end.
    EXPECT_EQ(c.differences[0].ours, 1u);
    EXPECT_EQ(c.differences[0].theirs, 0u);

    // Two records of one navaid: the nearer is it, the other is left over.
    const std::vector<NdbRecord> twice = {Beacon("ZH", 47.01, 8), Beacon("ZH", 47.001, 8)};
    // The first record is 0.01 degrees, or 0.6 NM, from the listed place and the second 0.001
    // degrees, or 0.06 NM. Both are near enough to pair, so the distance decides; even 0.06 NM
    // still counts as a change of position.
    const Comparison one = CompareNavaids(twice, {Beacon("ZH", 47, 8)}, {});
    EXPECT_EQ(ComparisonSummary(one), "1 changed, 0 added, 1 removed, 0 unchanged");
    EXPECT_EQ(one.differences[0].ours, 0u);  // removed
    EXPECT_EQ(one.differences[1].ours, 1u);  // the nearer, moved 0.06 NM
}

// A record found in ours alone can be the designer's own or one the list has since dropped. The
// older list settles it: GONE was in it and is withdrawn, MINE was not and is left as the
// designer's.
TEST(CompareNavaids, DesignersOwnRecordsAndWithdrawnNavaids)
{
    const std::vector<NdbRecord> older = {Beacon("GONE", 47, 8), Beacon("KEPT", 46, 8)};
    const std::vector<NdbRecord> ours = {Beacon("GONE", 47, 8), Beacon("KEPT", 46, 8),
                                         Beacon("MINE", 45, 8)};
    const std::vector<NdbRecord> theirs = {Beacon("KEPT", 46, 8)};
    CompareOptions options;
    // The kind given to records found in ours alone. Without an older list it applies to GONE as
    // well as MINE, hence two "not in the list" entries in the first check.
    options.oursOnly = DifferenceKind::NotInList;
    EXPECT_EQ(Found(ours, theirs, options),
              (Strings{"not in the list", "not in the list", "unchanged"}));
    EXPECT_EQ(Found(ours, theirs, options, &older),
              (Strings{"removed", "not in the list", "unchanged"}));
    const Comparison c = CompareNavaids(ours, theirs, options, &older);
    // The withdrawn GONE counts as a difference even though MINE does not.
    EXPECT_FALSE(c.Agree());
    EXPECT_EQ(ComparisonSummary(c),
              "0 changed, 0 added, 1 removed, 1 unchanged, 1 not in the list");
    // Records of the designer's own are no difference from the list.
    EXPECT_TRUE(CompareNavaids(ours, theirs, options).Agree());
}

// Runs one update with a changed, an added, a withdrawn and an own record, first keeping withdrawn
// navaids and then removing them.
TEST(ApplyUpdate, TakesWhatTheListCarriesAndKeepsTheRest)
{
    IlsRecord mine = Localizer("IZH", 47.45, 8.55, 140);
    // Name, range and back course are given values unlike the list's, so that overwriting any of
    // them would show in the result.
    mine.name = MakeFixedText<24>("ZURICH 14 MY OWN");
    mine.range = 25;
    mine.flags &= ~kIlsNoBackCourse;  // with a back course
    const IlsRecord own = Localizer("XX", 40, 8, 90);
    const IlsRecord gone = Localizer("IGO", 41, 8, 90);
    RecordTable<IlsRecord> table{{mine, own, gone}};

    IlsRecord listed = Localizer("IZH", 47.45 + 0.1 * kNmInDegrees, 8.55, 141, 111.10);
    listed.flags |= kIlsDme | kIlsDmeAtGlideSlope;
    const IlsRecord opened = Localizer("INEW", 42, 8, 270);
    const std::vector<IlsRecord> theirs = {opened, listed};
    // The older list holds IZH and IGO but not XX, which makes IGO withdrawn and leaves XX as the
    // designer's own.
    const std::vector<IlsRecord> older = {Localizer("IZH", 47.45, 8.55, 140), gone};

    CompareOptions options;
    options.oursOnly = DifferenceKind::NotInList;
    const Comparison c = CompareNavaids(table.records, theirs, options, &older);
    EXPECT_EQ(ComparisonSummary(c),
              "1 changed, 1 added, 1 removed, 0 unchanged, 1 not in the list");

    for (const bool removeWithdrawn : {false, true}) {
        // Each pass needs a fresh copy: ApplyUpdate changes the table it is given, while the
        // indexes in c refer to the records as they were compared.
        RecordTable<IlsRecord> updated = table;
        UpdateSummary summary;
        // The empty vector of choices stands for all differences.
        ASSERT_TRUE(ApplyUpdate(updated, theirs, c, {}, removeWithdrawn, kListFields, summary).ok);
        IlsRecord expected = listed;
        expected.name = mine.name;
        expected.range = 25;
        // The flags are merged bit by bit: the DME bits come from the list while the back course
        // bit stays as the designer had it. Copying the whole byte would lose one or the other.
        expected.flags &= ~kIlsNoBackCourse;
        // Existing records keep their order, with the changed one updated in place, and added ones
        // go to the end.
        std::vector<IlsRecord> records = {expected, own};
        if (!removeWithdrawn) records.push_back(gone);
        records.push_back(opened);
        EXPECT_EQ(updated.records, records) << removeWithdrawn;
        // The last two counts tell withdrawn navaids removed from those kept. The designer's own
        // XX is in neither, otherwise the last would be 2 in the first pass.
        EXPECT_EQ(summary,
                  (UpdateSummary{1, 1, removeWithdrawn ? 1u : 0u, removeWithdrawn ? 0u : 1u}));
    }

    // Only the chosen differences: here the added navaid alone.
    std::vector<bool> chosen(c.differences.size(), false);
    for (std::size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = c.differences[i].kind == DifferenceKind::Added;
    RecordTable<IlsRecord> updated = table;
    UpdateSummary summary;
    // Removal is switched on, yet IGO stays because its difference was not chosen; the change to
    // IZH is left out for the same reason.
    ASSERT_TRUE(ApplyUpdate(updated, theirs, c, chosen, true, kListFields, summary).ok);
    EXPECT_EQ(updated.records, (std::vector<IlsRecord>{mine, own, gone, opened}));
}

// An update that would not fit has to be refused as a whole, before the table or the summary is
// touched.
TEST(ApplyUpdate, RefusesToGrowPastTheRecordLimit)
{
    RecordTable<NdbRecord> table;
    // Fills the table to exactly the limit. Steps of 0.004 degrees from -80 end near latitude 51,
    // far from the new beacons at 85 and 86.
    for (std::size_t i = 0; i < kMaxRecords; ++i)
        table.records.push_back(
            Beacon("B" + std::to_string(i), -80 + static_cast<double>(i) * 0.004, 8));
    const std::vector<NdbRecord> theirs = {Beacon("NEW", 85, 8), Beacon("NEW2", 86, 8),
                                           table.records[0]};
    std::vector<NdbRecord> list = theirs;
    // Retuning the third record puts a change beside the two additions. It would fit by itself, so
    // an unchanged table shows that nothing was applied in part.
    list[2].frequency = *NdbFreqBcdOf(400, true);
    CompareOptions options;
    // Keeps the thousands of records absent from the short list from counting as removed.
    options.oursOnly = DifferenceKind::NotInList;
    const Comparison c = CompareNavaids(table.records, list, options);
    const RecordTable<NdbRecord> before = table;
    UpdateSummary summary;
    const Outcome refused = ApplyUpdate(table, list, c, {}, false, kListFields, summary);
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(refused.message->text,
              "A database holds at most 32,767 records: 2 navaids of the update would not fit, "
              "and nothing was written");
    EXPECT_EQ(table.records, before.records);
    EXPECT_EQ(summary, UpdateSummary{});
}

}  // namespace
}  // namespace trwk
