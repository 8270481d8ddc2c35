// The ILS editor's fields and rules over plain data.
#include "editor/ils_fields.h"

#include <gtest/gtest.h>

#include "core/encodings.h"
#include "core/fixed_text.h"

namespace trwk {
namespace {

// Exercises the rules that take an ILS record between the editor's sixteen field texts and its
// stored form. Most tests start from one complete set of texts, change a text or an option, store
// it into a record and show that record again. The options decide which groups of texts count: a
// group that is switched off is neither read nor able to block saving. The remaining tests cover
// the state around that path, such as the flags of valid fields, the enabled controls, a new
// record and the preparation of a whole table.
const IlsTextSettings kMinutes{false, false, NumberLocale{"."}};
// The first flag selects the seconds style for coordinates, the second the standard range setting.
// Both constants leave the second off, so a typed custom range stays visible.
const IlsTextSettings kSeconds{true, false, NumberLocale{"."}};

// A full ILS with every text valid in the minutes style.
IlsFieldState FullIlsTexts()
{
    IlsFieldState s;
    // The position in this list is the field number: general and localizer fields at 0 to 7, glide
    // slope at 8 to 11, DME at 12 to 14, range at 15. The identifier in small letters and the
    // blanks around the name are there for the store step to normalize.
    s.texts = {"zrh",         "  Zurich Kloten 14  ",
               "109.90",      "N47 28.500",
               "E008 32.750", "1417",
               "137.0",       "2.5",
               "N47 29.000",  "E008 32.750",
               "1401",        "3.0",
               "N47 30.000",  "E008 32.750",
               "1499",        "25"};
    s.options.fullIls = true;
    return s;
}

TEST(IlsFieldChecks, EachFieldUsesItsTextForm)
{
    struct Case {
        int field;
        const char* text;
        bool minutes;
        bool seconds;
    };
    // Coordinates pass in exactly one of the two styles, and the other fields ignore the style.
    // The course needs three digits before the point, so 90.0 fails although the angle itself is
    // in range. Field numbers 16 and -1 lie just outside the valid 0 to 15 and must give false.
    const Case cases[] = {
        {kIlsIdent, " A ", true, true},
        {kIlsIdent, "   ", false, false},
        {kIlsName, "x", true, true},
        {kIlsName, "", false, false},
        {kIlsFreq, "108.20", true, true},
        {kIlsFreq, "118.00", false, false},
        {kIlsLocLat, "N45 30.500", true, false},
        {kIlsLocLat, "N45 30 30.0", false, true},
        {kIlsGsLon, "E005 30.500", true, false},
        {kIlsDmeLon, "W122 22 33.3", false, true},
        {kIlsLocElev, "-9999", true, true},
        {kIlsDmeElev, "100000", false, false},
        {kIlsCourse, "360.0", true, true},
        {kIlsCourse, "90.0", false, false},
        {kIlsBeamWidth, "2.5", true, true},
        {kIlsGsAngle, "20.0", true, true},
        {kIlsGsAngle, "20.1", false, false},
        {kIlsRange, "50", true, true},
        {kIlsRange, "51", false, false},
        {16, "1", false, false},
        {-1, "1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " \"" + c.text + "\"");
        EXPECT_EQ(CheckIlsField(c.field, c.text, kMinutes), c.minutes);
        EXPECT_EQ(CheckIlsField(c.field, c.text, kSeconds), c.seconds);
    }
}

TEST(IlsFieldChecks, HelpTextsFollowTheCoordinateStyle)
{
    EXPECT_EQ(IlsHelpText(kIlsLocLat, false),
              "ILS localizer antenna latitude ; required format is: [N/S]dd mm.m(mm)");
    EXPECT_EQ(IlsHelpText(kIlsDmeLon, true),
              "DME antenna longitude ; required format is: [E/W]ddd mm ss(.s)");
    EXPECT_EQ(IlsHelpText(kIlsCourse, false),
              "Localizer course TRUE heading (from 0 to 360\u00b0) ; required format is: ddd.d");
    EXPECT_EQ(IlsHelpText(kIlsRange, true), "ILS custom range (from 1 to 50 NM)");
    // A field number past the last one gives an empty text.
    EXPECT_EQ(IlsHelpText(16, true), "");
}

TEST(IlsFieldChecks, AllValidNeedsSixteenTrueFlags)
{
    std::vector<bool> valid(kIlsFieldCount, true);
    EXPECT_TRUE(IlsAllValid(valid));
    valid[kIlsRange] = false;
    EXPECT_FALSE(IlsAllValid(valid));
    // Fifteen true flags are still refused, so a vector of the wrong size cannot pass as complete.
    EXPECT_FALSE(IlsAllValid(std::vector<bool>(15, true)));
}

TEST(IlsFlags, FromTheOptions)
{
    struct Case {
        IlsOptions options;
        std::uint8_t flags;
    };
    // The options stand in the order full ILS, DME available, DME at glide slope, back course,
    // standard range. 0x80 is present in every case, 0x40 marks a full ILS, 0x10 DME at the glide
    // slope and 0x01 a DME. 0x20 works the other way round: it is set when back course is off, so
    // no options at all give 0x80 + 0x20 = 0xA0.
    const Case cases[] = {
        {{false, false, false, false, false}, 0xA0},
        {{false, false, false, true, false}, 0x80},
        {{true, true, true, false, false}, 0xF1},
        {{true, true, false, true, false}, 0xC1},
        // DME at the glide slope counts only with a full ILS and a DME.
        {{false, true, true, true, false}, 0x81},
        {{true, false, true, true, false}, 0xC0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        EXPECT_EQ(IlsFlagsOf(c.options), c.flags);
    }
}

TEST(IlsStoreAndShow, FullIlsWithSeparateDmeRoundTrips)
{
    IlsFieldState s = FullIlsTexts();
    s.options.dmeAvailable = true;
    s.options.backCourse = true;
    IlsRecord r;
    // A value that no text here produces, so the 25 expected below can only come from the store.
    r.range = 99;
    ASSERT_TRUE(StoreIlsRecord(s, kMinutes, r));
    // The identifier is put in capitals and filled with blanks to 5 characters. The name loses its
    // outer blanks and is filled to 24.
    EXPECT_EQ(View(r.identifier), "ZRH  ");
    EXPECT_EQ(View(r.name), "Zurich Kloten 14        ");
    // The channel counts steps of 0.05 MHz from 108.00: (109.90 - 108.00) / 0.05 = 38.
    EXPECT_EQ(r.channel, 38);
    EXPECT_EQ(r.flags, 0xC1);
    EXPECT_EQ(r.range, 25);
    EXPECT_EQ(r.dmeSeparate, 1);
    // The angle is kept as its sine times 131072: sin 3.0° is 0.052336, which gives 6859.8,
    // rounded to 6860.
    EXPECT_EQ(r.gsAngle, 6860);
    EXPECT_EQ(r.dmeLat, *Lat24Of(47.5));

    const IlsFieldState shown = ShowIlsRecord(r, kMinutes);
    EXPECT_EQ(shown.texts[kIlsIdent], "ZRH");
    EXPECT_EQ(shown.texts[kIlsName], "Zurich Kloten 14");
    // The comparison starts at the frequency because the identifier and the name come back
    // normalized and no longer equal what was typed.
    for (int i = kIlsFreq; i <= kIlsRange; ++i)
        EXPECT_EQ(shown.texts[i], s.texts[i]) << "field " << i;
    EXPECT_EQ(shown.options, s.options);
}

TEST(IlsStoreAndShow, LocalizerOnlyCopiesTheLocalizerIntoTheGlideSlope)
{
    IlsFieldState s = FullIlsTexts();
    s.options.fullIls = false;
    s.texts[kIlsGsLat] = "garbage";  // a switched-off group is never read
    IlsRecord r;
    // The store succeeds despite the unreadable latitude, because the option alone decides whether
    // the glide slope group is parsed.
    ASSERT_TRUE(StoreIlsRecord(s, kMinutes, r));
    EXPECT_EQ(r.flags, 0xA0);
    EXPECT_EQ(r.gsLat, r.locLat);
    EXPECT_EQ(r.gsLon, r.locLon);
    EXPECT_EQ(r.gsElev, r.locElev);
    // The angle is not copied from the localizer. It takes a fixed value that stands for no glide
    // slope.
    EXPECT_EQ(r.gsAngle, kNoGlideSlopeSine);
    EXPECT_EQ(r.dmeSeparate, 0);
    EXPECT_EQ(r.dmeLat, Lat24{});
    EXPECT_EQ(r.dmeElev, 0);

    const IlsFieldState shown = ShowIlsRecord(r, kMinutes);
    EXPECT_FALSE(shown.options.fullIls);
    // The glide slope part of the record now holds localizer values, yet its fields show empty:
    // showing goes by the options in the flags, not by whether the numbers are zero.
    for (int i = kIlsGsLat; i <= kIlsDmeElev; ++i) EXPECT_EQ(shown.texts[i], "") << "field " << i;
}

TEST(IlsStoreAndShow, DmeAtGlideSlope)
{
    IlsFieldState s = FullIlsTexts();
    s.options.dmeAvailable = true;
    s.options.dmeAtGlideSlope = true;
    IlsRecord r;
    ASSERT_TRUE(StoreIlsRecord(s, kMinutes, r));
    EXPECT_EQ(r.flags, 0x80 | 0x40 | 0x20 | 0x10 | 0x01);
    EXPECT_EQ(r.dmeSeparate, 0);
    // The DME texts of the fixture are valid but unused here. The separate position stays zero and
    // is not filled with the glide slope's.
    EXPECT_EQ(r.dmeLon, Lon24{});
    const IlsFieldState shown = ShowIlsRecord(r, kMinutes);
    EXPECT_TRUE(shown.options.dmeAtGlideSlope);
    EXPECT_TRUE(shown.options.dmeAvailable);
    EXPECT_EQ(shown.texts[kIlsDmeLat], "");
}

TEST(IlsStoreAndShow, RangeCodes)
{
    struct Case {
        const char* text;
        bool standard;
        std::uint8_t stored;
        const char* shown;
    };
    // Code 16 is reserved for the standard range, so a custom 16 is moved to 17 and comes back as
    // 17. Other values are stored as they are, and 07 loses its leading zero.
    const Case cases[] = {
        {"16", false, 17, "17"},
        {"1", false, 1, "1"},
        {"", true, 16, ""},
        {"07", false, 7, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IlsFieldState s = FullIlsTexts();
        s.texts[kIlsRange] = c.text;
        s.options.standardRange = c.standard;
        IlsRecord r;
        ASSERT_TRUE(StoreIlsRecord(s, kMinutes, r));
        EXPECT_EQ(r.range, c.stored);
        const IlsFieldState shown = ShowIlsRecord(r, kMinutes);
        EXPECT_EQ(shown.texts[kIlsRange], c.shown);
        EXPECT_EQ(shown.options.standardRange, c.standard);
    }
}

TEST(IlsStoreAndShow, GlideSlopeOfTwentyDegrees)
{
    IlsFieldState s = FullIlsTexts();
    s.texts[kIlsGsAngle] = "20.0";
    IlsRecord r;
    ASSERT_TRUE(StoreIlsRecord(s, kMinutes, r));
    // sin 20.0° times 131072 is 44829, above 32767, the largest signed 16-bit value. The
    // comparison therefore uses the unsigned form.
    EXPECT_EQ(static_cast<std::uint16_t>(r.gsAngle), 44829);
    EXPECT_EQ(ShowIlsRecord(r, kMinutes).texts[kIlsGsAngle], "20.0");
}

TEST(IlsStoreAndShow, SecondsStyleAndStandardRangeSetting)
{
    IlsFieldState s = FullIlsTexts();
    s.texts[kIlsLocLat] = "N47 28 30.0";
    s.texts[kIlsLocLon] = "E008 32 45.0";
    // The glide slope texts of the fixture are still in the minutes style, so this group must be
    // off before storing in the seconds style.
    s.options.fullIls = false;
    IlsRecord r;
    ASSERT_TRUE(StoreIlsRecord(s, kSeconds, r));
    // The record was stored with its custom range of 25. The setting changes only how it is shown.
    const IlsTextSettings standard{true, true, NumberLocale{"."}};
    const IlsFieldState shown = ShowIlsRecord(r, standard);
    EXPECT_EQ(shown.texts[kIlsLocLat], "N47 28 30.0");
    EXPECT_EQ(shown.texts[kIlsLocLon], "E008 32 45.0");
    // Under UseStandardRange every record shows the standard range.
    EXPECT_TRUE(shown.options.standardRange);
    EXPECT_EQ(shown.texts[kIlsRange], "");
}

TEST(IlsStoreAndShow, EditedRecordWithStoredValuesThatFailTheirChecksStoresAgain)
{
    // A beam width of 0 shows as 0.0, which fails its check; Edit accepts it unchanged.
    IlsRecord r;
    ASSERT_TRUE(StoreIlsRecord(FullIlsTexts(), kMinutes, r));
    r.beamWidth = 0;
    // 200 is beyond the 1 to 50 that the field check accepts, but it must survive showing and
    // storing unchanged.
    r.range = 200;
    IlsRecord again = r;
    ASSERT_TRUE(StoreIlsRecord(ShowIlsRecord(r, kMinutes), kMinutes, again));
    EXPECT_EQ(again, r);
}

TEST(IlsTypeRule, GroupsFollowTheTypeAndDmeBoxes)
{
    IlsFieldState s = FullIlsTexts();
    s.texts[kIlsGsLat] = "";
    std::vector<bool> valid(kIlsFieldCount, false);

    // The call rewrites the flags in place and may also change the options in the state. An
    // enabled group is checked again from its texts, while a disabled one gets true flags so that
    // it cannot hold up saving.
    IlsTypeControls c = UpdateIlsTypeControls(s, valid, kMinutes);
    EXPECT_TRUE(c.glideSlopeEnabled);
    EXPECT_FALSE(valid[kIlsGsLat]);
    EXPECT_TRUE(valid[kIlsGsAngle]);
    EXPECT_FALSE(c.dmeAtGsEnabled);
    EXPECT_FALSE(c.dmeEnabled);
    EXPECT_TRUE(valid[kIlsDmeLat]);

    s.options.dmeAvailable = true;
    s.options.dmeAtGlideSlope = true;
    c = UpdateIlsTypeControls(s, valid, kMinutes);
    EXPECT_TRUE(c.dmeAtGsEnabled);
    // A DME at the glide slope shares that position, so its own coordinate group stays off.
    EXPECT_FALSE(c.dmeEnabled);
    EXPECT_TRUE(s.options.dmeAtGlideSlope);

    // Localizer only: DME at glide slope unchecked, the DME group on, glide slope flags held.
    s.options.fullIls = false;
    // With the DME group enabled again its texts count once more, so this one has to turn its flag
    // false.
    s.texts[kIlsDmeElev] = "x";
    c = UpdateIlsTypeControls(s, valid, kMinutes);
    EXPECT_FALSE(c.glideSlopeEnabled);
    EXPECT_TRUE(valid[kIlsGsLat]);
    EXPECT_FALSE(s.options.dmeAtGlideSlope);
    EXPECT_FALSE(c.dmeAtGsEnabled);
    EXPECT_TRUE(c.dmeEnabled);
    EXPECT_TRUE(valid[kIlsDmeLat]);
    EXPECT_FALSE(valid[kIlsDmeElev]);
}

TEST(IlsEditControls, EditAndBrowse)
{
    IlsOptions o;
    IlsEnabling e = SetIlsEditControls(o, /*edit=*/false, false);
    // Browsing keeps the two frames enabled and switches off only the fields inside them.
    EXPECT_TRUE(e.frameGs);
    EXPECT_TRUE(e.frameDme);
    for (bool f : e.fields) EXPECT_FALSE(f);

    e = SetIlsEditControls(o, /*edit=*/true, false);
    EXPECT_FALSE(e.frameGs);
    EXPECT_FALSE(e.fields[kIlsGsLat]);
    EXPECT_FALSE(e.frameDme);
    EXPECT_FALSE(e.checkDmeGs);
    EXPECT_TRUE(e.fields[kIlsRange]);
    EXPECT_TRUE(e.checkStdRange);

    o.fullIls = true;
    o.dmeAvailable = true;
    o.standardRange = true;
    e = SetIlsEditControls(o, true, false);
    EXPECT_TRUE(e.fields[kIlsGsAngle]);
    // The box for DME at the glide slope needs both a full ILS and a DME.
    EXPECT_TRUE(e.checkDmeGs);
    EXPECT_TRUE(e.fields[kIlsDmeElev]);
    EXPECT_FALSE(e.fields[kIlsRange]);

    // The program setting overrides the record's own option: the box itself is locked, and the
    // custom range with it.
    e = SetIlsEditControls(o, true, /*useStandardRange=*/true);
    EXPECT_FALSE(e.checkStdRange);
    EXPECT_FALSE(e.fields[kIlsRange]);
}

TEST(IlsNewRecord, ClearedFieldsAndFlags)
{
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard);
        IlsFieldState s = FullIlsTexts();
        // Every option starts as true, so the reset below is visible.
        s.options = {true, true, true, true, true};
        std::vector<bool> valid;
        ClearIlsFields(s, valid, standard);
        for (const auto& t : s.texts) EXPECT_EQ(t, "");
        ASSERT_EQ(valid.size(), 16u);
        for (int i = 0; i <= kIlsBeamWidth; ++i) EXPECT_FALSE(valid[i]);
        // Both groups are off in a new record, so their empty texts count as valid. The empty
        // fields 0 to 7 do not and must be filled in first.
        for (int i = kIlsGsLat; i <= kIlsDmeElev; ++i) EXPECT_TRUE(valid[i]);
        // An empty range is acceptable only when the standard range applies.
        EXPECT_EQ(valid[kIlsRange], standard);
        EXPECT_EQ(s.options, (IlsOptions{false, false, false, false, standard}));
    }
}

TEST(IlsTable, StandardRangeSettingSetsSixteenEverywhere)
{
    IlsRecordTable table;
    table.records.resize(3);
    table.records[0].range = 17;
    table.records[1].range = 50;
    PrepareIlsTable(table, false);
    EXPECT_EQ(table.records[1].range, 50);
    PrepareIlsTable(table, true);
    // The third record, whose range was never set here, gets 16 as well.
    for (const auto& r : table.records) EXPECT_EQ(r.range, 16);
}

TEST(IlsFrequency, StrictCheckDecidesTheQuestion)
{
    const NumberLocale locale{"."};
    EXPECT_TRUE(IlsStrictFrequencyOk("109.90", locale));
    // 108.20 passes the ordinary field check above but fails here, since ILS frequencies use odd
    // tenths. 112.10 has an odd tenth but lies above the ILS band, which ends at 111.95.
    EXPECT_FALSE(IlsStrictFrequencyOk("108.20", locale));
    EXPECT_FALSE(IlsStrictFrequencyOk("112.10", locale));
}

}  // namespace
}  // namespace trwk
