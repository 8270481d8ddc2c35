// The map window of the three programs: the map, the check's findings beside it, the
// cursor's position in the status bar. Opened from the editor (it follows the editor's
// selection and edits) or from the Tools menu for any database or BGL file.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/outcome.h"
#include "coverage/check.h"
#include "coverage/navaids.h"
#include "coverage/outlines.h"
#include "editor/number_locale.h"
#include "map/map_differences.h"

class QLabel;
class QListWidget;
class QAction;

namespace trwk {

class MapView;
class Prompts;

struct MapOptions {
    bool useSeconds = false;  // the cursor's position with seconds
    NumberLocale numberLocale;
    std::string magVarFilePath;  // empty: no variation check
    std::string outlineFolder = kOutlineFolder;
    std::string folder;  // where the file dialogs start, with its trailing "/"
};

class MapWindow : public QMainWindow {
    Q_OBJECT

public:
    // A window that belongs to owner and stays above it; it deletes itself when closed.
    MapWindow(Prompts& prompts, const MapOptions& options, QWidget* owner);
    ~MapWindow() override;

    // The database shown in colour and checked; the view is fitted to it the first time.
    void SetDatabase(NavaidSet database);
    // Reads a reference file (database, BGL or nav.dat), shown in grey and checked against.
    Outcome AddReferenceFile(const std::string& path);
    // Highlights the navaid of the database's record (its index in the file), centred when
    // asked; nothing is highlighted when the record is not on the map.
    void HighlightRecord(int record, bool centre);
    // Marks the differences of the database with a list on the map (none: no marks).
    void SetDifferences(std::vector<MapDifference> differences);

    MapView* View() const { return view; }
    const std::vector<Finding>& Findings() const { return findings; }
    const NavaidSet& Database() const { return database; }
    const std::vector<MapDifference>& Differences() const { return differences; }

signals:
    // A navaid of the database clicked on the map: its record's index in the file.
    void recordClicked(int record);

private:
    void Recheck();
    void FindingChosen(int row);
    void AddReferenceCommand();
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

    MapView* view = nullptr;
    QListWidget* lstFindings = nullptr;
    QLabel* lblPosition = nullptr;
    QLabel* lblSummary = nullptr;
    QLabel* lblOutlines = nullptr;
};

// Opens the map of a database or BGL file, read-only, owned by owner. A file that cannot be
// read shows its message and opens nothing; nullptr then.
MapWindow* OpenMapOfFile(Prompts& prompts, const MapOptions& options, QWidget* owner,
                         const std::string& path);

}  // namespace trwk
