// The VOR editor's rules over plain field texts: checks, all-valid test, show and store,
// a new record, the table preparation and the automatic magnetic variation.
#include "editor/vor_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/fixed_text.h"

namespace trwk {
namespace {

// Drives the conversion between a window's field texts and a VorRecord without opening a window.
// Many tests start from TypedVor, change one text or option, pass it through Stored and compare
// the record, then turn it back with ShowVorRecord to see what survives the round trip. Texts and
// validity flags are parallel arrays addressed by the same field index, so a test can call a field
// invalid without touching its text. The table and automatic variation tests pass in a FakeLookup,
// which also records the positions it is asked for. kDot fixes the decimal sign, so results do not
// depend on the machine's locale.
const NumberLocale kDot{"."};

// Fields of a VORDME as a user types them, every text valid, in the minutes style.
VorFields TypedVor()
{
    VorFields f;
    // The blanks and small letters in the identifier and name let StoresTheTypedFields see the
    // clean-up done on storing. Index 6, the custom range, is blank because range option 2 does
    // not use it; 8 to 10 are the DME texts, blank while the DME is colocated.
    f.text = {
        "abc ", " Alpha Bravo ", "113.35", "N47 30.000", "W122 15.000", "100", "", "W05.3", "", "",
        ""};
    f.typeOption = 1;   // VORDME
    f.rangeOption = 2;  // Low altitude
    return f;
}

VorRecord Stored(const VorFields& f, bool useSeconds = false)
{
    // The record starts with an identifier and a dmeSeparate that the store has to replace. With
    // default values a skipped field could pass unnoticed.
    VorRecord r;
    r.identifier = MakeFixedText<5>("?????");
    r.dmeSeparate = 7;
    StoreVorRecord(f, useSeconds, kDot, r);
    return r;
}

std::vector<bool> AllValid()
{
    // The flags are set by declaration, without running CheckVorField on the texts, so a test can
    // clear one and see its effect alone.
    return std::vector<bool>(kVorFieldCount, true);
}

TEST(VorFields, FieldChecks)
{
    struct Case {
        int field;
        const char* text;
        bool valid;
    };
    // Limits come with a text on each side: 117.95 and 118.00, 0 and 1, 255 and 256. E180.0 passes
    // while W180.0 does not, because west is stored positive in 16 bits: 180 degrees west would be
    // +32768, one more than fits, whereas east gives -32768. Index 11 is one past the last field
    // and is refused.
    const Case cases[] = {
        {kVorIdentField, " A ", true},
        {kVorIdentField, "   ", false},
        {kVorNameField, "", false},
        {kVorNameField, "X", true},
        {kVorFrequencyField, "108.20", true},
        {kVorFrequencyField, "108.10", true},
        {kVorFrequencyField, "117.95", true},
        {kVorFrequencyField, "118.00", false},
        {kVorFrequencyField, "108.25", true},
        {kVorFrequencyField, "108.22", false},
        {kVorLatField, "N45 30.5", true},
        {kVorLatField, "N45 30 15", false},
        {kVorLonField, "E008 30.500", true},
        {kVorElevField, "-9999", true},
        {kVorElevField, "100000", false},
        {kVorRangeField, "0", false},
        {kVorRangeField, "1", true},
        {kVorRangeField, "007", true},
        {kVorRangeField, "255", true},
        {kVorRangeField, "256", false},
        {kVorMagVarField, "W05.3", true},
        {kVorMagVarField, "E180.0", true},
        {kVorMagVarField, "W179.9", true},
        {kVorMagVarField, "W180.0", false},
        {kVorMagVarField, "E5.0", false},
        {kVorDmeLatField, "S33 56.767", true},
        {kVorDmeLonField, "x", false},
        {kVorDmeElevField, "1.5", false},
        {11, "anything", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
        EXPECT_EQ(CheckVorField(c.field, c.text, /*useSeconds=*/false, kDot), c.valid);
    }
    // The same text failed above in the minutes style, so the flag decides which format is
    // accepted. The DME longitude follows the same flag and may carry tenths of a second.
    EXPECT_TRUE(CheckVorField(kVorLatField, "N45 30 15", /*useSeconds=*/true, kDot));
    EXPECT_TRUE(CheckVorField(kVorDmeLonField, "E008 30 15.5", /*useSeconds=*/true, kDot));
}

TEST(VorFields, StrictFrequencyWantsEvenTenthsBelow112)
{
    // Strictness is separate from validity: 108.10 passes CheckVorField but is not strict. Below
    // 112 the tenths digit decides, so 111.85 (8) passes and 111.95 (9) does not. From 112 on an
    // odd digit is accepted, as 112.10 shows.
    const std::pair<const char*, bool> cases[] = {
        {"108.20", true}, {"108.10", false}, {"111.95", false},
        {"111.85", true}, {"112.10", true},  {"117.95", true},
    };
    for (const auto& [text, strict] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(VorFrequencyIsStrict(text, kDot), strict);
    }
}

TEST(VorFields, AllValidCountsTheCustomRangeAndTheDmeOnlyWhenTheyApply)
{
    VorFields f = TypedVor();
    std::vector<bool> valid = AllValid();
    // These four flags are false and the fields still count as valid, since range option 2 and a
    // colocated DME do not use them.
    valid[kVorRangeField] = false;
    valid[kVorDmeLatField] = valid[kVorDmeLonField] = valid[kVorDmeElevField] = false;
    EXPECT_TRUE(VorAllValid(valid, f));

    // The flags stay as they were; choosing the custom option is what makes the range flag count.
    f.rangeOption = kVorRangeCustom;
    EXPECT_FALSE(VorAllValid(valid, f));
    valid[kVorRangeField] = true;
    EXPECT_TRUE(VorAllValid(valid, f));

    f.dmeNotColocated = true;
    EXPECT_FALSE(VorAllValid(valid, f));
    valid[kVorDmeLatField] = valid[kVorDmeLonField] = valid[kVorDmeElevField] = true;
    EXPECT_TRUE(VorAllValid(valid, f));

    // Index 6 and 8 to 10 are left out because the steps above cover them. f still has a custom
    // range and a separate DME with valid flags, so the one cleared flag is what causes each
    // refusal.
    for (const int field : {0, 1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(field);
        std::vector<bool> one = AllValid();
        one[field] = false;
        EXPECT_FALSE(VorAllValid(one, f));
    }
    // A flag vector shorter than the field count is refused even though its three entries are
    // true.
    EXPECT_FALSE(VorAllValid(std::vector<bool>(3, true), f));
}

TEST(VorFields, StoresTheTypedFields)
{
    const VorRecord r = Stored(TypedVor());
    // Typed as "abc " with a blank: trimmed, put in capitals, then padded to five characters. The
    // name below is trimmed and padded too, but keeps its mixed case.
    EXPECT_EQ(View(r.identifier), "ABC  ");
    EXPECT_EQ(View(r.name), "Alpha Bravo             ");
    // Channels count steps of 0.05 MHz from 108.00: (113.35 - 108.00) / 0.05 = 107.
    EXPECT_EQ(r.channel, 107);
    EXPECT_EQ(r.type, kVorTypeVorDme);
    EXPECT_EQ(r.latitude, *Lat24Of(47.5));
    EXPECT_EQ(r.longitude, *Lon24Of(-122.25));
    // The stored unit is the whole metre: 100 ft is 30.48 m, rounded to 30.
    EXPECT_EQ(r.elevation, 30);  // 100 ft
    EXPECT_EQ(r.range, 36);
    // A full circle is 65536 units, so 5.3 degrees is 5.3 * 65536 / 360 = 964.8, rounded to 965.
    EXPECT_EQ(r.magVar, 965);  // W05.3
    // The 7 that Stored put in has to be gone, because the separate DME was not chosen.
    EXPECT_EQ(r.dmeSeparate, 0);
    EXPECT_EQ(r.dmeLat, Lat24{});
    EXPECT_EQ(r.dmeLon, Lon24{});
    EXPECT_EQ(r.dmeElev, 0);
}

TEST(VorFields, ShowsAStoredRecordAgain)
{
    const VorFields shown = ShowVorRecord(Stored(TypedVor()), /*useSeconds=*/false, kDot);
    // The round trip loses a little: 30 m is 98.4 ft, so the typed 100 comes back as 98. The
    // padding of the identifier and name is taken off again.
    const std::array<std::string, kVorFieldCount> expected = {
        "ABC", "Alpha Bravo", "113.35", "N47 30.000", "W122 15.000", "98", "", "W05.3", "", "", ""};
    EXPECT_EQ(shown.text, expected);
    EXPECT_EQ(shown.typeOption, 1);
    EXPECT_FALSE(shown.voiceAvailable);
    EXPECT_FALSE(shown.dmeNotColocated);
    EXPECT_EQ(shown.rangeOption, 2);
}

TEST(VorFields, FrequencyChannels)
{
    // Both ends of the band and one value between. The shown text is compared with the typed one,
    // so 108.00 must come back with both decimals.
    const std::pair<const char*, int> cases[] = {{"108.00", 0}, {"113.35", 107}, {"117.95", 199}};
    for (const auto& [text, channel] : cases) {
        SCOPED_TRACE(text);
        VorFields f = TypedVor();
        f.text[kVorFrequencyField] = text;
        const VorRecord r = Stored(f);
        EXPECT_EQ(r.channel, channel);
        EXPECT_EQ(ShowVorRecord(r, false, kDot).text[kVorFrequencyField], text);
    }
}

TEST(VorFields, MagneticVariationsStoreWestPositiveAndShowAgain)
{
    // East is negative: E01.4 is -1.4 * 65536 / 360 = -254.9, stored as -255. A tenth of a degree
    // is about 18 units, far more than the rounding error, so the typed text comes back unchanged.
    const std::pair<const char*, int> cases[] = {
        {"W05.3", 965}, {"E180.0", -32768}, {"W179.9", 32750}, {"E00.0", 0}, {"E01.4", -255}};
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        VorFields f = TypedVor();
        f.text[kVorMagVarField] = text;
        const VorRecord r = Stored(f);
        EXPECT_EQ(r.magVar, stored);
        EXPECT_EQ(ShowVorRecord(r, false, kDot).text[kVorMagVarField], text);
    }
}

TEST(VorFields, RangeOptionsStoreTheirCodes)
{
    struct Case {
        int option;
        const char* text;
        int stored;
        int shownOption;
        const char* shownText;
    };
    // 85, 36 and 22 are the codes of the fixed options. A custom range with one of these numbers
    // is stored one higher, so 36 becomes 37; stored as 36 it would come back as "Low altitude".
    // 40 and 255 stay as they are, and 007 loses its zeros because the number is stored, not the
    // text.
    const Case cases[] = {
        {0, "", 85, 1, ""},  // "Unrestricted" shows again as "High altitude"
        {1, "", 85, 1, ""},     {2, "", 36, 2, ""},        {3, "", 22, 3, ""},
        {4, "85", 86, 4, "86"}, {4, "36", 37, 4, "37"},    {4, "22", 23, 4, "23"},
        {4, "007", 7, 4, "7"},  {4, "255", 255, 4, "255"}, {4, "40", 40, 4, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.text);
        VorFields f = TypedVor();
        f.rangeOption = c.option;
        f.text[kVorRangeField] = c.text;
        const VorRecord r = Stored(f);
        EXPECT_EQ(r.range, c.stored);
        const VorFields shown = ShowVorRecord(r, false, kDot);
        EXPECT_EQ(shown.rangeOption, c.shownOption);
        EXPECT_EQ(shown.text[kVorRangeField], c.shownText);
    }
}

TEST(VorFields, TypeCodesShowTheirOptionAndVoice)
{
    struct Case {
        int code;
        int option;
        bool voice;
    };
    // Voice is the bit of value 4 on top of a base code: 7 is 3 + 4 and 15 is 11 + 4. Codes 2 and
    // 6 match no option, so kNoOption is shown while the voice bit is still read.
    const Case cases[] = {{0, 0, false}, {1, 1, false},         {11, 2, false},      {3, 3, false},
                          {9, 4, false}, {7, 3, true},          {13, 4, true},       {15, 2, true},
                          {5, 1, true},  {2, kNoOption, false}, {6, kNoOption, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        VorRecord r = Stored(TypedVor());
        // The code is written straight into the record because no option stores 2 or 6.
        r.type = static_cast<std::uint8_t>(c.code);
        const VorFields shown = ShowVorRecord(r, false, kDot);
        EXPECT_EQ(shown.typeOption, c.option);
        EXPECT_EQ(shown.voiceAvailable, c.voice);
        // Committed unchanged, the record keeps its code.
        VorRecord again = r;
        // With kNoOption there is no base code to store, so the one already in the record has to
        // stay. That is why again starts as a copy of r and not as a fresh record.
        StoreVorRecord(shown, false, kDot, again);
        EXPECT_EQ(again.type, c.code);
    }
}

TEST(VorFields, TypeOptionsStoreTheirCodesPlusVoice)
{
    // Indexed by option, and not in numeric order: option 2 is code 11, option 3 is code 3. None
    // of the five has the bit of value 4 set, so adding 4 for voice cannot turn one into another.
    const int codes[] = {0, 1, 11, 3, 9};
    for (int option = 0; option < kVorTypeOptionCount; ++option) {
        for (const bool voice : {false, true}) {
            SCOPED_TRACE(std::to_string(option) + (voice ? " with voice" : ""));
            VorFields f = TypedVor();
            f.typeOption = option;
            f.voiceAvailable = voice;
            EXPECT_EQ(Stored(f).type, codes[option] + (voice ? 4 : 0));
        }
    }
    // The argument is the option index, not the stored code; option 2, for instance, stands for
    // code 11.
    EXPECT_TRUE(VorTypeHasSeparateDme(1));
    EXPECT_TRUE(VorTypeHasSeparateDme(3));
    for (const int option : {0, 2, 4}) EXPECT_FALSE(VorTypeHasSeparateDme(option));
}

TEST(VorFields, SeparateDmePosition)
{
    VorFields f = TypedVor();
    f.dmeNotColocated = true;
    f.text[kVorDmeLatField] = "S10 00.000";
    f.text[kVorDmeLonField] = "E008 30.000";
    f.text[kVorDmeElevField] = "1000";
    const VorRecord r = Stored(f);
    EXPECT_EQ(r.dmeSeparate, 1);
    EXPECT_EQ(r.dmeLat, *Lat24Of(-10));
    EXPECT_EQ(r.dmeLon, *Lon24Of(8.5));
    // 1000 ft is 304.8 m, stored as 305. Shown again that is 1000.7 ft, hence 1001 below.
    EXPECT_EQ(r.dmeElev, 305);
    const VorFields shown = ShowVorRecord(r, false, kDot);
    EXPECT_TRUE(shown.dmeNotColocated);
    EXPECT_EQ(shown.text[kVorDmeLatField], "S10 00.000");
    EXPECT_EQ(shown.text[kVorDmeLonField], "E008 30.000");
    EXPECT_EQ(shown.text[kVorDmeElevField], "1001");

    // Unchecked again, the texts left in the fields are not stored.
    f.dmeNotColocated = false;
    // Starting from the record that has a DME shows that the store wipes the old position; with a
    // blank record, merely skipping those fields would pass as well.
    VorRecord cleared = r;
    StoreVorRecord(f, false, kDot, cleared);
    EXPECT_EQ(cleared.dmeSeparate, 0);
    EXPECT_EQ(cleared.dmeLat, Lat24{});
    EXPECT_EQ(cleared.dmeLon, Lon24{});
    EXPECT_EQ(cleared.dmeElev, 0);
}

TEST(VorFields, SecondsStyle)
{
    VorFields f = TypedVor();
    f.text[kVorLatField] = "N47 30 00.0";
    // Typed without tenths of a second, unlike the latitude. Both forms are read, and both are
    // shown again with one decimal.
    f.text[kVorLonField] = "W122 15 00";
    const VorRecord r = Stored(f, /*useSeconds=*/true);
    EXPECT_EQ(r.latitude, *Lat24Of(47.5));
    EXPECT_EQ(r.longitude, *Lon24Of(-122.25));
    const VorFields shown = ShowVorRecord(r, /*useSeconds=*/true, kDot);
    EXPECT_EQ(shown.text[kVorLatField], "N47 30 00.0");
    EXPECT_EQ(shown.text[kVorLonField], "W122 15 00.0");
}

TEST(VorFields, HelpTexts)
{
    EXPECT_EQ(VorHelpText(kVorIdentField, false),
              "VOR identifier (1-5 characters) ; usually 1 to 3 letters");
    EXPECT_EQ(VorHelpText(kVorFrequencyField, false),
              "VOR frequency (108.00 to 117.95 ; odd-tenths decimal from 108.00 to 112.00)");
    // For positions the flag selects the format named in the help, the same flag that
    // CheckVorField takes, so the text describes what the check accepts.
    EXPECT_EQ(VorHelpText(kVorLatField, true),
              "VOR latitude ; required format is: [N/S]dd mm ss(.s)");
    EXPECT_EQ(VorHelpText(kVorLatField, false),
              "VOR latitude ; required format is: [N/S]dd mm.m(mm)");
    EXPECT_EQ(VorHelpText(kVorLonField, true),
              "VOR longitude ; required format is: [E/W]ddd mm ss(.s)");
    EXPECT_EQ(VorHelpText(kVorDmeLonField, false),
              "DME longitude ; required format is: [E/W]ddd mm.m(mm)");
    EXPECT_EQ(VorHelpText(kVorElevField, false),
              "VOR elevation (ft AMSL) ; from -9999 to 99999 Ft");
    EXPECT_EQ(VorHelpText(kVorRangeField, false), "VOR custom range ; from 1 to 255 NM");
    EXPECT_EQ(VorHelpText(kVorMagVarField, false),
              "Magnetic variation at VOR position ; required format is: [E/W](d)dd.m or [AutoMV]");
    EXPECT_EQ(VorHelpText(kVorDmeElevField, false),
              "DME elevation (ft AMSL) ; from -9999 to 99999 Ft");
    EXPECT_EQ(VorHelpText(11, false), "");
}

TEST(VorFields, NewRecord)
{
    VorFields f = TypedVor();
    // Both boxes are checked first so that clearing them has something to undo.
    f.voiceAvailable = true;
    f.dmeNotColocated = true;
    std::vector<bool> valid = AllValid();
    ClearVorFields(f, valid);
    for (const auto& text : f.text) EXPECT_EQ(text, "");
    // The flags are cleared along with the texts, so VorAllValid refuses the new record until its
    // needed fields have been typed.
    EXPECT_EQ(valid, std::vector<bool>(kVorFieldCount, false));
    EXPECT_EQ(f.typeOption, 0);
    EXPECT_EQ(f.rangeOption, kVorRangeUnrestricted);
    EXPECT_FALSE(f.voiceAvailable);
    EXPECT_FALSE(f.dmeNotColocated);
}

TEST(VorFields, EditControls)
{
    Settings plain;
    VorFields f = TypedVor();
    VorEnabling e = SetVorEditControls(f, /*edit=*/true, plain);
    EXPECT_TRUE(e.typeOptions && e.checkVA && e.checkVORDME && e.autoMV);
    EXPECT_EQ(e.rangeOptions, (std::array<bool, 5>{true, true, true, true, true}));
    // The closed entries are the custom range at index 6, not used by range option 2, and the DME
    // texts at 8 to 10, not used while the DME is colocated.
    EXPECT_EQ(e.fields, (std::array<bool, kVorFieldCount>{true, true, true, true, true, true, false,
                                                          true, false, false, false}));

    f.rangeOption = kVorRangeCustom;
    f.dmeNotColocated = true;
    e = SetVorEditControls(f, true, plain);
    EXPECT_EQ(e.fields, (std::array<bool, kVorFieldCount>{true, true, true, true, true, true, true,
                                                          true, true, true, true}));

    // f still selects the custom range, yet UseStandardRange closes both that option and its text.
    // ComputeMagVar does the same to the variation field and autoMV.
    Settings automatic;
    automatic.ComputeMagVar = true;
    automatic.UseStandardRange = true;
    e = SetVorEditControls(f, true, automatic);
    EXPECT_FALSE(e.autoMV);
    EXPECT_FALSE(e.fields[kVorMagVarField]);
    EXPECT_FALSE(e.fields[kVorRangeField]);
    EXPECT_EQ(e.rangeOptions, (std::array<bool, 5>{true, true, true, true, false}));

    // f would open all eleven fields in edit mode, as seen above. Without edit that no longer
    // counts and the whole set is disabled.
    const VorEnabling browse = SetVorEditControls(f, /*edit=*/false, plain);
    EXPECT_EQ(browse.fields, (std::array<bool, kVorFieldCount>{}));
    EXPECT_FALSE(browse.typeOptions || browse.checkVA || browse.checkVORDME || browse.autoMV);
    EXPECT_EQ(browse.rangeOptions, (std::array<bool, 5>{}));
}

// A lookup that answers from a fixed value and records where it was asked.
struct FakeLookup {
    // Empty unless a test sets it, which plays a lookup that fails.
    std::optional<std::int16_t> answer;
    std::vector<std::pair<double, double>> asked;

    // The returned function holds a pointer to this object, so the FakeLookup must outlive it and
    // must not be moved. The position is noted before the answer is given, so failed lookups are
    // recorded too.
    MagVarLookup Function()
    {
        return [this](double lat, double lon) {
            asked.emplace_back(lat, lon);
            return answer;
        };
    }
};

TEST(VorFields, PrepareTableAppliesStandardRanges)
{
    VorRecordTable table;
    const int ranges[] = {40, 7, 85, 36, 22, 33, 55};
    table.records.resize(std::size(ranges));
    for (std::size_t i = 0; i < table.records.size(); ++i)
        table.records[i].range = static_cast<std::uint8_t>(ranges[i]);
    FakeLookup lookup;
    Settings settings;
    settings.UseStandardRange = true;
    PrepareVorTable(table, settings, lookup.Function());
    // This is not rounding to the nearest standard range: 55 is closer to 36 but becomes 85, while
    // 40 goes down to 36. Small values are raised, as 7 to 22.
    const int expected[] = {36, 22, 85, 36, 22, 36, 85};
    for (std::size_t i = 0; i < table.records.size(); ++i)
        EXPECT_EQ(table.records[i].range, expected[i]) << ranges[i];
    EXPECT_TRUE(lookup.asked.empty());
    // A record of range 40 then shows "Low altitude".
    EXPECT_EQ(ShowVorRecord(table.records[0], false, kDot).rangeOption, 2);
}

TEST(VorFields, PrepareTableLooksUpEveryRecordsMagneticVariation)
{
    VorRecordTable table;
    table.records.resize(2);
    table.records[0].latitude = *Lat24Of(47.5);
    table.records[0].longitude = *Lon24Of(-122.25);
    // The two records start with different variations, so a failing lookup can be seen to leave
    // each with its own.
    table.records[0].magVar = 111;
    table.records[0].range = 40;
    table.records[1].latitude = *Lat24Of(-10);
    table.records[1].longitude = *Lon24Of(8.5);
    table.records[1].magVar = 222;
    Settings settings;
    settings.ComputeMagVar = true;

    FakeLookup failing;
    PrepareVorTable(table, settings, failing.Function());
    EXPECT_EQ(table.records[0].magVar, 111);
    EXPECT_EQ(table.records[1].magVar, 222);
    // UseStandardRange is not set here, so 40 stays although the first record would otherwise
    // become 36.
    EXPECT_EQ(table.records[0].range, 40);

    FakeLookup lookup{std::int16_t{-256}, {}};
    PrepareVorTable(table, settings, lookup.Function());
    ASSERT_EQ(lookup.asked.size(), 2u);
    // The lookup gets degrees decoded from the three-byte coordinates, which are rounded, hence
    // the tolerance.
    EXPECT_NEAR(lookup.asked[0].first, 47.5, 1e-5);
    EXPECT_NEAR(lookup.asked[0].second, -122.25, 1e-5);
    EXPECT_NEAR(lookup.asked[1].first, -10, 1e-5);
    EXPECT_NEAR(lookup.asked[1].second, 8.5, 1e-5);
    EXPECT_EQ(table.records[0].magVar, -256);
    EXPECT_EQ(table.records[1].magVar, -256);
}

TEST(VorFields, AutoMagVarNeedsAValidPositionAndAWorkingLookup)
{
    const VorFields f = TypedVor();
    FakeLookup lookup{std::int16_t{-256}, {}};
    const auto text = AutoMagVarText(f, AllValid(), false, kDot, lookup.Function());
    // -256 units are -256 * 360 / 65536 = -1.41 degrees, negative and so east.
    EXPECT_EQ(text, std::optional<std::string>("E01.4"));
    ASSERT_EQ(lookup.asked.size(), 1u);
    // The position is read from the typed texts and not from a stored record, so the degrees are
    // compared without the tolerance used for the table.
    EXPECT_DOUBLE_EQ(lookup.asked[0].first, 47.5);
    EXPECT_DOUBLE_EQ(lookup.asked[0].second, -122.25);

    for (const int field : {kVorLatField, kVorLonField}) {
        SCOPED_TRACE(field);
        std::vector<bool> valid = AllValid();
        valid[field] = false;
        FakeLookup unused{std::int16_t{5}, {}};
        EXPECT_EQ(AutoMagVarText(f, valid, false, kDot, unused.Function()), std::nullopt);
        // An answer was available, but an invalid position must stop the call before the lookup is
        // reached.
        EXPECT_TRUE(unused.asked.empty());
    }

    FakeLookup failing;
    EXPECT_EQ(AutoMagVarText(f, AllValid(), false, kDot, failing.Function()), std::nullopt);
    // The lookup was asked, so the missing text comes from its empty answer and not from the
    // position flags.
    EXPECT_EQ(failing.asked.size(), 1u);
}

}  // namespace
}  // namespace trwk
