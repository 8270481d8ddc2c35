// Pieces the three kinds' editor descriptions share: the position fields, the top row, the
// custom range rule. No Qt.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor_model.h"

namespace trwk {

// The longest texts of the fields that several kinds have.
inline constexpr const char* kIdentSample = "WWWWW";
inline constexpr const char* kLatitudeSample = "N88 88 88.8";  // both coordinate styles
inline constexpr const char* kLongitudeSample = "W188 88 88.8";
inline constexpr const char* kElevationSample = "-8888";

// The frame of the top row: no box, dark blue labels.
FrameDescription TopRowFrame();

// A field of the top row at column: its label above it.
FieldDescription TopRowField(int column, std::string label, int typingLimit, std::string sample);

// A field in a frame with its label at labelCell and the field at cell.
FieldDescription FrameField(int frame, int labelIndex, std::string label, Cell labelCell, Cell cell,
                            int typingLimit, std::string sample);

// Latitude, longitude and elevation fields (indices first to first + 2, labels of the same
// indices) in frame, labels above (above) or to the left, from grid row firstRow on.
// help is the start of the coordinate help texts ("VOR latitude"), elevationHelp the
// elevation's whole help text.
void AddPositionFields(std::vector<FieldDescription>& fields, int first, int frame, bool above,
                       int firstRow, const std::string& latitudeHelp,
                       const std::string& longitudeHelp, const std::string& elevationHelp);

// The option buttons "prefix(i)" of a group in frame, captions[i] being option i's caption;
// order gives the option indices from top to bottom, column by column of rowsPerColumn rows.
void AddOptionGroup(std::vector<ChoiceDescription>& choices, int group, int frame,
                    const std::string& prefix, const std::vector<std::string>& captions,
                    const std::vector<int>& order, int rowsPerColumn);

// The custom range rule of a range option group with its range field, after the option
// custom (selected) or another one of the group was set, with UseStandardRange off: "Custom"
// enables the field and puts the focus in it; any other option empties and disables it.
void CustomRangeRule(bool customSelected, int rangeField, EditorValues& values,
                     EditorControls& controls, const EditorSettings& settings);

// Gives every field i its check, Check(i, text, settings), and its help texts in the two
// coordinate styles, Help(i, useSeconds).
template <bool (*Check)(int, std::string_view, const EditorSettings&), int... Fields>
void SetChecks(std::vector<FieldDescription>& fields, std::integer_sequence<int, Fields...>)
{
    ((fields[static_cast<std::size_t>(Fields)].check =
          [](std::string_view text, const EditorSettings& settings) {
              return Check(Fields, text, settings);
          }),
     ...);
}
void SetHelpTexts(std::vector<FieldDescription>& fields, std::string (*help)(int, bool));

// The index of the selected option among choices first to first + count - 1, or -1.
int SelectedOption(const EditorValues& values, int first, int count);
// Selects option index (-1: none) among choices first to first + count - 1.
void SelectOption(EditorValues& values, int first, int count, int index);

}  // namespace trwk
