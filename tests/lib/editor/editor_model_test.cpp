// The editor as data: the three kinds' descriptions and the model's events, over plain
// records and texts.
#include "lib/editor/editor_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"

namespace trwk {
namespace {

// Drives the editor without a window: a model is built from a kind's description and some
// settings, shows a record, enters edit or add mode, takes texts and choices as a user would give
// them, and stores the result into a record. Fields, choices and frames are addressed by their
// place in the description, so the bare numbers in the tests depend on its order. The rule behind
// many of the tests is that an untouched text keeps the bytes of its record, while a changed one
// must pass its check and is parsed.
EditorSettings Minutes()
{
    EditorSettings s;
    s.locale = NumberLocale{"."};
    return s;
}

// The default flags, 0xA0, describe a localizer: 0x40 would add a glide slope and 0x01 a DME. The
// angle is the "no glide slope" value, so a test that wants a valid full ILS must set gsAngle as
// well as the flag.
IlsRecord Ils(std::uint8_t flags = 0xA0)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>("IZH");
    r.name = MakeFixedText<24>("ZURICH");
    r.channel = *ChannelOf(109.90);
    r.flags = flags;
    r.locLat = *Lat24Of(47.475);
    r.locLon = *Lon24Of(8.5458333);
    r.locElev = 432;
    r.course = *Angle16Of(137.0);
    r.range = 16;
    r.gsLat = r.locLat;
    r.gsLon = r.locLon;
    r.gsElev = r.locElev;
    r.gsAngle = kNoGlideSlopeSine;
    r.beamWidth = *Angle16Of(2.5);
    return r;
}

// A VOR-DME without a DME position of its own. Its range is one of the preset ones, so the custom
// range field starts disabled, which the range test relies on.
VorRecord Vor()
{
    VorRecord r;
    r.identifier = MakeFixedText<5>("KLO");
    r.name = MakeFixedText<24>("KLOTEN");
    r.channel = *ChannelOf(114.85);
    r.type = kVorTypeVorDme;
    r.latitude = *Lat24Of(47.54);
    r.longitude = *Lon24Of(8.56);
    r.elevation = 430;
    r.magVar = -364;
    r.range = 85;
    return r;
}

// Range 2 is a preset as well, so here too the custom range field starts disabled.
NdbRecord Ndb()
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>("ZH");
    r.name = MakeFixedText<24>("ZURICH EAST");
    r.frequency = *NdbFreqBcdOf(415.5, false);
    r.latitude = *Lat24Of(47.4);
    r.longitude = *Lon24Of(8.6);
    r.elevation = 500;
    r.range = 2;
    return r;
}

// A new record of the kind: every byte zero.
AnyRecord Blank(NavaidKind kind)
{
    return VisitKind(kind,
                     [](auto traits) -> AnyRecord { return typename decltype(traits)::Record{}; });
}

// Finds a choice by its exact name, capitals included ("CheckDME" but "checkDMEGS"). An unknown
// name fails the test but still returns 0, so the caller goes on with a valid place, and later
// failures in that test may only follow from this one.
int Choice(const EditorDescription& d, const std::string& name)
{
    for (std::size_t c = 0; c < d.choices.size(); ++c)
        if (d.choices[c].name == name) return static_cast<int>(c);
    ADD_FAILURE() << name;
    return 0;
}

TEST(EditorDescription, EachKindDescribesItsControls)
{
    struct Case {
        NavaidKind kind;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {NavaidKind::Ils, {"", "frameLOC", "frameGS", "frameILSType", "frameRANGE", "frameDME"}},
        {NavaidKind::Vor,
         {"", "frameVOR", "frameDME", "frameMV", "frameVA", "frameVORType", "frameVORRange"}},
        {NavaidKind::Ndb, {"", "frameNDB", "frameNDBRange"}},
    };
    for (const Case& c : cases) {
        const EditorDescription& d = DescriptionOf(c.kind);
        SCOPED_TRACE(std::string(KindWord(c.kind)));
        EXPECT_EQ(d.kind, c.kind);
        // Every field and choice has a name of its own, which finds it.
        std::set<std::string> names;
        for (std::size_t i = 0; i < d.choices.size(); ++i) {
            // insert reports false for a name already in the set, so a second choice of the same
            // name fails here.
            EXPECT_TRUE(names.insert(d.choices[i].name).second) << d.choices[i].name;
            EXPECT_EQ(d.ChoicePlace(d.choices[i].id), static_cast<int>(i));
        }
        for (std::size_t i = 0; i < d.fields.size(); ++i)
            EXPECT_EQ(d.FieldPlace(d.fields[i].id), static_cast<int>(i));
        std::vector<std::string> frames;
        for (const auto& f : d.frames) frames.push_back(f.name);
        EXPECT_EQ(frames, c.frames);
        std::set<int> labels;
        for (int i = 0; i < d.FieldCount(); ++i) {
            const auto& f = d.fields[static_cast<std::size_t>(i)];
            // Two fields sharing a label would put one caption on both; the set catches the
            // repeat.
            EXPECT_TRUE(labels.insert(f.labelIndex).second) << i;
            EXPECT_NE(f.check, nullptr) << i;
            EXPECT_FALSE(f.help.empty()) << i;
            EXPECT_GT(f.typingLimit, 0) << i;
            // A field refers to its frame by place in d.frames, so the number has to stay below
            // their count.
            EXPECT_LT(f.frame, static_cast<int>(d.frames.size())) << i;
        }
        // The identifier, name and frequency of every kind.
        EXPECT_EQ(d.fields[0].label, "Identifier");
        EXPECT_EQ(d.fields[0].typingLimit, 5);
        EXPECT_EQ(d.fields[1].label, "Name");
        EXPECT_EQ(d.fields[1].typingLimit, 24);
        EXPECT_EQ(d.fields[2].label, "Frequency");
        EXPECT_NE(d.show, nullptr);
        EXPECT_NE(d.rules, nullptr);
        EXPECT_NE(d.store, nullptr);
    }
    // txtinfo(15) has lblinfo(16); the coordinate fields grow in the seconds style.
    EXPECT_EQ(IlsDescription().fields[15].labelIndex, 16);
    EXPECT_EQ(IlsDescription().fields[12].axis, Axis::Latitude);
    EXPECT_EQ(VorDescription().fields[9].axis, Axis::Longitude);
    // The second argument picks the seconds style, which changes the format in the help from "dd
    // mm.m(mm)" to "dd mm ss(.s)".
    EXPECT_EQ(VorDescription().HelpText(8, true),
              "DME latitude ; required format is: [N/S]dd mm ss(.s)");
    EXPECT_EQ(IlsDescription().HelpText(3, false),
              "ILS localizer antenna latitude ; required format is: [N/S]dd mm.m(mm)");
}

// Edit then OK with no text changed stores every byte as it was, even values whose texts
// would fail their checks.
TEST(EditorModel, UnchangedRecordIsStoredAgainByteForByte)
{
    // Glide slope and DME flags are set, but dmeSeparate stays 0 and no position is given.
    IlsRecord noDmeBehind = Ils(0x80 | 0x40 | 0x01);
    noDmeBehind.gsLat = *Lat24Of(47.48);
    noDmeBehind.gsAngle = *GsSineOf(3.0);
    IlsRecord steepGs = Ils(0x80 | 0x40);
    // The unsigned step spells out the bit pattern: 65531 becomes -5 in the signed 16-bit field.
    steepGs.gsAngle = static_cast<std::int16_t>(static_cast<std::uint16_t>(65531));
    IlsRecord highChannel = Ils();
    highChannel.channel = 4400;
    IlsRecord oddDme = Ils(0x80 | 0x01);
    // Neither 0 nor 1, so a store that reduced the number to yes or no would change the record.
    oddDme.dmeSeparate = 2;
    VorRecord vor = Vor();
    vor.channel = 5000;
    // Shown as W02.0, which typed again would store 364.
    vor.magVar = 365;
    NdbRecord customZero = Ndb();
    customZero.range = 0;
    const std::vector<AnyRecord> records = {noDmeBehind, steepGs, highChannel, oddDme, Ils(0x80),
                                            vor,         Vor(),   customZero,  Ndb()};
    for (const bool seconds : {false, true}) {
        for (const AnyRecord& record : records) {
            // The place of a record type in the variant serves as the kind, so the variant and
            // NavaidKind must list the kinds in the same order.
            const NavaidKind kind = static_cast<NavaidKind>(record.index());
            EditorSettings settings = Minutes();
            settings.useSeconds = seconds;
            EditorModel model(DescriptionOf(kind), settings);
            model.Show(record);
            model.BeginEdit();
            // Holds although some of the texts would fail their checks, because untouched texts
            // are not checked.
            EXPECT_TRUE(model.AllValid());
            AnyRecord stored = record;
            ASSERT_TRUE(model.Store(stored).ok);
            EXPECT_EQ(stored, record) << "kind " << record.index() << " seconds " << seconds;
        }
    }
}

TEST(EditorModel, OnlyChangedTextsAreParsed)
{
    // A full ILS with a DME flag but no DME record behind it: the user renames it.
    IlsRecord r = Ils(0x80 | 0x40 | 0x01);
    // 65530 is -6 as a signed number. It is shown as "30.0", a text that fails the glide slope
    // check, so the store below succeeds only because this field is left alone.
    r.gsAngle = static_cast<std::int16_t>(static_cast<std::uint16_t>(65530));
    EditorModel model(IlsDescription(), Minutes());
    model.Show(r);
    EXPECT_EQ(model.Text(11), "30.0");
    model.BeginEdit();
    model.SetText(1, "Renamed");
    model.SetText(5, "1500");
    ASSERT_TRUE(model.AllValid());
    AnyRecord stored = r;
    ASSERT_TRUE(model.Store(stored).ok);
    const auto& s = std::get<IlsRecord>(stored);
    EXPECT_EQ(TrimRight(View(s.name)), "Renamed");
    // 1500 feet are 457.2 metres, stored as whole metres.
    EXPECT_EQ(s.locElev, 457);
    EXPECT_EQ(s.gsAngle, r.gsAngle);
    EXPECT_EQ(s.dmeSeparate, 0);
    EXPECT_EQ(s.flags, r.flags);

    // A changed text must pass its check; typed back to the stored text it is kept again.
    model.SetText(11, "31.0");
    EXPECT_FALSE(model.Valid(11));
    EXPECT_TRUE(model.Marked(11));
    EXPECT_FALSE(model.AllValid());
    // "30.0" is accepted here because it equals the text that was shown, not because it passes the
    // check. Change is judged by comparing texts, not by whether the user typed.
    model.SetText(11, "30.0");
    EXPECT_TRUE(model.Valid(11));
    EXPECT_FALSE(model.Marked(11));
}

TEST(EditorModel, ChangedTextThatCannotBeStoredIsMarkedAndStoresNothing)
{
    // A kind whose store refuses the elevation: the record stays as it was, the field shows
    // the error colour.
    EditorDescription d = IlsDescription();
    // The replacement goes into a local copy of the description, so other tests still get the real
    // store. It writes -1 before it reports failure on field 5: the last check of this test holds
    // only if the model keeps a half-done store away from the caller's record.
    d.store = [](const EditorValues&, const std::vector<bool>& kept, const EditorSettings&,
                 AnyRecord& record) {
        if (kept[5]) return StoreResult{};
        std::get<IlsRecord>(record).locElev = -1;
        return StoreResult{false, 5};
    };
    EditorModel model(d, Minutes());
    const IlsRecord r = Ils();
    model.Show(r);
    model.BeginEdit();
    model.SetText(5, "1500");
    // "1500" passes the field's own check, so the mark seen after the store comes from the field
    // number in the result.
    EXPECT_FALSE(model.Marked(5));
    AnyRecord stored = r;
    const StoreResult result = model.Store(stored);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.field, std::optional<int>(5));
    EXPECT_TRUE(model.Marked(5));
    EXPECT_TRUE(model.EditMode());
    EXPECT_EQ(std::get<IlsRecord>(stored), r);
}

TEST(EditorModel, GroupSwitchedOffAndOnAgainCountsItsTextsAsTheyStand)
{
    IlsRecord r = Ils(0x80 | 0x40);
    r.gsAngle = static_cast<std::int16_t>(static_cast<std::uint16_t>(65530));
    EditorModel model(IlsDescription(), Minutes());
    model.Show(r);
    model.BeginEdit();
    const int localizer = Choice(IlsDescription(), "optILS(0)");
    const int full = Choice(IlsDescription(), "optILS(1)");
    model.SetChoice(localizer, true);
    // A disabled field no longer counts towards validity, which is why OK is possible here with
    // 30.0 still unfit.
    EXPECT_FALSE(model.Controls().fieldEnabled[11]);
    EXPECT_TRUE(model.AllValid());
    model.SetChoice(full, true);
    EXPECT_TRUE(model.Controls().fieldEnabled[11]);
    // Before the two clicks the same text counted as untouched. Switching its group off and on
    // ends that, so it is now checked like a typed one.
    EXPECT_FALSE(model.AllValid());  // 30.0 fails the glide slope check
}

// A DME without a position of its own shows three empty texts: once one is typed, all three
// count as changed (and must pass); a DME with a position keeps the untouched ones' bytes.
TEST(EditorModel, EmptyPositionGroupCountsAsChangedAsAWhole)
{
    struct Case {
        const char* name;
        std::uint8_t dmeSeparate;
        // Also tells whether the other two texts stay untouched. Without a stored position, typing
        // the latitude makes the empty longitude and elevation count as changed, and they fail.
        // With one, they keep their bytes and OK is possible at once.
        bool validAfterLatitude;
    };
    for (const Case& c : {Case{"DME present 0", 0, false}, Case{"DME present 1", 1, true}}) {
        SCOPED_TRACE(c.name);
        IlsRecord r = Ils(0x80 | 0x20 | 0x01);
        r.dmeSeparate = c.dmeSeparate;
        if (c.dmeSeparate) {
            r.dmeLat = *Lat24Of(47.5);
            r.dmeLon = *Lon24Of(8.5);
        }
        EditorModel model(IlsDescription(), Minutes());
        model.Show(r);
        model.BeginEdit();
        EXPECT_TRUE(model.AllValid());
        EXPECT_FALSE(model.Changed(13));
        model.SetText(12, "N47 29.000");
        EXPECT_EQ(model.Changed(13), !c.validAfterLatitude);
        EXPECT_EQ(model.Changed(14), !c.validAfterLatitude);
        EXPECT_EQ(model.AllValid(), c.validAfterLatitude);
        // Typed back as it was shown, the group is untouched again.
        model.SetText(12, c.dmeSeparate ? "N47 30.000" : "");
        EXPECT_FALSE(model.Changed(13));
        EXPECT_TRUE(model.AllValid());
    }
}

TEST(EditorModel, IlsTypeRules)
{
    struct Case {
        std::uint8_t flags;
        std::vector<std::string> clicks;  // choice names set to true, or "-name" to false
        bool gsEnabled;
        bool dmeEnabled;
        bool dmeGsEnabled;
        bool dmeGsChecked;
        bool allValid;
    };
    // Clicks run in order on the record made from the flags. In the second case the full ILS is
    // chosen and then the localizer again: the glide slope fields are disabled once more and OK is
    // possible. In the fifth, going back to a localizer takes away the DME's place at the glide
    // slope, so the DME needs a position of its own, which is still empty.
    const Case cases[] = {
        // Full ILS with empty glide slope fields: OK waits for them.
        {0xA0, {"optILS(1)"}, true, false, false, false, false},
        {0xA0, {"optILS(1)", "optILS(0)"}, false, false, false, false, true},
        // DME available on a localizer: its own position, empty, so OK waits.
        {0xA0, {"CheckDME"}, false, true, false, false, false},
        // Full ILS with DME at the glide slope; back to a localizer unchecks it.
        {0x80 | 0x40 | 0x10 | 0x01, {}, true, false, true, true, true},
        {0x80 | 0x40 | 0x10 | 0x01, {"optILS(0)"}, false, true, false, false, false},
        {0x80 | 0x40 | 0x10 | 0x01, {"-checkDMEGS"}, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        IlsRecord r = Ils(c.flags);
        // Without a real angle the glide slope cases could not be valid: the sample record holds
        // the "no glide slope" value.
        if (c.flags & 0x40) r.gsAngle = *GsSineOf(3.0);
        EditorModel model(IlsDescription(), Minutes());
        model.Show(r);
        model.BeginEdit();
        for (const std::string& click : c.clicks) {
            const bool on = click[0] != '-';
            model.SetChoice(Choice(IlsDescription(), on ? click : click.substr(1)), on);
        }
        const auto& controls = model.Controls();
        SCOPED_TRACE(::testing::Message() << int(c.flags) << " " << c.clicks.size());
        // Field 8 and frame 2 stand for the glide slope, field 12 for the DME's own position and
        // choice 3 for "checkDMEGS".
        EXPECT_EQ(controls.fieldEnabled[8], c.gsEnabled);
        EXPECT_EQ(controls.frameEnabled[2], c.gsEnabled);
        EXPECT_EQ(controls.fieldEnabled[12], c.dmeEnabled);
        EXPECT_EQ(controls.choiceEnabled[3], c.dmeGsEnabled);
        EXPECT_EQ(model.Checked(3), c.dmeGsChecked);
        EXPECT_EQ(model.AllValid(), c.allValid);
    }
}

TEST(EditorModel, RangeRules)
{
    // ILS: the standard range empties and disables the custom one; unchecked, OK waits.
    {
        IlsRecord r = Ils();
        // A range that is not the standard one, so the custom field starts with a text that
        // ticking the box can empty.
        r.range = 20;
        EditorModel model(IlsDescription(), Minutes());
        model.Show(r);
        EXPECT_EQ(model.Text(15), "20");
        model.BeginEdit();
        const int standard = Choice(IlsDescription(), "checkSTDRG");
        model.SetChoice(standard, true);
        EXPECT_EQ(model.Text(15), "");
        EXPECT_FALSE(model.Controls().fieldEnabled[15]);
        EXPECT_TRUE(model.AllValid());
        model.SetChoice(standard, false);
        EXPECT_TRUE(model.Controls().fieldEnabled[15]);
        // Unticking does not bring the "20" back: the field is enabled but empty, so OK has to
        // wait.
        EXPECT_FALSE(model.AllValid());
    }
    // VOR and NDB: "Custom" enables the range field and asks for the focus; another option
    // empties it.
    struct Case {
        const EditorDescription* d;
        AnyRecord record;
        const char* custom;
        const char* other;
        int field;
    };
    const Case cases[] = {{&VorDescription(), Vor(), "optVORRange(4)", "optVORRange(2)", 6},
                          {&NdbDescription(), Ndb(), "optNDBRange(0)", "optNDBRange(4)", 6}};
    for (const Case& c : cases) {
        EditorModel model(*c.d, Minutes());
        model.Show(c.record);
        model.BeginEdit();
        EXPECT_FALSE(model.Controls().fieldEnabled[static_cast<std::size_t>(c.field)]);
        model.SetChoice(Choice(*c.d, c.custom), true);
        EXPECT_TRUE(model.Controls().fieldEnabled[static_cast<std::size_t>(c.field)]);
        EXPECT_EQ(model.TakeFocusRequest(), std::optional<int>(c.field));
        // Taking the focus request also clears it, so the focus moves once for one click.
        EXPECT_FALSE(model.TakeFocusRequest().has_value());
        EXPECT_FALSE(model.AllValid());
        model.SetText(c.field, "40");
        EXPECT_TRUE(model.AllValid());
        model.SetChoice(Choice(*c.d, c.other), true);
        EXPECT_EQ(model.Text(c.field), "");
        EXPECT_FALSE(model.Controls().fieldEnabled[static_cast<std::size_t>(c.field)]);
        EXPECT_TRUE(model.AllValid());
    }
    // Cancel back to a record with a custom range runs the "Custom" rule, but moves no focus.
    VorRecord custom = Vor();
    custom.range = 40;
    EditorModel model(VorDescription(), Minutes());
    model.Show(custom);
    model.BeginEdit();
    model.SetChoice(Choice(VorDescription(), "optVORRange(2)"), true);
    EXPECT_EQ(model.Text(6), "");
    // Shown while still in edit mode: the custom range comes back as "40" and the field's rule
    // runs, but it must leave no focus request as a click would.
    model.Show(custom);
    EXPECT_EQ(model.Text(6), "40");
    EXPECT_FALSE(model.TakeFocusRequest().has_value());
}

TEST(EditorModel, VorTypeWithoutSeparateDmeUnchecksIt)
{
    VorRecord r = Vor();
    r.dmeSeparate = 1;
    r.dmeLat = r.latitude;
    r.dmeLon = r.longitude;
    // Not zero, so the checks after the store can tell a cleared elevation from one that was never
    // set.
    r.dmeElev = 400;
    EditorModel model(VorDescription(), Minutes());
    model.Show(r);
    EXPECT_TRUE(model.Controls().frameEnabled[2]);
    model.BeginEdit();
    EXPECT_TRUE(model.Controls().fieldEnabled[8]);
    model.SetChoice(Choice(VorDescription(), "optVOR(2)"), true);  // TACAN
    EXPECT_FALSE(model.Checked(Choice(VorDescription(), "checkVORDME")));
    EXPECT_FALSE(
        model.Controls()
            .choiceEnabled[static_cast<std::size_t>(Choice(VorDescription(), "checkVORDME"))]);
    EXPECT_FALSE(model.Controls().frameEnabled[2]);
    EXPECT_EQ(model.Text(8), "");
    AnyRecord stored = AnyRecord(r);
    ASSERT_TRUE(model.Store(stored).ok);
    // The target began as a copy of the record with its DME part. Zeros here show that a group
    // switched off is cleared in the record and does not keep its old bytes.
    EXPECT_EQ(std::get<VorRecord>(stored).dmeSeparate, 0);
    EXPECT_EQ(std::get<VorRecord>(stored).dmeElev, 0);
    EXPECT_EQ(std::get<VorRecord>(stored).type, kVorTypeTacan);
}

TEST(EditorModel, NewRecordWaitsForItsRequiredTexts)
{
    struct Case {
        const EditorDescription* d;
        // The texts in typing order. OK must be refused before each entry and possible after the
        // last, so the list may hold only texts the kind requires; an optional one at the end
        // would fail the test.
        std::vector<std::pair<int, std::string>> typed;
    };
    const Case cases[] = {
        {&IlsDescription(),
         {{0, "NEW"},
          {1, "New"},
          {2, "109.90"},
          {3, "N47 28.500"},
          {4, "E008 32.750"},
          {5, "1417"},
          {6, "137.0"},
          {7, "2.5"},
          {15, "20"}}},
        {&VorDescription(),
         {{0, "NEW"},
          {1, "New"},
          {2, "113.35"},
          {3, "N47 28.500"},
          {4, "E008 32.750"},
          {5, "1417"},
          {7, "W05.3"}}},
        // The name of a beacon may stay empty.
        {&NdbDescription(),
         {{0, "NEW"}, {2, "415.0"}, {3, "N47 28.500"}, {4, "E008 32.750"}, {5, "1417"}}},
    };
    for (const Case& c : cases) {
        EditorModel model(*c.d, Minutes());
        model.BeginAdd();
        for (const auto& [field, text] : c.typed) {
            EXPECT_FALSE(model.AllValid()) << field;
            model.SetText(field, text);
        }
        EXPECT_TRUE(model.AllValid());
        AnyRecord record = Blank(c.d->kind);
        ASSERT_TRUE(model.Store(record).ok);
        // A second model reads the stored record afresh, so the texts must survive the trip
        // through the record's units: 1417 feet become 432 metres, which are 1417.3 feet and show
        // as 1417 again. The identifier, field 0, is not compared.
        EditorModel again(*c.d, Minutes());
        again.Show(record);
        for (const auto& [field, text] : c.typed)
            if (field > 0) {
                EXPECT_EQ(again.Text(field), text) << field;
            }
    }
}

TEST(EditorModel, CancelChecksTheTextsItPutsBack)
{
    // Cancel shows the record again in edit mode: a text that changes runs its check.
    IlsRecord r = Ils(0x80 | 0x40 | 0x10 | 0x01);
    r.gsAngle = *GsSineOf(3.0);
    EditorModel model(IlsDescription(), Minutes());
    model.Show(r);
    model.BeginEdit();
    model.SetChoice(Choice(IlsDescription(), "optILS(0)"), true);
    model.SetText(12, "N47 28.5");
    model.SetText(1, "");
    EXPECT_TRUE(model.Marked(1));
    // Show comes before EndEdit, so the model is still in edit mode and checks the texts that
    // change. The other way round, these checks would not cover a cancel made during an edit.
    model.Show(r);
    model.EndEdit();
    EXPECT_TRUE(model.Checked(Choice(IlsDescription(), "optILS(1)")));
    EXPECT_TRUE(model.Checked(Choice(IlsDescription(), "checkDMEGS")));
    EXPECT_EQ(model.Text(12), "");
    EXPECT_TRUE(model.Marked(12));  // emptied, and its check fails
    EXPECT_FALSE(model.Marked(1));
    // A new edit starts without marks, even on field 12, which was still marked a moment ago. The
    // loop runs over the 16 ILS fields.
    model.BeginEdit();
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(model.Marked(i)) << i;
}

TEST(EditorModel, AutomaticMagneticVariation)
{
    EditorSettings settings = Minutes();
    settings.computeMagVar = true;
    // Counted through a reference, so the tests below can tell a lookup that failed from one that
    // never ran.
    int lookups = 0;
    settings.lookup = [&](double lat, double lon) -> std::optional<std::int16_t> {
        ++lookups;
        if (lat > 80) return std::nullopt;
        // The sign of the longitude picks the answer. The record lies at 8.56 east, so only the
        // newly typed W122 15.000 gives 965, which is 965 times 360 / 65536 = 5.30 degrees, shown
        // as W05.3.
        return static_cast<std::int16_t>(lon > 0 ? -364 : 965);
    };
    EditorModel model(VorDescription(), settings);
    model.Show(Vor());
    model.BeginEdit();
    model.SetText(4, "W122 15.000");
    model.LeaveField(4);
    EXPECT_EQ(model.Text(7), "W05.3");
    model.SetText(3, "N47");  // not a latitude: nothing is looked up
    model.LeaveField(3);
    EXPECT_EQ(lookups, 1);
    model.SetText(3, "N85 00.000");  // the lookup fails: the text stays
    // The command looks up on request, without a field being left. At 85 degrees north the lookup
    // gives nothing, so the count goes to 2 while the text stays.
    model.RunCommand(0);
    EXPECT_EQ(model.Text(7), "W05.3");
    // Leaving the elevation starts no lookup: the variation depends on latitude and longitude, and
    // the count stays at 2.
    model.LeaveField(5);
    EXPECT_EQ(lookups, 2);
}

}  // namespace
}  // namespace trwk
