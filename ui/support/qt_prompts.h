// QtPrompts: the real message boxes, file dialogs and hourglass pointer of the programs.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QFileDialog;
class QMessageBox;

#include "ui/support/prompts.h"

namespace trwk {

class QtPrompts : public Prompts {
public:
    // The window that owns a box or dialog when no window of the program is active.
    void SetMainWindow(QWidget* window) { mainWindow = window; }

    // A QMessageBox with the request's icon, buttons, preselected button and title; its text
    // is shown as plain text. Closing it by Escape gives the No or Cancel answer (OK for a
    // box that has only OK).
    Answer Show(const MessageRequest& request) override;
    // A QFileDialog for an existing file, the filter from the request's label and pattern.
    std::optional<FileChoice> OpenFileDialog(const FileRequest& request) override;
    // A QFileDialog for saving: asks before replacing a file, appends the default extension
    // to a name typed without one, proposes the initial name.
    std::optional<FileChoice> SaveFileDialog(const FileRequest& request) override;
    // The wait cursor over the whole application, nested calls counted.
    void SetBusy(bool busy) override;

private:
    int busyDepth = 0;
    QPointer<QWidget> mainWindow;
};

// How the boxes and dialogs of QtPrompts are set up from a request, before they are shown.
void PrepareMessageBox(QMessageBox& box, const MessageRequest& request);
void PrepareOpenDialog(QFileDialog& dialog, const FileRequest& request);
void PrepareSaveDialog(QFileDialog& dialog, const FileRequest& request);
// Tells the answer of a box closed with the given button (Escape for none of them).
Answer AnswerOf(int button, Buttons buttons);

// The filter text of a file dialog: the label, with the pattern in brackets unless the
// label already shows it ("ILS files (*.ils)").
QString DialogFilter(const FileRequest& request);

}  // namespace trwk
