// QtPrompts: the real message boxes, file dialogs and hourglass pointer of the programs.
#pragma once

#include <QString>

#include "shell/support/prompts.h"

namespace trwk {

class QtPrompts : public Prompts {
public:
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
};

// The filter text of a file dialog: the label, with the pattern in brackets unless the
// label already shows it ("ILS files (*.ils)").
QString DialogFilter(const FileRequest& request);

}  // namespace trwk
