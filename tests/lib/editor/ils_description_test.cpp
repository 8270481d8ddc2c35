// The ILS editor's description over plain texts and options. Fields and options are named by
// their controls, txtinfo(i), optILS(i) and the check boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/editor/editor_model.h"

namespace trwk {
namespace {

// txtinfo(i) of the ILS editor.
enum : int {
    // The values index both the description's fields and the texts vector, so they must stay in
    // control order without gaps. Tests also loop over stretches of them, such as kIlsGsLat to
    // kIlsDmeElev for the glide slope and DME groups together.
    kIlsIdent = 0,
    kIlsName = 1,
    kIlsFreq = 2,
    kIlsLocLat = 3,
    kIlsLocLon = 4,
    kIlsLocElev = 5,
    kIlsCourse = 6,
    kIlsBeamWidth = 7,
    kIlsGsLat = 8,
    kIlsGsLon = 9,
    kIlsGsElev = 10,
    kIlsGsAngle = 11,
    kIlsDmeLat = 12,
    kIlsDmeLon = 13,
    kIlsDmeElev = 14,
    kIlsRange = 15,
};
// Also the first index past the last field, the one the help text test asks for.
constexpr int kFieldCount = 16;

// Builds settings with "." as the decimal sign, so that texts such as "109.90" parse and show the
// same way in every test. Only the coordinate style and the standard range setting vary.
EditorSettings Text(bool useSeconds, bool useStandardRange = false)
{
    EditorSettings s;
    s.useSeconds = useSeconds;
    s.useStandardRange = useStandardRange;
    s.locale = NumberLocale{"."};
    return s;
}

const EditorSettings kMinutes = Text(false);
const EditorSettings kSeconds = Text(true);

const EditorDescription& Ils()
{
    return IlsDescription();
}

// Looks a choice up by its control name, so the tests do not depend on the order of the
// description's choices. An unknown name records a test failure and returns 0, so the test runs on
// with the first choice.
std::size_t ChoiceNamed(const std::string& name)
{
    for (std::size_t c = 0; c < Ils().choices.size(); ++c)
        if (Ils().choices[c].name == name) return c;
    ADD_FAILURE() << name;
    return 0;
}

// The options and check boxes as a test writes them.
struct IlsOptions {
    // The flag cases and the new-record test fill this struct by position, so the order of the
    // members must not change. optILS(0) has no member of its own, as it is the opposite of
    // fullIls.
    bool fullIls = false;          // optILS(1), else optILS(0)
    bool dmeAvailable = false;     // CheckDME
    bool dmeAtGlideSlope = false;  // checkDMEGS
    bool backCourse = false;       // checkBC
    bool standardRange = false;    // checkSTDRG

    bool operator==(const IlsOptions&) const = default;
};

struct TypedIls {
    // Starts as sixteen empty texts, so each field index is valid before a test fills anything in.
    std::vector<std::string> texts = std::vector<std::string>(kFieldCount);
    IlsOptions options;
};

// Turns the test's state into the values the description works on. StateOf is its inverse, which
// is what lets the round trip tests compare options directly.
EditorValues ValuesOf(const TypedIls& state)
{
    EditorValues v;
    v.texts = state.texts;
    // Sized from the description, so a choice not named below would stay unchecked.
    v.checked.assign(Ils().choices.size(), false);
    const IlsOptions& o = state.options;
    v.checked[ChoiceNamed("optILS(0)")] = !o.fullIls;
    v.checked[ChoiceNamed("optILS(1)")] = o.fullIls;
    v.checked[ChoiceNamed("CheckDME")] = o.dmeAvailable;
    v.checked[ChoiceNamed("checkDMEGS")] = o.dmeAtGlideSlope;
    v.checked[ChoiceNamed("checkBC")] = o.backCourse;
    v.checked[ChoiceNamed("checkSTDRG")] = o.standardRange;
    return v;
}

TypedIls StateOf(const EditorValues& v)
{
    TypedIls state;
    state.texts = v.texts;
    IlsOptions& o = state.options;
    // Exactly one of the two type options must be on. The check is needed here because only
    // optILS(1) is kept, and a state with both or neither would otherwise go unnoticed.
    EXPECT_NE(v.checked[ChoiceNamed("optILS(0)")], v.checked[ChoiceNamed("optILS(1)")]);
    o.fullIls = v.checked[ChoiceNamed("optILS(1)")];
    o.dmeAvailable = v.checked[ChoiceNamed("CheckDME")];
    o.dmeAtGlideSlope = v.checked[ChoiceNamed("checkDMEGS")];
    o.backCourse = v.checked[ChoiceNamed("checkBC")];
    o.standardRange = v.checked[ChoiceNamed("checkSTDRG")];
    return state;
}

// Stores typed texts and options into r and returns whether the store succeeded. The store works
// on a copy that starts with r's present contents, so it can see the old values, and r is left as
// it was when the store fails.
bool StoreTyped(const TypedIls& state, const EditorSettings& settings, IlsRecord& r)
{
    AnyRecord any = r;
    const bool ok = Ils().store(ValuesOf(state), {}, settings, any).ok;
    if (ok) r = std::get<IlsRecord>(any);
    return ok;
}

TypedIls ShowTyped(const IlsRecord& r, const EditorSettings& settings)
{
    return StateOf(Ils().show(r, settings));
}

// Runs one field's check on its own, without a model, so options that switch a group off play no
// part.
bool CheckField(int field, std::string_view text, const EditorSettings& settings)
{
    return Ils().fields[static_cast<std::size_t>(field)].check(text, settings);
}

// A full ILS with every text valid in the minutes style.
TypedIls FullIlsTexts()
{
    TypedIls s;
    // Listed in the order of the txtinfo indexes. The lower case identifier and the blanks around
    // the name are deliberate: the round trip test expects them to come back as "ZRH" and "Zurich
    // Kloten 14".
    s.texts = {"zrh",         "  Zurich Kloten 14  ",
               "109.90",      "N47 28.500",
               "E008 32.750", "1417",
               "137.0",       "2.5",
               "N47 29.000",  "E008 32.750",
               "1401",        "3.0",
               "N47 30.000",  "E008 32.750",
               "1499",        "25"};
    // CheckDME stays off, so the DME texts are filled in but do not count until a test switches
    // the DME on. The range is a custom one, as checkSTDRG is off too.
    s.options.fullIls = true;
    return s;
}

// An editor in edit mode on the record that state stores.
std::unique_ptr<EditorModel> Editing(const TypedIls& state, const EditorSettings& settings)
{
    auto model = std::make_unique<EditorModel>(Ils(), settings);
    IlsRecord r;
    // A failed store is reported but does not stop the helper; the model would then show a default
    // record.
    EXPECT_TRUE(StoreTyped(state, settings, r));
    model->Show(r);
    model->BeginEdit();
    return model;
}

bool FieldOn(const EditorModel& m, int field)
{
    return m.Controls().fieldEnabled[static_cast<std::size_t>(field)];
}

bool ChoiceOn(const EditorModel& m, const char* name)
{
    return m.Controls().choiceEnabled[ChoiceNamed(name)];
}

// Finds the frame by name. An unknown name records a failure and returns false, so an expectation
// that a frame is off could still pass, but the test as a whole fails.
bool FrameOn(const EditorModel& m, const std::string& name)
{
    for (std::size_t f = 0; f < Ils().frames.size(); ++f)
        if (Ils().frames[f].name == name) return m.Controls().frameEnabled[f];
    ADD_FAILURE() << name;
    return false;
}

TEST(IlsFieldChecks, EachFieldUsesItsTextForm)
{
    struct Case {
        int field;
        const char* text;
        bool minutes;
        bool seconds;
    };
    // The coordinate texts are valid in one style only, which shows that the setting picks the
    // form. The numeric cases sit at the limits: 20.0 and 50 pass while 20.1 and 51 fail. Course
    // 90.0 fails for its form, since the course needs three digits before the point.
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
    };
    for (const Case& c : cases) {
        // The expectations share the same two lines for all cases, so the trace tells which field
        // and text failed.
        SCOPED_TRACE(std::to_string(c.field) + " \"" + c.text + "\"");
        EXPECT_EQ(CheckField(c.field, c.text, kMinutes), c.minutes);
        EXPECT_EQ(CheckField(c.field, c.text, kSeconds), c.seconds);
    }
}

TEST(IlsFieldChecks, HelpTextsFollowTheCoordinateStyle)
{
    EXPECT_EQ(Ils().HelpText(kIlsLocLat, false),
              "ILS localizer antenna latitude ; required format is: [N/S]dd mm.m(mm)");
    EXPECT_EQ(Ils().HelpText(kIlsDmeLon, true),
              "DME antenna longitude ; required format is: [E/W]ddd mm ss(.s)");
    EXPECT_EQ(Ils().HelpText(kIlsCourse, false),
              "Localizer course TRUE heading (from 0 to 360\u00b0) ; required format is: ddd.d");
    EXPECT_EQ(Ils().HelpText(kIlsRange, true), "ILS custom range (from 1 to 50 NM)");
    // Index 16 is one past the last field and gives an empty help text.
    EXPECT_EQ(Ils().HelpText(16, true), "");
}

// Every field that takes part must be valid: the glide slope of a full ILS, a DME of its own,
// a custom range.
TEST(IlsFieldChecks, AllValidNeedsEveryFieldThatTakesPart)
{
    TypedIls s = FullIlsTexts();
    s.options.dmeAvailable = true;
    const auto model = Editing(s, kMinutes);
    EXPECT_TRUE(model->AllValid());
    // With a full ILS, a separate DME and a custom range, all sixteen fields count. A single blank
    // fails each of their checks, so spoiling one field at a time must make the whole editor
    // invalid, and restoring it must make it valid again.
    for (int field = 0; field < kFieldCount; ++field) {
        SCOPED_TRACE(field);
        const std::string before = model->Text(field);
        model->SetText(field, " ");
        EXPECT_FALSE(model->AllValid());
        model->SetText(field, before);
        EXPECT_TRUE(model->AllValid());
    }
    model->SetText(kIlsRange, "51");
    EXPECT_FALSE(model->AllValid());
    // The standard range takes the range field out of the count, so the bad "51" may stay in place
    // for the rest of the test.
    model->SetChoice(static_cast<int>(ChoiceNamed("checkSTDRG")), true);
    EXPECT_TRUE(model->AllValid());
    model->SetText(kIlsGsAngle, "x");
    model->SetText(kIlsDmeLat, "x");
    // Placing the DME at the glide slope removes the DME group from the count, which leaves the
    // bad angle as the only fault.
    model->SetChoice(static_cast<int>(ChoiceNamed("checkDMEGS")), true);
    EXPECT_FALSE(model->AllValid());  // the glide slope angle
    // Localizer only drops the glide slope group and also unticks checkDMEGS, so the bad DME
    // latitude counts again.
    model->SetChoice(static_cast<int>(ChoiceNamed("optILS(0)")), true);
    EXPECT_FALSE(model->AllValid());  // the DME, no longer at the glide slope
    model->SetChoice(static_cast<int>(ChoiceNamed("CheckDME")), false);
    EXPECT_TRUE(model->AllValid());
}

TEST(IlsFlags, FromTheOptions)
{
    struct Case {
        IlsOptions options;
        std::uint8_t flags;
    };
    // The bits add up as 0x80 in every case, 0x40 for a full ILS, 0x20 when back course is off,
    // 0x10 for a DME at the glide slope and 0x01 for a DME. The third case has all of them: 0x80 +
    // 0x40 + 0x20 + 0x10 + 0x01 = 0xF1.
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
        // The cast makes the trace print a number, as a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(int(c.flags));
        TypedIls s = FullIlsTexts();
        s.options = c.options;
        IlsRecord r;
        ASSERT_TRUE(StoreTyped(s, kMinutes, r));
        EXPECT_EQ(r.flags, c.flags);
    }
}

TEST(IlsStoreAndShow, FullIlsWithSeparateDmeRoundTrips)
{
    TypedIls s = FullIlsTexts();
    s.options.dmeAvailable = true;
    s.options.backCourse = true;
    IlsRecord r;
    // A value no typed range can give, so the later 25 proves that the store wrote the field.
    r.range = 99;
    ASSERT_TRUE(StoreTyped(s, kMinutes, r));
    // Texts are stored upper-cased or trimmed as needed and padded with blanks to a fixed width, 5
    // characters for the identifier and 24 for the name.
    EXPECT_EQ(View(r.identifier), "ZRH  ");
    EXPECT_EQ(View(r.name), "Zurich Kloten 14        ");
    // 109.90 lies 1.90 above 108.00, which is 38 steps of 0.05.
    EXPECT_EQ(r.channel, 38);
    EXPECT_EQ(r.flags, 0xC1);
    EXPECT_EQ(r.range, 25);
    EXPECT_EQ(r.dmeSeparate, 1);
    // The angle is held as its sine scaled by 131072: sin 3.0° is about 0.052336, which gives 6860
    // after rounding.
    EXPECT_EQ(r.gsAngle, 6860);
    EXPECT_EQ(r.dmeLat, *Lat24Of(47.5));

    const TypedIls shown = ShowTyped(r, kMinutes);
    EXPECT_EQ(shown.texts[kIlsIdent], "ZRH");
    EXPECT_EQ(shown.texts[kIlsName], "Zurich Kloten 14");
    // Starts after the identifier and the name, because those two come back normalised and not as
    // typed.
    for (int i = kIlsFreq; i <= kIlsRange; ++i)
        EXPECT_EQ(shown.texts[i], s.texts[i]) << "field " << i;
    EXPECT_EQ(shown.options, s.options);
}

TEST(IlsStoreAndShow, LocalizerOnlyCopiesTheLocalizerIntoTheGlideSlope)
{
    TypedIls s = FullIlsTexts();
    s.options.fullIls = false;
    s.texts[kIlsGsLat] = "garbage";  // a switched-off group is never read
    IlsRecord r;
    ASSERT_TRUE(StoreTyped(s, kMinutes, r));
    EXPECT_EQ(r.flags, 0xA0);
    // The record has no empty glide slope: its position repeats the localizer's, and the angle
    // holds a marker value instead of a sine.
    EXPECT_EQ(r.gsLat, r.locLat);
    EXPECT_EQ(r.gsLon, r.locLon);
    EXPECT_EQ(r.gsElev, r.locElev);
    EXPECT_EQ(r.gsAngle, kNoGlideSlopeSine);
    EXPECT_EQ(r.dmeSeparate, 0);
    // The DME texts were filled in, but with CheckDME off they are not stored and the DME position
    // stays at its zero value.
    EXPECT_EQ(r.dmeLat, Lat24{});
    EXPECT_EQ(r.dmeElev, 0);

    const TypedIls shown = ShowTyped(r, kMinutes);
    EXPECT_FALSE(shown.options.fullIls);
    // Show must go by the flags here. The record does hold glide slope coordinates, the
    // localizer's copy, and they must not appear as if the user had typed them.
    for (int i = kIlsGsLat; i <= kIlsDmeElev; ++i) EXPECT_EQ(shown.texts[i], "") << "field " << i;
}

TEST(IlsStoreAndShow, DmeAtGlideSlope)
{
    TypedIls s = FullIlsTexts();
    s.options.dmeAvailable = true;
    s.options.dmeAtGlideSlope = true;
    IlsRecord r;
    ASSERT_TRUE(StoreTyped(s, kMinutes, r));
    EXPECT_EQ(r.flags, 0x80 | 0x40 | 0x20 | 0x10 | 0x01);
    // A DME at the glide slope has no position of its own, so the typed DME coordinates are
    // dropped and the fields show empty afterwards.
    EXPECT_EQ(r.dmeSeparate, 0);
    EXPECT_EQ(r.dmeLon, Lon24{});
    const TypedIls shown = ShowTyped(r, kMinutes);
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
    // 16 is the stored code for the standard range. A typed 16 is therefore stored as 17, or it
    // would come back as the standard range, and it shows as 17 from then on. An empty text is
    // accepted only with the standard range on.
    const Case cases[] = {
        {"16", false, 17, "17"},
        {"1", false, 1, "1"},
        {"", true, 16, ""},
        {"07", false, 7, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TypedIls s = FullIlsTexts();
        s.texts[kIlsRange] = c.text;
        s.options.standardRange = c.standard;
        IlsRecord r;
        ASSERT_TRUE(StoreTyped(s, kMinutes, r));
        EXPECT_EQ(r.range, c.stored);
        const TypedIls shown = ShowTyped(r, kMinutes);
        EXPECT_EQ(shown.texts[kIlsRange], c.shown);
        EXPECT_EQ(shown.options.standardRange, c.standard);
    }
}

TEST(IlsStoreAndShow, GlideSlopeOfTwentyDegrees)
{
    TypedIls s = FullIlsTexts();
    s.texts[kIlsGsAngle] = "20.0";
    IlsRecord r;
    ASSERT_TRUE(StoreTyped(s, kMinutes, r));
    // sin 20° times 131072 is about 44829, above 32767, the largest signed 16-bit value. The
    // comparison therefore reads the stored bits as unsigned, and the shown 20.0 proves that show
    // does the same.
    EXPECT_EQ(static_cast<std::uint16_t>(r.gsAngle), 44829);
    EXPECT_EQ(ShowTyped(r, kMinutes).texts[kIlsGsAngle], "20.0");
}

TEST(IlsStoreAndShow, SecondsStyleAndStandardRangeSetting)
{
    TypedIls s = FullIlsTexts();
    s.texts[kIlsLocLat] = "N47 28 30.0";
    s.texts[kIlsLocLon] = "E008 32 45.0";
    // Only the localizer's coordinates were rewritten in the seconds style. The glide slope texts
    // are still in minutes and would make the store fail if that group counted.
    s.options.fullIls = false;
    IlsRecord r;
    ASSERT_TRUE(StoreTyped(s, kSeconds, r));
    // The record was stored with the custom range 25 under other settings, so the standard range
    // seen below comes from the setting alone.
    const EditorSettings standard = Text(true, true);
    const TypedIls shown = ShowTyped(r, standard);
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
    ASSERT_TRUE(StoreTyped(FullIlsTexts(), kMinutes, r));
    r.beamWidth = 0;
    // Outside the 1 to 50 that the range check allows, so a second field fails its check.
    r.range = 200;
    // Starts as a copy of r because StoreTyped hands the old contents to the store, which needs
    // them to recognise values that were not changed.
    IlsRecord again = r;
    ASSERT_TRUE(StoreTyped(ShowTyped(r, kMinutes), kMinutes, again));
    EXPECT_EQ(again, r);
}

TEST(IlsTypeRule, GroupsFollowTheTypeAndDmeBoxes)
{
    TypedIls s = FullIlsTexts();
    const auto model = Editing(s, kMinutes);
    // Left empty so that the Valid results below show whether the glide slope field is checked.
    model->SetText(kIlsGsLat, "");
    const auto set = [&](const char* name, bool on) {
        model->SetChoice(static_cast<int>(ChoiceNamed(name)), on);
    };

    set("optILS(1)", true);
    EXPECT_TRUE(FrameOn(*model, "frameGS"));
    EXPECT_TRUE(FieldOn(*model, kIlsGsAngle));
    EXPECT_FALSE(model->Valid(kIlsGsLat));
    // checkDMEGS needs both a full ILS and a DME, and CheckDME is still off.
    EXPECT_FALSE(ChoiceOn(*model, "checkDMEGS"));
    EXPECT_FALSE(FrameOn(*model, "frameDME"));
    EXPECT_FALSE(FieldOn(*model, kIlsDmeLat));

    set("CheckDME", true);
    set("checkDMEGS", true);
    EXPECT_TRUE(ChoiceOn(*model, "checkDMEGS"));
    // The DME frame is on only for a DME with its own position, so ticking checkDMEGS switches it
    // off again.
    EXPECT_FALSE(FrameOn(*model, "frameDME"));
    EXPECT_TRUE(model->Checked(static_cast<int>(ChoiceNamed("checkDMEGS"))));

    // Localizer only: DME at glide slope unchecked, the DME group on, the glide slope
    // group no longer counted.
    set("optILS(0)", true);
    model->SetText(kIlsDmeElev, "x");
    EXPECT_FALSE(FrameOn(*model, "frameGS"));
    EXPECT_FALSE(FieldOn(*model, kIlsGsLat));
    EXPECT_FALSE(model->Controls().fieldApplies[kIlsGsLat]);
    EXPECT_FALSE(model->Checked(static_cast<int>(ChoiceNamed("checkDMEGS"))));
    EXPECT_FALSE(ChoiceOn(*model, "checkDMEGS"));
    EXPECT_TRUE(FrameOn(*model, "frameDME"));
    EXPECT_TRUE(FieldOn(*model, kIlsDmeLat));
    EXPECT_FALSE(model->Valid(kIlsDmeElev));
}

TEST(IlsEditControls, EditAndBrowse)
{
    TypedIls s = FullIlsTexts();
    s.options.fullIls = false;
    auto model = Editing(s, kMinutes);
    model->EndEdit();
    // Browsing leaves the frames on even for groups the record does not use, while every field and
    // choice is disabled. The type rule switches the frames off only in edit mode, as the lines
    // after BeginEdit show.
    EXPECT_TRUE(FrameOn(*model, "frameGS"));
    EXPECT_TRUE(FrameOn(*model, "frameDME"));
    EXPECT_EQ(model->Controls().fieldEnabled, std::vector<bool>(kFieldCount, false));
    EXPECT_EQ(model->Controls().choiceEnabled, std::vector<bool>(6, false));

    model->BeginEdit();
    EXPECT_FALSE(FrameOn(*model, "frameGS"));
    EXPECT_FALSE(FieldOn(*model, kIlsGsLat));
    EXPECT_FALSE(FrameOn(*model, "frameDME"));
    EXPECT_FALSE(ChoiceOn(*model, "checkDMEGS"));
    EXPECT_TRUE(FieldOn(*model, kIlsRange));
    EXPECT_TRUE(ChoiceOn(*model, "checkSTDRG"));

    s.options.fullIls = true;
    s.options.dmeAvailable = true;
    s.options.standardRange = true;
    model = Editing(s, kMinutes);
    EXPECT_TRUE(FieldOn(*model, kIlsGsAngle));
    EXPECT_TRUE(ChoiceOn(*model, "checkDMEGS"));
    EXPECT_TRUE(FieldOn(*model, kIlsDmeElev));
    // With the standard range ticked there is no custom range to type.
    EXPECT_FALSE(FieldOn(*model, kIlsRange));

    // The setting overrides the record: the check box itself is locked as well as the range field.
    model = Editing(s, Text(false, /*useStandardRange=*/true));
    EXPECT_FALSE(ChoiceOn(*model, "checkSTDRG"));
    EXPECT_FALSE(FieldOn(*model, kIlsRange));
}

TEST(IlsNewRecord, ClearedFieldsAndFlags)
{
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard);
        TypedIls s = FullIlsTexts();
        // Every option starts on, so that each one has to be reset by the clear.
        s.options = {true, true, true, true, true};
        const TypedIls cleared = StateOf(Ils().clear(ValuesOf(s), Text(false, standard)));
        for (const auto& t : cleared.texts) EXPECT_EQ(t, "");
        // The standard range box follows the setting, while all other options go off whatever they
        // were before.
        EXPECT_EQ(cleared.options, (IlsOptions{false, false, false, false, standard}));
        // The localizer's texts wait for the user; the switched-off groups do not count.
        EditorModel model(Ils(), Text(false, standard));
        model.BeginAdd();
        // Identifier to beam width are the fields a localizer needs, and they are empty after
        // BeginAdd, so each must be invalid.
        for (int i = 0; i <= kIlsBeamWidth; ++i) EXPECT_FALSE(model.Valid(i)) << i;
        for (int i = kIlsGsLat; i <= kIlsDmeElev; ++i)
            EXPECT_FALSE(model.Controls().fieldApplies[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(IlsTable, StandardRangeSettingSetsSixteenEverywhere)
{
    IlsRecordTable records;
    // The third record keeps its default range, so the loop at the end covers a record that was
    // never set.
    records.records.resize(3);
    records.records[0].range = 17;
    records.records[1].range = 50;
    AnyRecordTable table = records;
    // Without the setting, prepare must leave custom ranges alone; the same table is then prepared
    // again with it.
    Ils().prepare(table, kMinutes);
    EXPECT_EQ(std::get<IlsRecordTable>(table).records[1].range, 50);
    Ils().prepare(table, Text(false, /*useStandardRange=*/true));
    for (const auto& r : std::get<IlsRecordTable>(table).records) EXPECT_EQ(r.range, 16);
}

TEST(IlsFrequency, StrictCheckDecidesTheQuestion)
{
    EXPECT_TRUE(Ils().strictFrequency("109.90", kMinutes));
    // 108.20 passes the field's own check but is no localizer frequency, as those use odd tenths.
    // 112.10 lies above the localizer band, which ends at 111.95.
    EXPECT_FALSE(Ils().strictFrequency("108.20", kMinutes));
    EXPECT_FALSE(Ils().strictFrequency("112.10", kMinutes));
}

}  // namespace
}  // namespace trwk
