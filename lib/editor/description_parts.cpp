/*
 * Builds the field and option entries that the kinds' editor descriptions have in common, and
 * holds the rule for a custom range. The builders append to the lists of a description, where an
 * entry's position becomes its place, the index by which the editor model finds its text or check
 * state. Labels are therefore numbered once the field list is complete, while the range rule works
 * later on the live values and controls.
 */
#include "lib/editor/description_parts.h"

#include "lib/editor/position_fields.h"
#include "lib/editor/text_forms.h"

namespace trwk {

FrameDescription TopRowFrame()
{
    return FrameDescription{};
}

FieldDescription Field(int id, int frame, std::string label, Cell labelCell, Cell cell,
                       int typingLimit, std::string sample)
{
    FieldDescription f;
    f.id = id;
    f.label = std::move(label);
    f.frame = frame;
    f.labelCell = labelCell;
    f.cell = cell;
    f.typingLimit = typingLimit;
    f.sample = std::move(sample);
    return f;
}

// Frame 0 is fixed here, so a description that uses this must have its top row as the first frame.
FieldDescription TopField(int id, int column, std::string label, int typingLimit,
                          std::string sample)
{
    return Field(id, 0, std::move(label), Cell{0, column}, Cell{1, column}, typingLimit,
                 std::move(sample));
}

void AppendPositionFields(std::vector<FieldDescription>& fields, PositionIds ids, int frame,
                          bool above, int firstRow, const std::string& latitudeHelp,
                          const std::string& longitudeHelp, const std::string& elevationHelp)
{
    // With firstRow 2 and labels above, the labels take rows 2, 4 and 6 and the fields rows 3, 5
    // and 7, all in column 0. With labels to the left, both share rows 2, 3 and 4, in columns 0
    // and 1.
    const auto labelCell = [&](int i) { return Cell{above ? firstRow + 2 * i : firstRow + i, 0}; };
    const auto cell = [&](int i) {
        return above ? Cell{firstRow + 2 * i + 1, 0} : Cell{firstRow + i, 1};
    };
    FieldDescription lat =
        Field(ids.latitude, frame, "Latitude", labelCell(0), cell(0), 10, kLatitudeSample);
    lat.axis = Axis::Latitude;
    // The coordinate style is read from the settings at each check, so one description serves both
    // styles.
    lat.check = [](std::string_view t, const EditorSettings& s) {
        return IsLatitudeText(t, s.useSeconds, s.locale);
    };
    lat.help = latitudeHelp + LatitudeFormatHelp(false);
    lat.helpSeconds = latitudeHelp + LatitudeFormatHelp(true);
    FieldDescription lon =
        Field(ids.longitude, frame, "Longitude", labelCell(1), cell(1), 11, kLongitudeSample);
    lon.axis = Axis::Longitude;
    lon.check = [](std::string_view t, const EditorSettings& s) {
        return IsLongitudeText(t, s.useSeconds, s.locale);
    };
    lon.help = longitudeHelp + LongitudeFormatHelp(false);
    lon.helpSeconds = longitudeHelp + LongitudeFormatHelp(true);
    FieldDescription elev =
        Field(ids.elevation, frame, "Elevation (Ft)", labelCell(2), cell(2), 5, kElevationSample);
    elev.check = [](std::string_view t, const EditorSettings&) { return IsElevationFeetText(t); };
    // No seconds variant is set, as the elevation reads the same in both styles; HelpText then
    // falls back to this text.
    elev.help = elevationHelp;
    fields.push_back(std::move(lat));
    fields.push_back(std::move(lon));
    fields.push_back(std::move(elev));
}

void AppendOptionGroup(std::vector<ChoiceDescription>& choices, int group, int frame,
                       const std::string& prefix, const std::vector<OptionOf>& options,
                       const std::vector<int>& order, int rowsPerColumn)
{
    // The list may already hold other groups, so the indices in order count from here.
    const std::size_t first = choices.size();
    for (std::size_t i = 0; i < options.size(); ++i)
        choices.push_back(ChoiceDescription{options[i].id, prefix + "(" + std::to_string(i) + ")",
                                            options[i].caption, frame, Cell{}, group});
    // Only the cells follow order; the choices stay in the sequence of options. With order 2, 0, 1
    // and two rows per column, option 2 goes to row 0 and option 0 to row 1 of column 0, and
    // option 1 to row 0 of column 1. Indices must lie within options, and rowsPerColumn must not
    // be 0.
    for (std::size_t place = 0; place < order.size(); ++place) {
        auto& choice = choices[first + static_cast<std::size_t>(order[place])];
        choice.cell =
            Cell{static_cast<int>(place) % rowsPerColumn, static_cast<int>(place) / rowsPerColumn};
    }
}

void NumberLabels(EditorDescription& d)
{
    for (std::size_t i = 0; i < d.fields.size(); ++i) d.fields[i].labelIndex = static_cast<int>(i);
}

void CustomRangeRule(bool customSelected, int rangeField, EditorValues& values,
                     EditorControls& controls, const EditorSettings& settings)
{
    if (settings.useStandardRange) return;
    // rangeField is a place in the field list, not a field id.
    const auto index = static_cast<std::size_t>(rangeField);
    if (customSelected) {
        controls.fieldEnabled[index] = true;
        controls.focusField = rangeField;
    } else {
        values.texts[index].clear();
        controls.fieldEnabled[index] = false;
    }
}

}  // namespace trwk
