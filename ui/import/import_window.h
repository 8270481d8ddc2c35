// The import window of the three programs: a nav.dat file, an area, the table of what the
// area holds, and "Import &into..." a new or an existing database; or, in Update mode, the
// differences of a database with the area's navaids, each to be chosen, and "Appl&y".
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/navdat/area.h"
#include "lib/navdat/found_lists.h"
#include "ui/map/map_differences.h"
#include "ui/support/main_window_lock.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontMetrics;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QThread;

namespace trwk {

struct ProgramContext;
class AreaTableModel;
class MapWindow;
class ReviewTableModel;
class KindImport;

// Opens the import window of the program's kind over mainWindow, which it disables while it
// is open. context must outlive the window. It offers the lists found at places.
void OpenImportWindow(ProgramContext& context, QWidget* mainWindow,
                      const NavDatPlaces& places = NavDatPlacesOfEnvironment());
class ImportWindow;
// Opens the import window in Update mode over owner (the editor of the database, say),
// comparing with the database at databasePath (databaseName its name alone).
ImportWindow* OpenUpdateWindow(ProgramContext& context, QWidget* owner,
                               const std::string& databaseName, const std::string& databasePath,
                               const NavDatPlaces& places = NavDatPlacesOfEnvironment());

// frmImportNav. Offers the nav.dat lists found on the machine, and any other file through
// "&Browse...". Reads the chosen file once, in a worker thread under the busy pointer, and
// selects each area from memory. Escape, "&Close" and the title bar close it, and stop a
// reading under way; it deletes itself when closed.
class ImportWindow : public QWidget {
    Q_OBJECT

public:
    ImportWindow(ProgramContext& context, QWidget* mainWindow, const NavDatPlaces& places);
    ~ImportWindow() override;

    // Reads the nav.dat file at fullPath (as "&Browse..." does once a file is chosen). While
    // another file is being read, that reading stops and this one follows.
    void ReadFile(const std::string& fileName, const std::string& fullPath);
    // True while a file is being read.
    bool Reading() const;
    // Update mode, comparing with the database at path; the review shows its differences
    // with the area's navaids once a list is read.
    void SetUpdateDatabase(const std::string& name, const std::string& path);

signals:
    // Apply wrote chosen differences into the database at path.
    void databaseUpdated(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildFileControls();
    QGroupBox* BuildAreaFrame(bool airportArea);
    void BuildTables();
    void BuildReviewTable(const QFontMetrics& metrics);
    void BuildOptionsAndButtons(bool backCourseOption);
    void LayOutControls(QGroupBox* frameArea);
    void ConnectControls();
    void Browse();
    // A list of the file box chosen.
    void ListChosen(int item);
    void StartReading();
    void ReadingDone();
    // The file box shows the file read (a file read through Browse joins the lists).
    void ShowFileRead();
    // The skipped lines of the last reading in a message, the first kShownSkips of them.
    void ShowSkipped();
    // The area of the fields, or nullopt with the reason in problem.
    std::optional<NavDatArea> AreaOfFields(std::string& problem) const;
    // Builds the table again for the area of the fields.
    void Refresh();
    void UpdateEnabling();
    void ImportInto();
    // Update mode on or off: the review and its buttons in place of the table and Import.
    void ShowMode();
    // Update mode: the differences of the database with the area's navaids, in the review.
    void Review(const NavDatArea& area);
    void CompareWith();
    void Apply();
    // Opens the map of the database with the review's differences marked (or brings it up).
    void ShowOnMap();

    ProgramContext& context;
    // The main window stays disabled while the window is open.
    std::optional<MainWindowLock> mainWindowLock;
    std::unique_ptr<KindImport> data;     // what was read; null before a file was read
    std::unique_ptr<KindImport> pending;  // being read by the worker
    QThread* worker = nullptr;
    // Set to stop the worker's reading (when the window closes, or another file is chosen).
    std::shared_ptr<std::atomic<bool>> stopReading;
    std::string fileName;
    std::string filePath;
    std::string pendingName;
    std::string pendingPath;
    // A file chosen while another was being read: read next.
    std::optional<std::pair<std::string, std::string>> nextFile;
    std::vector<FoundNavDat> foundLists;
    // The database the table marks present navaids against (the last one imported into).
    std::string databaseName;
    std::string databasePath;
    // The navaids of the area, indexes into what was read, in file order.
    std::vector<std::size_t> selected;

    QComboBox* cboFile = nullptr;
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
    QCheckBox* checkUpdate = nullptr;
    QTableView* tableReview = nullptr;
    ReviewTableModel* review = nullptr;
    QLabel* lblTable = nullptr;
    QPushButton* cmdCompare = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdShowMap = nullptr;
    // The review's differences as the map marks them, and the map once opened.
    std::vector<MapDifference> marks;
    QPointer<MapWindow> map;
    // Why the review is empty, or what it holds (the comparison's counts).
    std::string reviewText;
    QCheckBox* checkReplace = nullptr;
    QCheckBox* checkBackCourse = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace trwk
