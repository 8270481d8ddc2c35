// The VOR editor as data: eleven fields, the "VOR type" and "VOR range class" option groups,
// the separate DME position, voice, and the magnetic variation with its "Auto MV" button.
#include <algorithm>
#include <iterator>

#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/editor/description_parts.h"
#include "lib/editor/editor_model.h"
#include "lib/editor/position_fields.h"
#include "lib/editor/text_forms.h"

namespace trwk {

namespace {

// Ids of the text fields. The numeric value names a field and is not its index: code that reaches
// into texts, fieldEnabled or fieldApplies first turns the id into a place through Ids(), and
// Store and Rules go the other way with FieldAt.
enum class VorField {
    Ident,
    Name,
    Frequency,
    Latitude,
    Longitude,
    Elevation,
    Range,
    MagVar,
    DmeLatitude,
    DmeLongitude,
    DmeElevation,
};

// Options of both groups and the two check boxes share one id space. SeparateDme and Voice belong
// to no group, so they are read with Checked, while the others are read with Selected on their
// group.
enum class VorChoice {
    // The "VOR type" options.
    Vor,
    VorDme,
    Tacan,
    Vortac,
    DmeOnly,
    SeparateDme,  // checkVORDME "DME not colocated"
    // The "VOR range class" options.
    Unrestricted,
    High,
    Low,
    Terminal,
    Custom,
    Voice,  // checkVA
};

// Frames, the sections that hold them, and the option groups.
enum class VorFrame { Top, Position, Dme, MagVar, Voice, Type, Range };
enum class VorSection { Top, Position, Dme, Right, Bottom };
enum class VorGroup { Type, Range };
enum class VorCommand { AutoMv };

// These group numbers are what AddChoices stores with each option and what Rules, CustomRange and
// StoreOptions compare with, so all of them must use the same constants.
constexpr int kTypeGroup = Place(VorGroup::Type);
constexpr int kRangeGroup = Place(VorGroup::Range);

using Controls = KindControls<VorField, VorChoice>;

// Translates between ids and places in the description. It is built on first use from
// VorDescription(), so nothing that runs while the description is being made may call it: the two
// static initialisations would then wait on each other.
const Controls& Ids()
{
    static const Controls ids{VorDescription()};
    return ids;
}

// The type code of each type option, without the voice bit.
constexpr std::pair<VorChoice, std::uint8_t> kTypeCodes[] = {{VorChoice::Vor, kVorTypeVor},
                                                             {VorChoice::VorDme, kVorTypeVorDme},
                                                             {VorChoice::Tacan, kVorTypeTacan},
                                                             {VorChoice::Vortac, kVorTypeVortac},
                                                             {VorChoice::DmeOnly, kVorTypeDmeOnly}};
// The range code of each class option; "Custom" stores its typed value. "Unrestricted" is
// never shown: 85 shows "High altitude".
constexpr std::pair<VorChoice, std::uint8_t> kRangeCodes[] = {{VorChoice::Unrestricted, 85},
                                                              {VorChoice::High, 85},
                                                              {VorChoice::Low, 36},
                                                              {VorChoice::Terminal, 22}};

// The fields that belong to the separate DME. SeparateDmeRule, ModeRule, the Shown event and
// Applies all go through this list, so a further DME field has to be added here to be enabled,
// emptied and skipped with the others.
constexpr VorField kDmeFields[] = {VorField::DmeLatitude, VorField::DmeLongitude,
                                   VorField::DmeElevation};

bool IsDmeField(VorField field)
{
    return std::find(std::begin(kDmeFields), std::end(kDmeFields), field) != std::end(kDmeFields);
}

// The same codes as in kRangeCodes. The two must stay in step: a class code unknown here could be
// stored from a typed custom range and would then be shown as the class instead of as "Custom".
bool IsClassCode(int range)
{
    return range == 85 || range == 36 || range == 22;
}

// VORDME and VORTAC may have a DME of their own.
bool TypeHasSeparateDme(VorChoice type)
{
    return type == VorChoice::VorDme || type == VorChoice::Vortac;
}

// With no range option selected the comparison is false, so the typed range is then neither
// enabled nor stored.
bool CustomRange(const EditorValues& values)
{
    return Ids().Selected(values, kRangeGroup) == VorChoice::Custom;
}

bool SeparateDme(const EditorValues& values)
{
    return Ids().Checked(values, VorChoice::SeparateDme);
}

// Whether field takes part in the record.
bool Applies(VorField field, const EditorValues& values)
{
    // The range text counts only under "Custom", because a class option supplies the code by
    // itself. Store skips a field that does not apply, so a leftover text in it can neither block
    // storing nor reach the record.
    if (field == VorField::Range) return CustomRange(values);
    if (IsDmeField(field)) return SeparateDme(values);
    return true;
}

// Builds the texts and checks from a stored record, starting from an empty set so that whatever is
// not written here stays blank. std::get throws when the record is of another kind, so callers
// must pass a VorRecord.
EditorValues Show(const AnyRecord& any, const EditorSettings& s)
{
    const auto& r = std::get<VorRecord>(any);
    const Controls& at = Ids();
    EditorValues v = at.Empty();
    at.Text(v, VorField::Ident) = std::string(TrimRight(View(r.identifier)));
    at.Text(v, VorField::Name) = std::string(Trim(View(r.name)));
    at.Text(v, VorField::Frequency) = FormatFrequency(r.channel, s.locale);
    at.Text(v, VorField::Latitude) = FormatLatitude(r.latitude, s.useSeconds, s.locale);
    at.Text(v, VorField::Longitude) = FormatLongitude(r.longitude, s.useSeconds, s.locale);
    at.Text(v, VorField::Elevation) = FormatElevation(r.elevation);
    at.Text(v, VorField::MagVar) = FormatMagVar(r.magVar, s.locale);
    // The type shown by its code AND 11; a code that no option shows (2, say) selects none.
    const std::uint8_t station = r.type & 11;
    // The mask 11 keeps the bits 1, 2 and 8 of the type; the voice bit is read separately from the
    // full byte below.
    for (const auto& [choice, code] : kTypeCodes)
        if (code == station) at.Select(v, choice);
    v.checked[at[VorChoice::Voice]] = (r.type & kVorVoice) != 0;
    // "Custom" is the fallback when no class code matches. A stored 36 selects "Low altitude" and
    // leaves the range text empty; a stored 40 matches nothing, so "Custom" stays selected and the
    // text becomes "40".
    VorChoice range = VorChoice::Custom;
    for (const auto& [choice, code] : kRangeCodes)
        if (code == r.range && choice != VorChoice::Unrestricted) range = choice;
    at.Select(v, range);
    if (range == VorChoice::Custom) at.Text(v, VorField::Range) = std::to_string(r.range);
    // Any non-zero DME present byte is set; storing writes 1 or 0.
    v.checked[at[VorChoice::SeparateDme]] = r.dmeSeparate != 0;
    // Without a separate DME the three texts stay empty instead of showing the zero position that
    // StoreOptions writes for such a record.
    if (r.dmeSeparate != 0) {
        at.Text(v, VorField::DmeLatitude) = FormatLatitude(r.dmeLat, s.useSeconds, s.locale);
        at.Text(v, VorField::DmeLongitude) = FormatLongitude(r.dmeLon, s.useSeconds, s.locale);
        at.Text(v, VorField::DmeElevation) = FormatElevation(r.dmeElev);
    }
    return v;
}

// The checkVORDME rule: the "DME position" frame and its fields follow the check box; its
// texts are emptied when it is unchecked.
void SeparateDmeRule(bool checked, EditorValues& values, EditorControls& c)
{
    c.frameEnabled[Place(VorFrame::Dme)] = checked;
    // Emptying the texts means that checking the box again starts with blank DME fields, not with
    // the earlier position.
    for (const VorField field : kDmeFields) {
        c.fieldEnabled[Ids()[field]] = checked;
        if (!checked) Ids().Text(values, field).clear();
    }
}

// Edit mode enables every field, option and check box, then: ComputeMagVar disables the
// magnetic variation and "Auto MV"; UseStandardRange disables the range and "Custom" (else
// the range follows "Custom"); the DME fields follow "DME not colocated". Browse mode
// disables everything.
void ModeRule(bool edit, const EditorValues& values, EditorControls& c, const EditorSettings& s)
{
    const Controls& at = Ids();
    // assign keeps the size and sets every entry, so the lines below only have to correct the
    // exceptions. They must come after it, or their settings would be overwritten.
    c.fieldEnabled.assign(c.fieldEnabled.size(), edit);
    c.choiceEnabled.assign(c.choiceEnabled.size(), edit);
    c.commandEnabled[Place(VorCommand::AutoMv)] = edit && !s.computeMagVar;
    // In browse mode everything is already disabled, and the lines below could switch fields on
    // again.
    if (!edit) return;
    if (s.computeMagVar) c.fieldEnabled[at[VorField::MagVar]] = false;
    if (s.useStandardRange) c.choiceEnabled[at[VorChoice::Custom]] = false;
    // This sets the field both ways, unlike the two lines above it: under a standard range it is
    // off even if "Custom" is still selected, otherwise it is on only with "Custom".
    c.fieldEnabled[at[VorField::Range]] = !s.useStandardRange && CustomRange(values);
    for (const VorField field : kDmeFields) c.fieldEnabled[at[field]] = SeparateDme(values);
}

// Applies the consequences of one event to the values and the enabled states. The parameter choice
// is a place in the description's choices and is read for the Choice event only. Whatever branch
// is taken, the loop after the switch then refreshes which fields apply.
void Rules(EditorEvent event, int choice, EditorValues& values, EditorControls& c,
           const EditorSettings& settings)
{
    const Controls& at = Ids();
    switch (event) {
        case EditorEvent::Edit:
        case EditorEvent::Browse:
            ModeRule(event == EditorEvent::Edit, values, c, settings);
            break;
        case EditorEvent::Shown: {
            // Showing a record disables the "DME position" frame of a record without one.
            const bool dme = SeparateDme(values);
            c.frameEnabled[Place(VorFrame::Dme)] = dme;
            if (!dme)
                for (const VorField field : kDmeFields) at.Text(values, field).clear();
            break;
        }
        // The place gives both the id and the group of the option. The check boxes have no group,
        // so "Voice available" matches none of the branches and changes nothing else.
        case EditorEvent::Choice: {
            const auto place = static_cast<std::size_t>(choice);
            const VorChoice set = at.ChoiceAt(choice);
            const std::optional<int> group = VorDescription().choices[place].group;
            if (set == VorChoice::SeparateDme) {
                // The check box is handled before the test for unchecked options because its rule
                // has work to do in both directions.
                SeparateDmeRule(values.checked[place], values, c);
            } else if (!values.checked[place]) {
                // Within a group only the option that is now selected decides; one that has just
                // lost its selection must not run the rule. The break leaves the switch, so the
                // loop below still runs.
                break;
            } else if (group == kTypeGroup) {
                if (TypeHasSeparateDme(set)) {
                    // A type that may have its own DME only makes the check box available; it does
                    // not check it.
                    c.choiceEnabled[at[VorChoice::SeparateDme]] = true;
                } else {
                    // Unchecking runs the check box's own rule.
                    if (SeparateDme(values)) {
                        // The value is changed here, not only the controls, because Applies reads
                        // it in the loop below and Store reads it later. Going from VORTAC to
                        // TACAN with the box checked therefore empties the DME texts and drops
                        // those fields from the record.
                        values.checked[at[VorChoice::SeparateDme]] = false;
                        SeparateDmeRule(false, values, c);
                    }
                    c.choiceEnabled[at[VorChoice::SeparateDme]] = false;
                }
            } else if (group == kRangeGroup) {
                // The rule receives the place of the range field, not its id, since it works on
                // the place-indexed controls shared by the record kinds.
                CustomRangeRule(set == VorChoice::Custom, static_cast<int>(at[VorField::Range]),
                                values, c, settings);
            }
            break;
        }
    }
    // This has to follow the switch, which may have changed the check box that Applies looks at.
    for (std::size_t place = 0; place < at.FieldCount(); ++place)
        c.fieldApplies[place] = Applies(at.FieldAt(place), values);
}

// Whether a changed text of field can be stored.
bool Storable(VorField field, const std::string& text, const EditorSettings& s)
{
    // Each conversion here is the one StoreField uses for the same field. Keep the pairs together:
    // if this accepted a text that StoreField cannot convert, the field would silently keep its
    // old value while the rest was stored.
    switch (field) {
        case VorField::Frequency:
            return ParseFrequencyChannel(text, s.locale).has_value();
        case VorField::Latitude:
        case VorField::DmeLatitude:
            return StoredLatitude(text, s.useSeconds, s.locale).has_value();
        case VorField::Longitude:
        case VorField::DmeLongitude:
            return StoredLongitude(text, s.useSeconds, s.locale).has_value();
        case VorField::Elevation:
        case VorField::DmeElevation:
            return StoredElevation(text).has_value();
        case VorField::Range: {
            // The range is one byte in the record, so 255 is the largest number that fits; 256
            // would wrap to 0 in the cast.
            const auto nm = WholeNumberOfText(text);
            return nm && *nm <= 255;
        }
        case VorField::MagVar:
            return StoredMagVarOfText(text, s.locale).has_value();
        // Plain texts have no numeric conversion that could fail; the rule that they must not be
        // blank is in the checks set by AddFields.
        case VorField::Ident:
        case VorField::Name:
            return true;
    }
    return true;
}

// Writes the text of field into the record.
void StoreField(VorField field, const std::string& t, const EditorSettings& s, VorRecord& r)
{
    // Every conversion is tested again, so a text that cannot be converted leaves its member
    // untouched. Store has already refused such texts, which makes this a second guard and not the
    // way errors are reported.
    switch (field) {
        case VorField::Ident:
            // Only the identifier is put in upper case; the name keeps the case that was typed.
            r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t)));
            break;
        case VorField::Name:
            r.name = MakeFixedText<24>(Trim(t));
            break;
        case VorField::Frequency:
            if (const auto channel = ParseFrequencyChannel(t, s.locale)) r.channel = *channel;
            break;
        case VorField::Latitude:
            if (const auto lat = StoredLatitude(t, s.useSeconds, s.locale)) r.latitude = *lat;
            break;
        case VorField::Longitude:
            if (const auto lon = StoredLongitude(t, s.useSeconds, s.locale)) r.longitude = *lon;
            break;
        case VorField::Elevation:
            if (const auto elev = StoredElevation(t)) r.elevation = *elev;
            break;
        // A typed 22 is stored as 23, 36 as 37 and 85 as 86, so the value comes back as "Custom"
        // and not as a class. The increment cannot overflow the byte, because the largest class
        // code is 85.
        case VorField::Range:
            // 85, 36 and 22 are the class codes: a custom range of that many NM is kept apart.
            if (const auto nm = WholeNumberOfText(t); nm && *nm <= 255)
                r.range = static_cast<std::uint8_t>(IsClassCode(*nm) ? *nm + 1 : *nm);
            break;
        case VorField::MagVar:
            // East positive degrees to the stored West-positive pattern: E180.0 gives -32768.
            if (const auto magVar = StoredMagVarOfText(t, s.locale)) r.magVar = *magVar;
            break;
        case VorField::DmeLatitude:
            if (const auto lat = StoredLatitude(t, s.useSeconds, s.locale)) r.dmeLat = *lat;
            break;
        case VorField::DmeLongitude:
            if (const auto lon = StoredLongitude(t, s.useSeconds, s.locale)) r.dmeLon = *lon;
            break;
        case VorField::DmeElevation:
            if (const auto elev = StoredElevation(t)) r.dmeElev = *elev;
            break;
    }
}

// What the options store: the type code with the voice bit, a class range, the DME present
// byte (no DME of its own clears its position).
void StoreOptions(const EditorValues& values, VorRecord& r)
{
    const Controls& at = Ids();
    // A code that no option shows (2, say) is kept; the voice bit follows "Voice available".
    auto station = static_cast<std::uint8_t>(r.type & ~kVorVoice);
    // With no type selected, station keeps the code already in the record, so opening and storing
    // an unknown type does not change it.
    if (const auto type = at.Selected(values, kTypeGroup))
        for (const auto& [choice, code] : kTypeCodes)
            if (choice == *type) station = code;
    r.type =
        static_cast<std::uint8_t>(station | (at.Checked(values, VorChoice::Voice) ? kVorVoice : 0));
    // "Custom" has no entry in kRangeCodes, so the loop leaves r.range alone and StoreField writes
    // the typed number. "Unrestricted" and "High altitude" both write 85, so the record cannot
    // tell them apart afterwards.
    if (const auto range = at.Selected(values, kRangeGroup))
        for (const auto& [choice, code] : kRangeCodes)
            if (choice == *range) r.range = code;
    if (SeparateDme(values)) {
        r.dmeSeparate = 1;
    } else {
        r.dmeSeparate = 0;
        r.dmeLat = Lat24{};
        r.dmeLon = Lon24{};
        r.dmeElev = 0;
    }
}

// Works in two passes over the fields: the first only tests, the second writes. A failure returns
// the place of the first field that cannot be stored, before anything in the record has changed.
// Merging the passes would leave a half-written record behind.
StoreResult Store(const EditorValues& values, const std::vector<bool>& kept,
                  const EditorSettings& settings, AnyRecord& record)
{
    const Controls& at = Ids();
    // A kept field is neither tested nor written, so its stored value survives exactly, without a
    // round trip through its rounded text. A kept vector shorter than the fields, even an empty
    // one, counts the remaining fields as changed.
    const auto isKept = [&](std::size_t place) { return place < kept.size() && kept[place]; };
    // A changed text that cannot be stored leaves the record as it was.
    for (std::size_t place = 0; place < at.FieldCount(); ++place) {
        const VorField field = at.FieldAt(place);
        if (Applies(field, values) && !isKept(place) &&
            !Storable(field, values.texts[place], settings))
            return {false, static_cast<int>(place)};
    }
    VorRecord& r = std::get<VorRecord>(record);
    // The options and the texts never write the same member for the same values: a class option
    // excludes the range field, and an unchecked DME box clears the DME position while its fields
    // do not apply.
    StoreOptions(values, r);
    for (std::size_t place = 0; place < at.FieldCount(); ++place) {
        const VorField field = at.FieldAt(place);
        if (Applies(field, values) && !isKept(place))
            StoreField(field, values.texts[place], settings, r);
    }
    return {};
}

// Values for a new entry. Storing them gives the code of a plain VOR and range 85, which Show then
// presents as "High altitude", not as the "Unrestricted" selected here.
EditorValues Clear(const EditorValues&, const EditorSettings&)
{
    EditorValues values = Ids().Empty();
    Ids().Select(values, VorChoice::Vor);
    Ids().Select(values, VorChoice::Unrestricted);
    return values;
}

// With UseStandardRange every range code becomes its class; with ComputeMagVar every
// record's magnetic variation becomes the lookup's value at its position, one lookup per
// record in table order, a record whose lookup fails keeping its value.
void Prepare(AnyRecordTable& table, const EditorSettings& settings)
{
    for (auto& record : std::get<VorRecordTable>(table).records) {
        if (settings.useStandardRange) record.range = VorRangeClassOf(record.range);
        // Both the setting and a lookup are needed; without a lookup the stored variations stay as
        // they are. The result goes into the record unconverted, so the lookup must answer in the
        // stored, west-positive form.
        if (settings.computeMagVar && settings.lookup) {
            const auto magVar =
                settings.lookup(Lat24ToDegrees(record.latitude), Lon24ToDegrees(record.longitude));
            if (magVar) record.magVar = *magVar;
        }
    }
}

// Only describes how the window should look under the two settings; enabling and disabling is done
// in ModeRule. The settings are independent, so both captions and both greyed fields can appear
// together.
EditorDecor Decor(const EditorSettings& settings)
{
    EditorDecor decor;
    if (settings.useStandardRange) {
        decor.frameCaptions.emplace_back(Place(VorFrame::Range), "VOR range class (standard)");
        decor.greyedFields.push_back(static_cast<int>(Ids()[VorField::Range]));
    }
    if (settings.computeMagVar) {
        decor.frameCaptions.emplace_back(Place(VorFrame::MagVar), "Magnetic variation (automatic)");
        decor.greyedFields.push_back(static_cast<int>(Ids()[VorField::MagVar]));
    }
    return decor;
}

// The strict frequency check of OK: below 112.00 the tenths digit must be even.
bool StrictFrequency(std::string_view text, const EditorSettings& settings)
{
    return IsVorFrequencyText(text, /*strict=*/true, settings.locale);
}

// The magnetic variation at the typed position, or nullopt when it cannot be read.
std::optional<std::string> Fill(const EditorValues& values, const EditorSettings& s)
{
    if (!s.lookup) return std::nullopt;
    const auto lat =
        LatitudeDegrees(Ids().Text(values, VorField::Latitude), s.useSeconds, s.locale);
    const auto lon =
        LongitudeDegrees(Ids().Text(values, VorField::Longitude), s.useSeconds, s.locale);
    // Both coordinates must be readable before the lookup is asked, so a half-typed position
    // yields no variation.
    if (!lat || !lon) return std::nullopt;
    const auto magVar = s.lookup(*lat, *lon);
    if (!magVar) return std::nullopt;
    // The lookup's answer is in stored form, as in Prepare, and becomes text here: 546 gives
    // "W03.0".
    return FormatMagVar(*magVar, s.locale);
}

// Gives the plain number that the shared description types hold. It is an id, not a place;
// FieldPlace finds the place once the fields exist.
int Id(VorField field)
{
    return static_cast<int>(field);
}

// Fields and choices are numbered separately, so VorField::Ident and VorChoice::Vor both give 0.
// The overloads only work out the number; the list it is put into tells which kind it is.
int Id(VorChoice choice)
{
    return static_cast<int>(choice);
}

// The order of the push_back calls sets the places of the fields, and with it which failing field
// Store reports first. Each f.back() refers to the field just added, so its check and help must
// follow directly.
void AddFields(EditorDescription& d)
{
    auto& f = d.fields;
    f.push_back(TopField(Id(VorField::Ident), 0, "Identifier", 5, kIdentSample));
    // Storing trims the identifier, so a text of blanks only would end up empty; trimming before
    // the test refuses it.
    f.back().check = [](std::string_view t, const EditorSettings&) { return !Trim(t).empty(); };
    f.back().help = "VOR identifier (1-5 characters) ; usually 1 to 3 letters";
    f.push_back(TopField(Id(VorField::Name), 1, "Name", 24, std::string(24, 'n')));
    f.back().check = [](std::string_view t, const EditorSettings&) { return !Trim(t).empty(); };
    f.back().help = "VOR name (up to 24 characters)";
    f.push_back(TopField(Id(VorField::Frequency), 2, "Frequency", 6, "888.88"));
    // This check is the lenient one and accepts 108.10 as well as 108.20. The rule of even tenths
    // below 112.00 is applied separately through StrictFrequency.
    f.back().check = [](std::string_view t, const EditorSettings& s) {
        return IsVorFrequencyText(t, /*strict=*/false, s.locale);
    };
    f.back().help = "VOR frequency (108.00 to 117.95 ; odd-tenths decimal from 108.00 to 112.00)";
    AppendPositionFields(f,
                         {Id(VorField::Latitude), Id(VorField::Longitude), Id(VorField::Elevation)},
                         Place(VorFrame::Position), true, 0, "VOR latitude", "VOR longitude",
                         "VOR elevation (ft AMSL) ; from -9999 to 99999 Ft");
    f.push_back(
        Field(Id(VorField::Range), Place(VorFrame::Range), "Range (NM)", {4, 0}, {4, 1}, 3, "888"));
    // This check is narrower than Storable: it wants 1 to 255 in at most three digits, while
    // Storable only asks whether the number can be converted and is not above 255.
    f.back().check = [](std::string_view t, const EditorSettings&) { return IsVorRangeText(t); };
    f.back().help = "VOR custom range ; from 1 to 255 NM";
    f.push_back(Field(Id(VorField::MagVar), Place(VorFrame::MagVar), "Magnetic variation",
                      {0, 0, 2}, {1, 0}, 6, "W188.8"));
    f.back().check = [](std::string_view t, const EditorSettings& s) {
        return IsMagVarText(t, s.locale);
    };
    f.back().help =
        "Magnetic variation at VOR position ; required format is: [E/W](d)dd.m or [AutoMV]";
    AppendPositionFields(
        f, {Id(VorField::DmeLatitude), Id(VorField::DmeLongitude), Id(VorField::DmeElevation)},
        Place(VorFrame::Dme), true, 0, "DME latitude", "DME longitude",
        "DME elevation (ft AMSL) ; from -9999 to 99999 Ft");
    // Runs last so that the DME fields appended just above are covered too.
    NumberLabels(d);
}

void AddChoices(EditorDescription& d)
{
    AppendOptionGroup(d.choices, kTypeGroup, Place(VorFrame::Type), "optVOR",
                      {{Id(VorChoice::Vor), "VOR"},
                       {Id(VorChoice::VorDme), "VORDME"},
                       {Id(VorChoice::Tacan), "TACAN"},
                       {Id(VorChoice::Vortac), "VORTAC"},
                       {Id(VorChoice::DmeOnly), "DME only"}},
                      {0, 1, 2, 3, 4}, 3);
    // The box stands in the type frame but is given no group, so it can be checked alongside a
    // type option instead of replacing it.
    d.choices.push_back({.id = Id(VorChoice::SeparateDme),
                         .name = "checkVORDME",
                         .caption = "DME not colocated",
                         .frame = Place(VorFrame::Type),
                         .cell = {4, 0, 2}});
    AppendOptionGroup(d.choices, kRangeGroup, Place(VorFrame::Range), "optVORRange",
                      {{Id(VorChoice::Unrestricted), "Unrestricted"},
                       {Id(VorChoice::High), "High altitude"},
                       {Id(VorChoice::Low), "Low altitude"},
                       {Id(VorChoice::Terminal), "Terminal"},
                       {Id(VorChoice::Custom), "Custom"}},
                      {0, 1, 2, 3, 4}, 3);
    d.choices.push_back({.id = Id(VorChoice::Voice),
                         .name = "checkVA",
                         .caption = "Voice available",
                         .frame = Place(VorFrame::Voice),
                         .cell = {0, 0}});
    d.groups = Groups<VorGroup>(
        {{VorGroup::Type, {"VOR type options"}}, {VorGroup::Range, {"VOR range class options"}}});
}

// The VOR editor's frames and the sections of its window that hold them.
void AddLayout(EditorDescription& d)
{
    d.frames = Frames<VorFrame>(
        {{VorFrame::Top, TopRowFrame()},
         {VorFrame::Position,
          {.name = "frameVOR", .caption = "VOR position", .section = Place(VorSection::Position)}},
         {VorFrame::Dme,
          {.name = "frameDME", .caption = "DME position", .section = Place(VorSection::Dme)}},
         {VorFrame::MagVar,
          {.name = "frameMV",
           .caption = "Magnetic variation",
           .section = Place(VorSection::Right)}},
         {VorFrame::Voice,
          {.name = "frameVA",
           .caption = "Voive availability",
           .section = Place(VorSection::Right)}},
         {VorFrame::Type,
          {.name = "frameVORType",
           .caption = "VOR type",
           .section = Place(VorSection::Bottom),
           .dividers = {3},
           .secondGridRow = 3}},
         {VorFrame::Range,
          {.name = "frameVORRange",
           .caption = "VOR range class (custom)",
           .section = Place(VorSection::Bottom),
           .dividers = {3},
           .secondGridRow = 3}}});
    d.sections = Sections<VorSection>(
        {{VorSection::Top, {.row = 0, .column = 0, .rowSpan = 1, .columnSpan = 3}},
         {VorSection::Position, {.row = 1, .column = 0}},
         {VorSection::Dme, {.row = 1, .column = 1}},
         {VorSection::Right,
          {.row = 1, .column = 2, .rowSpan = 1, .columnSpan = 1, .vertical = true}},
         {VorSection::Bottom,
          {.row = 2,
           .column = 0,
           .rowSpan = 1,
           .columnSpan = 3,
           .vertical = false,
           .stretchFrame = Place(VorFrame::Range)}}});
    // The list takes column 3 over rows 0 to 3, beside the sections, which use columns 0 to 2 and
    // rows 0 to 2. Row 3 holds no section, so it can stretch without moving the fields.
    d.listArea = {.row = 0, .column = 3, .rowSpan = 4, .columnSpan = 1};
    d.stretchRow = 3;
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel and the window measures
    // 526 by 362 pixels.
    d.widthTwips = 7890;
    d.heightTwips = 5430;
}

EditorDescription Make()
{
    EditorDescription d(VorRecord::kKind);
    AddLayout(d);

    AddFields(d);
    AddChoices(d);
    d.commands = ById<VorCommand, CommandDescription>({{VorCommand::AutoMv,
                                                        {.name = "cmdAutoMV",
                                                         .caption = "Auto MV",
                                                         .frame = Place(VorFrame::MagVar),
                                                         .cell = {2, 0, 2}}}});

    d.show = &Show;
    d.rules = &Rules;
    d.store = &Store;
    d.clear = &Clear;
    d.prepare = &Prepare;
    d.decor = &Decor;
    d.strictFrequency = &StrictFrequency;
    // Places can be looked up only after AddFields has filled the list. The two sources named next
    // are the texts that Fill reads, so a change of its inputs has to be repeated there.
    d.fillField = d.FieldPlace(Id(VorField::MagVar));
    d.fillSources = {d.FieldPlace(Id(VorField::Latitude)), d.FieldPlace(Id(VorField::Longitude))};
    d.fill = &Fill;
    return d;
}

}  // namespace

// The description is made once, on the first call, and the static keeps it until the program ends,
// so references to it, such as the one Ids() is built from, stay valid.
template <>
const EditorDescription& KindDescription<VorRecord>()
{
    static const EditorDescription description = Make();
    return description;
}

// Forwards to the specialisation above, so both names lead to the same object and places taken
// from one hold for the other.
const EditorDescription& VorDescription()
{
    return KindDescription<VorRecord>();
}

}  // namespace trwk
