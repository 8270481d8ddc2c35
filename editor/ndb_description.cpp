// The NDB editor as data: seven fields and the "NDB range class" option group with its
// custom range.
#include "core/settings.h"
#include "editor/description_parts.h"
#include "editor/editor_model.h"
#include "editor/ndb_fields.h"

namespace trwk {

namespace {

// Frames.
enum NdbFrame : int { kTop = 0, kPosition = 1, kRange = 2 };

// Converts the generic editor values to the NDB form that the functions of ndb_fields work on;
// ValuesOf goes the other way. values.texts must hold at least kNdbFieldCount entries, as they are
// read by plain index.
NdbFields FieldsOf(const EditorValues& values)
{
    NdbFields f;
    for (int i = 0; i < kNdbFieldCount; ++i)
        f.text[static_cast<std::size_t>(i)] = values.texts[static_cast<std::size_t>(i)];
    // The options are listed in the order of their range codes, Custom first and HH last, so the
    // selected index can be used directly as the code.
    f.rangeOption = SelectedOption(values, 0, kNdbRangeOptionCount);
    return f;
}

EditorValues ValuesOf(const NdbFields& f)
{
    EditorValues values;
    values.texts.assign(f.text.begin(), f.text.end());
    // Sized and cleared before SelectOption, which marks one entry of it.
    values.checked.assign(kNdbRangeOptionCount, false);
    SelectOption(values, 0, kNdbRangeOptionCount, f.rangeOption);
    return values;
}

EditorValues Show(const AnyRecord& record, const EditorSettings& settings)
{
    // std::get throws if the record holds another kind, so the caller must pair this description
    // with NDB records only.
    return ValuesOf(
        ShowNdbRecord(std::get<NdbRecord>(record), settings.useSeconds, settings.locale));
}

void Rules(EditorEvent event, int choice, EditorValues& values, EditorControls& c,
           const EditorSettings& settings)
{
    switch (event) {
        case EditorEvent::Edit:
        case EditorEvent::Browse: {
            // Both modes share one path: the edit argument is true only for Edit, and every
            // enabling flag is then copied, so nothing from the previous mode remains.
            const NdbEnabling e = SetNdbEditControls(FieldsOf(values), event == EditorEvent::Edit,
                                                     settings.useStandardRange);
            for (int i = 0; i < kNdbFieldCount; ++i)
                c.fieldEnabled[static_cast<std::size_t>(i)] = e.fields[static_cast<std::size_t>(i)];
            for (int i = 0; i < kNdbRangeOptionCount; ++i)
                c.choiceEnabled[static_cast<std::size_t>(i)] =
                    e.rangeOptions[static_cast<std::size_t>(i)];
            break;
        }
        case EditorEvent::Shown:
            break;
        case EditorEvent::Choice:
            // Acts only when the option named by choice is now selected; an event for an option
            // that has just been switched off is passed over, so one change of class applies the
            // rule once.
            if (values.checked[static_cast<std::size_t>(choice)])
                CustomRangeRule(choice == kNdbRangeCustom, kNdbRangeField, values, c, settings);
            break;
    }
    // Runs after each event, Shown included, so the range field counts exactly while Custom is
    // selected.
    c.fieldApplies[kNdbRangeField] = values.checked[kNdbRangeCustom];
}

StoreResult Store(const EditorValues& values, const std::vector<bool>& kept,
                  const EditorSettings& settings, AnyRecord& record)
{
    // The result is -1 on success and otherwise the index of the field that failed; both forms are
    // handed on, and on failure the record is unchanged.
    const int failed = StoreNdbRecord(FieldsOf(values), kept, settings.useSeconds, settings.locale,
                                      std::get<NdbRecord>(record));
    return {failed < 0, failed};
}

EditorValues Clear(const EditorValues&, const EditorSettings&)
{
    NdbFields f;
    // ClearNdbFields fills these marks too, but only the texts and the option go back to the
    // caller, so they are dropped here.
    std::vector<bool> valid;
    ClearNdbFields(f, valid);
    return ValuesOf(f);
}

void Prepare(AnyRecordTable& table, const EditorSettings& settings)
{
    // PrepareNdbTable takes the full Settings but reads just UseStandardRange, so the other
    // members can keep their defaults. If it comes to read another member, that one has to be
    // copied here as well.
    Settings s;
    s.UseStandardRange = settings.useStandardRange;
    PrepareNdbTable(std::get<NdbRecordTable>(table), s);
}

EditorDecor Decor(const EditorSettings& settings)
{
    EditorDecor decor;
    // Under the standard range setting the caption given in Make no longer fits, so the frame is
    // renamed and the label of the range field greyed.
    if (settings.useStandardRange) {
        decor.frameCaptions.emplace_back(kRange, "NDB range class (standard)");
        decor.greyedLabels.push_back(kNdbRangeField);
    }
    return decor;
}

bool Check(int index, std::string_view text, const EditorSettings& settings)
{
    return CheckNdbField(index, text, settings.useSeconds, settings.locale);
}

EditorDescription Make()
{
    EditorDescription d;
    d.kind = NavaidKind::Ndb;
    // The order must match NdbFrame, since the fields below name their frame by that index: 0 top
    // row, 1 position, 2 range class.
    d.frames = {TopRowFrame(),
                {.name = "frameNDB", .caption = "NDB position", .section = 1, .dividers = {3}},
                {.name = "frameNDBRange",
                 .caption = "NDB range class (custom)",
                 .section = 2,
                 .dividers = {5},
                 .secondGridRow = 5}};
    d.sections = {{.row = 0, .column = 0, .rowSpan = 1, .columnSpan = 2},
                  {.row = 1, .column = 0},
                  {.row = 1, .column = 1}};
    d.listArea = {.row = 0, .column = 2, .rowSpan = 3, .columnSpan = 1};
    d.stretchRow = 2;
    d.widthTwips = 7875;
    d.heightTwips = 3555;

    auto& f = d.fields;
    // Has to come before the assignments, which write by index into existing entries.
    f.resize(kNdbFieldCount);
    f[kNdbIdentField] = TopRowField(0, "Identifier", 5, kIdentSample);
    f[kNdbNameField] = TopRowField(1, "Name", 24, std::string(24, 'n'));
    AddPositionFields(f, kNdbLatField, kPosition, false, 0, "", "", "");
    // The frequency under a dividing line in the position frame.
    f[kNdbFrequencyField] =
        FrameField(kPosition, kNdbFrequencyField, "Frequency", {4, 0}, {4, 1}, 6, "8888.8");
    f[kNdbRangeField] = FrameField(kRange, kNdbRangeField, "Range (NM)", {6, 0}, {6, 1}, 3, "888");
    SetHelpTexts(f, &NdbHelpText);
    // The sequence supplies each field index from 0 to kNdbFieldCount - 1 as a compile-time
    // constant, so a field added to the count gets its check without a change here; Check must
    // then know the new index.
    SetChecks<&Check>(f, std::make_integer_sequence<int, kNdbFieldCount>());

    // From top to bottom HH, H, HM, HL, Custom: the index of a class is its range code.
    AddOptionGroup(
        d.choices, 0, kRange, "optNDBRange",
        {"Custom", "HL (less than 25 NM)", "HM (25-49 NM)", "H (50-74 NM)", "HH (75 NM or more)"},
        {4, 3, 2, 1, 0}, 5);
    d.groups = {{kNdbRangeOptionsHelp}};

    d.show = &Show;
    d.rules = &Rules;
    d.store = &Store;
    d.clear = &Clear;
    d.prepare = &Prepare;
    d.decor = &Decor;
    return d;
}

}  // namespace

const EditorDescription& NdbDescription()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference; the language makes this first construction happen once even with several threads.
    static const EditorDescription description = Make();
    return description;
}

}  // namespace trwk
