// frmOptions: the options dialog of the three programs.
#pragma once

#include <QDialog>
#include <vector>

#include "lib/platform/shell_kind.h"

class QCheckBox;

namespace trwk {

struct ProgramContext;

// One row per option of the program, each a label (lblOpt0..) with its check box (Chkopt0..)
// at the right, and the buttons cmdOK and cmdCancel at the upper right. The boxes start as
// the settings are; OK sets every option from its box at once, Cancel and Escape change
// nothing. In the VOR program the magnetic variation row is greyed when the magnetic
// variation file was not found.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    OptionsDialog(ProgramContext& context, const ShellKind& kind, QWidget* parent = nullptr);

private:
    void Apply();

    ProgramContext& context;
    const ShellKind& kind;
    std::vector<QCheckBox*> Chkopt;
};

}  // namespace trwk
