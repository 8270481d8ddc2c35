/*
 * Builds the options dialog from the rows in the shell kind and carries the choices back to the
 * settings. Each row names a bool of the settings by a member pointer, so the constructor reads
 * and Apply writes the same field without knowing which option it is. Row i and Chkopt[i] belong
 * together throughout.
 */
#include "ui/shell/options_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/support/program_context.h"
#include "ui/support/qt_text.h"
#include "ui/support/window_geometry.h"

namespace trwk {

namespace {

// At 1440 twips to the inch this is about 4.24 inches, or 407 pixels at 96 dpi.
constexpr int kOptionsWidthTwips = 6105;

}  // namespace

OptionsDialog::OptionsDialog(ProgramContext& programContext, const ShellKind& shellKind,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context(programContext),
      kind(shellKind)
{
    setObjectName("frmOptions");
    setWindowTitle("Tarnwick 2000 [Options]");

    auto* frame = new QFrame(this);
    frame->setObjectName("fraOptions");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* rows = new QGridLayout(frame);
    // The empty middle column takes the spare width, which keeps the boxes at the right edge.
    rows->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < kind.optionRows.size(); ++i) {
        const OptionRow& row = kind.optionRows[i];
        auto* label = new QLabel(FromUtf8(row.label), frame);
        label->setObjectName(QString("lblOpt%1").arg(i));
        auto* box = new QCheckBox(frame);
        box->setObjectName(QString("Chkopt%1").arg(i));
        box->setAccessibleName(label->text());
        label->setBuddy(box);
        box->setChecked(context.settings.*row.setting);
        // A greyed box still shows the stored setting, and the user can't change it, so Apply
        // writes the same value back.
        if (row.needsMagVarFile && context.magVarFilePath.empty()) {
            label->setEnabled(false);
            box->setEnabled(false);
        }
        rows->addWidget(label, static_cast<int>(i), 0);
        rows->addWidget(box, static_cast<int>(i), 2);
        Chkopt.push_back(box);
    }

    auto* cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // Apply runs before accept, so the settings are already new when the caller sees the dialog
    // accepted.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    // The window keeps its fixed size unless its captions need more room in this font.
    SetFixedSizeTwipsAtLeast(this, kOptionsWidthTwips, kind.optionsHeightTwips);
    CentreWindow(this);
}

void OptionsDialog::Apply()
{
    // Relies on the constructor having added one box per row, in row order, disabled rows
    // included.
    for (std::size_t i = 0; i < kind.optionRows.size(); ++i)
        context.settings.*kind.optionRows[i].setting = Chkopt[i]->isChecked();
}

}  // namespace trwk
