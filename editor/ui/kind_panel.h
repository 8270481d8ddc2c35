// The seam between the database editor window (frmEditDB), written once, and the fields,
// frames, options and rules of one navaid kind.
//
// The window (editor/ui/editor_window.cpp) owns the common controls: the identifier list
// (ListILS / ListVOR / ListNDB), cmdEdit, cmdNew, cmdDelete, cmdSave, cmdQuit and the help
// line lblHelp, the editor state (editMode, addingRecord, databaseSaved, listCount,
// fieldValid, identAtEditStart), the questions, Save, Delete, Quit and the closing. A kind
// supplies one KindPanel: a widget that holds every txtinfo field with its lblinfo label,
// the frames, option buttons and check boxes of the kind, and the kind's routines (the
// virtual functions below, which stand for CheckIlsField, IlsAllValid, ShowIlsRecord,
// StoreIlsRecord, SetIlsEditControls, ClearIlsFields, PrepareIlsTable and the help texts,
// and their VOR and NDB counterparts).
//
// What the window does for every kind, so that a panel does not:
//  - connects QLineEdit::textChanged of every Field(i): in edit mode it sets fieldValid(i)
//    from CheckField(i), colours the text (QPalette::Text: dark red 192,0,0 when invalid,
//    the palette's window text colour when valid) and enables cmdSave exactly when
//    AllValid() passes. textChanged also fires when the program sets a text, as a Change
//    event does, so a panel that sets a field's text in edit mode gets the check for free;
//  - shows HelpText(i) on the help line when Field(i) gains the focus, clears the help line
//    when it loses it (the window connects EditorField::focusGained/focusLost after the
//    panel is built, so a panel's own focusLost handler runs before the line is cleared);
//  - refuses, at typing, characters that Windows-1252 cannot hold in fields 0 and 1
//    (identifier, name);
//  - sets the maximum length of LatitudeFields() to 11 and LongitudeFields() to 12 when
//    UseSeconds is on (a panel creates them with the designed 10 and 11);
//  - blanks identifiers, appends records and writes the file (editor/editor_state.h), and
//    builds the captions and questions from the kind word (EditorTextsOf).
//
// Conventions for panels:
//  - objectName of every control is its name with the index in parentheses: "txtinfo(3)",
//    "lblinfo(16)", "optILS(1)", "optVORRange(4)"; single controls by their plain name:
//    "frameGS", "checkSTDRG", "CheckDME", "cmdAutoMV". Tests find controls by these names.
//  - Each label is the buddy of its field (QLabel::setBuddy). Label texts are exactly the
//    captions of the kind; keyboard access is by tab order (creation order: top row left to
//    right, then the frames from left to right and top to bottom), not by added "&".
//  - Frame captions (QGroupBox titles) are dark red 128,0,0, the top-row labels dark blue
//    0,0,128, through the palette (QPalette::WindowText), never a style sheet.
//  - The caption of an option button or check box is its own text (QRadioButton,
//    QCheckBox), so clicking the caption works; there is no separate lblinfo widget for it.
//  - Set field texts through EditorField::setText (an EditorField pointer, as Field()
//    gives): a stored text longer than the box's maximum length is then shown whole, and
//    committing the record again does not cut it. The maximum length limits typing only.
//  - WindowSizeTwips() must hold the layout's minimum size at 96 dpi, or controls are
//    squeezed and clipped; the window test checks window->layout()->minimumSize().
//  - All fields, option buttons and check boxes start disabled.
//  - Option buttons and check boxes run their rules from QAbstractButton::toggled (an
//    option button only on the toggle to true), never from clicked: toggled also fires when
//    the program sets a control, as a Click does, so ShowRecord during Cancel (edit mode
//    still on) runs the rules as the options change. Each rule first tests
//    host.EditMode() and does nothing in browse mode; a rule that changes other controls
//    suspends its own handlers meanwhile (a guard flag of the panel), and ends with
//    host.UpdateSaveButton().
//  - Texts cross this seam as Windows-1252 bytes in std::string for records and as QString
//    for widgets (shell/support/qt_text.h converts); messages and help texts are UTF-8.
#pragma once

#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/ui/editor_field.h"

namespace trwk {

struct ProgramContext;

// What the window offers its panel.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // The program: settings (UseSeconds, UseStandardRange, ComputeMagVar, DisableMessages),
    // number locale, the record table of the kind, prompts (busy pointer: BusyPointer of
    // *Context().prompts), magnetic variation file.
    virtual ProgramContext& Context() = 0;
    // The editor state; a panel reads editMode and reads and writes fieldValid (sized to
    // FieldCount() before the panel's first routine runs).
    virtual EditorState& State() = 0;
    bool EditMode() { return State().editMode; }
    // In edit mode: cmdSave enabled exactly when the panel's AllValid() passes. In browse
    // mode it does nothing. Panels call it at the end of each option or check-box rule.
    virtual void UpdateSaveButton() = 0;
    // Puts a UTF-8 text on the help line; an empty text clears it. For panel controls that
    // have a help text of their own on focus (the VOR and NDB option groups).
    virtual void SetHelpText(const std::string& text) = 0;
};

// One kind's fields and rules inside the editor window. Created by MakeKindPanel with the
// host; the window takes ownership and makes it its child.
class KindPanel : public QWidget {
    Q_OBJECT

public:
    explicit KindPanel(EditorHost& host, QWidget* parent = nullptr);
    ~KindPanel() override;

    // --- What the panel is --------------------------------------------------------------

    // Number of txtinfo fields: ILS 16, VOR 11, NDB 7. Field 0 is the identifier (max 5),
    // 1 the name (max 24), 2 the frequency.
    virtual int FieldCount() const = 0;
    // txtinfo(index), 0 <= index < FieldCount(); never null.
    virtual EditorField* Field(int index) const = 0;
    // Indices of the latitude and longitude fields (ILS: 3, 8, 12 and 4, 9, 13).
    virtual std::vector<int> LatitudeFields() const = 0;
    virtual std::vector<int> LongitudeFields() const = 0;
    // The window's fixed size in twips (VOR 7890 x 5430, NDB 7875 x 3555).
    virtual QSize WindowSizeTwips() const = 0;
    // Puts the window's list area (the identifier list with the buttons beside it) where
    // the kind's arrangement has it; called once, after construction. The help line is the
    // window's, below the panel.
    virtual void PlaceListArea(QWidget* listArea) = 0;

    // --- The kind's routines, called by the window at the points it names -----------------

    // CheckIlsField: the new fieldValid of one field from its current text. Pure.
    virtual bool CheckField(int index) const = 0;
    // IlsAllValid: over host.State().fieldValid and the panel's options. Pure.
    virtual bool AllValid() const = 0;
    // ShowIlsRecord: fills every field, option and check box from record recordIndex of the
    // record table, in the kind's order. Runs in browse mode (no checks) or, from Cancel,
    // in edit mode (every change runs its check or rule).
    virtual void ShowRecord(int recordIndex) = 0;
    // StoreIlsRecord: writes the fields into record recordIndex of the record table. Called
    // only when AllValid() passes (or right after Edit, whose fieldValid are all true).
    virtual void StoreRecord(int recordIndex) = 0;
    // SetIlsEditControls: enables the kind's controls for edit mode (true) or disables them
    // for browse mode (false). The window calls it with editMode still false.
    virtual void SetEditControls(bool edit) = 0;
    // ClearIlsFields: empties the fields and sets fieldValid and the options of a new record.
    // The window calls it in browse mode, before switching to edit mode.
    virtual void ClearFields() = 0;
    // PrepareIlsTable: adjusts the record table and the captions when the window opens,
    // after the list is filled and before the first record is shown. Must not change
    // databaseSaved.
    virtual void PrepareTable() = 0;
    // The help line text of field index (UTF-8).
    virtual std::string HelpText(int index) const = 0;
    // The strict frequency check before a commit: true when the frequency text passes it
    // and no question is needed. The NDB kind keeps this default (no question).
    virtual bool StrictFrequencyOk() const { return true; }

protected:
    // The Windows-1252 bytes of Field(index)'s text; nullopt when it holds a character the
    // code page cannot hold.
    std::optional<std::string> FieldBytes(int index) const;

    EditorHost& host;
};

// The panel of the context's kind: MakeIlsPanel, MakeVorPanel or MakeNdbPanel. Null when
// the kind's panel is not available; the window then refuses to open with a message.
std::unique_ptr<KindPanel> MakeKindPanel(ProgramContext& context, EditorHost& host);

}  // namespace trwk
