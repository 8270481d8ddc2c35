// The database editor window of the three kinds.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "lib/core/file_identity.h"

class QPushButton;

namespace trwk {

struct ProgramContext;

// What the open editor window offers the tools that work beside it (a map of the records,
// say): the selected record, a way to select one, a place for one more command button, and
// signals when the selection or a record changes. Record indices are those of the record
// table.
class EditorWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The record of the selected list entry (-1 when none).
    virtual int SelectedRecord() const = 0;
    // Selects the list entry of a record and shows it, in browse mode; false (nothing
    // changes) in edit mode or when no entry carries the record (a deleted one).
    virtual bool SelectRecord(int recordIndex) = 0;
    // Puts a command button at the bottom of the button column, a little apart from Quit;
    // the column keeps room for it, so the window's size and the other buttons' places stay.
    // The window takes ownership. The column has room for one: false, and the button is not
    // taken, when it is already used.
    virtual bool AddButton(QPushButton* button) = 0;
    // Looks at the file now, as when the window is activated: a file that another window or
    // program has changed is read again at once when the window holds no change of its own,
    // and gets the question before a write otherwise. readAgainNote is the help line when it
    // is read again at once (empty: the note of a change by another program).
    virtual void CheckFile(const std::string& readAgainNote) = 0;

signals:
    // The list selection changed, by the user or by the window.
    void recordSelected(int recordIndex);
    // OK committed an edit of an existing record, or a new record.
    void recordChanged(int recordIndex);
    void recordAdded(int recordIndex);
    // Delete blanked a record's identifier and removed its entry.
    void recordDeleted(int recordIndex);
    // Every record was read again from the file (another program had changed it).
    void recordsReloaded();
};

// Opens the editor window on the record table that the caller has just read from
// filePath; fileTitle is the file's name without folder. The window disables mainWindow
// while it is open, empties the record table when it closes and then enables and focuses
// mainWindow again. It deletes itself when closed.
//
// identityWhenRead is the file as it was just before the caller read it (the file as it is
// when the window opens, when not given). Before the window writes over the file, and
// whenever the window is activated, it compares the file with it: a file that another
// program has changed, replaced or removed meanwhile gets a question before it is written
// over, and is read again at once when the window holds no change of its own.
EditorWindow* OpenEditorWindow(ProgramContext& context, QWidget* mainWindow,
                               const std::string& fileTitle, const std::string& filePath,
                               std::optional<FileIdentity> identityWhenRead = std::nullopt);

}  // namespace trwk
