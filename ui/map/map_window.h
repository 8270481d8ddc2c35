// The map window of the three programs: the map, the check's findings beside it, the
// cursor's position in the status bar. Opened from the editor (it follows the editor's
// selection and edits) or from the Tools menu for any database or BGL file.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/outcome.h"
#include "lib/coverage/check.h"
#include "lib/coverage/navaids.h"
#include "lib/coverage/outlines.h"
#include "lib/editor/number_locale.h"
#include "ui/map/map_differences.h"
#include "ui/support/prompts.h"

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QSplitter;

namespace trwk {

class FindingsModel;
class MapView;
struct ReferenceReading;

struct MapOptions {
    bool useSeconds = false;  // the cursor's position with seconds
    NumberLocale numberLocale;
    std::string magVarFilePath;  // empty: no variation check
    std::string outlineFolder = kOutlineFolder;
    std::string folder;  // where the file dialogs start, with its trailing "/"
};

// The status bar's note on the world outlines: the package to install when the folder is
// missing, how many files could not be read when some are missing or damaged; empty when
// all were read.
std::string OutlineNote(const WorldOutlines& outlines, const std::string& folder);

class MapWindow : public QMainWindow {
    Q_OBJECT

public:
    // A window that belongs to owner and stays above it; it deletes itself when closed.
    MapWindow(Prompts& prompts, const MapOptions& options, QWidget* owner);
    ~MapWindow() override;

    // The database shown in colour and checked; the view is fitted to it the first time.
    void SetDatabase(NavaidSet database);
    // Reads a reference file (database, BGL or nav.dat), shown in grey and checked against;
    // at once, on the window's thread.
    Outcome AddReferenceFile(const std::string& path);
    // Reads a reference file as "Add &Reference..." does: in a worker thread, under the busy
    // pointer, with a Cancel button in the status bar. A failure is shown in a message.
    void StartReadingReference(const std::string& path);
    // True while a reference is being read.
    bool ReadingReference() const { return reading != nullptr; }
    // Highlights the navaid of the database's record (its index in the file), centred when
    // asked; nothing is highlighted when the record is not on the map.
    void HighlightRecord(int record, bool centre);

    // Takes the geometry (without the window frame), its findings under the map when it is
    // taller than wide, so that a narrow place beside another window holds it.
    void PlaceAt(const QRect& geometry);

    // Marks the differences of the database with a list on the map (none: no marks).
    void SetDifferences(std::vector<MapDifference> differences);

    MapView* View() const { return view; }
    const std::vector<Finding>& Findings() const { return findings; }
    const NavaidSet& Database() const { return database; }
    const std::vector<MapDifference>& Differences() const { return differences; }

signals:
    // A navaid of the database clicked on the map, found, or the first navaid of a chosen
    // finding: its record's index in the file.
    void recordClicked(int record);

protected:
    // A window taller than wide has its findings under the map, else beside it.
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMapAndSide();
    void BuildMenus();
    void BuildStatusBar();
    void ArrangeFor(const QSize& size);
    void Recheck();
    void FindingChosen(const QModelIndex& index);
    void AddReferenceCommand();
    void ReadingDone();
    void CancelReading();
    // The busy pointer, the Cancel button and the reading's note while a reference is read.
    void ShowReading(bool shown);
    void FindCommand();
    // The next navaid whose identifier is the find field's text, or else whose name holds it,
    // after the last one found when the text is the same; centred and highlighted.
    void FindNext();
    void SavePictureCommand();
    void ShowPosition(std::optional<GeoPoint> position);

    Prompts& prompts;
    MapOptions options;
    std::optional<MagVarFile> magVar;
    NavaidSet database;
    std::vector<NavaidSet> references;
    std::vector<Finding> findings;
    std::vector<MapDifference> differences;
    bool fitted = false;

    // The reference being read; null when none is.
    std::shared_ptr<ReferenceReading> reading;
    std::optional<BusyPointer> busy;

    // What was looked for last: the text, its matches by their places in the sets, and the
    // one shown.
    QString foundText;
    std::vector<NavaidRef> found;
    std::size_t foundAt = 0;

    QSplitter* splitter = nullptr;
    MapView* view = nullptr;
    FindingsModel* findingsModel = nullptr;
    QListView* lstFindings = nullptr;
    QLineEdit* txtFind = nullptr;
    QLabel* lblFound = nullptr;
    QAction* addReference = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblSummary = nullptr;
    QLabel* lblOutlines = nullptr;
    QLabel* lblReading = nullptr;
    QPushButton* cmdCancelReading = nullptr;
};

// Opens the map of a database or BGL file, read-only, owned by owner. A file that cannot be
// read shows its message and opens nothing; nullptr then.
MapWindow* OpenMapOfFile(Prompts& prompts, const MapOptions& options, QWidget* owner,
                         const std::string& path);

}  // namespace trwk
