// The NDB editor as data: seven fields and the "NDB range class" option group with its
// custom range.
#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_words.h"
#include "lib/editor/description_parts.h"
#include "lib/editor/editor_model.h"
#include "lib/editor/position_fields.h"
#include "lib/editor/text_forms.h"

namespace trwk {

namespace {

// Id() casts these values to the ids given to the field builders in Make, while Ids() translates
// between them and places in the text vectors. Storable and StoreField each switch over them, so a
// new field needs a case in both.
enum class NdbField { Ident, Name, Frequency, Latitude, Longitude, Elevation, Range };

// optNDBRange(0) "Custom" and the classes HL, HM, H and HH.
enum class NdbChoice { Custom, HL, HM, H, HH };

// Frames, the sections that hold them, and the option group.
enum class NdbFrame { Top, Position, Range };
enum class NdbSection { Top, Position, Range };
// Its place is what Selected takes to find which range option is chosen.
enum class NdbGroup { Range };

constexpr int kRangeGroup = Place(NdbGroup::Range);

using Controls = KindControls<NdbField, NdbChoice>;

// Built on first use from the finished description. Make must therefore not call this function:
// that would re-enter the static in KindDescription while it is still being initialised. Make gets
// its ids from Id() and takes just the addresses of the functions that use Ids().
const Controls& Ids()
{
    static const Controls ids{NdbDescription()};
    return ids;
}

// The range code a class option stores, and the option that shows a code of 1 to 4.
constexpr std::pair<NdbChoice, std::uint8_t> kClassCodes[] = {
    {NdbChoice::HL, 1}, {NdbChoice::HM, 2}, {NdbChoice::H, 3}, {NdbChoice::HH, 4}};

// Custom is not in the table and gives nullopt, which tells Store that the range code has to come
// from the text.
std::optional<std::uint8_t> ClassCodeOf(NdbChoice option)
{
    for (const auto& [choice, code] : kClassCodes)
        if (choice == option) return code;
    return std::nullopt;
}

// With no option selected the comparison is false, so the range text then counts as not applying.
bool CustomRange(const EditorValues& values)
{
    return Ids().Selected(values, kRangeGroup) == NdbChoice::Custom;
}

// Fills a blank set of values from the record, which must hold an NdbRecord, as std::get throws
// for another kind. The identifier loses trailing blanks, the name those on both sides.
EditorValues Show(const AnyRecord& any, const EditorSettings& settings)
{
    const auto& r = std::get<NdbRecord>(any);
    const Controls& at = Ids();
    EditorValues v = at.Empty();
    at.Text(v, NdbField::Ident) = std::string(TrimRight(View(r.identifier)));
    at.Text(v, NdbField::Name) = std::string(Trim(View(r.name)));
    at.Text(v, NdbField::Frequency) = FormatNdbFrequency(r.frequency, settings.locale);
    at.Text(v, NdbField::Latitude) =
        FormatLatitude(r.latitude, settings.useSeconds, settings.locale);
    at.Text(v, NdbField::Longitude) =
        FormatLongitude(r.longitude, settings.useSeconds, settings.locale);
    at.Text(v, NdbField::Elevation) = FormatElevation(r.elevation);
    // Code 0 shows "Custom" with nothing in it; a code above 4 "Custom" with its NM.
    NdbChoice option = NdbChoice::Custom;
    // Code 3 selects H; codes 0 and 5 match no entry and stay on Custom.
    for (const auto& [choice, code] : kClassCodes)
        if (code == r.range) option = choice;
    at.Select(v, option);
    if (option == NdbChoice::Custom && r.range != 0)
        at.Text(v, NdbField::Range) = std::to_string(KindTraits<NdbRecord>::RangeNm(r.range));
    return v;
}

// The choice argument is read for a Choice event alone, where it must be a valid place in
// values.checked.
void Rules(EditorEvent event, int choice, EditorValues& values, EditorControls& c,
           const EditorSettings& settings)
{
    const Controls& at = Ids();
    switch (event) {
        case EditorEvent::Edit:
        case EditorEvent::Browse: {
            // Edit mode enables everything but a range that the settings or the class fix.
            const bool edit = event == EditorEvent::Edit;
            // Assigning the vector's own size overwrites each flag and keeps the length. Browse
            // stops after this with everything disabled.
            c.fieldEnabled.assign(c.fieldEnabled.size(), edit);
            c.choiceEnabled.assign(c.choiceEnabled.size(), edit);
            if (!edit) break;
            // Under the standard range setting the four classes stay selectable while Custom and
            // its text are locked. Otherwise the text opens when Custom is the current option.
            if (settings.useStandardRange) {
                c.fieldEnabled[at[NdbField::Range]] = false;
                c.choiceEnabled[at[NdbChoice::Custom]] = false;
            } else {
                c.fieldEnabled[at[NdbField::Range]] = CustomRange(values);
            }
            break;
        }
        case EditorEvent::Shown:
            break;
        case EditorEvent::Choice:
            // An option that is not checked changes nothing here, so an event for the option being
            // switched off has no effect.
            if (values.checked[static_cast<std::size_t>(choice)])
                CustomRangeRule(at.ChoiceAt(choice) == NdbChoice::Custom,
                                static_cast<int>(at[NdbField::Range]), values, c, settings);
            break;
    }
    // Runs after the switch for each event, so it sees the selection and any change
    // CustomRangeRule has made.
    c.fieldApplies[at[NdbField::Range]] = CustomRange(values);
}

// Whether a changed text of field can be stored.
bool Storable(NdbField field, const std::string& text, const EditorSettings& s)
{
    switch (field) {
        case NdbField::Frequency:
            return ParseNdbFrequency(text, s.locale).has_value();
        case NdbField::Latitude:
            return StoredLatitude(text, s.useSeconds, s.locale).has_value();
        case NdbField::Longitude:
            return StoredLongitude(text, s.useSeconds, s.locale).has_value();
        case NdbField::Elevation:
            return StoredElevation(text).has_value();
        case NdbField::Range: {
            // An empty text, a non-digit or more than nine digits gives no number and is refused
            // before the code lookup.
            const auto nm = WholeNumberOfText(text);
            return nm && NdbRangeCodeOfNm(*nm).has_value();
        }
        // These two have no parse that could fail. That an identifier must not be blank is the
        // field's own check, set in Make.
        case NdbField::Ident:
        case NdbField::Name:
            return true;
    }
    return true;
}

// Writes the text of field into the record.
void StoreField(NdbField field, const std::string& t, const EditorSettings& s, NdbRecord& r)
{
    // Each parsed field is assigned only if its text converts again, so a failed parse leaves the
    // old value in the record. The elevation text is in feet and the stored value in metres.
    switch (field) {
        case NdbField::Ident:
            // The identifier is put in upper case, whereas the name below keeps the case it was
            // typed in.
            r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t)));
            break;
        case NdbField::Name:
            r.name = MakeFixedText<24>(Trim(t));
            break;
        case NdbField::Frequency:
            if (const auto frequency = ParseNdbFrequency(t, s.locale)) r.frequency = *frequency;
            break;
        case NdbField::Latitude:
            if (const auto lat = StoredLatitude(t, s.useSeconds, s.locale)) r.latitude = *lat;
            break;
        case NdbField::Longitude:
            if (const auto lon = StoredLongitude(t, s.useSeconds, s.locale)) r.longitude = *lon;
            break;
        case NdbField::Elevation:
            if (const auto elev = StoredElevation(t)) r.elevation = *elev;
            break;
        case NdbField::Range:
            // "Custom" with an empty range text: a record of code 0 committed unchanged
            // keeps it.
            if (const auto nm = WholeNumberOfText(t))
                if (const auto code = NdbRangeCodeOfNm(*nm)) r.range = *code;
            break;
    }
}

// Works in two passes: every applicable changed text is tested before the first write. Writing
// while testing would leave a half-changed record when a later field is refused. A refusal returns
// the place of the offending field.
StoreResult Store(const EditorValues& values, const std::vector<bool>& kept,
                  const EditorSettings& settings, AnyRecord& record)
{
    const Controls& at = Ids();
    // A place beyond the end of kept counts as changed, so an empty vector stores all applicable
    // fields.
    const auto isKept = [&](std::size_t place) { return place < kept.size() && kept[place]; };
    const bool custom = CustomRange(values);
    // With a class selected the range text is ignored, so a leftover entry can neither block the
    // store nor replace the class code.
    const auto applies = [&](NdbField field) { return field != NdbField::Range || custom; };
    // A changed text that cannot be stored leaves the record as it was.
    for (std::size_t place = 0; place < at.FieldCount(); ++place) {
        const NdbField field = at.FieldAt(place);
        if (applies(field) && !isKept(place) && !Storable(field, values.texts[place], settings))
            return {false, static_cast<int>(place)};
    }
    NdbRecord& r = std::get<NdbRecord>(record);
    // A class writes its code here, HM for example 2, and the loop below then skips the range
    // text. Custom writes nothing here; its code comes from the text, or stays as it was if that
    // field is kept.
    if (const auto option = at.Selected(values, kRangeGroup))
        if (const auto code = ClassCodeOf(*option)) r.range = *code;
    for (std::size_t place = 0; place < at.FieldCount(); ++place) {
        const NdbField field = at.FieldAt(place);
        if (applies(field) && !isKept(place)) StoreField(field, values.texts[place], settings, r);
    }
    return {};
}

// Starts from empty texts with HH selected, so the range text does not apply until Custom is
// chosen.
EditorValues Clear(const EditorValues&, const EditorSettings&)
{
    EditorValues values = Ids().Empty();
    Ids().Select(values, NdbChoice::HH);
    return values;
}

// Rewrites the range of each record in the table itself, and only under the standard range
// setting; otherwise the table is left as it is.
void Prepare(AnyRecordTable& table, const EditorSettings& settings)
{
    if (!settings.useStandardRange) return;
    for (auto& record : std::get<NdbRecordTable>(table).records)
        record.range = NdbRangeClassOf(record.range);
}

// Replaces the "(custom)" caption set in AddLayout and greys the same field that Rules keeps
// disabled under this setting.
EditorDecor Decor(const EditorSettings& settings)
{
    EditorDecor decor;
    if (settings.useStandardRange) {
        decor.frameCaptions.emplace_back(Place(NdbFrame::Range), "NDB range class (standard)");
        decor.greyedFields.push_back(static_cast<int>(Ids()[NdbField::Range]));
    }
    return decor;
}

// Field and choice ids both count from 0, so Ident and Custom share the number 0. They are told
// apart by the list they go into, fields or choices.
int Id(NdbField field)
{
    return static_cast<int>(field);
}

int Id(NdbChoice choice)
{
    return static_cast<int>(choice);
}

// The NDB editor's frames and the sections of its window that hold them.
void AddLayout(EditorDescription& d)
{
    // The divider rows must agree with the rows used in Make: 3 lies above the frequency in row 4,
    // and 5 above the custom range in row 6.
    d.frames = Frames<NdbFrame>({{NdbFrame::Top, TopRowFrame()},
                                 {NdbFrame::Position,
                                  {.name = "frameNDB",
                                   .caption = "NDB position",
                                   .section = Place(NdbSection::Position),
                                   .dividers = {3}}},
                                 {NdbFrame::Range,
                                  {.name = "frameNDBRange",
                                   .caption = "NDB range class (custom)",
                                   .section = Place(NdbSection::Range),
                                   .dividers = {5},
                                   .secondGridRow = 5}}});
    d.sections = Sections<NdbSection>(
        {{NdbSection::Top, {.row = 0, .column = 0, .rowSpan = 1, .columnSpan = 2}},
         {NdbSection::Position, {.row = 1, .column = 0}},
         {NdbSection::Range, {.row = 1, .column = 1}}});
    // The list stands beside both section columns and reaches down through row 2, which holds no
    // section.
    d.listArea = {.row = 0, .column = 2, .rowSpan = 3, .columnSpan = 1};
    d.stretchRow = 2;
    d.widthTwips = 7875;
    d.heightTwips = 3555;
}

// Each check and help text is set through f.back(), so it must follow its own push_back before
// another field is added.
EditorDescription Make()
{
    EditorDescription d(NdbRecord::kKind);
    AddLayout(d);

    auto& f = d.fields;
    f.push_back(TopField(Id(NdbField::Ident), 0, "Identifier", 5, kIdentSample));
    // Trimming first makes a text of blanks fail like an empty one.
    f.back().check = [](std::string_view t, const EditorSettings&) { return !Trim(t).empty(); };
    f.back().help = "NDB identifier (1-5 characters) ; usually 1 to 3 letters";
    f.push_back(TopField(Id(NdbField::Name), 1, "Name", 24, std::string(24, 'n')));
    // A beacon may have no name.
    f.back().check = [](std::string_view, const EditorSettings&) { return true; };
    f.back().help = "NDB name (up to 24 characters)";
    // The frequency under a dividing line in the position frame.
    f.push_back(Field(Id(NdbField::Frequency), Place(NdbFrame::Position), "Frequency", {4, 0},
                      {4, 1}, 6, "8888.8"));
    // The decimal must be 0 or 5: "350.5" passes and "350.3" fails. "1750.5" has the right shape
    // but exceeds the limit.
    f.back().check = [](std::string_view t, const EditorSettings& s) {
        return IsNdbFrequencyText(t, s.locale);
    };
    f.back().help = "NDB frequency (from 100.0 to 1750.0 ) ; required format is [x]xxx.[0,5]";
    AppendPositionFields(f,
                         {Id(NdbField::Latitude), Id(NdbField::Longitude), Id(NdbField::Elevation)},
                         Place(NdbFrame::Position), false, 0, "NDB latitude", "NDB longitude",
                         "NDB elevation (ft AMSL) ; from -9999 to 99999 Ft");
    f.push_back(
        Field(Id(NdbField::Range), Place(NdbFrame::Range), "Range (NM)", {6, 0}, {6, 1}, 3, "888"));
    // Two or three digits are required, so "9" fails while "099" passes as 99.
    f.back().check = [](std::string_view t, const EditorSettings&) { return IsNdbRangeText(t); };
    f.back().help = "NDB custom range ; from 10 to 280 NM";
    NumberLabels(d);

    // From top to bottom HH, H, HM, HL, Custom.
    AppendOptionGroup(d.choices, kRangeGroup, Place(NdbFrame::Range), "optNDBRange",
                      {{Id(NdbChoice::Custom), "Custom"},
                       {Id(NdbChoice::HL), "HL (less than 25 NM)"},
                       {Id(NdbChoice::HM), "HM (25-49 NM)"},
                       {Id(NdbChoice::H), "H (50-74 NM)"},
                       {Id(NdbChoice::HH), "HH (75 NM or more)"}},
                      {4, 3, 2, 1, 0}, 5);
    d.groups = Groups<NdbGroup>({{NdbGroup::Range, {"NDB range options"}}});

    d.show = &Show;
    d.rules = &Rules;
    d.store = &Store;
    d.clear = &Clear;
    d.prepare = &Prepare;
    d.decor = &Decor;
    return d;
}

}  // namespace

template <>
const EditorDescription& KindDescription<NdbRecord>()
{
    // Initialised once, on the first call; the reference stays valid until the program's static
    // objects are destroyed.
    static const EditorDescription description = Make();
    return description;
}

const EditorDescription& NdbDescription()
{
    return KindDescription<NdbRecord>();
}

}  // namespace trwk
