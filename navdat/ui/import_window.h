// The import window of the three programs: a nav.dat file, an area, the table of what the
// area holds, and "Import &into..." a new or an existing database.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "navdat/area.h"
#include "navdat/ui/area_rows.h"
#include "shell/support/main_window_lock.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QThread;

namespace trwk {

struct ProgramContext;
class AreaTableModel;
class KindImport;

// Opens the import window of the program's kind over mainWindow, which it disables while it
// is open. context must outlive the window.
void OpenImportWindow(ProgramContext& context, QWidget* mainWindow);

// frmImportNav. Reads the chosen file once, in a worker thread under the busy pointer, and
// selects each area from memory. Escape, "&Close" and the title bar close it; it deletes
// itself when closed.
class ImportWindow : public QWidget {
    Q_OBJECT

public:
    ImportWindow(ProgramContext& context, QWidget* mainWindow);
    ~ImportWindow() override;

    // Reads the nav.dat file at fullPath (as "&Browse..." does once a file is chosen).
    void ReadFile(const std::string& fileName, const std::string& fullPath);
    // True while a file is being read.
    bool Reading() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void Browse();
    void ReadingDone();
    // The skipped lines of the last reading in a message, the first kShownSkips of them.
    void ShowSkipped();
    // The area of the fields, or nullopt with the reason in problem.
    std::optional<NavDatArea> AreaOfFields(std::string& problem) const;
    // Builds the table again for the area of the fields.
    void Refresh();
    void UpdateEnabling();
    void ImportInto();

    ProgramContext& context;
    QPointer<QWidget> mainWindow;
    std::optional<MainWindowLock> mainWindowLock;
    std::unique_ptr<KindImport> data;     // what was read; null before a file was read
    std::unique_ptr<KindImport> pending;  // being read by the worker
    QThread* worker = nullptr;
    std::string fileName;
    std::string pendingName;
    std::string pendingPath;
    // The database the table marks present navaids against (the last one imported into).
    std::string databaseName;
    std::string databasePath;
    AreaTable table;

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblReport = nullptr;
    QPushButton* cmdSkipped = nullptr;
    QButtonGroup* areaGroup = nullptr;
    QRadioButton* optNear = nullptr;
    QRadioButton* optBox = nullptr;
    QRadioButton* optAirport = nullptr;
    QLineEdit* txtLat = nullptr;
    QLineEdit* txtLon = nullptr;
    QLineEdit* txtRadius = nullptr;
    QLineEdit* txtSouth = nullptr;
    QLineEdit* txtWest = nullptr;
    QLineEdit* txtNorth = nullptr;
    QLineEdit* txtEast = nullptr;
    QLineEdit* txtAirport = nullptr;
    QTableView* tableNav = nullptr;
    AreaTableModel* model = nullptr;
    QLabel* lblCount = nullptr;
    QCheckBox* checkReplace = nullptr;
    QCheckBox* checkBackCourse = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace trwk
