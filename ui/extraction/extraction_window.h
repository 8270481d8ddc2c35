// frmExtrNAV: the navaids of one extraction, one by one, and "&Make database".
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "ui/extraction/extraction_kind.h"
#include "ui/support/main_window_lock.h"

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace trwk {

struct ProgramContext;

// The extraction window of the program's kind. It takes over the extraction table; the
// record table in context must already hold the converted records (entry i is record i).
// While it exists the main window is disabled; closing it (Quit, Escape, the title bar, or
// a successful save) empties both tables, enables the main window and gives it the focus,
// and deletes the window. context must outlive the window.
class ExtractionWindow : public QWidget {
    Q_OBJECT

public:
    ExtractionWindow(ProgramContext& context, AnyExtractionTable entries,
                     const std::string& bglFileName, QWidget* mainWindow);
    ~ExtractionWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // The navaid's details in a group; the count of navaids in a frame.
    QGroupBox* BuildInfoFrame();
    QFrame* BuildCountFrame();
    void FillList();
    // Shows the details of the navaid of the given list line.
    void ShowNavaid(int row);
    // "&Make database": save dialog, write, recent file; the window hides meanwhile.
    void MakeDatabase();
    // Empties both tables and hands the focus back to the main window (once).
    void Finish();

    ProgramContext& context;
    const ExtractionKind& kind;
    AnyExtractionTable entries;
    std::string bglFileName;
    QPointer<QWidget> mainWindow;
    std::optional<MainWindowLock> mainWindowLock;
    bool finished = false;

    std::array<QLabel*, 6> LblInfo{};
    std::array<QLabel*, 6> LblInfoData{};
    QLabel* lblTitle1 = nullptr;
    QListWidget* listNAV = nullptr;
    QLabel* lblData = nullptr;
    QLabel* lblNavNb = nullptr;  // lblILSNb, lblVORNb or lblNDBNb
    QPushButton* cmdMakeText = nullptr;
    QPushButton* cmdQuit = nullptr;
};

}  // namespace trwk
