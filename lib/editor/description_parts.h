// Pieces the kinds' editor descriptions share: controls named by the kind's ids, the position
// fields, the top row, option groups, the custom range rule. No Qt.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/editor/editor_model.h"

namespace trwk {

// The longest texts of the fields that several kinds have.
inline constexpr const char* kIdentSample = "WWWWW";
inline constexpr const char* kLatitudeSample = "N88 88 88.8";  // both coordinate styles
inline constexpr const char* kLongitudeSample = "W188 88 88.8";
inline constexpr const char* kElevationSample = "-8888";

// The frame of the top row: no box, dark blue labels.
FrameDescription TopRowFrame();

// The place of a frame, section or option group that a kind names by an enumerator of its
// own enum class: the enumerator's place in its enumeration, which ById makes its place in
// the description's list too. No place is written by hand.
template <class Id>
constexpr int Place(Id id)
{
    return static_cast<int>(id);
}

// The frames, sections or option groups of a kind, each given with its id: the entry of the
// id of place i goes to place i, whatever the order they are given in. Every id from the
// first enumerator on is given once; anything else is a fault of the description and stops
// the program as it starts.
template <class Id, class Entry>
std::vector<Entry> ById(std::vector<std::pair<Id, Entry>> entries)
{
    std::vector<Entry> list(entries.size());
    std::vector<bool> given(entries.size(), false);
    for (auto& [id, entry] : entries) {
        const auto place = static_cast<std::size_t>(Place(id));
        if (place >= list.size() || given[place]) std::abort();
        list[place] = std::move(entry);
        given[place] = true;
    }
    return list;
}
template <class Id>
std::vector<FrameDescription> Frames(std::vector<std::pair<Id, FrameDescription>> frames)
{
    return ById(std::move(frames));
}
template <class Id>
std::vector<SectionDescription> Sections(std::vector<std::pair<Id, SectionDescription>> sections)
{
    return ById(std::move(sections));
}
template <class Id>
std::vector<GroupDescription> Groups(std::vector<std::pair<Id, GroupDescription>> groups)
{
    return ById(std::move(groups));
}

// A kind's controls named by its own ids: FieldId and ChoiceId are the kind's enum classes of
// fields and choices, looked up in its description, so that a control added anywhere in the
// description moves no other one.
template <class FieldId, class ChoiceId>
class KindControls {
public:
    explicit KindControls(const EditorDescription& kindDescription) : d(&kindDescription) {}

    std::size_t operator[](FieldId id) const
    {
        return static_cast<std::size_t>(d->FieldPlace(static_cast<int>(id)));
    }
    std::size_t operator[](ChoiceId id) const
    {
        return static_cast<std::size_t>(d->ChoicePlace(static_cast<int>(id)));
    }
    FieldId FieldAt(std::size_t place) const { return static_cast<FieldId>(d->fields[place].id); }
    ChoiceId ChoiceAt(int place) const
    {
        return static_cast<ChoiceId>(d->choices[static_cast<std::size_t>(place)].id);
    }
    std::size_t FieldCount() const { return d->fields.size(); }

    std::string& Text(EditorValues& values, FieldId id) const { return values.texts[(*this)[id]]; }
    const std::string& Text(const EditorValues& values, FieldId id) const
    {
        return values.texts[(*this)[id]];
    }
    bool Checked(const EditorValues& values, ChoiceId id) const
    {
        return values.checked[(*this)[id]];
    }
    // The selected option of group, if any.
    std::optional<ChoiceId> Selected(const EditorValues& values, int group) const
    {
        for (std::size_t c = 0; c < d->choices.size(); ++c)
            if (d->choices[c].group == group && values.checked[c])
                return static_cast<ChoiceId>(d->choices[c].id);
        return std::nullopt;
    }
    // Selects option id, unselecting the others of its group.
    void Select(EditorValues& values, ChoiceId id) const
    {
        const std::size_t place = (*this)[id];
        for (std::size_t c = 0; c < d->choices.size(); ++c)
            if (d->choices[c].group == d->choices[place].group) values.checked[c] = c == place;
    }
    // Values of the description's size: every text empty, nothing checked.
    EditorValues Empty() const
    {
        EditorValues values;
        values.texts.resize(d->fields.size());
        values.checked.assign(d->choices.size(), false);
        return values;
    }

private:
    const EditorDescription* d;
};

// A field named id in a frame with its label at labelCell and the field at cell.
FieldDescription Field(int id, int frame, std::string label, Cell labelCell, Cell cell,
                       int typingLimit, std::string sample);

// A field of the top row at column: its label above it.
FieldDescription TopField(int id, int column, std::string label, int typingLimit,
                          std::string sample);

// The ids of a position's latitude, longitude and elevation fields.
struct PositionIds {
    int latitude = 0;
    int longitude = 0;
    int elevation = 0;
};

// Appends latitude, longitude and elevation fields with their checks in frame, labels above
// (above) or to the left, from grid row firstRow on. latitudeHelp and longitudeHelp start the
// coordinate help texts ("VOR latitude"), elevationHelp is the elevation's whole help text.
void AppendPositionFields(std::vector<FieldDescription>& fields, PositionIds ids, int frame,
                          bool above, int firstRow, const std::string& latitudeHelp,
                          const std::string& longitudeHelp, const std::string& elevationHelp);

// An option of a group: its id and caption.
struct OptionOf {
    int id = 0;
    std::string caption{};
};

// Appends the option buttons "prefix(i)" of a group in frame, option i having options[i];
// order gives the options' places (indices into options) from top to bottom, column by column
// of rowsPerColumn rows.
void AppendOptionGroup(std::vector<ChoiceDescription>& choices, int group, int frame,
                       const std::string& prefix, const std::vector<OptionOf>& options,
                       const std::vector<int>& order, int rowsPerColumn);

// Gives every field its lblinfo index: its place in the description.
void NumberLabels(EditorDescription& d);

// The custom range rule of a range option group with its range field, after the option
// custom (selected) or another one of the group was set, with UseStandardRange off: "Custom"
// enables the field and puts the focus in it; any other option empties and disables it.
void CustomRangeRule(bool customSelected, int rangeField, EditorValues& values,
                     EditorControls& controls, const EditorSettings& settings);

}  // namespace trwk
