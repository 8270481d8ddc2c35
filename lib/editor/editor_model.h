// The database editor as data: what each kind's editor holds (its description) and the
// state of one open editor (EditorModel). No Qt: the editor window lays out the described
// controls, hands the user's typing and clicks to the model, and shows the model's state.
//
// A description names every control of the kind: the text fields (txtinfo(i), with their
// label, frame, typing limit, sample text for sizing, check and help text), the option
// buttons and check boxes (grouped into exclusive option groups or standing alone), the
// frames with their places, and the command buttons inside them. Three pure functions give
// the kind's behaviour:
//  - show: a record to the field texts and the options;
//  - rules: the texts and options, after an event (the mode switch, a record shown, an option
//    set), to what is enabled and checked and which fields take part in the record;
//  - store: the texts and options to a record. A field whose text the user has not changed
//    since Edit keeps its stored bytes: only changed texts are parsed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/core/ils_record.h"
#include "lib/core/kind_traits.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/ndb_record.h"
#include "lib/core/record_table.h"
#include "lib/core/vor_record.h"
#include "lib/editor/number_locale.h"

namespace trwk {

// One record of any kind.
using AnyRecord = OfEveryKind<std::variant>;

// The simulator's magnetic variation at a position (Angle16, West positive), or nullopt when
// it cannot be read.
using MagVarLookup = std::function<std::optional<std::int16_t>(double latitude, double longitude)>;

// The settings the editor's texts and rules depend on.
struct EditorSettings {
    bool useSeconds = false;
    bool useStandardRange = false;
    bool computeMagVar = false;
    NumberLocale locale;
    // The magnetic variation file of the VOR program; empty elsewhere.
    MagVarLookup lookup;
};

// Where a coordinate field's typing limit grows in the seconds style (latitude 10 to 11,
// longitude 11 to 12).
enum class Axis { None, Latitude, Longitude };

// The place of a control in its frame's grid.
struct Cell {
    int row = 0;
    int column = 0;
    int columnSpan = 1;
};

// A text field txtinfo(index), index being its place in EditorDescription::fields.
struct FieldDescription {
    int id = 0;           // the kind's own name of the field (its field enum)
    int labelIndex = 0;   // lblinfo(labelIndex)
    std::string label{};  // UTF-8
    int frame = 0;        // index into EditorDescription::frames
    Cell labelCell{};
    Cell cell{};
    int typingLimit = 0;  // the designed maximum length
    Axis axis = Axis::None;
    std::string sample{};  // the longest text the field is meant to show
    bool (*check)(std::string_view text, const EditorSettings& settings) = nullptr;
    std::string help{};         // UTF-8; in the minutes style for a coordinate field
    std::string helpSeconds{};  // the seconds style's help text; empty when it is the same
};

// An option button (in a group, exclusive within it) or a check box (in none).
struct ChoiceDescription {
    int id = 0;             // the kind's own name of the choice (its choice enum)
    std::string name{};     // objectName: "optVOR(1)", "checkVA"
    std::string caption{};  // UTF-8
    int frame = 0;
    Cell cell{};
    std::optional<int> group{};  // none: a check box
};

// An option group: a help text on the help line while one of its options has the focus.
struct GroupDescription {
    std::string help{};  // UTF-8; empty: the help line is left alone
};

// A command button inside a frame ("Auto MV").
struct CommandDescription {
    std::string name{};
    std::string caption{};
    int frame = 0;
    Cell cell{};
};

// A framed box of controls, or the top row (an empty name: no box, dark blue labels).
struct FrameDescription {
    std::string name{};     // objectName: "frameGS"
    std::string caption{};  // UTF-8
    int section = 0;        // index into EditorDescription::sections
    // Rows of the frame's grid that hold a dividing line across it.
    std::vector<int> dividers{};
    // Rows of the frame's grid from which on the controls sit in a second grid below the
    // first (none: one grid), so that their columns do not line up with those above.
    std::optional<int> secondGridRow{};
};

// A place in the panel's grid holding frames side by side or one above the other.
struct SectionDescription {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    bool vertical = false;  // frames one above the other, room left below them
    // The frame that takes the section's spare width or height, if any.
    std::optional<int> stretchFrame{};
};

// The controls of the editor after an event, and what the record takes from them.
struct EditorControls {
    std::vector<bool> fieldEnabled{};
    std::vector<bool> fieldApplies{};  // takes part in the all-valid test and in the record
    std::vector<bool> choiceEnabled{};
    std::vector<bool> frameEnabled{};
    std::vector<bool> commandEnabled{};
    // A field that takes the keyboard focus after the event, if any.
    std::optional<int> focusField{};
};

// The texts (Windows-1252 bytes) and options of the editor.
struct EditorValues {
    std::vector<std::string> texts{};
    std::vector<bool> checked{};

    bool operator==(const EditorValues&) const = default;
};

// What the rules run after.
enum class EditorEvent {
    Browse,  // entering browse mode
    Edit,    // entering edit mode (Edit or Add)
    Shown,   // a record was shown
    Choice,  // an option or check box was set, by the user or by showing a record in edit mode
};

// What store gives: ok, or the field whose changed text could not be stored.
struct StoreResult {
    bool ok = true;
    std::optional<int> field{};
};

// What changes when the window opens with the settings: frame captions, greyed labels.
struct EditorDecor {
    std::vector<std::pair<int, std::string>> frameCaptions{};  // frame index, caption (UTF-8)
    std::vector<int> greyedFields{};                           // fields whose labels are greyed
};

struct EditorDescription {
    // Every description is of one kind, given when it is made.
    explicit EditorDescription(NavaidKind descriptionKind) : kind(descriptionKind) {}

    NavaidKind kind;
    std::vector<FieldDescription> fields{};
    std::vector<ChoiceDescription> choices{};
    std::vector<GroupDescription> groups{};
    std::vector<CommandDescription> commands{};
    std::vector<FrameDescription> frames{};
    std::vector<SectionDescription> sections{};
    // The list with its buttons, in the panel's grid.
    SectionDescription listArea;
    // The panel grid's row that takes the spare height.
    int stretchRow = 0;
    // The window's fixed size in twips at 96 dpi.
    int widthTwips = 0;
    int heightTwips = 0;

    // The record to the texts and options that show it.
    EditorValues (*show)(const AnyRecord& record, const EditorSettings& settings) = nullptr;
    // The rules after an event (choice: the option or check box set, for EditorEvent::Choice).
    // Changes values (an option unchecked, a text emptied) and controls.
    void (*rules)(EditorEvent event, int choice, EditorValues& values, EditorControls& controls,
                  const EditorSettings& settings) = nullptr;
    // The texts and options to record; kept[i]: field i keeps its stored bytes.
    StoreResult (*store)(const EditorValues& values, const std::vector<bool>& kept,
                         const EditorSettings& settings, AnyRecord& record) = nullptr;
    // The texts and options of a new record.
    EditorValues (*clear)(const EditorValues& current, const EditorSettings& settings) = nullptr;
    // The record table when the window opens, and the captions that change with it.
    void (*prepare)(AnyRecordTable& table, const EditorSettings& settings) = nullptr;
    EditorDecor (*decor)(const EditorSettings& settings) = nullptr;
    // The strict frequency check at OK: true when no question is needed. Null: never asked.
    bool (*strictFrequency)(std::string_view text, const EditorSettings& settings) = nullptr;
    // A text computed for a field from the others (the automatic magnetic variation), run by
    // command 0 and by leaving one of fillSources while computeMagVar is on.
    std::optional<int> fillField{};
    std::vector<int> fillSources{};
    std::optional<std::string> (*fill)(const EditorValues& values,
                                       const EditorSettings& settings) = nullptr;

    // Fields that hold one stored value together (a position: latitude, longitude and
    // elevation). When all of a group's texts were empty at Edit, nothing stored stands behind
    // them: once one of them is changed, every one counts as changed, so that none is stored
    // as the zero bytes that the empty text kept.
    std::vector<std::vector<int>> fieldGroups{};

    int FieldCount() const { return static_cast<int>(fields.size()); }
    // The place of the field or choice that the kind names id.
    int FieldPlace(int id) const;
    int ChoicePlace(int id) const;
    // The help line text of field index in the coordinate style of useSeconds.
    std::string HelpText(int index, bool useSeconds) const;
};

// The description of a kind. Every kind has one.
const EditorDescription& DescriptionOf(NavaidKind kind);

// The description of the kind of Record: each kind's description file defines its own, so
// that a kind without one does not build.
template <typename Record>
const EditorDescription& KindDescription();

const EditorDescription& IlsDescription();
const EditorDescription& VorDescription();
const EditorDescription& NdbDescription();

// Record i of a table, and a record put back into it, whatever the kind.
AnyRecord RecordAt(const AnyRecordTable& table, int index);
void PutRecord(AnyRecordTable& table, int index, const AnyRecord& record);

// The state of one open editor: texts, options, what is enabled, which fields are valid and
// which show the error colour. Every change goes through its events; the window reads the
// state back after each one.
class EditorModel {
public:
    EditorModel(const EditorDescription& kindDescription, EditorSettings textSettings);

    const EditorDescription& Description() const { return *description; }
    const EditorSettings& Settings() const { return settings; }
    const EditorValues& Values() const { return values; }
    const EditorControls& Controls() const { return controls; }
    bool EditMode() const { return editMode; }

    const std::string& Text(int field) const;
    bool Checked(int choice) const;
    // The field's text passes its check, or is the stored one not changed since Edit.
    bool Valid(int field) const;
    // The field shows the error colour.
    bool Marked(int field) const;
    // Every field that takes part in the record is valid.
    bool AllValid() const;
    // The field's text was changed since Edit (or the record is new), or it belongs to a
    // group of fields that were all empty at Edit and one of which was changed.
    bool Changed(int field) const;

    // Shows a record: in browse mode without checks; in edit mode (Cancel) every text that
    // changes is checked again and marked by its check.
    void Show(const AnyRecord& record);
    // Edit: edit mode on the shown record; every shown text is valid as it stands.
    void BeginEdit();
    // Add: the texts and options of a new record, then edit mode.
    void BeginAdd();
    // Browse mode.
    void EndEdit();
    // The user typed text into a field (edit mode only).
    void SetText(int field, std::string text);
    // The user set an option or check box (edit mode only; an option only to true).
    void SetChoice(int choice, bool on);
    // The user left a field: runs the fill rule when it is one of its sources.
    void LeaveField(int field);
    // The user pressed command index.
    void RunCommand(int command);
    // The strict frequency check of OK (true when the description has none).
    bool StrictFrequencyOk() const;
    // Stores the texts and options into record; on a changed text that cannot be stored,
    // marks that field and gives it.
    StoreResult Store(AnyRecord& record);
    // The focus request of the last event, if any; cleared by reading it.
    std::optional<int> TakeFocusRequest();

private:
    // The field's own text differs from the one it had at Edit (or it has none to keep).
    bool OwnTextChanged(int field) const;
    void RunRules(EditorEvent event, int choice);
    void SetTextChecked(int field, std::string text);
    void RunFill();

    const EditorDescription* description;
    EditorSettings settings;
    EditorValues values;
    EditorControls controls;
    bool editMode = false;
    // The text each field had when editing began, while it takes part in the record.
    std::vector<std::optional<std::string>> baseline{};
    std::vector<bool> marked{};
};

}  // namespace trwk
