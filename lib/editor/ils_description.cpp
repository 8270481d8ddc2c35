// The ILS editor as data: sixteen fields in the "Localizer antenna", "Glide slope antenna
// (TDZ)", "DME antenna" and "ILS range" frames, and the "ILS type" options and check boxes.
#include <algorithm>
#include <iterator>
#include <optional>

#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/editor/description_parts.h"
#include "lib/editor/editor_model.h"
#include "lib/editor/position_fields.h"
#include "lib/editor/text_forms.h"

namespace trwk {

namespace {

// These are ids; Ids() turns one into the place of its text and flags. A new field needs a case in
// both Storable and StoreField: without them its text would count as storable and yet reach no
// byte of the record.
enum class IlsField {
    Ident,
    Name,
    Frequency,
    LocLatitude,
    LocLongitude,
    LocElevation,
    Course,
    BeamWidth,
    GsLatitude,
    GsLongitude,
    GsElevation,
    GsAngle,
    DmeLatitude,
    DmeLongitude,
    DmeElevation,
    Range,
};

// The first two are exclusive options, the others check boxes. The rules and the store test
// FullIls alone; LocalizerOnly is selected so that the group shows a choice when FullIls is off.
enum class IlsChoice {
    LocalizerOnly,  // optILS(0)
    FullIls,        // optILS(1)
    Dme,            // CheckDME
    DmeAtGs,        // checkDMEGS
    BackCourse,     // checkBC
    StandardRange,  // checkSTDRG
};

// Frames, the sections that hold them, and the option group.
enum class IlsFrame { Top, Localizer, GlideSlope, Type, Range, Dme };
enum class IlsSection { Top, Localizer, GlideSlope, Type, Range, Dme };
enum class IlsGroup { Type };

constexpr int kTypeGroup = Place(IlsGroup::Type);
// A record with this range byte shows the box checked and no number in the range field.
constexpr std::uint8_t kStandardRange = 16;

// The angle belongs to the glide slope but not to its position, so this list of four cannot be
// handed to ShowPosition, which takes exactly three ids.
constexpr IlsField kGsFields[] = {IlsField::GsLatitude, IlsField::GsLongitude,
                                  IlsField::GsElevation, IlsField::GsAngle};
// Show passes this list to ShowPosition, so the order latitude, longitude, elevation must stay.
constexpr IlsField kDmeFields[] = {IlsField::DmeLatitude, IlsField::DmeLongitude,
                                   IlsField::DmeElevation};

using Controls = KindControls<IlsField, IlsChoice>;

// Built on first use from the finished description. Nothing that Make runs may call this: the
// description's static would be entered again during its own initialisation, which is undefined.
// That is why AddFields asks d.FieldPlace for places, while the functions that Make only stores as
// pointers can use Ids() freely.
const Controls& Ids()
{
    static const Controls ids{IlsDescription()};
    return ids;
}

template <std::size_t N>
bool IsOneOf(IlsField field, const IlsField (&fields)[N])
{
    return std::find(std::begin(fields), std::end(fields), field) != std::end(fields);
}

bool On(const EditorValues& values, IlsChoice choice)
{
    return Ids().Checked(values, choice);
}

// The DME has a position of its own: available, and not at the glide slope.
bool OwnDme(const EditorValues& values)
{
    return On(values, IlsChoice::Dme) && !On(values, IlsChoice::DmeAtGs);
}

// Whether field takes part in the record: the glide slope of a full ILS, a DME of its own, a
// custom range.
bool Applies(IlsField field, const EditorValues& values)
{
    // The answer comes from the options, not from what is enabled, so it is the same in browse
    // mode, where every field is off. Rules and Store both ask here, which keeps the all-valid
    // test and the stored fields in step.
    if (IsOneOf(field, kGsFields)) return On(values, IlsChoice::FullIls);
    if (IsOneOf(field, kDmeFields)) return OwnDme(values);
    if (field == IlsField::Range) return !On(values, IlsChoice::StandardRange);
    return true;
}

// The position in ids picks the formatter, so the ids must come as latitude, longitude, elevation.
// The elevation is the same in the minutes and the seconds style.
void ShowPosition(EditorValues& v, const IlsField (&ids)[3], const Lat24& lat, const Lon24& lon,
                  std::int16_t elev, const EditorSettings& s)
{
    Ids().Text(v, ids[0]) = FormatLatitude(lat, s.useSeconds, s.locale);
    Ids().Text(v, ids[1]) = FormatLongitude(lon, s.useSeconds, s.locale);
    Ids().Text(v, ids[2]) = FormatElevation(elev);
}

// Starts from empty values and fills in only what the record's flags announce. A localizer alone
// therefore shows empty glide slope texts, although Store has put the localizer's position into
// those bytes. The record must be an ILS record: std::get throws for another kind.
EditorValues Show(const AnyRecord& any, const EditorSettings& s)
{
    const auto& r = std::get<IlsRecord>(any);
    const Controls& at = Ids();
    EditorValues v = at.Empty();
    // Only blanks on the right are taken off the identifier, so a leading blank in the stored
    // bytes stays visible; the name loses blanks at both ends.
    at.Text(v, IlsField::Ident) = std::string(TrimRight(View(r.identifier)));
    at.Text(v, IlsField::Name) = std::string(Trim(View(r.name)));
    at.Text(v, IlsField::Frequency) = FormatFrequency(r.channel, s.locale);
    ShowPosition(v, {IlsField::LocLatitude, IlsField::LocLongitude, IlsField::LocElevation},
                 r.locLat, r.locLon, r.locElev, s);
    at.Text(v, IlsField::Course) = FormatAngle(r.course, "000.0", s.locale);
    at.Text(v, IlsField::BeamWidth) = FormatAngle(r.beamWidth, "#0.0", s.locale);

    const bool full = (r.flags & kIlsGlideSlope) != 0;
    at.Select(v, full ? IlsChoice::FullIls : IlsChoice::LocalizerOnly);
    if (full) {
        ShowPosition(v, {IlsField::GsLatitude, IlsField::GsLongitude, IlsField::GsElevation},
                     r.gsLat, r.gsLon, r.gsElev, s);
        at.Text(v, IlsField::GsAngle) = FormatGlideSlope(r.gsAngle, s.locale);
    }

    const bool dme = (r.flags & kIlsDme) != 0;
    v.checked[at[IlsChoice::Dme]] = dme;
    if (dme) {
        // A separate position wins over the glide slope flag. When dmeSeparate is not 1 and the
        // flag or the full ILS is missing too, the DME counts as having its own position but its
        // three texts stay empty. Store has a rule of its own for that case, so that an untouched
        // record is not changed.
        if (r.dmeSeparate == 1)
            ShowPosition(v, kDmeFields, r.dmeLat, r.dmeLon, r.dmeElev, s);
        else
            v.checked[at[IlsChoice::DmeAtGs]] = full && (r.flags & kIlsDmeAtGlideSlope) != 0;
    }
    // The stored bit is the reverse of the box: set means no back course.
    v.checked[at[IlsChoice::BackCourse]] = (r.flags & kIlsNoBackCourse) == 0;

    // Under useStandardRange the box is checked whatever byte is stored, in line with Prepare,
    // which sets that byte in the whole table.
    const bool standard = s.useStandardRange || r.range == kStandardRange;
    v.checked[at[IlsChoice::StandardRange]] = standard;
    if (!standard) at.Text(v, IlsField::Range) = std::to_string(r.range);
    return v;
}

template <std::size_t N>
void Enable(EditorControls& c, const IlsField (&fields)[N], bool on)
{
    // Sets the fields only; the frame around them has its own flag, which the callers set beside
    // this call.
    for (const IlsField field : fields) c.fieldEnabled[Ids()[field]] = on;
}

// The ILS type rule: the glide slope group follows "Full ILS"; "DME at Glide slope" only
// with a full ILS and a DME (unchecked otherwise); the DME group with a DME of its own.
void TypeRule(EditorValues& values, EditorControls& c)
{
    const Controls& at = Ids();
    const bool full = On(values, IlsChoice::FullIls);
    const bool atGsAllowed = full && On(values, IlsChoice::Dme);
    // This must come before OwnDme is asked below. Take a full ILS with its DME at the glide slope
    // and switch it to "Localizer only": the box is cleared here, OwnDme turns true, and the DME
    // fields open for a position of their own.
    if (!atGsAllowed) values.checked[at[IlsChoice::DmeAtGs]] = false;
    c.choiceEnabled[at[IlsChoice::DmeAtGs]] = atGsAllowed;
    c.frameEnabled[Place(IlsFrame::GlideSlope)] = full;
    // The texts of a group switched off are left in place, so they are there again if the user
    // switches back. Meanwhile Applies keeps them out of the record.
    Enable(c, kGsFields, full);
    c.frameEnabled[Place(IlsFrame::Dme)] = OwnDme(values);
    Enable(c, kDmeFields, OwnDme(values));
}

// Edit mode: the localizer fields, the options, "DME available" and "Backcourse available"
// on; the groups follow the type; the range follows "Standard FS2K range", which
// UseStandardRange disables with it. Browse mode: every field and option off, the two
// group frames on.
void ModeRule(bool edit, const EditorValues& values, EditorControls& c, const EditorSettings& s)
{
    const Controls& at = Ids();
    // Everything gets the mode's value first and the exceptions follow, so these two lines must
    // stay ahead of the rest.
    c.fieldEnabled.assign(c.fieldEnabled.size(), edit);
    c.choiceEnabled.assign(c.choiceEnabled.size(), edit);
    // Both frames are turned on before the early return, so that browse mode does not keep a frame
    // greyed from the last edit.
    c.frameEnabled[Place(IlsFrame::GlideSlope)] = true;
    c.frameEnabled[Place(IlsFrame::Dme)] = true;
    if (!edit) return;
    // With the setting on, neither the box nor the range field can be used, so the range stays the
    // standard one throughout the edit.
    c.choiceEnabled[at[IlsChoice::StandardRange]] = !s.useStandardRange;
    c.fieldEnabled[at[IlsField::Range]] =
        !s.useStandardRange && !On(values, IlsChoice::StandardRange);
    const bool full = On(values, IlsChoice::FullIls);
    Enable(c, kGsFields, full);
    c.frameEnabled[Place(IlsFrame::GlideSlope)] = full;
    // Only the enabling is set here. Unlike TypeRule, this function cannot uncheck the box, since
    // it takes the values as const.
    c.choiceEnabled[at[IlsChoice::DmeAtGs]] = On(values, IlsChoice::Dme) && full;
    Enable(c, kDmeFields, OwnDme(values));
    c.frameEnabled[Place(IlsFrame::Dme)] = OwnDme(values);
}

void Rules(EditorEvent event, int choice, EditorValues& values, EditorControls& c,
           const EditorSettings& settings)
{
    const Controls& at = Ids();
    switch (event) {
        case EditorEvent::Edit:
        case EditorEvent::Browse:
            ModeRule(event == EditorEvent::Edit, values, c, settings);
            break;
        // What is enabled depends on the mode and on Choice events, which showing a record in edit
        // mode raises too. Only the applying fields are worked out again, in the loop below.
        case EditorEvent::Shown:
            break;
        case EditorEvent::Choice:
            // The first four choices share one rule because TypeRule reads the options afresh and
            // does not care which of them was set.
            switch (at.ChoiceAt(choice)) {
                case IlsChoice::LocalizerOnly:
                case IlsChoice::FullIls:
                case IlsChoice::Dme:
                case IlsChoice::DmeAtGs:
                    TypeRule(values, c);
                    break;
                case IlsChoice::StandardRange: {
                    const bool standard = On(values, IlsChoice::StandardRange);
                    c.fieldEnabled[at[IlsField::Range]] = !standard;
                    // The number is dropped, not hidden: unchecking the box again leaves an empty
                    // field to fill in.
                    if (standard) at.Text(values, IlsField::Range).clear();
                    break;
                }
                // No control depends on this box; it only reaches the record through FlagsOf.
                case IlsChoice::BackCourse:
                    break;
            }
            break;
    }
    // Runs last because TypeRule may have unchecked "DME at Glide slope", which decides whether
    // the DME fields apply.
    for (std::size_t place = 0; place < at.FieldCount(); ++place)
        c.fieldApplies[place] = Applies(at.FieldAt(place), values);
}

// Whether a changed text of field can be stored.
bool Storable(IlsField field, const std::string& t, const EditorSettings& s)
{
    // StoreField dereferences the results of these same parsers without a test, so each parse made
    // there must be tried here first, with the same settings.
    switch (field) {
        case IlsField::Frequency:
            return ParseFrequencyChannel(t, s.locale).has_value();
        case IlsField::LocLatitude:
        case IlsField::GsLatitude:
        case IlsField::DmeLatitude:
            // Both tests are needed: the text must have the form of the chosen coordinate style,
            // and its value must convert to the stored form.
            return IsLatitudeText(t, s.useSeconds, s.locale) &&
                   StoredLatitude(t, s.useSeconds, s.locale).has_value();
        case IlsField::LocLongitude:
        case IlsField::GsLongitude:
        case IlsField::DmeLongitude:
            return IsLongitudeText(t, s.useSeconds, s.locale) &&
                   StoredLongitude(t, s.useSeconds, s.locale).has_value();
        case IlsField::LocElevation:
        case IlsField::GsElevation:
        case IlsField::DmeElevation:
            return StoredElevation(t).has_value();
        case IlsField::Course:
        case IlsField::BeamWidth:
            // Only the conversion matters here. The limits for course and beam width are tested by
            // the field's own check in AddFields.
            return ParseAngle(t, s.locale).has_value();
        case IlsField::GsAngle:
            return ParseGlideSlope(t, s.locale).has_value();
        case IlsField::Range: {
            const auto range = WholeNumberOfText(t);
            // The limit is what the stored byte can hold, not the 50 NM of the help text. Without
            // it the cast in StoreField would wrap: 300 would be stored as 44.
            return range && *range <= 255;
        }
        case IlsField::Ident:
        case IlsField::Name:
            return true;
    }
    return true;
}

// Writes the text of field into the record; the text is storable.
void StoreField(IlsField field, const std::string& t, const EditorSettings& s, IlsRecord& r)
{
    const bool sec = s.useSeconds;
    switch (field) {
        case IlsField::Ident:
            // Trimmed before it is cut to five bytes, so " abc" is stored as ABC and not with a
            // leading blank. The name below keeps its case.
            r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t)));
            break;
        case IlsField::Name:
            r.name = MakeFixedText<24>(Trim(t));
            break;
        case IlsField::Frequency:
            r.channel = *ParseFrequencyChannel(t, s.locale);
            break;
        case IlsField::LocLatitude:
            r.locLat = *StoredLatitude(t, sec, s.locale);
            break;
        case IlsField::LocLongitude:
            r.locLon = *StoredLongitude(t, sec, s.locale);
            break;
        case IlsField::LocElevation:
            r.locElev = *StoredElevation(t);
            break;
        case IlsField::Course:
            r.course = *ParseAngle(t, s.locale);
            break;
        case IlsField::BeamWidth:
            r.beamWidth = *ParseAngle(t, s.locale);
            break;
        case IlsField::GsLatitude:
            r.gsLat = *StoredLatitude(t, sec, s.locale);
            break;
        case IlsField::GsLongitude:
            r.gsLon = *StoredLongitude(t, sec, s.locale);
            break;
        case IlsField::GsElevation:
            r.gsElev = *StoredElevation(t);
            break;
        case IlsField::GsAngle:
            r.gsAngle = *ParseGlideSlope(t, s.locale);
            break;
        case IlsField::DmeLatitude:
            r.dmeLat = *StoredLatitude(t, sec, s.locale);
            break;
        case IlsField::DmeLongitude:
            r.dmeLon = *StoredLongitude(t, sec, s.locale);
            break;
        case IlsField::DmeElevation:
            r.dmeElev = *StoredElevation(t);
            break;
        case IlsField::Range: {
            // 16 means the standard range: a custom 16 NM is kept apart as 17.
            const int range = *WholeNumberOfText(t);
            r.range = static_cast<std::uint8_t>(range == kStandardRange ? 17 : range);
            break;
        }
    }
}

// IlsFlags from the options: 0x80 always, 0x40 full ILS, 0x20 no back course, 0x10 full ILS
// with DME at the glide slope, 0x01 DME.
std::uint8_t FlagsOf(const EditorValues& v)
{
    const bool full = On(v, IlsChoice::FullIls);
    const bool dme = On(v, IlsChoice::Dme);
    // The byte is made anew from the options and not merged with the stored one. A full ILS with
    // its DME at the glide slope and no back course gives 0x80 + 0x40 + 0x20 + 0x10 + 0x01 = 0xF1;
    // with a back course it is 0xD1.
    std::uint8_t flags = kIlsAlwaysSet;
    if (full) flags |= kIlsGlideSlope;
    if (!On(v, IlsChoice::BackCourse)) flags |= kIlsNoBackCourse;
    // All three options are asked, so a box that is checked without a full ILS or without a DME
    // cannot set the bit.
    if (full && dme && On(v, IlsChoice::DmeAtGs)) flags |= kIlsDmeAtGlideSlope;
    if (dme) flags |= kIlsDme;
    return flags;
}

// Works in two passes: the first only tests, the second writes. The field given on failure is a
// place in the description's list, not an IlsField id.
StoreResult Store(const EditorValues& values, const std::vector<bool>& kept,
                  const EditorSettings& settings, AnyRecord& record)
{
    const Controls& at = Ids();
    // A field beyond the end of kept counts as not kept, so an empty list means that every
    // applying text is parsed.
    const auto isKept = [&](std::size_t place) { return place < kept.size() && kept[place]; };
    // A changed text that cannot be stored leaves the record as it was.
    for (std::size_t place = 0; place < at.FieldCount(); ++place) {
        const IlsField field = at.FieldAt(place);
        // Fields that do not apply are passed over, so an unfinished text in a glide slope group
        // that is switched off cannot block the store.
        if (Applies(field, values) && !isKept(place) &&
            !Storable(field, values.texts[place], settings))
            return {false, static_cast<int>(place)};
    }
    IlsRecord& r = std::get<IlsRecord>(record);
    // Flags and standard range come from the options, which have no kept state, so they are
    // written even when no text was changed.
    r.flags = FlagsOf(values);
    if (On(values, IlsChoice::StandardRange)) r.range = kStandardRange;
    // A DME position kept whole keeps its DME present byte too (a record whose DME fields
    // showed empty stays as it was).
    const bool dmeKept = std::all_of(std::begin(kDmeFields), std::end(kDmeFields),
                                     [&](IlsField field) { return isKept(at[field]); });
    // One changed field of the three is enough. If only the latitude was changed, the byte becomes
    // 1 and the kept longitude and elevation bytes stay; if all three texts were empty at Edit,
    // the field group makes all of them count as changed.
    if (OwnDme(values) && !dmeKept) r.dmeSeparate = 1;
    for (std::size_t place = 0; place < at.FieldCount(); ++place) {
        const IlsField field = at.FieldAt(place);
        if (Applies(field, values) && !isKept(place))
            StoreField(field, values.texts[place], settings, r);
    }
    // Must follow the loop above, since it copies the localizer position just stored: moving the
    // localizer of such a record moves these bytes with it.
    if (!On(values, IlsChoice::FullIls)) {
        // A localizer alone: the glide slope stands at the localizer.
        r.gsLat = r.locLat;
        r.gsLon = r.locLon;
        r.gsElev = r.locElev;
        r.gsAngle = kNoGlideSlopeSine;
    }
    // Covers both no DME and a DME at the glide slope. The latter is told by the flag alone, so a
    // separate position stored earlier is wiped here.
    if (!OwnDme(values)) {
        r.dmeSeparate = 0;
        r.dmeLat = Lat24{};
        r.dmeLon = Lon24{};
        r.dmeElev = 0;
    }
    return {};
}

// A new record: empty texts, "Localizer only", no DME, no back course; the standard range
// box keeps its state under UseStandardRange, else it is unchecked.
EditorValues Clear(const EditorValues& current, const EditorSettings& settings)
{
    EditorValues values = Ids().Empty();
    Ids().Select(values, IlsChoice::LocalizerOnly);
    const std::size_t standard = Ids()[IlsChoice::StandardRange];
    // The box is disabled under useStandardRange, so the user could not check it again. If it were
    // lost here, the range field would take part in the record while being closed to typing.
    values.checked[standard] = settings.useStandardRange && current.checked[standard];
    return values;
}

void Prepare(AnyRecordTable& table, const EditorSettings& settings)
{
    if (!settings.useStandardRange) return;
    // Replaces custom ranges in the table in memory, for every record and not just the edited one,
    // so the next write of the table carries them to the file. Without the setting the table is
    // left alone.
    for (auto& record : std::get<IlsRecordTable>(table).records) record.range = kStandardRange;
}

EditorDecor Decor(const EditorSettings& settings)
{
    EditorDecor decor;
    if (settings.useStandardRange)
        decor.greyedFields.push_back(static_cast<int>(Ids()[IlsField::Range]));
    return decor;
}

// The strict frequency check before a commit (below 112 MHz with an odd tenths digit).
bool StrictFrequency(std::string_view text, const EditorSettings& settings)
{
    // Stricter than the field's own check, which lets the text count as valid: by the rule above
    // 110.30 passes, while 110.20 and 113.10 lead to the question at OK.
    return IsIlsFrequencyText(text, /*strict=*/true, settings.locale);
}

int Id(IlsField field)
{
    return static_cast<int>(field);
}

int Id(IlsChoice choice)
{
    return static_cast<int>(choice);
}

// The fields in the panel's order: one table, which reads best whole (over 60 lines).
void AddFields(EditorDescription& d)
{
    // The order of the pushes gives each field its place in the texts, the flags and the kept
    // list. f.back() is the field just pushed, so its check and help must be set before the next
    // push.
    auto& f = d.fields;
    // The checks are plain function pointers, so these lambdas must not capture anything; what
    // they need comes in through the settings.
    const auto notBlank = [](std::string_view t, const EditorSettings&) {
        return !Trim(t).empty();
    };
    // The limit of 5 here and of 24 for the name match the fixed text sizes that StoreField
    // writes, so whatever can be typed fits the record.
    f.push_back(TopField(Id(IlsField::Ident), 0, "Identifier", 5, kIdentSample));
    f.back().check = notBlank;
    f.back().help = "ILS identifier (1-5 characters) ; usually 1 to 3 letters";
    f.push_back(TopField(Id(IlsField::Name), 1, "Name", 24, std::string(24, 'n')));
    f.back().check = notBlank;
    f.back().help = "ILS name (up to 24 characters)";
    f.push_back(TopField(Id(IlsField::Frequency), 2, "Frequency", 6, "888.88"));
    f.back().check = [](std::string_view t, const EditorSettings& s) {
        return IsIlsFrequencyText(t, /*strict=*/false, s.locale);
    };
    f.back().help =
        "ILS frequency (108.00 to 117.95 ; normally should be an odd-tenths decimal "
        "from 108.10 to 111.95)";
    AppendPositionFields(
        f, {Id(IlsField::LocLatitude), Id(IlsField::LocLongitude), Id(IlsField::LocElevation)},
        Place(IlsFrame::Localizer), false, 0, "ILS localizer antenna latitude",
        "ILS localizer antenna longitude",
        "Elevation of localizer antenna (Ft AMSL) ; from -9999 to 99999 Ft");
    f.push_back(Field(Id(IlsField::Course), Place(IlsFrame::Localizer), "Loc course (\u00b0)",
                      {3, 0}, {3, 1}, 5, "888.8"));
    f.back().check = [](std::string_view t, const EditorSettings& s) {
        return IsCourseText(t, s.locale);
    };
    f.back().help =
        "Localizer course TRUE heading (from 0 to 360\u00b0) ; required format is: ddd.d";
    // Shared by the beam width and the glide slope, which have the same limits but are stored
    // through different parsers, ParseAngle and ParseGlideSlope.
    const auto smallAngle = [](std::string_view t, const EditorSettings& s) {
        return IsSmallAngleText(t, s.locale);
    };
    f.push_back(Field(Id(IlsField::BeamWidth), Place(IlsFrame::Localizer), "Beam width (\u00b0)",
                      {4, 0}, {4, 1}, 4, "88.8"));
    f.back().check = smallAngle;
    f.back().help =
        "Localizer beam width (from 0.1 to 20.0\u00b0 ; default is 2.5\u00b0) ; "
        "required format is (d)d.d";
    AppendPositionFields(
        f, {Id(IlsField::GsLatitude), Id(IlsField::GsLongitude), Id(IlsField::GsElevation)},
        Place(IlsFrame::GlideSlope), false, 0, "Glide slope antenna latitude",
        "Glide slope antenna longitude",
        "Elevation of glide slope antenna (Ft AMSL) ; from -9999 to 99999 Ft");
    f.push_back(Field(Id(IlsField::GsAngle), Place(IlsFrame::GlideSlope), "Glide slope", {3, 0},
                      {3, 1}, 4, "88.8"));
    f.back().check = smallAngle;
    f.back().help =
        "ILS glide slope (from 0.1 to 20.0\u00b0 ; default is 3.0\u00b0) ; required "
        "format is (d)d.d";
    AppendPositionFields(
        f, {Id(IlsField::DmeLatitude), Id(IlsField::DmeLongitude), Id(IlsField::DmeElevation)},
        Place(IlsFrame::Dme), false, 0, "DME antenna latitude", "DME antenna longitude",
        "Elevation of DME antenna (Ft AMSL) ; from -9999 to 99999 Ft");
    // The sample has three digits although only two can be typed: a stored byte can be as high as
    // 255, and Show gives it in full.
    f.push_back(
        Field(Id(IlsField::Range), Place(IlsFrame::Range), "Range (NM)", {1, 0}, {1, 1}, 2, "888"));
    f.back().check = [](std::string_view t, const EditorSettings&) { return IsIlsRangeText(t); };
    f.back().help = "ILS custom range (from 1 to 50 NM)";
    // Comes after the last push so that it sees all the fields, and before the range's own label
    // number so that this one stands: the range is at place 15 but has label 16.
    NumberLabels(d);
    // The range field's label is lblinfo(16).
    d.fields[static_cast<std::size_t>(d.FieldPlace(Id(IlsField::Range)))].labelIndex = 16;
    // A DME shown without a position of its own (DME present byte 0) shows empty texts.
    d.fieldGroups = {{d.FieldPlace(Id(IlsField::DmeLatitude)),
                      d.FieldPlace(Id(IlsField::DmeLongitude)),
                      d.FieldPlace(Id(IlsField::DmeElevation))}};
}

void AddChoices(EditorDescription& d)
{
    // The two options carry the group and so exclude each other; an entry without a group is a
    // check box. Row 2 is skipped in the type frame because its dividing line lies there.
    d.choices = {{.id = Id(IlsChoice::LocalizerOnly),
                  .name = "optILS(0)",
                  .caption = "Localizer only",
                  .frame = Place(IlsFrame::Type),
                  .cell = {0, 0},
                  .group = kTypeGroup},
                 {.id = Id(IlsChoice::FullIls),
                  .name = "optILS(1)",
                  .caption = "Full ILS",
                  .frame = Place(IlsFrame::Type),
                  .cell = {1, 0},
                  .group = kTypeGroup},
                 {.id = Id(IlsChoice::Dme),
                  .name = "CheckDME",
                  .caption = "DME available",
                  .frame = Place(IlsFrame::Type),
                  .cell = {3, 0}},
                 {.id = Id(IlsChoice::DmeAtGs),
                  .name = "checkDMEGS",
                  .caption = "DME at Glide slope",
                  .frame = Place(IlsFrame::Type),
                  .cell = {4, 0}},
                 {.id = Id(IlsChoice::BackCourse),
                  .name = "checkBC",
                  .caption = "Backcourse available",
                  .frame = Place(IlsFrame::Type),
                  .cell = {5, 0}},
                 {.id = Id(IlsChoice::StandardRange),
                  .name = "checkSTDRG",
                  .caption = "Standard FS2K range",
                  .frame = Place(IlsFrame::Range),
                  .cell = {0, 0, 2}}};
    d.groups = Groups<IlsGroup>({{IlsGroup::Type, GroupDescription{}}});
}

EditorDescription Make()
{
    EditorDescription d(IlsRecord::kKind);
    d.frames = Frames<IlsFrame>(
        {{IlsFrame::Top, TopRowFrame()},
         {IlsFrame::Localizer,
          {.name = "frameLOC",
           .caption = "Localizer antenna",
           .section = Place(IlsSection::Localizer)}},
         {IlsFrame::GlideSlope,
          {.name = "frameGS",
           .caption = "Glide slope antenna (TDZ)",
           .section = Place(IlsSection::GlideSlope)}},
         {IlsFrame::Type,
          {.name = "frameILSType",
           .caption = "ILS type",
           .section = Place(IlsSection::Type),
           .dividers = {2}}},
         {IlsFrame::Range,
          {.name = "frameRANGE", .caption = "ILS range", .section = Place(IlsSection::Range)}},
         {IlsFrame::Dme,
          {.name = "frameDME", .caption = "DME antenna", .section = Place(IlsSection::Dme)}}});
    // Three columns: the top row spans them all, row 1 holds localizer, glide slope and type, and
    // row 2 holds range and DME. The cell left over in row 2 is the list's, and that row takes the
    // spare height.
    d.sections = Sections<IlsSection>(
        {{IlsSection::Top, {.row = 0, .column = 0, .rowSpan = 1, .columnSpan = 3}},
         {IlsSection::Localizer, {.row = 1, .column = 0}},
         {IlsSection::GlideSlope, {.row = 1, .column = 1}},
         {IlsSection::Type, {.row = 1, .column = 2}},
         {IlsSection::Range, {.row = 2, .column = 0}},
         {IlsSection::Dme, {.row = 2, .column = 1}}});
    d.listArea = {.row = 2, .column = 2};
    d.stretchRow = 2;
    // At 96 dpi a pixel is 15 twips, so the window is 680 by 420 pixels.
    d.widthTwips = 10200;
    d.heightTwips = 6300;

    AddFields(d);
    AddChoices(d);

    // The fill members and the commands stay unset, since no ILS text is computed from others.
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

template <>
const EditorDescription& KindDescription<IlsRecord>()
{
    // Made on the first call and then shared. It lives until the program ends, so the pointer that
    // EditorModel keeps to it stays valid.
    static const EditorDescription description = Make();
    return description;
}

const EditorDescription& IlsDescription()
{
    return KindDescription<IlsRecord>();
}

}  // namespace trwk
