// The NDB editor's description over plain texts and options: checks, all-valid test, show
// and store, a new record and the table preparation. Fields and options are named by their
// controls, txtinfo(i) and optNDBRange(i).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "lib/core/fixed_text.h"
#include "lib/editor/editor_model.h"

namespace trwk {
namespace {

// txtinfo(i) of the NDB editor.
constexpr int kIdent = 0;
// The same numbers index the description's fields, the texts in EditorValues and the fields of
// EditorModel, so all of them must keep one order.
constexpr int kName = 1;
constexpr int kFrequency = 2;
constexpr int kLat = 3;
constexpr int kLon = 4;
constexpr int kElev = 5;
constexpr int kRange = 6;
// optNDBRange(i): 0 "Custom", 1 to 4 the classes HL to HH.
constexpr int kCustom = 0;
// For the four classes the option number is also the stored range code: option 4 stores code 4.
// "Custom" stores a code worked out from the range text instead.
constexpr int kHH = 4;

// The separator is set here so that the texts do not depend on the locale of the machine that runs
// the tests.
EditorSettings Settings(bool useSeconds = false, bool useStandardRange = false)
{
    EditorSettings s;
    s.useSeconds = useSeconds;
    s.useStandardRange = useStandardRange;
    s.locale = NumberLocale{"."};
    return s;
}

const EditorDescription& Ndb()
{
    return NdbDescription();
}

// Looks the position up by control name, so the tests do not rely on the order of the choices. An
// unknown name fails the test without ending it; the 0 returned lets the caller carry on.
int ChoiceNamed(const std::string& name)
{
    for (std::size_t c = 0; c < Ndb().choices.size(); ++c)
        if (Ndb().choices[c].name == name) return static_cast<int>(c);
    ADD_FAILURE() << name;
    return 0;
}

int RangeOption(int i)
{
    return ChoiceNamed("optNDBRange(" + std::to_string(i) + ")");
}

// The selected optNDBRange(i), or -1.
int SelectedRange(const EditorValues& v)
{
    // Stops at the first selected option, so a second one checked by mistake would go unnoticed
    // here.
    for (int i = 0; i < 5; ++i)
        if (v.checked[static_cast<std::size_t>(RangeOption(i))]) return i;
    return -1;
}

// Writes all five options, not just the chosen one, because nothing in a plain EditorValues clears
// the others.
void SelectRange(EditorValues& v, int option)
{
    for (int i = 0; i < 5; ++i) v.checked[static_cast<std::size_t>(RangeOption(i))] = i == option;
}

// Fields of a beacon as a user types them, every text valid, in the minutes style.
EditorValues TypedNdb()
{
    EditorValues v;
    // The order is that of txtinfo(i). The blanks and small letters are deliberate input: " ab"
    // has to come back as "AB" and the name without its outer blanks. The range may stay empty
    // because a class is selected below.
    v.texts = {" ab", "  Alpha  ", "415.5", "N47 30.000", "E008 30.000", "1000", ""};
    v.checked.assign(Ndb().choices.size(), false);
    SelectRange(v, 2);
    return v;
}

NdbRecord Stored(const EditorValues& v, bool useSeconds = false)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>("?????");
    r.range = 99;
    AnyRecord any = r;
    EXPECT_TRUE(Ndb().store(v, {}, Settings(useSeconds), any).ok);
    return std::get<NdbRecord>(any);
}

EditorValues Shown(const NdbRecord& r)
{
    return Ndb().show(r, Settings());
}

// Runs the check of one field alone. It knows nothing of the selected range option, so a range
// text is judged here even when "Custom" is off.
bool Check(int field, std::string_view text, const EditorSettings& s)
{
    return Ndb().fields[static_cast<std::size_t>(field)].check(text, s);
}

TEST(NdbFields, FieldChecks)
{
    struct Case {
        int field;
        const char* text;
        bool valid;
    };
    // The limits are inclusive: 100.0 and 1750.0 pass, 99.5 and 1750.5 do not, and ranges 10 and
    // 280 pass while 9 and 281 do not. A frequency needs one decimal, 0 or 5, and may carry a
    // leading zero.
    const Case cases[] = {
        {kIdent, "A", true},           {kIdent, "  ", false},         {kName, "", true},
        {kName, "   ", true},          {kFrequency, "415.0", true},   {kFrequency, "415.5", true},
        {kFrequency, "0415.5", true},  {kFrequency, "1750.0", true},  {kFrequency, "100.0", true},
        {kFrequency, "99.5", false},   {kFrequency, "099.5", false},  {kFrequency, "415.2", false},
        {kFrequency, "1750.5", false}, {kFrequency, "1800.0", false}, {kFrequency, "415", false},
        {kLat, "N47 30.000", true},    {kLat, "N47 30 00", false},    {kLon, "E008 30.000", true},
        {kElev, "-9999", true},        {kElev, "-", false},           {kRange, "9", false},
        {kRange, "10", true},          {kRange, "280", true},         {kRange, "281", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
        EXPECT_EQ(Check(c.field, c.text, Settings()), c.valid);
    }
    EXPECT_TRUE(Check(kLat, "N47 30 00", Settings(/*useSeconds=*/true)));
}

TEST(NdbFields, AllValidCountsTheCustomRangeOnlyWhenSelected)
{
    EditorModel model(Ndb(), Settings());
    model.Show(Stored(TypedNdb()));
    model.BeginEdit();
    EXPECT_TRUE(model.AllValid());
    model.SetText(kRange, "9");
    EXPECT_TRUE(model.AllValid());
    // With class 2 selected the bad range "9" did no harm. Selecting "Custom" makes the same text
    // count, and it is typed again so the result does not depend on what the switch does to the
    // box.
    model.SetChoice(RangeOption(kCustom), true);
    model.SetText(kRange, "9");
    EXPECT_FALSE(model.AllValid());
    model.SetText(kRange, "10");
    EXPECT_TRUE(model.AllValid());
    // Indexed by field number, so the empty second entry merely holds the place of the name, which
    // the loop skips.
    const std::string bad[] = {" ", "", "415.2", "N47", "E008", "-"};
    for (int field = 0; field <= kElev; ++field) {
        if (field == kName) continue;  // any name
        SCOPED_TRACE(field);
        // A copy, since the next call replaces the text. Putting it back and finding everything
        // valid again proves that the bad text alone caused the failure.
        const std::string before = model.Text(field);
        model.SetText(field, bad[field]);
        EXPECT_FALSE(model.AllValid());
        model.SetText(field, before);
        EXPECT_TRUE(model.AllValid());
    }
}

TEST(NdbFields, StoresAndShowsTheTypedFields)
{
    const NdbRecord r = Stored(TypedNdb());
    EXPECT_EQ(View(r.identifier), "AB   ");
    EXPECT_EQ(View(r.name), "Alpha                   ");
    // The whole kilohertz are four decimal digits, two to a byte with the low pair first, followed
    // by the decimal: 0415 and 5 give 0x15, 0x04, 5.
    EXPECT_EQ(r.frequency.bytes, (Bytes3{0x15, 0x04, 5}));
    EXPECT_EQ(r.latitude, *Lat24Of(47.5));
    EXPECT_EQ(r.longitude, *Lon24Of(8.5));
    // 1000 ft times 0.3048 is 304.8, stored as 305 m. Shown again, 305 / 0.3048 is 1000.7, hence
    // the 1001 below instead of the typed 1000.
    EXPECT_EQ(r.elevation, 305);
    EXPECT_EQ(r.range, 2);

    const EditorValues shown = Shown(r);
    const std::vector<std::string> expected = {"AB",          "Alpha", "415.5", "N47 30.000",
                                               "E008 30.000", "1001",  ""};
    EXPECT_EQ(shown.texts, expected);
    EXPECT_EQ(SelectedRange(shown), 2);
}

TEST(NdbFields, Frequencies)
{
    struct Case {
        const char* text;
        Bytes3 bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"415.5", {0x15, 0x04, 5}, "415.5"}, {"0415.5", {0x15, 0x04, 5}, "415.5"},
        {"415.0", {0x15, 0x04, 0}, "415.0"}, {"1750.0", {0x50, 0x17, 0}, "1750.0"},
        {"100.0", {0x00, 0x01, 0}, "100.0"}, {"375.0", {0x75, 0x03, 0}, "375.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EditorValues f = TypedNdb();
        f.texts[kFrequency] = c.text;
        const NdbRecord r = Stored(f);
        EXPECT_EQ(r.frequency.bytes, c.bytes);
        EXPECT_EQ(Shown(r).texts[kFrequency], c.shown);
    }
}

TEST(NdbFields, AnEmptyNameIsStoredAsBlanks)
{
    EditorValues f = TypedNdb();
    f.texts[kName] = "";
    const NdbRecord r = Stored(f);
    EXPECT_EQ(View(r.name), std::string(24, ' '));
    EXPECT_EQ(Shown(r).texts[kName], "");
}

TEST(NdbFields, RangeOptions)
{
    struct Case {
        int option;
        const char* text;
        int stored;
        const char* shownText;
    };
    // Custom ranges lose detail in one byte: "16" is stored as 14, which reads back as 15, while
    // 10, 100 and 280 survive. Leading zeros vanish, so "010" returns as "10".
    const Case cases[] = {
        {4, "", 4, ""},      {3, "", 3, ""},        {2, "", 2, ""},
        {1, "", 1, ""},      {0, "10", 9, "10"},    {0, "280", 253, "280"},
        {0, "16", 14, "15"}, {0, "100", 90, "100"}, {0, "010", 9, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.text);
        EditorValues f = TypedNdb();
        SelectRange(f, c.option);
        f.texts[kRange] = c.text;
        const NdbRecord r = Stored(f);
        EXPECT_EQ(r.range, c.stored);
        const EditorValues shown = Shown(r);
        EXPECT_EQ(SelectedRange(shown), c.option);
        EXPECT_EQ(shown.texts[kRange], c.shownText);
    }
}

TEST(NdbFields, RangeCodeZeroShowsAnEmptyCustomRangeAndIsKept)
{
    NdbRecord r = Stored(TypedNdb());
    r.range = 0;
    const EditorValues shown = Shown(r);
    EXPECT_EQ(SelectedRange(shown), kCustom);
    EXPECT_EQ(shown.texts[kRange], "");
    // Committed unchanged, the empty range text keeps its code.
    EditorModel model(Ndb(), Settings());
    model.Show(r);
    model.BeginEdit();
    AnyRecord again = r;
    EXPECT_TRUE(model.Store(again).ok);
    // Whole records are compared, so the other fields must survive as well. The elevation does:
    // 305 m shows as 1001 ft, and 1001 times 0.3048 is 305.1, again 305.
    EXPECT_EQ(std::get<NdbRecord>(again), r);
}

TEST(NdbFields, PrepareTableAppliesStandardRanges)
{
    // Pairs of the code before and the class after. Codes 45 and 46 lie on either side of the step
    // from class 2 to class 3, 0 becomes class 1, and 4 stays 4.
    const std::pair<int, int> cases[] = {{45, 2}, {46, 3}, {0, 1}, {27, 2}, {4, 4}, {90, 4}};
    NdbRecordTable table;
    table.records.resize(std::size(cases));
    for (std::size_t i = 0; i < table.records.size(); ++i)
        table.records[i].range = static_cast<std::uint8_t>(cases[i].first);

    // prepare changes the table in place, so each call gets its own copy and the original stays
    // available for the comparison and the second run.
    AnyRecordTable unchanged = table;
    Ndb().prepare(unchanged, Settings());
    EXPECT_EQ(std::get<NdbRecordTable>(unchanged).records, table.records);

    AnyRecordTable prepared = table;
    Ndb().prepare(prepared, Settings(false, /*useStandardRange=*/true));
    const auto& records = std::get<NdbRecordTable>(prepared).records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(records[i].range, cases[i].second);
        // Every prepared code is from 1 to 4, so show must select the option of the same number
        // and not "Custom".
        EXPECT_EQ(SelectedRange(Shown(records[i])), cases[i].second);
    }
}

TEST(NdbFields, HelpTexts)
{
    EXPECT_EQ(Ndb().HelpText(kIdent, false),
              "NDB identifier (1-5 characters) ; usually 1 to 3 letters");
    EXPECT_EQ(Ndb().HelpText(kName, false), "NDB name (up to 24 characters)");
    EXPECT_EQ(Ndb().HelpText(kFrequency, false),
              "NDB frequency (from 100.0 to 1750.0 ) ; required format is [x]xxx.[0,5]");
    // The second argument selects the seconds style. It changes the coordinate help, but the range
    // help below reads the same either way.
    EXPECT_EQ(Ndb().HelpText(kLat, true), "NDB latitude ; required format is: [N/S]dd mm ss(.s)");
    EXPECT_EQ(Ndb().HelpText(kLon, false), "NDB longitude ; required format is: [E/W]ddd mm.m(mm)");
    EXPECT_EQ(Ndb().HelpText(kElev, false), "NDB elevation (ft AMSL) ; from -9999 to 99999 Ft");
    EXPECT_EQ(Ndb().HelpText(kRange, false), "NDB custom range ; from 10 to 280 NM");
    EXPECT_EQ(Ndb().HelpText(kRange, true), "NDB custom range ; from 10 to 280 NM");
    // Seven is one past the last field and yields an empty text.
    EXPECT_EQ(Ndb().HelpText(7, false), "");
}

TEST(NdbFields, NewRecord)
{
    EditorValues f = TypedNdb();
    SelectRange(f, kCustom);
    // Starts from filled fields with "Custom" selected, so the empty texts and the HH option must
    // come from clear and not from its input.
    const EditorValues cleared = Ndb().clear(f, Settings());
    EXPECT_EQ(cleared.texts, std::vector<std::string>(7));
    EXPECT_EQ(SelectedRange(cleared), kHH);
    // Only the name may stay empty.
    EditorModel model(Ndb(), Settings());
    model.BeginAdd();
    std::vector<bool> valid;
    for (int i = 0; i < 7; ++i) valid.push_back(model.Valid(i));
    // Valid judges each text by itself: the empty range counts as invalid here although clear
    // selects HH, a class that needs no range text.
    EXPECT_EQ(valid, (std::vector<bool>{false, true, false, false, false, false, false}));
}

// Edit mode enables every field and option but the custom range, which "Custom" enables
// and UseStandardRange disables with "Custom"; browse mode disables everything.
TEST(NdbFields, EditControls)
{
    // Returns the list by value, so it stays usable after the model changes or the result of
    // Controls is gone.
    const auto fields = [](const EditorModel& m) { return m.Controls().fieldEnabled; };
    const auto options = [](const EditorModel& m) {
        std::vector<bool> on;
        for (int i = 0; i < 5; ++i)
            on.push_back(m.Controls().choiceEnabled[static_cast<std::size_t>(RangeOption(i))]);
        return on;
    };
    EditorModel model(Ndb(), Settings());
    model.Show(Stored(TypedNdb()));
    model.BeginEdit();
    EXPECT_EQ(fields(model), (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(options(model), (std::vector<bool>{true, true, true, true, true}));
    model.SetChoice(RangeOption(kCustom), true);
    EXPECT_TRUE(fields(model)[kRange]);
    model.EndEdit();
    EXPECT_EQ(fields(model), std::vector<bool>(7));
    EXPECT_EQ(options(model), std::vector<bool>(5));

    // The settings are handed over when a model is made, so the standard ranges get a model of
    // their own. The record holds class 2, and the "Custom" option is the one choice disabled.
    EditorModel standard(Ndb(), Settings(false, /*useStandardRange=*/true));
    standard.Show(Stored(TypedNdb()));
    standard.BeginEdit();
    EXPECT_FALSE(fields(standard)[kRange]);
    EXPECT_EQ(options(standard), (std::vector<bool>{false, true, true, true, true}));
}

}  // namespace
}  // namespace trwk
