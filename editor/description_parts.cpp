/*
 * Builds the field and choice descriptions that an editor's layout is made of, and applies the
 * small state changes its option groups need. The functions keep no state of their own and work on
 * the vectors and values the caller passes. AddPositionFields writes into fixed slots and sets
 * label indices itself, whereas Field, TopField and AppendPositionFields give ids and leave the
 * label index at 0. A caller using the latter runs NumberLabels once the fields are in their final
 * order. SetHelpTexts also goes by position, so it too belongs after the last field is placed.
 */
#include "editor/description_parts.h"

#include "editor/position_fields.h"
#include "editor/text_forms.h"

namespace trwk {

FrameDescription TopRowFrame()
{
    return FrameDescription{};
}

FieldDescription TopRowField(int column, std::string label, int typingLimit, std::string sample)
{
    return FrameField(0, column, std::move(label), Cell{0, column}, Cell{1, column}, typingLimit,
                      std::move(sample));
}

// Both field builders end here. Axis, check and help texts keep their defaults, so the caller sets
// them on the returned value.
FieldDescription FrameField(int frame, int labelIndex, std::string label, Cell labelCell, Cell cell,
                            int typingLimit, std::string sample)
{
    FieldDescription f;
    f.labelIndex = labelIndex;
    f.label = std::move(label);
    f.frame = frame;
    f.labelCell = labelCell;
    f.cell = cell;
    f.typingLimit = typingLimit;
    f.sample = std::move(sample);
    return f;
}

// Each pass builds a whole field and then replaces the slot first + i, so anything set in these
// three slots beforehand is lost.
void AddPositionFields(std::vector<FieldDescription>& fields, int first, int frame, bool above,
                       int firstRow, const std::string& latitudeHelp,
                       const std::string& longitudeHelp, const std::string& elevationHelp)
{
    const char* labels[] = {"Latitude", "Longitude", "Elevation (Ft)"};
    const int limits[] = {10, 11, 5};
    const char* samples[] = {kLatitudeSample, kLongitudeSample, kElevationSample};
    for (int i = 0; i < 3; ++i) {
        // With labels above, each field takes two rows: from firstRow 0 the labels are in rows 0,
        // 2, 4 and the fields in rows 1, 3, 5. With labels to the left they share rows 0, 1, 2.
        const int row = above ? firstRow + 2 * i : firstRow + i;
        const Cell labelCell = above ? Cell{row, 0} : Cell{row, 0};
        const Cell cell = above ? Cell{row + 1, 0} : Cell{row, 1};
        FieldDescription f =
            FrameField(frame, first + i, labels[i], labelCell, cell, limits[i], samples[i]);
        // Grows the vector only when the slot is missing, so later fields already there survive.
        // An empty vector with first 3 grows to 4, 5 and then 6 entries, slots 0 to 2 being
        // default fields for the caller to fill.
        if (static_cast<int>(fields.size()) <= first + i)
            fields.resize(static_cast<std::size_t>(first + i + 1));
        switch (i) {
            case 0:
                f.axis = Axis::Latitude;
                f.check = [](std::string_view t, const EditorSettings& s) {
                    return IsLatitudeText(t, s.useSeconds, s.locale);
                };
                f.help = latitudeHelp + LatitudeFormatHelp(false);
                f.helpSeconds = latitudeHelp + LatitudeFormatHelp(true);
                break;
            case 1:
                f.axis = Axis::Longitude;
                f.check = [](std::string_view t, const EditorSettings& s) {
                    return IsLongitudeText(t, s.useSeconds, s.locale);
                };
                f.help = longitudeHelp + LongitudeFormatHelp(false);
                f.helpSeconds = longitudeHelp + LongitudeFormatHelp(true);
                break;
            default:
                // An elevation has no coordinate style or decimal sign to heed, so the settings go
                // unused and only the one help text is set.
                f.check = [](std::string_view t, const EditorSettings&) {
                    return IsElevationFeetText(t);
                };
                f.help = elevationHelp;
                break;
        }
        fields[static_cast<std::size_t>(first + i)] = std::move(f);
    }
}

FieldDescription Field(int id, int frame, std::string label, Cell labelCell, Cell cell,
                       int typingLimit, std::string sample)
{
    // Label index 0 is a placeholder until NumberLabels replaces it.
    FieldDescription f =
        FrameField(frame, 0, std::move(label), labelCell, cell, typingLimit, std::move(sample));
    f.id = id;
    return f;
}

FieldDescription TopField(int id, int column, std::string label, int typingLimit,
                          std::string sample)
{
    return Field(id, 0, std::move(label), Cell{0, column}, Cell{1, column}, typingLimit,
                 std::move(sample));
}

// The counterpart of AddPositionFields for fields known by id: same grid cells, limits and checks,
// but the three go to the end of the vector, whatever its size.
void AppendPositionFields(std::vector<FieldDescription>& fields, PositionIds ids, int frame,
                          bool above, int firstRow, const std::string& latitudeHelp,
                          const std::string& longitudeHelp, const std::string& elevationHelp)
{
    const auto labelCell = [&](int i) { return Cell{above ? firstRow + 2 * i : firstRow + i, 0}; };
    const auto cell = [&](int i) {
        return above ? Cell{firstRow + 2 * i + 1, 0} : Cell{firstRow + i, 1};
    };
    FieldDescription lat =
        Field(ids.latitude, frame, "Latitude", labelCell(0), cell(0), 10, kLatitudeSample);
    lat.axis = Axis::Latitude;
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
    elev.help = elevationHelp;
    fields.push_back(std::move(lat));
    fields.push_back(std::move(lon));
    fields.push_back(std::move(elev));
}

void AppendOptionGroup(std::vector<ChoiceDescription>& choices, int group, int frame,
                       const std::string& prefix, const std::vector<OptionOf>& options,
                       const std::vector<int>& order, int rowsPerColumn)
{
    // The group may follow other choices, so the entries of order count from here and not from the
    // start of the vector.
    const std::size_t first = choices.size();
    for (std::size_t i = 0; i < options.size(); ++i)
        choices.push_back(ChoiceDescription{options[i].id, prefix + "(" + std::to_string(i) + ")",
                                            options[i].caption, frame, Cell{}, group});
    // Options were appended in their own order, which fixes their names and indices; only the
    // cells follow order. With 3 rows per column, place 4 gets row 1, column 1. An option missing
    // from order stays at the default cell, entries must be valid option indices, and
    // rowsPerColumn must not be 0.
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

// Places options just as AppendOptionGroup does, but takes bare captions and gives each choice id
// 0.
void AddOptionGroup(std::vector<ChoiceDescription>& choices, int group, int frame,
                    const std::string& prefix, const std::vector<std::string>& captions,
                    const std::vector<int>& order, int rowsPerColumn)
{
    const std::size_t first = choices.size();
    for (std::size_t i = 0; i < captions.size(); ++i)
        choices.push_back(ChoiceDescription{0, prefix + "(" + std::to_string(i) + ")", captions[i],
                                            frame, Cell{}, group});
    for (std::size_t place = 0; place < order.size(); ++place) {
        auto& choice = choices[first + static_cast<std::size_t>(order[place])];
        choice.cell =
            Cell{static_cast<int>(place) % rowsPerColumn, static_cast<int>(place) / rowsPerColumn};
    }
}

void CustomRangeRule(bool customSelected, int rangeField, EditorValues& values,
                     EditorControls& controls, const EditorSettings& settings)
{
    // With the standard range in use, neither the text nor the enabling of the range field is
    // touched here.
    if (settings.useStandardRange) return;
    const auto index = static_cast<std::size_t>(rangeField);
    if (customSelected) {
        controls.fieldEnabled[index] = true;
        controls.focusField = rangeField;
    } else {
        // The text goes when the field is disabled, so no custom range lingers behind another
        // option.
        values.texts[index].clear();
        controls.fieldEnabled[index] = false;
    }
}

// Overwrites both help texts of each field, including those AddPositionFields composed.
void SetHelpTexts(std::vector<FieldDescription>& fields, std::string (*help)(int, bool))
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].help = help(static_cast<int>(i), false);
        fields[i].helpSeconds = help(static_cast<int>(i), true);
    }
}

// If several are checked, the lowest index wins.
int SelectedOption(const EditorValues& values, int first, int count)
{
    for (int i = 0; i < count; ++i)
        if (values.checked[static_cast<std::size_t>(first + i)]) return i;
    return -1;
}

// Writes each button of the group, so at most one ends up checked; an index outside 0 to count - 1
// clears them all.
void SelectOption(EditorValues& values, int first, int count, int index)
{
    for (int i = 0; i < count; ++i)
        values.checked[static_cast<std::size_t>(first + i)] = i == index;
}

}  // namespace trwk
