// The VOR editor's description over plain texts and options: checks, all-valid test, show
// and store, a new record, the table preparation and the automatic magnetic variation.
// Fields and options are named by their controls, txtinfo(i), optVOR(i), optVORRange(i),
// checkVORDME and checkVA.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/core/fixed_text.h"
#include "lib/editor/editor_model.h"

namespace trwk {
namespace {

// txtinfo(i) of the VOR editor.
constexpr int kVorIdentField = 0;
constexpr int kVorNameField = 1;
constexpr int kVorFrequencyField = 2;
constexpr int kVorLatField = 3;
constexpr int kVorLonField = 4;
constexpr int kVorElevField = 5;
constexpr int kVorRangeField = 6;
constexpr int kVorMagVarField = 7;
constexpr int kVorDmeLatField = 8;
constexpr int kVorDmeLonField = 9;
constexpr int kVorDmeElevField = 10;
// Asked from the description when this file's constants are initialised, so the tests follow the
// editor's own count. The named indexes above still assume the order 0 to 10.
const int kFieldCount = VorDescription().FieldCount();
// optVORRange(4) "Custom"; no option of a group selected.
constexpr int kVorRangeCustom = 4;
// Minus one equals no loop index in ValuesOf, so a group set to it ends up with each of its
// options unchecked.
constexpr int kNoOption = -1;

EditorSettings Settings(bool useSeconds = false)
{
    EditorSettings s;
    s.useSeconds = useSeconds;
    s.locale = NumberLocale{"."};
    return s;
}

const EditorDescription& Vor()
{
    return VorDescription();
}

// Finds a choice's index by its control name, so the tests don't depend on the order in which the
// description lists its options and check boxes.
std::size_t ChoiceNamed(const std::string& name)
{
    for (std::size_t c = 0; c < Vor().choices.size(); ++c)
        if (Vor().choices[c].name == name) return c;
    // A misspelt name fails the test but does not stop it: the caller goes on with index 0, so
    // later failures in the same test may only be consequences of this one.
    ADD_FAILURE() << name;
    return 0;
}

// Builds the control name from group and index, for example "optVOR" and 1 give "optVOR(1)", and
// looks it up.
std::size_t Option(const char* group, int i)
{
    return ChoiceNamed(std::string(group) + "(" + std::to_string(i) + ")");
}

// The number of options "prefix(i)" of a group.
int OptionCount(const std::string& prefix)
{
    // The prefix is compared with its opening parenthesis, so "optVOR(" does not also count the
    // "optVORRange(" options.
    int count = 0;
    for (const auto& choice : Vor().choices)
        if (choice.name.rfind(prefix + "(", 0) == 0) ++count;
    return count;
}

// The VOR editor's texts and options as a test writes them.
struct Typed {
    // Starts with one empty text per field. The parentheses matter: they make kFieldCount the
    // length of the vector and not an element of it.
    std::vector<std::string> text = std::vector<std::string>(kFieldCount);
    int typeOption = kNoOption;  // the selected optVOR(i)
    bool voiceAvailable = false;
    bool dmeNotColocated = false;
    int rangeOption = 0;  // the selected optVORRange(i)
};

// Turns a Typed into what the description's store and clear take. Since each option is compared
// with the one selected index, at most one option per group can be checked; kNoOption checks none.
EditorValues ValuesOf(const Typed& t)
{
    EditorValues v;
    v.texts = t.text;
    v.checked.assign(Vor().choices.size(), false);
    for (int i = 0; i < OptionCount("optVOR"); ++i)
        v.checked[Option("optVOR", i)] = i == t.typeOption;
    for (int i = 0; i < OptionCount("optVORRange"); ++i)
        v.checked[Option("optVORRange", i)] = i == t.rangeOption;
    v.checked[ChoiceNamed("checkVA")] = t.voiceAvailable;
    v.checked[ChoiceNamed("checkVORDME")] = t.dmeNotColocated;
    return v;
}

// The reverse of ValuesOf, used on what show and clear return. If several options of a group were
// checked, the last one would win.
Typed TypedOf(const EditorValues& v)
{
    Typed t;
    t.text = v.texts;
    // A fresh Typed selects range option 0, which would hide a result with no range option
    // checked, so the selection is reset before the search.
    t.rangeOption = kNoOption;
    for (int i = 0; i < OptionCount("optVOR"); ++i)
        if (v.checked[Option("optVOR", i)]) t.typeOption = i;
    for (int i = 0; i < OptionCount("optVORRange"); ++i)
        if (v.checked[Option("optVORRange", i)]) t.rangeOption = i;
    t.voiceAvailable = v.checked[ChoiceNamed("checkVA")];
    t.dmeNotColocated = v.checked[ChoiceNamed("checkVORDME")];
    return t;
}

// Fields of a VORDME as a user types them, every text valid, in the minutes style.
Typed TypedVor()
{
    Typed f;
    // The odd case and the stray blanks in identifier and name are deliberate:
    // StoresTheTypedFields expects them upper-cased or trimmed. Range and DME texts stay empty
    // because neither applies to this station.
    f.text = {
        "abc ", " Alpha Bravo ", "113.35", "N47 30.000", "W122 15.000", "100", "", "W05.3", "", "",
        ""};
    // Keeps one text per field even if the description's field count differs from the length of
    // the list above.
    f.text.resize(static_cast<std::size_t>(kFieldCount));
    f.typeOption = 1;   // VORDME
    f.rangeOption = 2;  // Low altitude
    return f;
}

// Stores over an existing record, so a test can see which of its old values survive. The record
// travels through the AnyRecord variant and is copied back afterwards; a refused store fails the
// test through the EXPECT.
void StoreInto(const Typed& f, VorRecord& r, bool useSeconds = false)
{
    AnyRecord any = r;
    EXPECT_TRUE(Vor().store(ValuesOf(f), {}, Settings(useSeconds), any).ok);
    r = std::get<VorRecord>(any);
}

// Starts from a record with a junk identifier and a dmeSeparate of 7. A store that skipped either
// field would leave the junk behind, where a zeroed record would hide the omission.
VorRecord Stored(const Typed& f, bool useSeconds = false)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>("?????");
    r.dmeSeparate = 7;
    StoreInto(f, r, useSeconds);
    return r;
}

// Shows a record and reads the result back as a Typed, so tests can compare texts and option
// indexes directly.
Typed Shown(const VorRecord& r, bool useSeconds = false)
{
    return TypedOf(Vor().show(r, Settings(useSeconds)));
}

// Runs one field's own check on a text, without a model and without regard to whether the field
// currently applies.
bool Check(int field, std::string_view text, bool useSeconds = false)
{
    return Vor().fields[static_cast<std::size_t>(field)].check(text, Settings(useSeconds));
}

TEST(VorFields, FieldChecks)
{
    struct Case {
        int field;
        const char* text;
        bool valid;
    };
    // The cases sit on both sides of each limit. Frequencies must be multiples of 0.05 MHz, so
    // 108.25 passes and 108.22 fails. W180.0 fails while E180.0 passes, because west is stored
    // positive and half a turn, 32768, exceeds a signed 16-bit value; E5.0 lacks its second degree
    // digit.
    const Case cases[] = {
        {kVorIdentField, " A ", true},        {kVorIdentField, "   ", false},
        {kVorNameField, "", false},           {kVorNameField, "X", true},
        {kVorFrequencyField, "108.20", true}, {kVorFrequencyField, "108.10", true},
        {kVorFrequencyField, "117.95", true}, {kVorFrequencyField, "118.00", false},
        {kVorFrequencyField, "108.25", true}, {kVorFrequencyField, "108.22", false},
        {kVorLatField, "N45 30.5", true},     {kVorLatField, "N45 30 15", false},
        {kVorLonField, "E008 30.500", true},  {kVorElevField, "-9999", true},
        {kVorElevField, "100000", false},     {kVorRangeField, "0", false},
        {kVorRangeField, "1", true},          {kVorRangeField, "007", true},
        {kVorRangeField, "255", true},        {kVorRangeField, "256", false},
        {kVorMagVarField, "W05.3", true},     {kVorMagVarField, "E180.0", true},
        {kVorMagVarField, "W179.9", true},    {kVorMagVarField, "W180.0", false},
        {kVorMagVarField, "E5.0", false},     {kVorDmeLatField, "S33 56.767", true},
        {kVorDmeLonField, "x", false},        {kVorDmeElevField, "1.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
        EXPECT_EQ(Check(c.field, c.text), c.valid);
    }
    // The same latitude text is refused in the table above: the style setting decides which format
    // a position must have.
    EXPECT_TRUE(Check(kVorLatField, "N45 30 15", /*useSeconds=*/true));
    EXPECT_TRUE(Check(kVorDmeLonField, "E008 30 15.5", /*useSeconds=*/true));
}

TEST(VorFields, StrictFrequencyWantsEvenTenthsBelow112)
{
    const std::pair<const char*, bool> cases[] = {
        {"108.20", true}, {"108.10", false}, {"111.95", false},
        {"111.85", true}, {"112.10", true},  {"117.95", true},
    };
    for (const auto& [text, strict] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Vor().strictFrequency(text, Settings()), strict);
    }
}

// Walks one model through its states in order: range text ignored, range text required, then DME
// texts required as well. Each step builds on the texts and choices left by the one before.
TEST(VorFields, AllValidCountsTheCustomRangeAndTheDmeOnlyWhenTheyApply)
{
    EditorModel model(Vor(), Settings());
    model.Show(Stored(TypedVor()));
    model.BeginEdit();
    // The record shows "Low altitude", so the invalid "0" in the custom range does not count
    // against the whole.
    model.SetText(kVorRangeField, "0");
    EXPECT_TRUE(model.AllValid());

    model.SetChoice(static_cast<int>(Option("optVORRange", kVorRangeCustom)), true);
    model.SetText(kVorRangeField, "0");
    EXPECT_FALSE(model.AllValid());
    model.SetText(kVorRangeField, "40");
    EXPECT_TRUE(model.AllValid());

    // The three DME texts are still empty at this point, so checking the box alone makes the
    // editor invalid. It stays so until the last of the three is filled.
    model.SetChoice(static_cast<int>(ChoiceNamed("checkVORDME")), true);
    EXPECT_FALSE(model.AllValid());
    model.SetText(kVorDmeLatField, "S10 00.000");
    model.SetText(kVorDmeLonField, "E008 30.000");
    EXPECT_FALSE(model.AllValid());
    model.SetText(kVorDmeElevField, "1000");
    EXPECT_TRUE(model.AllValid());

    // One bad text for each field that applies whatever the options are. The range (6) and the DME
    // fields (8 to 10) are left out because the steps above cover them.
    const std::pair<int, const char*> bad[] = {{0, " "},    {1, ""},    {2, "118.00"}, {3, "N47"},
                                               {4, "W122"}, {5, "1.5"}, {7, "E5.0"}};
    for (const auto& [field, text] : bad) {
        SCOPED_TRACE(field);
        // Restoring the old text after each bad one, and checking that the whole is valid again,
        // shows that the one field alone caused the refusal.
        const std::string before = model.Text(field);
        model.SetText(field, text);
        EXPECT_FALSE(model.AllValid());
        model.SetText(field, before);
        EXPECT_TRUE(model.AllValid());
    }
}

TEST(VorFields, StoresTheTypedFields)
{
    const VorRecord r = Stored(TypedVor());
    // Typed as "abc ": stored in upper case and padded with blanks to the five characters of the
    // field.
    EXPECT_EQ(View(r.identifier), "ABC  ");
    EXPECT_EQ(View(r.name), "Alpha Bravo             ");
    // Channels count 0.05 MHz steps from 108.00: (113.35 - 108.00) / 0.05 = 107.
    EXPECT_EQ(r.channel, 107);
    EXPECT_EQ(r.type, kVorTypeVorDme);
    EXPECT_EQ(r.latitude, *Lat24Of(47.5));
    EXPECT_EQ(r.longitude, *Lon24Of(-122.25));
    // Elevations are stored in whole metres: 100 ft is 30.48 m, rounded to 30.
    EXPECT_EQ(r.elevation, 30);  // 100 ft
    EXPECT_EQ(r.range, 36);
    EXPECT_EQ(r.magVar, 965);  // W05.3
    // Stored began with 7 here, so the 0 shows that an unchecked box is written and not skipped.
    EXPECT_EQ(r.dmeSeparate, 0);
    EXPECT_EQ(r.dmeLat, Lat24{});
    EXPECT_EQ(r.dmeLon, Lon24{});
    EXPECT_EQ(r.dmeElev, 0);
}

// Showing is not an exact inverse of storing. The elevation typed as 100 ft was stored as 30 m,
// which is 98.4 ft and shows as 98. Fields that don't apply come back empty.
TEST(VorFields, ShowsAStoredRecordAgain)
{
    const Typed shown = Shown(Stored(TypedVor()));
    const std::pair<int, const char*> expected[] = {
        {kVorIdentField, "ABC"},        {kVorNameField, "Alpha Bravo"},
        {kVorFrequencyField, "113.35"}, {kVorLatField, "N47 30.000"},
        {kVorLonField, "W122 15.000"},  {kVorElevField, "98"},
        {kVorRangeField, ""},           {kVorMagVarField, "W05.3"},
        {kVorDmeLatField, ""},          {kVorDmeLonField, ""},
        {kVorDmeElevField, ""}};
    for (const auto& [field, text] : expected)
        EXPECT_EQ(shown.text[static_cast<std::size_t>(field)], text) << field;
    EXPECT_EQ(shown.typeOption, 1);
    EXPECT_FALSE(shown.voiceAvailable);
    EXPECT_FALSE(shown.dmeNotColocated);
    EXPECT_EQ(shown.rangeOption, 2);
}

// Covers both ends of the band, channels 0 and 199, and one between, in both directions. The shown
// text keeps two decimals, so 108.00 comes back as typed.
TEST(VorFields, FrequencyChannels)
{
    const std::pair<const char*, int> cases[] = {{"108.00", 0}, {"113.35", 107}, {"117.95", 199}};
    for (const auto& [text, channel] : cases) {
        SCOPED_TRACE(text);
        Typed f = TypedVor();
        f.text[kVorFrequencyField] = text;
        const VorRecord r = Stored(f);
        EXPECT_EQ(r.channel, channel);
        EXPECT_EQ(Shown(r).text[kVorFrequencyField], text);
    }
}

// A full turn is 65536 steps, so W05.3 is 5.3 * 65536 / 360 = 964.8, stored as 965, and E01.4 is
// -255. One step is about 0.005 degree, fine enough for each tenth to come back as typed.
TEST(VorFields, MagneticVariationsStoreWestPositiveAndShowAgain)
{
    const std::pair<const char*, int> cases[] = {
        {"W05.3", 965}, {"E180.0", -32768}, {"W179.9", 32750}, {"E00.0", 0}, {"E01.4", -255}};
    for (const auto& [text, stored] : cases) {
        SCOPED_TRACE(text);
        Typed f = TypedVor();
        f.text[kVorMagVarField] = text;
        const VorRecord r = Stored(f);
        EXPECT_EQ(r.magVar, stored);
        EXPECT_EQ(Shown(r).text[kVorMagVarField], text);
    }
}

// The codes 85, 36 and 22 stand for options 1, 2 and 3. A custom range equal to one of them is
// stored one higher, 85 as 86, since it would otherwise show as that option. Other custom values
// are stored unchanged, up to 255.
TEST(VorFields, RangeOptionsStoreTheirCodes)
{
    struct Case {
        int option;
        const char* text;
        int stored;
        int shownOption;
        const char* shownText;
    };
    const Case cases[] = {
        {0, "", 85, 1, ""},  // "Unrestricted" shows again as "High altitude"
        {1, "", 85, 1, ""},     {2, "", 36, 2, ""},        {3, "", 22, 3, ""},
        {4, "85", 86, 4, "86"}, {4, "36", 37, 4, "37"},    {4, "22", 23, 4, "23"},
        {4, "007", 7, 4, "7"},  {4, "255", 255, 4, "255"}, {4, "40", 40, 4, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.text);
        Typed f = TypedVor();
        f.rangeOption = c.option;
        f.text[kVorRangeField] = c.text;
        const VorRecord r = Stored(f);
        EXPECT_EQ(r.range, c.stored);
        const Typed shown = Shown(r);
        EXPECT_EQ(shown.rangeOption, c.shownOption);
        EXPECT_EQ(shown.text[kVorRangeField], c.shownText);
    }
}

// Voice is the bit of value 4 on top of the type: 15 is 11 + 4, option 2 with voice. Codes 2 and 6
// belong to no option, so nothing is selected, yet 6 still shows its voice bit.
TEST(VorFields, TypeCodesShowTheirOptionAndVoice)
{
    struct Case {
        int code;
        int option;
        bool voice;
    };
    const Case cases[] = {{0, 0, false}, {1, 1, false},         {11, 2, false},      {3, 3, false},
                          {9, 4, false}, {7, 3, true},          {13, 4, true},       {15, 2, true},
                          {5, 1, true},  {2, kNoOption, false}, {6, kNoOption, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        VorRecord r = Stored(TypedVor());
        // The code is written straight into the record because the options cannot produce 2 or 6.
        r.type = static_cast<std::uint8_t>(c.code);
        const Typed shown = Shown(r);
        EXPECT_EQ(shown.typeOption, c.option);
        EXPECT_EQ(shown.voiceAvailable, c.voice);
        // Committed unchanged, the record keeps its code.
        VorRecord again = r;
        // For codes 2 and 6 no option is selected, so store has no new type to write and must
        // leave the old one. Otherwise opening and committing such a record would change its type.
        StoreInto(shown, again);
        EXPECT_EQ(again.type, c.code);
    }
}

TEST(VorFields, TypeOptionsStoreTheirCodesPlusVoice)
{
    // Indexed by optVOR(i). The assertion on the next line stops the test if an option is added
    // without its code, before the loop could read past the end.
    const std::vector<int> codes = {0, 1, 11, 3, 9};
    ASSERT_EQ(static_cast<int>(codes.size()), OptionCount("optVOR"));
    for (int option = 0; option < OptionCount("optVOR"); ++option) {
        for (const bool voice : {false, true}) {
            SCOPED_TRACE(std::to_string(option) + (voice ? " with voice" : ""));
            Typed f = TypedVor();
            f.typeOption = option;
            f.voiceAvailable = voice;
            EXPECT_EQ(Stored(f).type, codes[static_cast<std::size_t>(option)] + (voice ? 4 : 0));
        }
    }
    // VORDME and VORTAC let "DME not colocated" be checked.
    EditorModel model(Vor(), Settings());
    model.Show(Stored(TypedVor()));
    model.BeginEdit();
    // The model stays in edit mode and only the type changes, so the check box must follow each
    // selection at once. Options 1 and 3 enable it; the others disable it.
    for (int option = 0; option < OptionCount("optVOR"); ++option) {
        SCOPED_TRACE(option);
        model.SetChoice(static_cast<int>(Option("optVOR", option)), true);
        EXPECT_EQ(model.Controls().choiceEnabled[ChoiceNamed("checkVORDME")],
                  option == 1 || option == 3);
    }
}

// Stores a DME away from the VOR, shows it, then takes it back. South is negative and east
// positive, so S10 is -10 and E008 30 is 8.5.
TEST(VorFields, SeparateDmePosition)
{
    Typed f = TypedVor();
    f.dmeNotColocated = true;
    f.text[kVorDmeLatField] = "S10 00.000";
    f.text[kVorDmeLonField] = "E008 30.000";
    f.text[kVorDmeElevField] = "1000";
    const VorRecord r = Stored(f);
    EXPECT_EQ(r.dmeSeparate, 1);
    EXPECT_EQ(r.dmeLat, *Lat24Of(-10));
    EXPECT_EQ(r.dmeLon, *Lon24Of(8.5));
    // 1000 ft is 304.8 m, stored as 305. Shown again, 305 m is 1000.7 ft, hence the "1001"
    // expected below.
    EXPECT_EQ(r.dmeElev, 305);
    const Typed shown = Shown(r);
    EXPECT_TRUE(shown.dmeNotColocated);
    EXPECT_EQ(shown.text[kVorDmeLatField], "S10 00.000");
    EXPECT_EQ(shown.text[kVorDmeLonField], "E008 30.000");
    EXPECT_EQ(shown.text[kVorDmeElevField], "1001");

    // Unchecked again, the texts left in the fields are not stored.
    f.dmeNotColocated = false;
    // Starts from the record that already holds a separate DME, so the zeros below can only come
    // from store clearing the old position, elevation and mark.
    VorRecord cleared = r;
    StoreInto(f, cleared);
    EXPECT_EQ(cleared.dmeSeparate, 0);
    EXPECT_EQ(cleared.dmeLat, Lat24{});
    EXPECT_EQ(cleared.dmeLon, Lon24{});
    EXPECT_EQ(cleared.dmeElev, 0);
}

// The style changes only the texts: N47 30 00.0 stores the same value as N47 30.000 does in the
// minutes style. Typed seconds may omit the decimal, but the shown text has one.
TEST(VorFields, SecondsStyle)
{
    Typed f = TypedVor();
    f.text[kVorLatField] = "N47 30 00.0";
    f.text[kVorLonField] = "W122 15 00";
    const VorRecord r = Stored(f, /*useSeconds=*/true);
    EXPECT_EQ(r.latitude, *Lat24Of(47.5));
    EXPECT_EQ(r.longitude, *Lon24Of(-122.25));
    const Typed shown = Shown(r, /*useSeconds=*/true);
    EXPECT_EQ(shown.text[kVorLatField], "N47 30 00.0");
    EXPECT_EQ(shown.text[kVorLonField], "W122 15 00.0");
}

// The second argument selects the seconds style. It changes the format named for positions and
// leaves texts such as the range's alone.
TEST(VorFields, HelpTexts)
{
    EXPECT_EQ(Vor().HelpText(kVorIdentField, false),
              "VOR identifier (1-5 characters) ; usually 1 to 3 letters");
    EXPECT_EQ(Vor().HelpText(kVorFrequencyField, false),
              "VOR frequency (108.00 to 117.95 ; odd-tenths decimal from 108.00 to 112.00)");
    EXPECT_EQ(Vor().HelpText(kVorLatField, true),
              "VOR latitude ; required format is: [N/S]dd mm ss(.s)");
    EXPECT_EQ(Vor().HelpText(kVorLatField, false),
              "VOR latitude ; required format is: [N/S]dd mm.m(mm)");
    EXPECT_EQ(Vor().HelpText(kVorLonField, true),
              "VOR longitude ; required format is: [E/W]ddd mm ss(.s)");
    EXPECT_EQ(Vor().HelpText(kVorDmeLonField, false),
              "DME longitude ; required format is: [E/W]ddd mm.m(mm)");
    EXPECT_EQ(Vor().HelpText(kVorElevField, false),
              "VOR elevation (ft AMSL) ; from -9999 to 99999 Ft");
    EXPECT_EQ(Vor().HelpText(kVorRangeField, false), "VOR custom range ; from 1 to 255 NM");
    EXPECT_EQ(Vor().HelpText(kVorMagVarField, false),
              "Magnetic variation at VOR position ; required format is: [E/W](d)dd.m or [AutoMV]");
    EXPECT_EQ(Vor().HelpText(kVorDmeElevField, false),
              "DME elevation (ft AMSL) ; from -9999 to 99999 Ft");
    EXPECT_EQ(Vor().HelpText(kVorRangeField, true), "VOR custom range ; from 1 to 255 NM");
    // An index one past the last field yields an empty text and not an out-of-range access.
    EXPECT_EQ(Vor().HelpText(Vor().FieldCount(), false), "");
}

// Clearing starts from filled texts and checked boxes, so each empty result is the work of clear.
// A new record begins with type option 0 and range option 0.
TEST(VorFields, NewRecord)
{
    Typed f = TypedVor();
    f.voiceAvailable = true;
    f.dmeNotColocated = true;
    const Typed cleared = TypedOf(Vor().clear(ValuesOf(f), Settings()));
    for (const auto& text : cleared.text) EXPECT_EQ(text, "");
    EXPECT_EQ(cleared.typeOption, 0);
    EXPECT_EQ(cleared.rangeOption, 0);  // "Unrestricted"
    EXPECT_FALSE(cleared.voiceAvailable);
    EXPECT_FALSE(cleared.dmeNotColocated);
    // Every field of the station waits for its text.
    EditorModel model(Vor(), Settings());
    model.BeginAdd();
    // Valid judges each field by its own text. The range and DME fields therefore count as invalid
    // here too, although AllValid passes over them while they don't apply.
    for (const int i : {kVorIdentField, kVorNameField, kVorFrequencyField, kVorLatField,
                        kVorLonField, kVorElevField, kVorRangeField, kVorMagVarField,
                        kVorDmeLatField, kVorDmeLonField, kVorDmeElevField})
        EXPECT_FALSE(model.Valid(i)) << i;
}

// Edit mode enables every field, option and check box, then: ComputeMagVar disables the
// magnetic variation and "Auto MV"; UseStandardRange disables the range and "Custom";
// otherwise the range follows "Custom"; the DME fields follow "DME not colocated". Browse
// mode disables everything.
TEST(VorFields, EditControls)
{
    // Puts a stored record into a model in edit mode. The model is returned by pointer so the test
    // can replace it with one under other settings.
    const auto start = [](EditorSettings settings, const Typed& f) {
        auto model = std::make_unique<EditorModel>(Vor(), std::move(settings));
        model->Show(Stored(f));
        model->BeginEdit();
        return model;
    };
    // Reads the enabled state of the five range options in control order, "Custom" last.
    const auto options = [](const EditorModel& m) {
        std::vector<bool> on;
        for (int i = 0; i < 5; ++i)
            on.push_back(m.Controls().choiceEnabled[Option("optVORRange", i)]);
        return on;
    };
    auto model = start(Settings(), TypedVor());
    // True for an empty list whatever the value, so it says nothing about how many controls there
    // are.
    const auto all = [](const std::vector<bool>& on, bool value) {
        return std::all_of(on.begin(), on.end(), [value](bool b) { return b == value; });
    };
    EXPECT_TRUE(all(model->Controls().choiceEnabled, true));
    EXPECT_EQ(model->Controls().commandEnabled, std::vector<bool>{true});
    for (int i = 0; i < kFieldCount; ++i) {
        // The record uses "Low altitude" and a colocated DME, so these four fields have nothing to
        // hold and stay disabled even in edit mode.
        const bool off = i == kVorRangeField || i == kVorDmeLatField || i == kVorDmeLonField ||
                         i == kVorDmeElevField;
        EXPECT_EQ(model->Controls().fieldEnabled[static_cast<std::size_t>(i)], !off) << i;
    }

    Typed custom = TypedVor();
    custom.rangeOption = kVorRangeCustom;
    custom.text[kVorRangeField] = "40";
    custom.dmeNotColocated = true;
    custom.text[kVorDmeLatField] = "S10 00.000";
    custom.text[kVorDmeLonField] = "E008 30.000";
    custom.text[kVorDmeElevField] = "1000";
    model = start(Settings(), custom);
    EXPECT_TRUE(all(model->Controls().fieldEnabled, true));

    // The same custom record under both automatic settings: they win over the selected "Custom"
    // option, which would otherwise enable the range field.
    EditorSettings automatic = Settings();
    automatic.computeMagVar = true;
    automatic.useStandardRange = true;
    model = start(automatic, custom);
    EXPECT_EQ(model->Controls().commandEnabled, std::vector<bool>{false});
    EXPECT_FALSE(model->Controls().fieldEnabled[kVorMagVarField]);
    EXPECT_FALSE(model->Controls().fieldEnabled[kVorRangeField]);
    EXPECT_EQ(options(*model), (std::vector<bool>{true, true, true, true, false}));

    model->EndEdit();
    EXPECT_TRUE(all(model->Controls().fieldEnabled, false));
    EXPECT_TRUE(all(model->Controls().choiceEnabled, false));
    EXPECT_EQ(model->Controls().commandEnabled, std::vector<bool>{false});
}

// A lookup that answers from a fixed value and records where it was asked.
struct FakeLookup {
    // Left empty, the lookup fails; the question is recorded in either case.
    std::optional<std::int16_t> answer;
    std::vector<std::pair<double, double>> asked;

    MagVarLookup Function()
    {
        // The function holds a pointer to this object, so copies of it made by settings or a model
        // still record here. The FakeLookup must outlive them and stay where it is.
        return [this](double lat, double lon) {
            asked.emplace_back(lat, lon);
            return answer;
        };
    }
};

// Each range becomes one of 22, 36 or 85. It is not simply the nearest: 55 lies closer to 36 but
// becomes 85, while 33 and 40 become 36 and 7 becomes 22.
TEST(VorFields, PrepareTableAppliesStandardRanges)
{
    VorRecordTable table;
    const int ranges[] = {40, 7, 85, 36, 22, 33, 55};
    table.records.resize(std::size(ranges));
    for (std::size_t i = 0; i < table.records.size(); ++i)
        table.records[i].range = static_cast<std::uint8_t>(ranges[i]);
    FakeLookup lookup;
    EditorSettings settings = Settings();
    settings.useStandardRange = true;
    settings.lookup = lookup.Function();
    // Prepare works on the copy inside the variant; the results must be read from there, not from
    // the original table.
    AnyRecordTable any = table;
    Vor().prepare(any, settings);
    const auto& records = std::get<VorRecordTable>(any).records;
    const int expected[] = {36, 22, 85, 36, 22, 36, 85};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].range, expected[i]) << ranges[i];
    // ComputeMagVar is off, so a lookup that is merely available must not be asked.
    EXPECT_TRUE(lookup.asked.empty());
    // A record of range 40 then shows "Low altitude".
    EXPECT_EQ(Shown(records[0]).rangeOption, 2);
}

// Runs the preparation twice on one table, first with a lookup that fails and then with one that
// answers.
TEST(VorFields, PrepareTableLooksUpEveryRecordsMagneticVariation)
{
    VorRecordTable table;
    table.records.resize(2);
    table.records[0].latitude = *Lat24Of(47.5);
    table.records[0].longitude = *Lon24Of(-122.25);
    table.records[0].magVar = 111;
    table.records[0].range = 40;
    table.records[1].latitude = *Lat24Of(-10);
    table.records[1].longitude = *Lon24Of(8.5);
    table.records[1].magVar = 222;
    EditorSettings settings = Settings();
    settings.computeMagVar = true;
    // Writes the prepared records back into the table, so the second run starts from what the
    // first one left.
    const auto prepare = [&](const MagVarLookup& lookup) {
        settings.lookup = lookup;
        AnyRecordTable any = table;
        Vor().prepare(any, settings);
        table = std::get<VorRecordTable>(any);
    };

    // Without an answer each record keeps its own variation, and the range of 40 stays because
    // standard ranges are off.
    FakeLookup failing;
    prepare(failing.Function());
    EXPECT_EQ(table.records[0].magVar, 111);
    EXPECT_EQ(table.records[1].magVar, 222);
    EXPECT_EQ(table.records[0].range, 40);

    FakeLookup lookup{std::int16_t{-256}, {}};
    prepare(lookup.Function());
    ASSERT_EQ(lookup.asked.size(), 2u);
    // These positions come out of the records' stored form, so they are compared with a tolerance.
    EXPECT_NEAR(lookup.asked[0].first, 47.5, 1e-5);
    EXPECT_NEAR(lookup.asked[0].second, -122.25, 1e-5);
    EXPECT_NEAR(lookup.asked[1].first, -10, 1e-5);
    EXPECT_NEAR(lookup.asked[1].second, 8.5, 1e-5);
    EXPECT_EQ(table.records[0].magVar, -256);
    EXPECT_EQ(table.records[1].magVar, -256);
}

TEST(VorFields, AutoMagVarNeedsAValidPositionAndAWorkingLookup)
{
    // "Auto MV" fills the magnetic variation from the position when it can.
    const auto press = [](FakeLookup& lookup, int badField) {
        EditorSettings settings = Settings();
        settings.lookup = lookup.Function();
        EditorModel model(Vor(), settings);
        model.BeginAdd();
        const Typed f = TypedVor();
        for (int i = 0; i < kFieldCount; ++i) model.SetText(i, f.text[static_cast<std::size_t>(i)]);
        if (badField >= 0) model.SetText(badField, "x");
        model.RunCommand(0);
        return model.Text(kVorMagVarField);
    };
    FakeLookup lookup{std::int16_t{-256}, {}};
    // -256 steps are 256 * 360 / 65536 = 1.41 degrees east, shown as E01.4.
    EXPECT_EQ(press(lookup, -1), "E01.4");
    ASSERT_EQ(lookup.asked.size(), 1u);
    // Here the position is read from the typed texts and has not passed through a record, so it
    // matches without the table's wider tolerance.
    EXPECT_DOUBLE_EQ(lookup.asked[0].first, 47.5);
    EXPECT_DOUBLE_EQ(lookup.asked[0].second, -122.25);

    for (const int field : {kVorLatField, kVorLonField}) {
        SCOPED_TRACE(field);
        // An answer of 5 would show as about zero degrees, so an unchanged W05.3 proves it was not
        // used. The empty list proves the lookup was not even asked.
        FakeLookup unused{std::int16_t{5}, {}};
        EXPECT_EQ(press(unused, field), "W05.3");
        EXPECT_TRUE(unused.asked.empty());
    }

    FakeLookup failing;
    EXPECT_EQ(press(failing, -1), "W05.3");
    // Unlike with a bad position, the lookup was asked once here; it had no answer, so the typed
    // text stays.
    EXPECT_EQ(failing.asked.size(), 1u);
}

}  // namespace
}  // namespace trwk
