// The VOR editor as data: eleven fields, the "VOR type" and "VOR range class" option groups,
// the separate DME position, voice, and the magnetic variation with its "Auto MV" button.
#include "core/settings.h"
#include "editor/description_parts.h"
#include "editor/editor_model.h"
#include "editor/vor_fields.h"

namespace trwk {

namespace {

// Choices: optVOR(0) to optVOR(4), checkVORDME, optVORRange(0) to optVORRange(4), checkVA.
constexpr int kTypeFirst = 0;
// Choice indices are positions in the list that Make builds, so they must follow its order: type
// options at 0 to 4, this box at 5, range options at 6 to 10, checkVA at 11.
constexpr int kCheckVorDme = 5;
constexpr int kRangeFirst = 6;
constexpr int kCheckVa = 11;

// Frames.
enum VorFrame : int { kTop = 0, kVor = 1, kDme = 2, kMv = 3, kVa = 4, kType = 5, kRange = 6 };

// Carries over the three switches that the VOR rules read; locale and lookup travel as separate
// arguments.
Settings SettingsOf(const EditorSettings& s)
{
    Settings settings;
    settings.ComputeMagVar = s.computeMagVar;
    settings.UseStandardRange = s.useStandardRange;
    settings.UseSeconds = s.useSeconds;
    return settings;
}

VorFields FieldsOf(const EditorValues& values)
{
    // The texts and checks are indexed without a bounds test, so values must hold 11 texts and 12
    // checks, the sizes ValuesOf produces.
    VorFields f;
    for (int i = 0; i < kVorFieldCount; ++i)
        f.text[static_cast<std::size_t>(i)] = values.texts[static_cast<std::size_t>(i)];
    f.typeOption = SelectedOption(values, kTypeFirst, kVorTypeOptionCount);
    f.voiceAvailable = values.checked[kCheckVa];
    f.dmeNotColocated = values.checked[kCheckVorDme];
    // The option counts from the start of its group: choice 10 checked gives 10 - 6 = 4, which is
    // kVorRangeCustom.
    f.rangeOption = SelectedOption(values, kRangeFirst, kVorRangeOptionCount);
    return f;
}

EditorValues ValuesOf(const VorFields& f)
{
    EditorValues values;
    values.texts.assign(f.text.begin(), f.text.end());
    // Twelve is 5 type options, 1 box, 5 range options and 1 box; adding a choice in Make means
    // changing this too.
    values.checked.assign(12, false);
    SelectOption(values, kTypeFirst, kVorTypeOptionCount, f.typeOption);
    values.checked[kCheckVorDme] = f.dmeNotColocated;
    SelectOption(values, kRangeFirst, kVorRangeOptionCount, f.rangeOption);
    values.checked[kCheckVa] = f.voiceAvailable;
    return values;
}

EditorValues Show(const AnyRecord& record, const EditorSettings& settings)
{
    // std::get throws if the record is of another navaid kind, so the caller must pass a VOR
    // record.
    return ValuesOf(
        ShowVorRecord(std::get<VorRecord>(record), settings.useSeconds, settings.locale));
}

// The checkVORDME rule: the "DME position" frame and its fields follow the check box; its
// texts are emptied when it is unchecked.
void SeparateDmeRule(bool checked, EditorValues& values, EditorControls& c)
{
    c.frameEnabled[kDme] = checked;
    for (int i = kVorDmeLatField; i <= kVorDmeElevField; ++i) {
        c.fieldEnabled[static_cast<std::size_t>(i)] = checked;
        // Only unchecking touches the texts; checking the box again starts from empty DME fields.
        if (!checked) values.texts[static_cast<std::size_t>(i)].clear();
    }
}

// Changes values and controls in place for one event. Each break below leaves only the switch, so
// the fieldApplies lines at the end run after every event.
void Rules(EditorEvent event, int choice, EditorValues& values, EditorControls& c,
           const EditorSettings& settings)
{
    switch (event) {
        case EditorEvent::Edit:
        case EditorEvent::Browse: {
            // Browse goes the same way with edit false, which makes every flag in the result
            // false.
            const VorEnabling e = SetVorEditControls(FieldsOf(values), event == EditorEvent::Edit,
                                                     SettingsOf(settings));
            for (int i = 0; i < kVorFieldCount; ++i)
                c.fieldEnabled[static_cast<std::size_t>(i)] = e.fields[static_cast<std::size_t>(i)];
            for (int i = 0; i < kVorTypeOptionCount; ++i)
                c.choiceEnabled[static_cast<std::size_t>(kTypeFirst + i)] = e.typeOptions;
            for (int i = 0; i < kVorRangeOptionCount; ++i)
                c.choiceEnabled[static_cast<std::size_t>(kRangeFirst + i)] =
                    e.rangeOptions[static_cast<std::size_t>(i)];
            c.choiceEnabled[kCheckVa] = e.checkVA;
            c.choiceEnabled[kCheckVorDme] = e.checkVORDME;
            // Command 0 is cmdAutoMV, the one entry of the commands list in Make.
            c.commandEnabled[0] = e.autoMV;
            break;
        }
        case EditorEvent::Shown: {
            // Showing a record disables the "DME position" frame of a record without one.
            const bool dme = values.checked[kCheckVorDme];
            // Unlike SeparateDmeRule, this leaves fieldEnabled alone; enabling of the single
            // fields comes from the Edit and Browse events.
            c.frameEnabled[kDme] = dme;
            if (!dme)
                for (int i = kVorDmeLatField; i <= kVorDmeElevField; ++i)
                    values.texts[static_cast<std::size_t>(i)].clear();
            break;
        }
        case EditorEvent::Choice:
            if (choice >= kTypeFirst && choice < kTypeFirst + kVorTypeOptionCount) {
                // A choice that is not checked after the event has no effect, so in a group only
                // the selected option drives the rules.
                if (!values.checked[static_cast<std::size_t>(choice)]) break;
                if (VorTypeHasSeparateDme(choice - kTypeFirst)) {
                    // VORDME and VORTAC merely make the box available; it is not checked for the
                    // user.
                    c.choiceEnabled[kCheckVorDme] = true;
                } else {
                    // Unchecking runs the check box's own rule.
                    if (values.checked[kCheckVorDme]) {
                        // The flag is cleared as well as the rule run, because fieldApplies below
                        // reads the flag. Going from VORTAC with the box checked to TACAN (choice
                        // 2) empties and disables fields 8 to 10.
                        values.checked[kCheckVorDme] = false;
                        SeparateDmeRule(false, values, c);
                    }
                    c.choiceEnabled[kCheckVorDme] = false;
                }
            } else if (choice == kCheckVorDme) {
                SeparateDmeRule(values.checked[kCheckVorDme], values, c);
            } else if (choice >= kRangeFirst && choice < kRangeFirst + kVorRangeOptionCount) {
                if (!values.checked[static_cast<std::size_t>(choice)]) break;
                // Runs for each selected range option, not just "Custom": choice 10 passes true
                // (10 - 6 = 4), choice 7 passes false (7 - 6 = 1).
                CustomRangeRule(choice - kRangeFirst == kVorRangeCustom, kVorRangeField, values, c,
                                settings);
            }
            break;
    }
    // What the record takes: a custom range, a DME of its own.
    c.fieldApplies[kVorRangeField] =
        SelectedOption(values, kRangeFirst, kVorRangeOptionCount) == kVorRangeCustom;
    // Must agree with StoreVorRecord, which passes over fields 8 to 10 without a separate DME and
    // field 6 without "Custom".
    for (int i = kVorDmeLatField; i <= kVorDmeElevField; ++i)
        c.fieldApplies[static_cast<std::size_t>(i)] = values.checked[kCheckVorDme];
}

StoreResult Store(const EditorValues& values, const std::vector<bool>& kept,
                  const EditorSettings& settings, AnyRecord& record)
{
    const int failed = StoreVorRecord(FieldsOf(values), kept, settings.useSeconds, settings.locale,
                                      std::get<VorRecord>(record));
    // Turns the field index into a result: -1 means stored, while an unusable DME latitude gives
    // false with field 8.
    return {failed < 0, failed};
}

EditorValues Clear(const EditorValues&, const EditorSettings&)
{
    VorFields f;
    // ClearVorFields needs a list of valid flags to fill; it is dropped here, as EditorValues has
    // no place for it.
    std::vector<bool> valid;
    ClearVorFields(f, valid);
    return ValuesOf(f);
}

void Prepare(AnyRecordTable& table, const EditorSettings& settings)
{
    // Stands in when no lookup is set: it finds nothing, so with automatic variation on the
    // records keep their stored values.
    const MagVarLookup none = [](double, double) { return std::optional<std::int16_t>(); };
    PrepareVorTable(std::get<VorRecordTable>(table), SettingsOf(settings),
                    settings.lookup ? settings.lookup : none);
}

EditorDecor Decor(const EditorSettings& settings)
{
    // The two settings act independently. The greyed fields are the ones SetVorEditControls
    // disables under the same settings, so the two must be changed together.
    EditorDecor decor;
    if (settings.useStandardRange) {
        decor.frameCaptions.emplace_back(kRange, "VOR range class (standard)");
        decor.greyedFields.push_back(kVorRangeField);
    }
    if (settings.computeMagVar) {
        decor.frameCaptions.emplace_back(kMv, "Magnetic variation (automatic)");
        decor.greyedFields.push_back(kVorMagVarField);
    }
    return decor;
}

bool StrictFrequency(std::string_view text, const EditorSettings& settings)
{
    return VorFrequencyIsStrict(text, settings.locale);
}

std::optional<std::string> Fill(const EditorValues& values, const EditorSettings& settings)
{
    if (!settings.lookup) return std::nullopt;
    // All flags are passed as valid because AutoMagVarText also parses both position texts and
    // gives nullopt when one does not parse.
    const std::vector<bool> valid(kVorFieldCount, true);
    return AutoMagVarText(FieldsOf(values), valid, settings.useSeconds, settings.locale,
                          settings.lookup);
}

bool Check(int index, std::string_view text, const EditorSettings& settings)
{
    return CheckVorField(index, text, settings.useSeconds, settings.locale);
}

EditorDescription Make()
{
    EditorDescription d;
    d.kind = NavaidKind::Vor;
    // Listed in the order of VorFrame, whose values are used as frame indices; .section is an
    // index into the sections below.
    d.frames = {TopRowFrame(),
                {.name = "frameVOR", .caption = "VOR position", .section = 1},
                {.name = "frameDME", .caption = "DME position", .section = 2},
                {.name = "frameMV", .caption = "Magnetic variation", .section = 3},
                {.name = "frameVA", .caption = "Voive availability", .section = 3},
                {.name = "frameVORType",
                 .caption = "VOR type",
                 .section = 4,
                 .dividers = {3},
                 .secondGridRow = 3},
                {.name = "frameVORRange",
                 .caption = "VOR range class (custom)",
                 .section = 4,
                 .dividers = {3},
                 .secondGridRow = 3}};
    // Section 3 stacks the variation and voice frames in column 2, and section 4 sets the type and
    // range frames side by side across all three columns.
    d.sections = {{.row = 0, .column = 0, .rowSpan = 1, .columnSpan = 3},
                  {.row = 1, .column = 0},
                  {.row = 1, .column = 1},
                  {.row = 1, .column = 2, .rowSpan = 1, .columnSpan = 1, .vertical = true},
                  {.row = 2,
                   .column = 0,
                   .rowSpan = 1,
                   .columnSpan = 3,
                   .vertical = false,
                   .stretchFrame = kRange}};
    // The list takes column 3 over rows 0 to 3. No section lies in row 3, the stretch row.
    d.listArea = {.row = 0, .column = 3, .rowSpan = 4, .columnSpan = 1};
    d.stretchRow = 3;
    d.widthTwips = 7890;
    d.heightTwips = 5430;

    auto& f = d.fields;
    // Sized first because the entries are assigned by field number, the same number that indexes
    // the texts and enabled flags.
    f.resize(kVorFieldCount);
    f[kVorIdentField] = TopRowField(0, "Identifier", 5, kIdentSample);
    f[kVorNameField] = TopRowField(1, "Name", 24, std::string(24, 'n'));
    f[kVorFrequencyField] = TopRowField(2, "Frequency", 6, "888.88");
    // Only the first index is passed: latitude, longitude and elevation must stay consecutive, at
    // 3 to 5 here and 8 to 10 for the DME.
    AddPositionFields(f, kVorLatField, kVor, true, 0, "", "", "");
    AddPositionFields(f, kVorDmeLatField, kDme, true, 0, "", "", "");
    f[kVorRangeField] = FrameField(kRange, kVorRangeField, "Range (NM)", {4, 0}, {4, 1}, 3, "888");
    f[kVorMagVarField] =
        FrameField(kMv, kVorMagVarField, "Magnetic variation", {0, 0, 2}, {1, 0}, 6, "W188.8");
    SetHelpTexts(f, &VorHelpText);
    // The sequence 0 to 10 supplies each field's index at compile time, so one Check function
    // serves them all.
    SetChecks<&Check>(f, std::make_integer_sequence<int, kVorFieldCount>());

    // The captions must keep the order of kTypeCodeOfOption in vor_fields.cpp, or a selected type
    // would store another type's code.
    AddOptionGroup(d.choices, 0, kType, "optVOR", {"VOR", "VORDME", "TACAN", "VORTAC", "DME only"},
                   {0, 1, 2, 3, 4}, 3);
    d.choices.push_back(
        {.name = "checkVORDME", .caption = "DME not colocated", .frame = kType, .cell = {4, 0, 2}});
    AddOptionGroup(d.choices, 1, kRange, "optVORRange",
                   {"Unrestricted", "High altitude", "Low altitude", "Terminal", "Custom"},
                   {0, 1, 2, 3, 4}, 3);
    d.choices.push_back(
        {.name = "checkVA", .caption = "Voice available", .frame = kVa, .cell = {0, 0}});
    d.groups = {{kVorTypeOptionsHelp}, {kVorRangeOptionsHelp}};
    d.commands = {{.name = "cmdAutoMV", .caption = "Auto MV", .frame = kMv, .cell = {2, 0, 2}}};

    d.show = &Show;
    d.rules = &Rules;
    d.store = &Store;
    d.clear = &Clear;
    d.prepare = &Prepare;
    d.decor = &Decor;
    d.strictFrequency = &StrictFrequency;
    // Field 7 is filled from fields 4 and 3, the two texts that AutoMagVarText reads.
    d.fillField = kVorMagVarField;
    d.fillSources = {kVorLatField, kVorLonField};
    d.fill = &Fill;
    return d;
}

}  // namespace

const EditorDescription& VorDescription()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const EditorDescription description = Make();
    return description;
}

}  // namespace trwk
