// The NDB editor's rules over plain field texts: checks, all-valid test, show and store,
// a new record and the table preparation.
#include "editor/ndb_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/fixed_text.h"

namespace trwk {
namespace {

// Tests how the NDB editor checks seven field texts, packs them into a record and shows them
// again. A typed set of valid texts goes through the store step and back, and some values return
// changed because the record holds them in coarser units. The selected range option matters
// throughout: the custom range text counts only when that option is chosen. The standard range
// setting adds a second rule, which replaces custom ranges in a table and locks the custom choice.
const NumberLocale kDot{"."};

// Fields of a beacon as a user types them, every text valid, in the minutes style.
NdbFields TypedNdb()
{
    NdbFields f;
    // The blanks and small letters are deliberate, as storing trims and capitalizes them. The last
    // text may stay empty because option 2 below is not the custom range.
    f.text = {" ab", "  Alpha  ", "415.5", "N47 30.000", "E008 30.000", "1000", ""};
    f.rangeOption = 2;
    return f;
}

NdbRecord Stored(const NdbFields& f, bool useSeconds = false)
{
    NdbRecord r;
    // The identifier and the range start with values that no test expects, so a store that skipped
    // them would be noticed.
    r.identifier = MakeFixedText<5>("?????");
    r.range = 99;
    StoreNdbRecord(f, useSeconds, kDot, r);
    return r;
}

TEST(NdbFields, FieldChecks)
{
    struct Case {
        int field;
        const char* text;
        bool valid;
    };
    // A blank name is allowed, a blank identifier is not. A frequency needs one decimal that is 0
    // or 5 and a value from 100.0 to 1750.0, and a leading zero does not matter: 0415.5 passes
    // while 099.5 is too low. Field 7 is one past the last.
    const Case cases[] = {
        {kNdbIdentField, "A", true},
        {kNdbIdentField, "  ", false},
        {kNdbNameField, "", true},
        {kNdbNameField, "   ", true},
        {kNdbFrequencyField, "415.0", true},
        {kNdbFrequencyField, "415.5", true},
        {kNdbFrequencyField, "0415.5", true},
        {kNdbFrequencyField, "1750.0", true},
        {kNdbFrequencyField, "100.0", true},
        {kNdbFrequencyField, "99.5", false},
        {kNdbFrequencyField, "099.5", false},
        {kNdbFrequencyField, "415.2", false},
        {kNdbFrequencyField, "1750.5", false},
        {kNdbFrequencyField, "1800.0", false},
        {kNdbFrequencyField, "415", false},
        {kNdbLatField, "N47 30.000", true},
        {kNdbLatField, "N47 30 00", false},
        {kNdbLonField, "E008 30.000", true},
        {kNdbElevField, "-9999", true},
        {kNdbElevField, "-", false},
        {kNdbRangeField, "9", false},
        {kNdbRangeField, "10", true},
        {kNdbRangeField, "280", true},
        {kNdbRangeField, "281", false},
        {7, "anything", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
        EXPECT_EQ(CheckNdbField(c.field, c.text, /*useSeconds=*/false, kDot), c.valid);
    }
    // The same text failed in the minutes style above.
    EXPECT_TRUE(CheckNdbField(kNdbLatField, "N47 30 00", /*useSeconds=*/true, kDot));
}

TEST(NdbFields, AllValidCountsTheCustomRangeOnlyWhenSelected)
{
    NdbFields f = TypedNdb();
    std::vector<bool> valid(kNdbFieldCount, true);
    // Option 2 is selected, so the false flag of the custom range must not count.
    valid[kNdbRangeField] = false;
    EXPECT_TRUE(NdbAllValid(valid, f));
    f.rangeOption = kNdbRangeCustom;
    EXPECT_FALSE(NdbAllValid(valid, f));
    valid[kNdbRangeField] = true;
    EXPECT_TRUE(NdbAllValid(valid, f));
    // The loop stops at the elevation because the range flag is the only conditional one, tested
    // just above.
    for (int field = 0; field <= kNdbElevField; ++field) {
        SCOPED_TRACE(field);
        std::vector<bool> one(kNdbFieldCount, true);
        one[field] = false;
        EXPECT_FALSE(NdbAllValid(one, f));
    }
}

TEST(NdbFields, StoresAndShowsTheTypedFields)
{
    const NdbRecord r = Stored(TypedNdb());
    EXPECT_EQ(View(r.identifier), "AB   ");
    EXPECT_EQ(View(r.name), "Alpha                   ");
    // The digits are packed two to a byte, lowest pair first, with the tenths in a byte of their
    // own: 415.5 becomes 15, 04 and 5.
    EXPECT_EQ(r.frequency.bytes, (Bytes3{0x15, 0x04, 5}));
    EXPECT_EQ(r.latitude, *Lat24Of(47.5));
    EXPECT_EQ(r.longitude, *Lon24Of(8.5));
    // The elevation is typed in feet and stored in whole metres: 1000 x 0.3048 = 304.8, rounded to
    // 305. Shown again, 305 / 0.3048 = 1000.7 gives 1001, so one foot is gained.
    EXPECT_EQ(r.elevation, 305);
    EXPECT_EQ(r.range, 2);

    const NdbFields shown = ShowNdbRecord(r, false, kDot);
    const std::array<std::string, kNdbFieldCount> expected = {
        "AB", "Alpha", "415.5", "N47 30.000", "E008 30.000", "1001", ""};
    EXPECT_EQ(shown.text, expected);
    EXPECT_EQ(shown.rangeOption, 2);
}

TEST(NdbFields, Frequencies)
{
    struct Case {
        const char* text;
        Bytes3 bytes;
        const char* shown;
    };
    // 1750.0 shows the byte order best: 50 comes first, then 17. A typed leading zero leaves no
    // trace in the bytes and is not shown again.
    const Case cases[] = {
        {"415.5", {0x15, 0x04, 5}, "415.5"}, {"0415.5", {0x15, 0x04, 5}, "415.5"},
        {"415.0", {0x15, 0x04, 0}, "415.0"}, {"1750.0", {0x50, 0x17, 0}, "1750.0"},
        {"100.0", {0x00, 0x01, 0}, "100.0"}, {"375.0", {0x75, 0x03, 0}, "375.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NdbFields f = TypedNdb();
        f.text[kNdbFrequencyField] = c.text;
        const NdbRecord r = Stored(f);
        EXPECT_EQ(r.frequency.bytes, c.bytes);
        EXPECT_EQ(ShowNdbRecord(r, false, kDot).text[kNdbFrequencyField], c.shown);
    }
}

TEST(NdbFields, AnEmptyNameIsStoredAsBlanks)
{
    NdbFields f = TypedNdb();
    f.text[kNdbNameField] = "";
    const NdbRecord r = Stored(f);
    // The field has a fixed width of 24, so an empty name still fills it with blanks, which are
    // trimmed when shown.
    EXPECT_EQ(View(r.name), std::string(24, ' '));
    EXPECT_EQ(ShowNdbRecord(r, false, kDot).text[kNdbNameField], "");
}

TEST(NdbFields, RangeOptions)
{
    struct Case {
        int option;
        const char* text;
        int stored;
        const char* shownText;
    };
    // Options 1 to 4 are stored as their own number. Custom distances are scaled down: the
    // smallest, 10, becomes 9 and so stays clear of those four codes, and the largest, 280,
    // becomes 253 and still fits in a byte. Rounding can lose a mile, as 16 is stored as 14 and
    // shown as 15.
    const Case cases[] = {
        {4, "", 4, ""},      {3, "", 3, ""},        {2, "", 2, ""},
        {1, "", 1, ""},      {0, "10", 9, "10"},    {0, "280", 253, "280"},
        {0, "16", 14, "15"}, {0, "100", 90, "100"}, {0, "010", 9, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.text);
        NdbFields f = TypedNdb();
        f.rangeOption = c.option;
        f.text[kNdbRangeField] = c.text;
        const NdbRecord r = Stored(f);
        EXPECT_EQ(r.range, c.stored);
        const NdbFields shown = ShowNdbRecord(r, false, kDot);
        EXPECT_EQ(shown.rangeOption, c.option);
        EXPECT_EQ(shown.text[kNdbRangeField], c.shownText);
    }
}

TEST(NdbFields, RangeCodeZeroShowsAnEmptyCustomRangeAndIsKept)
{
    NdbRecord r = Stored(TypedNdb());
    // No typed distance from 10 to 280 leads to code 0, but a record may hold it. It selects the
    // custom option with an empty text, and storing that must leave the record as it was.
    r.range = 0;
    const NdbFields shown = ShowNdbRecord(r, false, kDot);
    EXPECT_EQ(shown.rangeOption, kNdbRangeCustom);
    EXPECT_EQ(shown.text[kNdbRangeField], "");
    NdbRecord again = r;
    StoreNdbRecord(shown, false, kDot, again);
    EXPECT_EQ(again, r);
}

TEST(NdbFields, PrepareTableAppliesStandardRanges)
{
    // Each pair holds the range before and the option expected after. The step from 2 to 3 lies
    // between 45 and 46, code 0 becomes 1, and 4 is already an option and stays.
    const std::pair<int, int> cases[] = {{45, 2}, {46, 3}, {0, 1}, {27, 2}, {4, 4}, {90, 4}};
    NdbRecordTable table;
    table.records.resize(std::size(cases));
    for (std::size_t i = 0; i < table.records.size(); ++i)
        table.records[i].range = static_cast<std::uint8_t>(cases[i].first);

    NdbRecordTable unchanged = table;
    // Default settings leave the standard range off, so the table must not change.
    PrepareNdbTable(unchanged, Settings{});
    EXPECT_EQ(unchanged.records, table.records);

    Settings settings;
    settings.UseStandardRange = true;
    PrepareNdbTable(table, settings);
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(table.records[i].range, cases[i].second);
        // After the preparation no record shows as a custom range any more.
        EXPECT_EQ(ShowNdbRecord(table.records[i], false, kDot).rangeOption, cases[i].second);
    }
}

TEST(NdbFields, HelpTexts)
{
    EXPECT_EQ(NdbHelpText(kNdbIdentField, false),
              "NDB identifier (1-5 characters) ; usually 1 to 3 letters");
    EXPECT_EQ(NdbHelpText(kNdbNameField, false), "NDB name (up to 24 characters)");
    EXPECT_EQ(NdbHelpText(kNdbFrequencyField, false),
              "NDB frequency (from 100.0 to 1750.0 ) ; required format is [x]xxx.[0,5]");
    EXPECT_EQ(NdbHelpText(kNdbLatField, true),
              "NDB latitude ; required format is: [N/S]dd mm ss(.s)");
    EXPECT_EQ(NdbHelpText(kNdbLonField, false),
              "NDB longitude ; required format is: [E/W]ddd mm.m(mm)");
    EXPECT_EQ(NdbHelpText(kNdbElevField, false),
              "NDB elevation (ft AMSL) ; from -9999 to 99999 Ft");
    EXPECT_EQ(NdbHelpText(kNdbRangeField, false), "NDB custom range ; from 10 to 280 NM");
    // An unknown field number gives an empty help text.
    EXPECT_EQ(NdbHelpText(7, false), "");
}

TEST(NdbFields, NewRecord)
{
    NdbFields f = TypedNdb();
    // The custom option and the true flags are set first so that the reset has something to undo.
    f.rangeOption = kNdbRangeCustom;
    std::vector<bool> valid(kNdbFieldCount, true);
    ClearNdbFields(f, valid);
    for (const auto& text : f.text) EXPECT_EQ(text, "");
    // Only the name is valid when empty. The false range flag does no harm, because the option
    // chosen for a new record is not the custom one.
    EXPECT_EQ(valid, (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_EQ(f.rangeOption, kNdbRangeHH);
}

TEST(NdbFields, EditControls)
{
    NdbFields f = TypedNdb();
    NdbEnabling e = SetNdbEditControls(f, /*edit=*/true, /*useStandardRange=*/false);
    // With option 2 selected the custom range field is the only one that stays off in edit mode.
    EXPECT_EQ(e.fields, (std::array<bool, 7>{true, true, true, true, true, true, false}));
    EXPECT_EQ(e.rangeOptions, (std::array<bool, 5>{true, true, true, true, true}));
    f.rangeOption = kNdbRangeCustom;
    e = SetNdbEditControls(f, true, false);
    EXPECT_TRUE(e.fields[kNdbRangeField]);
    e = SetNdbEditControls(f, true, /*useStandardRange=*/true);
    EXPECT_FALSE(e.fields[kNdbRangeField]);
    // The index is the option number, so the first entry is the custom range. It is locked by the
    // setting, and its text field goes off although the custom option is still selected.
    EXPECT_EQ(e.rangeOptions, (std::array<bool, 5>{false, true, true, true, true}));
    e = SetNdbEditControls(f, /*edit=*/false, false);
    EXPECT_EQ(e.fields, (std::array<bool, 7>{}));
    EXPECT_EQ(e.rangeOptions, (std::array<bool, 5>{}));
}

}  // namespace
}  // namespace trwk
