// The ILS editor as data: sixteen fields in the "Localizer antenna", "Glide slope antenna
// (TDZ)", "DME antenna" and "ILS range" frames, and the "ILS type" options and check boxes.
#include "editor/description_parts.h"
#include "editor/editor_model.h"
#include "editor/ils_fields.h"

namespace trwk {

namespace {

// Choices: the two ILS type options, then the check boxes.
enum IlsChoice : int {
    // These values index values.checked, choiceEnabled and the choices list in Make, and ValuesOf
    // fills checked by position, so all of them must keep this order. Rules also relies on the
    // first four being the ones that affect the glide slope and DME groups.
    kLocalizerOnly = 0,  // optILS(0)
    kFullIls = 1,        // optILS(1)
    kCheckDme = 2,       // CheckDME
    kCheckDmeGs = 3,     // checkDMEGS
    kCheckBc = 4,        // checkBC
    kCheckStdRange = 5,  // checkSTDRG
};

// Frames.
enum IlsFrame : int { kTop = 0, kLoc = 1, kGs = 2, kType = 3, kRange = 4, kDme = 5 };

// The values are matched by position, so their order must follow the members of IlsTextSettings.
IlsTextSettings TextSettingsOf(const EditorSettings& s)
{
    return {s.useSeconds, s.useStandardRange, s.locale};
}

// The "Localizer only" button is not read, as it is merely the opposite of fullIls; with neither
// button checked the result is a localizer only. The texts need at least kIlsFieldCount entries
// and checked needs all six choices.
IlsFieldState StateOf(const EditorValues& values)
{
    IlsFieldState state;
    for (int i = 0; i < kIlsFieldCount; ++i)
        state.texts[static_cast<std::size_t>(i)] = values.texts[static_cast<std::size_t>(i)];
    const auto& c = values.checked;
    state.options.fullIls = c[kFullIls];
    state.options.dmeAvailable = c[kCheckDme];
    state.options.dmeAtGlideSlope = c[kCheckDmeGs];
    state.options.backCourse = c[kCheckBc];
    state.options.standardRange = c[kCheckStdRange];
    return state;
}

// The reverse of StateOf. Both type buttons come from the one fullIls flag, so exactly one of them
// is checked.
EditorValues ValuesOf(const IlsFieldState& state)
{
    EditorValues values;
    values.texts.assign(state.texts.begin(), state.texts.end());
    const IlsOptions& o = state.options;
    values.checked = {!o.fullIls,        o.fullIls,    o.dmeAvailable,
                      o.dmeAtGlideSlope, o.backCourse, o.standardRange};
    return values;
}

// The record must hold an IlsRecord, since std::get throws for another alternative.
EditorValues Show(const AnyRecord& record, const EditorSettings& settings)
{
    return ValuesOf(ShowIlsRecord(std::get<IlsRecord>(record), TextSettingsOf(settings)));
}

// The last index is included, and the callers count on the fields of one antenna having
// consecutive indices.
void SetRange(EditorControls& c, int first, int last, bool enabled)
{
    for (int i = first; i <= last; ++i) c.fieldEnabled[static_cast<std::size_t>(i)] = enabled;
}

// Edit and Browse set the enabling afresh, Shown leaves it alone, and Choice adjusts only what
// depends on the button just set. After the switch, fieldApplies is worked out again for each
// event, since a newly shown record or a changed option can alter it.
void Rules(EditorEvent event, int choice, EditorValues& values, EditorControls& c,
           const EditorSettings& settings)
{
    switch (event) {
        case EditorEvent::Edit:
        case EditorEvent::Browse: {
            // Browse takes the same path as Edit with the editing flag false, so both modes get
            // their enabling from one function.
            const IlsEnabling e = SetIlsEditControls(
                StateOf(values).options, event == EditorEvent::Edit, settings.useStandardRange);
            for (int i = 0; i < kIlsFieldCount; ++i)
                c.fieldEnabled[static_cast<std::size_t>(i)] = e.fields[static_cast<std::size_t>(i)];
            c.choiceEnabled[kLocalizerOnly] = e.options;
            c.choiceEnabled[kFullIls] = e.options;
            c.choiceEnabled[kCheckDme] = e.checkDme;
            c.choiceEnabled[kCheckDmeGs] = e.checkDmeGs;
            c.choiceEnabled[kCheckBc] = e.checkBc;
            c.choiceEnabled[kCheckStdRange] = e.checkStdRange;
            c.frameEnabled[kGs] = e.frameGs;
            c.frameEnabled[kDme] = e.frameDme;
            break;
        }
        case EditorEvent::Shown:
            break;
        case EditorEvent::Choice:
            // Covers the two type options, CheckDME and checkDMEGS. The back course box matches
            // neither branch, as no other control depends on it.
            if (choice <= kCheckDmeGs) {
                // UpdateIlsTypeControls: the glide slope and DME groups follow the type.
                IlsFieldState state = StateOf(values);
                // UpdateIlsTypeControls works on a copy and needs a validity list, which is
                // dropped afterwards. Of the copy only dmeAtGlideSlope goes back into values, so
                // the box shows what the type allows.
                std::vector<bool> valid(kIlsFieldCount, true);
                const IlsTypeControls t =
                    UpdateIlsTypeControls(state, valid, TextSettingsOf(settings));
                values.checked[kCheckDmeGs] = state.options.dmeAtGlideSlope;
                c.choiceEnabled[kCheckDmeGs] = t.dmeAtGsEnabled;
                c.frameEnabled[kGs] = t.glideSlopeEnabled;
                SetRange(c, kIlsGsLat, kIlsGsAngle, t.glideSlopeEnabled);
                c.frameEnabled[kDme] = t.dmeEnabled;
                SetRange(c, kIlsDmeLat, kIlsDmeElev, t.dmeEnabled);
            } else if (choice == kCheckStdRange) {
                // Switching to the standard range empties the custom one; switching back enables
                // an empty field.
                const bool standard = values.checked[kCheckStdRange];
                c.fieldEnabled[kIlsRange] = !standard;
                if (standard) values.texts[kIlsRange].clear();
            }
            break;
    }
    // What the record takes: the glide slope of a full ILS, a DME of its own, a custom range.
    const IlsOptions o = StateOf(values).options;
    // The options are read after the switch, because the Choice branch may have changed the
    // checkDMEGS box.
    for (int i = kIlsGsLat; i <= kIlsGsAngle; ++i)
        c.fieldApplies[static_cast<std::size_t>(i)] = o.fullIls;
    // A DME at the glide slope has no position of its own: with both DME boxes checked these three
    // fields do not apply, with only CheckDME checked they do.
    for (int i = kIlsDmeLat; i <= kIlsDmeElev; ++i)
        c.fieldApplies[static_cast<std::size_t>(i)] = o.dmeAvailable && !o.dmeAtGlideSlope;
    c.fieldApplies[kIlsRange] = !o.standardRange;
}

// StoreIlsRecord gives the index of the field that failed, or a negative number on success; that
// index is passed on with the result.
StoreResult Store(const EditorValues& values, const std::vector<bool>& kept,
                  const EditorSettings& settings, AnyRecord& record)
{
    const int failed = StoreIlsRecord(StateOf(values), kept, TextSettingsOf(settings),
                                      std::get<IlsRecord>(record));
    return {failed < 0, failed};
}

// Starts from the current values, so whatever ClearIlsFields leaves alone, options included,
// carries over. The validity list is only needed for the call.
EditorValues Clear(const EditorValues& current, const EditorSettings& settings)
{
    IlsFieldState state = StateOf(current);
    std::vector<bool> valid;
    ClearIlsFields(state, valid, settings.useStandardRange);
    return ValuesOf(state);
}

void Prepare(AnyRecordTable& table, const EditorSettings& settings)
{
    PrepareIlsTable(std::get<IlsRecordTable>(table), settings.useStandardRange);
}

EditorDecor Decor(const EditorSettings& settings)
{
    EditorDecor decor;
    // This follows the program setting, not the record's own "Standard FS2K range" box, which
    // Rules handles.
    if (settings.useStandardRange) decor.greyedFields.push_back(kIlsRange);
    return decor;
}

bool StrictFrequency(std::string_view text, const EditorSettings& settings)
{
    return IlsStrictFrequencyOk(text, settings.locale);
}

bool Check(int index, std::string_view text, const EditorSettings& settings)
{
    return CheckIlsField(index, text, TextSettingsOf(settings));
}

// Fields are placed by index first, then get their help texts and checks, and the handlers come
// last.
EditorDescription Make()
{
    EditorDescription d;
    d.kind = NavaidKind::Ils;
    // The position in this list is the IlsFrame value that fields and choices refer to, so a new
    // frame must be added in both places.
    d.frames = {TopRowFrame(),
                {.name = "frameLOC", .caption = "Localizer antenna", .section = 1},
                {.name = "frameGS", .caption = "Glide slope antenna (TDZ)", .section = 2},
                {.name = "frameILSType", .caption = "ILS type", .section = 3, .dividers = {2}},
                {.name = "frameRANGE", .caption = "ILS range", .section = 4},
                {.name = "frameDME", .caption = "DME antenna", .section = 5}};
    // Each frame's section number picks an entry here: the type frame, section 3, lies in row 1,
    // column 2. Row 2 holds the range and DME frames and leaves column 2 to the record list.
    d.sections = {{.row = 0, .column = 0, .rowSpan = 1, .columnSpan = 3},
                  {.row = 1, .column = 0},
                  {.row = 1, .column = 1},
                  {.row = 1, .column = 2},
                  {.row = 2, .column = 0},
                  {.row = 2, .column = 1}};
    d.listArea = {.row = 2, .column = 2};
    d.stretchRow = 2;
    d.widthTwips = 10200;
    d.heightTwips = 6300;

    auto& f = d.fields;
    // The slots must exist before the assignments below, which go by index and not by appending.
    f.resize(kIlsFieldCount);
    f[kIlsIdent] = TopRowField(0, "Identifier", 5, kIdentSample);
    f[kIlsName] = TopRowField(1, "Name", 24, std::string(24, 'n'));
    f[kIlsFreq] = TopRowField(2, "Frequency", 6, "888.88");
    // The help starts are empty because SetHelpTexts replaces these texts further down. The
    // position takes rows 0 to 2 of the frame, so course and beam width continue at row 3.
    AddPositionFields(f, kIlsLocLat, kLoc, false, 0, "", "", "");
    f[kIlsCourse] = FrameField(kLoc, kIlsCourse, "Loc course (\u00b0)", {3, 0}, {3, 1}, 5, "888.8");
    f[kIlsBeamWidth] =
        FrameField(kLoc, kIlsBeamWidth, "Beam width (\u00b0)", {4, 0}, {4, 1}, 4, "88.8");
    AddPositionFields(f, kIlsGsLat, kGs, false, 0, "", "", "");
    f[kIlsGsAngle] = FrameField(kGs, kIlsGsAngle, "Glide slope", {3, 0}, {3, 1}, 4, "88.8");
    AddPositionFields(f, kIlsDmeLat, kDme, false, 0, "", "", "");
    // txtinfo(15) has lblinfo(16).
    f[kIlsRange] = FrameField(kRange, 16, "Range (NM)", {1, 0}, {1, 1}, 2, "888");
    // A DME shown without a position of its own (DME present byte 0) shows empty texts.
    d.fieldGroups = {{kIlsDmeLat, kIlsDmeLon, kIlsDmeElev}};
    // Must come after the last field assignment, as each of those replaces the whole description
    // along with its help and check. From here on IlsHelpText and CheckIlsField also serve the
    // position fields, in place of what AddPositionFields set.
    SetHelpTexts(f, &IlsHelpText);
    SetChecks<&Check>(f, std::make_integer_sequence<int, kIlsFieldCount>());

    // Listed in the order of IlsChoice. Row 2 of the type frame is left free between the type
    // options and the check boxes, matching the frame's divider entry.
    d.choices = {
        {.name = "optILS(0)",
         .caption = "Localizer only",
         .frame = kType,
         .cell = {0, 0},
         .group = 0},
        {.name = "optILS(1)", .caption = "Full ILS", .frame = kType, .cell = {1, 0}, .group = 0},
        {.name = "CheckDME", .caption = "DME available", .frame = kType, .cell = {3, 0}},
        {.name = "checkDMEGS", .caption = "DME at Glide slope", .frame = kType, .cell = {4, 0}},
        {.name = "checkBC", .caption = "Backcourse available", .frame = kType, .cell = {5, 0}},
        {.name = "checkSTDRG",
         .caption = "Standard FS2K range",
         .frame = kRange,
         .cell = {0, 0, 2}}};
    // One entry for group 0, the two type options; the check boxes name no group.
    d.groups = {GroupDescription{}};

    d.show = &Show;
    d.rules = &Rules;
    d.store = &Store;
    d.clear = &Clear;
    d.prepare = &Prepare;
    d.decor = &Decor;
    d.strictFrequency = &StrictFrequency;
    return d;
}

}  // namespace

const EditorDescription& IlsDescription()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const EditorDescription description = Make();
    return description;
}

}  // namespace trwk
