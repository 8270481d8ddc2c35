/*
 * Shows one navaid database on a map with the findings of a check beside it. The window owns the
 * database, references, findings and differences, and the map view holds pointers to them, so they
 * are replaced in place and the view is told afterwards. SetDatabase and AddReferenceFile both go
 * through Recheck, which recomputes the findings, refills the list and makes the view drop what it
 * kept. Clicks on the map leave as record numbers through recordClicked, while a row chosen in the
 * list moves the map. OpenMapOfFile reads a file first and builds a window only when that
 * succeeds.
 */
#include "map/map_window.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <map>
#include <mutex>
#include <optional>

#include "core/cp1252.h"
#include "core/file_names.h"
#include "coverage/navaid_files.h"
#include "editor/text_forms.h"
#include "map/map_view.h"
#include "shell/support/dialogs.h"
#include "shell/support/qt_text.h"
#include "shell/support/window_geometry.h"

namespace trwk {

namespace {

const QColor kFindingText(200, 0, 0);

// The outlines are read once for the program, on the first map.
std::shared_ptr<const WorldOutlines> SharedOutlines(const std::string& folder)
{
    // The lock is held during the read too, so a second caller waits for the outlines instead of
    // reading them again.
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const WorldOutlines>> cache;
    const std::lock_guard lock(guard);
    auto& slot = cache[folder];
    // There is one entry for each folder, kept until the program ends. A read that found nothing
    // is kept as well, so outlines installed later appear only after a restart.
    if (!slot) slot = std::make_shared<const WorldOutlines>(ReadWorldOutlines(folder));
    return slot;
}

}  // namespace

// The options are copied, so a folder chosen in this window's dialogs does not reach the caller's.
// The prompts are kept by reference and must outlive the window.
MapWindow::MapWindow(Prompts& shownPrompts, const MapOptions& mapOptions, QWidget* owner)
    // A dialog to the window system, so that it stays above its owner; with the buttons of
    // a window, since it is one.
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      prompts(shownPrompts),
      options(mapOptions)
{
    setObjectName("frmMap");
    // The window must be created with new, and pointers to it are dangling once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without a path magVar stays empty, and Recheck then passes null to the check.
    if (!options.magVarFilePath.empty()) magVar = MagVarFile::Read(options.magVarFilePath);

    view = new MapView;
    lstFindings = new QListWidget;
    lstFindings->setObjectName("lstFindings");
    lstFindings->setWordWrap(true);
    lstFindings->setMinimumWidth(220);
    auto* findingsLabel = new QLabel("F&indings:");
    findingsLabel->setBuddy(lstFindings);
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    sideLayout->addWidget(findingsLabel);
    sideLayout->addWidget(lstFindings, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(view);
    splitter->addWidget(side);
    // Only the map takes up extra width when the window grows; the findings keep theirs.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({760, 280});
    setCentralWidget(splitter);

    QMenu* file = menuBar()->addMenu("&File");
    QAction* addReference = file->addAction("Add &Reference...");
    addReference->setObjectName("mnuAddReference");
    addReference->setShortcut(QKeySequence("Ctrl+R"));
    connect(addReference, &QAction::triggered, this, [this] { AddReferenceCommand(); });
    QAction* savePicture = file->addAction("&Save Picture...");
    savePicture->setObjectName("mnuSavePicture");
    savePicture->setShortcut(QKeySequence("Ctrl+S"));
    connect(savePicture, &QAction::triggered, this, [this] { SavePictureCommand(); });
    file->addSeparator();
    QAction* closeAction = file->addAction("&Close");
    closeAction->setObjectName("mnuClose");
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    QMenu* viewMenu = menuBar()->addMenu("&View");
    QAction* circles = viewMenu->addAction("&Coverage Circles");
    circles->setObjectName("mnuCircles");
    circles->setCheckable(true);
    circles->setChecked(true);
    circles->setShortcut(QKeySequence("Ctrl+G"));
    // Connected after setChecked, so the slot does not run here; the view starts with its circles
    // shown, which agrees with the tick.
    connect(circles, &QAction::toggled, view, &MapView::SetCirclesShown);
    QAction* fit = viewMenu->addAction("&Fit Everything (Home)");
    fit->setObjectName("mnuFit");
    connect(fit, &QAction::triggered, view, &MapView::FitAll);

    lblSummary = new QLabel;
    lblSummary->setObjectName("lblSummary");
    lblOutlines = new QLabel;
    lblOutlines->setObjectName("lblOutlines");
    lblPosition = new QLabel;
    lblPosition->setObjectName("lblPosition");
    lblPosition->setMinimumWidth(230);
    statusBar()->addWidget(lblSummary);
    statusBar()->addWidget(lblOutlines, 1);
    statusBar()->addPermanentWidget(lblPosition);

    const auto outlines = SharedOutlines(options.outlineFolder);
    view->SetOutlines(outlines);
    if (outlines->Empty())
        lblOutlines->setText(
            QString("No world outlines: install the %1 package").arg(kOutlinePackage));
    // The view keeps these addresses, not copies. Later changes must go into the same members,
    // followed by NavaidsChanged.
    view->SetSets(&database, &references);
    view->SetFindings(&findings);

    connect(view, &MapView::cursorMoved, this,
            [this](std::optional<GeoPoint> p) { ShowPosition(p); });
    connect(view, &MapView::navaidClicked, this, [this](int navaid) {
        view->SetHighlight(navaid);
        // The view speaks in indices into database.navaids, the outside in record indices of the
        // file; the two can differ, so the number is translated here.
        emit recordClicked(database.navaids[static_cast<std::size_t>(navaid)].record);
    });
    connect(lstFindings, &QListWidget::currentRowChanged, this,
            [this](int row) { FindingChosen(row); });
    ResizeWithinScreen(this, 1040, 700);
}

MapWindow::~MapWindow() = default;

void MapWindow::SetDatabase(NavaidSet set)
{
    database = std::move(set);
    setWindowTitle(FromUtf8("Map - " + UpperCaseUtf8(database.fileName)));
    // The highlight is an index into the old navaids and could point at another one, or past the
    // end, in the new set.
    view->SetHighlight(std::nullopt);
    Recheck();
    // Later calls, such as after an edit, leave the zoom and position the user has chosen.
    if (!fitted) {
        fitted = true;
        view->FitAll();
    }
}

void MapWindow::SetDifferences(std::vector<MapDifference> marks)
{
    differences = std::move(marks);
    view->SetDifferences(differences.empty() ? nullptr : &differences);
}

Outcome MapWindow::AddReferenceFile(const std::string& path)
{
    // Read into a local set, so a failed read leaves the references and findings as they were.
    NavaidSet set;
    const Outcome outcome = ReadNavaidFile(path, set);
    if (!outcome.ok) return outcome;
    references.push_back(std::move(set));
    Recheck();
    return outcome;
}

void MapWindow::HighlightRecord(int record, bool centre)
{
    // The first navaid with this record wins. A record without one falls through the loop and
    // clears the highlight.
    for (std::size_t i = 0; i < database.navaids.size(); ++i) {
        if (database.navaids[i].record != record) continue;
        view->SetHighlight(static_cast<int>(i));
        if (centre) view->CentreOn(database.navaids[i].position);
        return;
    }
    view->SetHighlight(std::nullopt);
}

void MapWindow::Recheck()
{
    // Findings name navaids by set and index, so they must be worked out again whenever the
    // database or the references change.
    findings = CheckNavaids(database, references, magVar ? &*magVar : nullptr).findings;
    {
        // Clearing the list can change its current row, which would call FindingChosen and move
        // the map during the refill.
        const QSignalBlocker blocker(lstFindings);
        lstFindings->clear();
        for (const Finding& f : findings) {
            // Items are added in the order of findings, without gaps, because FindingChosen uses
            // the row as an index.
            auto* item = new QListWidgetItem(FromUtf8(DescribeFinding(f, database, references)));
            if (IsSameFrequency(f.kind)) item->setForeground(kFindingText);
            lstFindings->addItem(item);
        }
    }
    // References count too: 30 navaids in the database with references of 6 and 4 give 40.
    std::size_t count = database.navaids.size();
    for (const NavaidSet& set : references) count += set.navaids.size();
    // "1 navaid, no findings", "40 navaids, 3 findings".
    QString found = FromUtf8(FindingCountText(findings.size()));
    if (findings.empty()) found = found.toLower();
    lblSummary->setText(
        QString("%1 %2, %3").arg(count).arg(count == 1 ? "navaid" : "navaids", found));
    // The view's pointers have not changed, so it cannot notice new contents by itself; its kept
    // coverage circles would be out of date.
    view->NavaidsChanged();
}

void MapWindow::FindingChosen(int row)
{
    // The row is -1 when the list has no current item.
    if (row < 0 || static_cast<std::size_t>(row) >= findings.size()) return;
    const Finding& f = findings[static_cast<std::size_t>(row)];
    const CoverageNavaid& first = database.navaids[static_cast<std::size_t>(f.first.navaid)];
    GeoPoint centre = first.position;
    // A finding between two navaids is centred halfway, so that both sides can be seen: at 40 nm
    // apart the centre lies 20 nm from the first, on the bearing to the second. Only the first of
    // the others counts. Other kinds centre on the navaid itself.
    if ((f.kind == FindingKind::Conflict || f.kind == FindingKind::Duplicate) &&
        !f.others.empty()) {
        const CoverageNavaid& second = SetOf(database, references, f.others[0].set)
                                           .navaids[static_cast<std::size_t>(f.others[0].navaid)];
        centre =
            DestinationPoint(first.position, InitialBearingDegrees(first.position, second.position),
                             f.distanceNm / 2);
    }
    view->SetHighlight(f.first.navaid);
    view->CentreOn(centre);
}

void MapWindow::AddReferenceCommand()
{
    const auto choice = prompts.OpenFileDialog({"Select a reference file", options.folder,
                                                "Navaid files (*.ils *.vor *.ndb *.bgl *.dat *.gz)",
                                                "*.ils *.vor *.ndb *.bgl *.dat *.gz", "", ""});
    if (!choice) return;
    options.folder = FolderOfPath(choice->fullPath, choice->fileName);
    Outcome outcome;
    {
        // A world-sized nav.dat takes a moment to read and check.
        BusyPointer busy(prompts);
        // The inner block ends the busy pointer before the outcome is shown.
        outcome = AddReferenceFile(choice->fullPath);
    }
    ShowOutcome(prompts, outcome, true);
}

void MapWindow::SavePictureCommand()
{
    const auto choice =
        AskSaveFileName(prompts, {"Save Picture", options.folder, "PNG pictures (*.png)", "*.png",
                                  "png", NameWithLastFourReplaced(database.fileName, ".png")});
    if (!choice) return;
    options.folder = FolderOfPath(choice->fullPath, choice->fileName);
    // The picture has the view's current size and is painted afresh by PaintMap, so windows lying
    // over the map do not appear in it.
    QImage image(view->size(), QImage::Format_RGB32);
    {
        // The painter must be finished with the image before it is saved, hence the block.
        QPainter painter(&image);
        view->PaintMap(painter, image.rect());
    }
    if (!image.save(FromUtf8(choice->fullPath), "PNG"))
        ShowOutcome(prompts,
                    Outcome::Failure("Write Error", "Unable to write the " +
                                                        UpperCaseUtf8(choice->fileName) + " file"),
                    false);
}

void MapWindow::ShowPosition(std::optional<GeoPoint> position)
{
    if (!position) {
        lblPosition->clear();
        return;
    }
    const auto lat = Lat24Of(position->latitude);
    const auto lon = Lon24Of(position->longitude);
    // The view's projection does not clamp latitudes, so a point beyond a pole can arrive here; a
    // position that cannot be converted leaves the field blank.
    if (!lat || !lon) {
        lblPosition->clear();
        return;
    }
    lblPosition->setText(FromUtf8(FormatLatitude(*lat, options.useSeconds, options.numberLocale) +
                                  "  " +
                                  FormatLongitude(*lon, options.useSeconds, options.numberLocale)));
}

MapWindow* OpenMapOfFile(Prompts& prompts, const MapOptions& options, QWidget* owner,
                         const std::string& path)
{
    NavaidSet set;
    // Optional so that it can be ended early, before the failure message; on success it lasts
    // until the window is up.
    std::optional<BusyPointer> busy(prompts);
    const Outcome outcome = ReadNavaidFile(path, set);
    if (!outcome.ok) {
        busy.reset();
        ShowOutcome(prompts, outcome, false);
        return nullptr;
    }
    auto* window = new MapWindow(prompts, options, owner);
    // The fit asked for here comes before the window is shown; the view repeats it once it has its
    // size.
    window->SetDatabase(std::move(set));
    CentreWindow(window);
    window->show();
    window->activateWindow();
    return window;
}

}  // namespace trwk
