/*
 * Runs the map's window: a MapView beside a find box and a findings list, with menus and a status
 * bar. The window holds the database, the references, the findings and the differences, and the
 * view keeps pointers to them, so a change of a set is followed by Recheck, which works the
 * findings out again and tells the list's model and the view. A reference is read either on the
 * spot or by a worker thread, whose result is queued back to the window's thread and taken there
 * if the window still waits for it. A choice on the map, in the list or among the matches
 * highlights the navaid in the view, and recordClicked reports the record when the navaid is the
 * database's.
 */
#include "ui/map/map_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "lib/core/cp1252.h"
#include "lib/core/file_names.h"
#include "lib/coverage/navaid_files.h"
#include "lib/editor/text_forms.h"
#include "ui/map/findings_model.h"
#include "ui/map/map_view.h"
#include "ui/support/dialogs.h"
#include "ui/support/qt_text.h"
#include "ui/support/window_geometry.h"

namespace trwk {

// A reference file read by a worker thread: the thread fills set and outcome, then the
// window takes them, unless it stopped waiting (cancelled or closed).
struct ReferenceReading {
    std::string path;
    // The worker alone writes set and outcome until it queues its call to the window's thread,
    // which reads them afterwards, so they need no lock. The flag below is used by both threads at
    // once and is therefore atomic.
    NavaidSet set;
    Outcome outcome;
    std::atomic<bool> cancelled = false;  // the window stopped waiting: the reading stops
};

namespace {

// The outlines are read once for the program, on the first map.
std::shared_ptr<const WorldOutlines> SharedOutlines(const std::string& folder)
{
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const WorldOutlines>> cache;
    const std::lock_guard lock(guard);
    // The lock is held while the files are read, so a second caller waits for the first one's
    // result instead of reading them again. A result with files missing is kept too, so outlines
    // installed later are not picked up until the program starts again.
    auto& slot = cache[folder];
    if (!slot) slot = std::make_shared<const WorldOutlines>(ReadWorldOutlines(folder));
    return slot;
}

// The threads that read references. A reading cannot be stopped halfway: a cancelled one
// runs to its end in the background and its result is dropped. Each is joined once it has
// finished, and those still running when the program ends are waited for.
class ReaderThreads {
public:
    // Takes work to run on a thread of its own and returns at once. The work must let no exception
    // out, since one leaving a thread's function ends the program. The static is made on the first
    // call and destroyed when the program exits, which is when the destructor waits.
    static void Start(std::function<void()> work)
    {
        static ReaderThreads threads;
        threads.Run(std::move(work));
    }

    // A std::thread destroyed while still joinable terminates the program, so each one left is
    // joined here, finished or not.
    ~ReaderThreads()
    {
        for (Entry& entry : running) entry.thread.join();
    }

private:
    struct Entry {
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };

    void Run(std::function<void()> work)
    {
        const std::lock_guard lock(guard);
        // Threads are cleared away when the next one starts, not when they finish. Since done is
        // set as the thread's last step, the join of a finished one hardly waits, and a running
        // one is left in the list.
        running.remove_if([](Entry& entry) {
            if (!*entry.done) return false;
            entry.thread.join();
            return true;
        });
        // The flag is shared by the entry and the thread, so it is valid for whichever of them
        // uses it last.
        auto done = std::make_shared<std::atomic<bool>>(false);
        running.push_back({done, std::thread([work = std::move(work), done] {
                               work();
                               *done = true;
                           })});
    }

    std::mutex guard;
    std::list<Entry> running;
};

// Pixels to a degree that a navaid found is shown at, at least: a country.
constexpr double kFoundScale = 60;

}  // namespace

// Gives the status bar's note: the package to install when the folder is absent or cannot be
// examined (the error code keeps is_directory from throwing), "1 outline file could not be read"
// or "3 outline files could not be read" when some are missing, and an empty text when there is
// nothing to say.
std::string OutlineNote(const WorldOutlines& outlines, const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return std::string("No world outlines: install the ") + kOutlinePackage + " package";
    const std::size_t unread = outlines.missingFiles.size();
    if (unread == 0) return {};
    return std::to_string(unread) + (unread == 1 ? " outline file" : " outline files") +
           " could not be read";
}

MapWindow::MapWindow(Prompts& shownPrompts, const MapOptions& mapOptions, QWidget* owner)
    // A dialog to the window system, so that it stays above its owner; with the buttons of
    // a window, since it is one.
    : QMainWindow(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      prompts(shownPrompts),
      options(mapOptions)
{
    setObjectName("frmMap");
    setAttribute(Qt::WA_DeleteOnClose);
    if (!options.magVarFilePath.empty()) magVar = MagVarFile::Read(options.magVarFilePath);

    // The order matters: the menus connect to the view and the find box, and the outline note goes
    // into a label that BuildStatusBar makes.
    BuildMapAndSide();
    BuildMenus();
    BuildStatusBar();
    const auto outlines = SharedOutlines(options.outlineFolder);
    view->SetOutlines(outlines);
    lblOutlines->setText(FromUtf8(OutlineNote(*outlines, options.outlineFolder)));
    // The view gets the addresses of the members, which stay the same when a new database or new
    // findings are assigned to them. What the view has worked out from their contents does not
    // follow by itself, hence NavaidsChanged in Recheck.
    view->SetSets(&database, &references);
    view->SetFindings(&findings);

    connect(view, &MapView::cursorMoved, this,
            [this](std::optional<GeoPoint> p) { ShowPosition(p); });
    connect(view, &MapView::navaidClicked, this, [this](int navaid) {
        view->SetHighlight(navaid);
        emit recordClicked(database.navaids[static_cast<std::size_t>(navaid)].record);
    });
    connect(lstFindings->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { FindingChosen(index); });
    // The current row does not change when it is chosen a second time, so activation is connected
    // as well: it brings the map back to a finding after the user has moved away.
    connect(lstFindings, &QListView::activated, this,
            [this](const QModelIndex& index) { FindingChosen(index); });
    // Comes after the splitter is made, because resizeEvent arranges the splitter.
    ResizeWithinScreen(this, 1040, 700);
}

// The map beside the find box and the findings list.
void MapWindow::BuildMapAndSide()
{
    // The widgets are made without a parent and adopted by the layouts, the splitter and
    // setCentralWidget, so they are deleted with the window.
    view = new MapView;
    txtFind = new QLineEdit;
    txtFind->setObjectName("txtFind");
    txtFind->setPlaceholderText("Identifier or name");
    auto* findLabel = new QLabel("Fin&d:");
    findLabel->setBuddy(txtFind);
    lblFound = new QLabel;
    lblFound->setObjectName("lblFound");
    // Over two lines in a narrow window rather than widening it.
    lblFound->setWordWrap(true);
    findingsModel = new FindingsModel(findings, database, references, this);
    lstFindings = new QListView;
    lstFindings->setObjectName("lstFindings");
    // setModel gives the list a new selection model, the one the constructor connects to. Setting
    // another model later would leave that connection on the old one.
    lstFindings->setModel(findingsModel);
    // Rows of one height, one line each: the list lays out a hundred thousand rows at once.
    lstFindings->setUniformItemSizes(true);
    lstFindings->setWordWrap(false);
    lstFindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFindings->setMinimumWidth(160);
    auto* findingsLabel = new QLabel("F&indings:");
    findingsLabel->setBuddy(lstFindings);
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(txtFind, 1);
    sideLayout->addLayout(findRow);
    sideLayout->addWidget(lblFound);
    sideLayout->addWidget(findingsLabel);
    sideLayout->addWidget(lstFindings, 1);

    splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(view);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // Together 1040 pixels, the width the constructor asks for. With the stretch factors above,
    // the map takes the space gained when the window grows and the side keeps its width.
    splitter->setSizes({760, 280});
    setCentralWidget(splitter);
}

void MapWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    addReference = file->addAction("Add &Reference...");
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
    // Escape while a reference is read stops the reading first.
    connect(closeAction, &QAction::triggered, this, [this] {
        if (reading)
            CancelReading();
        else
            close();
    });

    QMenu* viewMenu = menuBar()->addMenu("&View");
    QAction* find = viewMenu->addAction("&Find...");
    find->setObjectName("mnuFind");
    find->setShortcut(QKeySequence("Ctrl+F"));
    connect(find, &QAction::triggered, this, [this] { FindCommand(); });
    QAction* findNext = viewMenu->addAction("Find &Next");
    findNext->setObjectName("mnuFindNext");
    findNext->setShortcut(QKeySequence(Qt::Key_F3));
    connect(findNext, &QAction::triggered, this, [this] { FindNext(); });
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    viewMenu->addSeparator();
    QAction* circles = viewMenu->addAction("&Coverage Circles");
    circles->setObjectName("mnuCircles");
    circles->setCheckable(true);
    // Checked before the signal is connected, so the view is not told: this must agree with the
    // view's own initial state, circles shown.
    circles->setChecked(true);
    circles->setShortcut(QKeySequence("Ctrl+G"));
    connect(circles, &QAction::toggled, view, &MapView::SetCirclesShown);
    QAction* fit = viewMenu->addAction("&Fit Everything (Home)");
    fit->setObjectName("mnuFit");
    connect(fit, &QAction::triggered, view, &MapView::FitAll);
}

// The summary, the outline note, the reading with its Cancel button, and the position.
void MapWindow::BuildStatusBar()
{
    lblSummary = new QLabel;
    lblSummary->setObjectName("lblSummary");
    lblOutlines = new QLabel;
    lblOutlines->setObjectName("lblOutlines");
    lblReading = new QLabel;
    lblReading->setObjectName("lblReading");
    lblReading->hide();
    cmdCancelReading = new QPushButton("&Cancel");
    cmdCancelReading->setObjectName("cmdCancelReading");
    cmdCancelReading->hide();
    connect(cmdCancelReading, &QPushButton::clicked, this, [this] { CancelReading(); });
    lblPosition = new QLabel;
    lblPosition->setObjectName("lblPosition");
    // The note and the position give way in a narrow window, which keeps its summary.
    lblOutlines->setMinimumWidth(1);
    lblPosition->setMinimumWidth(1);
    statusBar()->addWidget(lblSummary);
    statusBar()->addWidget(lblOutlines, 1);
    statusBar()->addWidget(lblReading);
    statusBar()->addWidget(cmdCancelReading);
    statusBar()->addPermanentWidget(lblPosition);
}

// The worker has its own share of the reading and may outlive the window. The flag tells it that
// nobody waits any more, and its queued call then finds the window gone.
MapWindow::~MapWindow()
{
    if (reading) reading->cancelled = true;
}

void MapWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ArrangeFor(size());
}

// Places the window at a geometry that may have another shape than the present one. resizeEvent
// would turn the splitter too, but only after setGeometry had been held to the minimum size of the
// old arrangement.
void MapWindow::PlaceAt(const QRect& geometry)
{
    ArrangeFor(geometry.size());
    // The minimum size of the new arrangement, before the geometry is bound by it.
    centralWidget()->updateGeometry();
    if (layout()) layout()->activate();
    setGeometry(geometry);
}

// Puts the side below the map when the window is taller than wide, and beside it otherwise, a
// square included. The sizes are set only when the orientation changes, so a division the user has
// dragged survives ordinary resizing.
void MapWindow::ArrangeFor(const QSize& size)
{
    const Qt::Orientation wanted = size.width() < size.height() ? Qt::Vertical : Qt::Horizontal;
    if (splitter->orientation() == wanted) return;
    splitter->setOrientation(wanted);
    const int along = wanted == Qt::Vertical ? size.height() : size.width();
    // Seven tenths for the map and the remainder for the side, so that integer division loses no
    // pixel: 705 gives 493 and 212.
    splitter->setSizes({along * 7 / 10, along - along * 7 / 10});
}

// Replaces the set being checked and shown. The highlight and the kept matches are indices into
// the old set, so both are dropped before anything uses them with the new one.
void MapWindow::SetDatabase(NavaidSet set)
{
    database = std::move(set);
    setWindowTitle(FromUtf8("Map - " + UpperCaseUtf8(database.fileName)));
    view->SetHighlight(std::nullopt);
    found.clear();
    Recheck();
    // Fitted for the first database only, so that a later one leaves the user's position and zoom
    // alone. It follows Recheck so that the view has already been told of the new navaids.
    if (!fitted) {
        fitted = true;
        view->FitAll();
    }
}

// Keeps the marks here, since the view only points to them, and passes null for an empty list,
// which the view takes as none.
void MapWindow::SetDifferences(std::vector<MapDifference> marks)
{
    differences = std::move(marks);
    view->SetDifferences(differences.empty() ? nullptr : &differences);
}

// Reads on the calling thread and returns the outcome without showing it. A file that fails leaves
// the references and the findings as they were. References are added at the end, so the NavaidRefs
// already kept in found stay valid.
Outcome MapWindow::AddReferenceFile(const std::string& path)
{
    NavaidSet set;
    Outcome outcome = ReadNavaidFile(path, set);
    if (!outcome.ok) return outcome;
    references.push_back(std::move(set));
    Recheck();
    return outcome;
}

// Starts reading a file in the background, one at a time: a call during another reading does
// nothing. The worker and the window share the job, and the window's share in reading also marks
// which result it is waiting for.
void MapWindow::StartReadingReference(const std::string& path)
{
    if (reading) return;
    auto job = std::make_shared<ReferenceReading>();
    job->path = path;
    reading = job;
    lblReading->setText(FromUtf8(
        "Reading " + UpperCaseUtf8(std::filesystem::path(path).filename().string()) + "..."));
    ShowReading(true);
    QPointer<MapWindow> window(this);
    ReaderThreads::Start([job, window] {
        job->outcome =
            ReadNavaidFile(job->path, job->set, [&job] { return job->cancelled.load(); });
        // Back on the window's thread; the window may have stopped waiting or be gone, and
        // the program may be ending.
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) return;
        // Posted to the application, because the worker cannot tell whether the window still
        // exists. The window is tested in the call itself, on the thread that deletes it, so it
        // cannot vanish between the test and its use. Comparing the jobs drops a late result: if A
        // is cancelled and B started, A's call finds B in reading and does nothing.
        QMetaObject::invokeMethod(
            application,
            [job, window] {
                if (window && window->reading == job) window->ReadingDone();
            },
            Qt::QueuedConnection);
    });
}

// Runs on the window's thread for the job it waits for. The job is moved out first, which leaves
// reading null, so the window is ready for another reading, with its normal pointer back, before
// the outcome is shown.
void MapWindow::ReadingDone()
{
    const std::shared_ptr<ReferenceReading> job = std::move(reading);
    ShowReading(false);
    if (job->outcome.ok) {
        references.push_back(std::move(job->set));
        Recheck();
    }
    ShowOutcome(prompts, job->outcome, true);
}

// Lets go of the reading without waiting for the thread: the worker's share keeps the job alive
// until it is done with it. No message is shown for a cancelled reading.
void MapWindow::CancelReading()
{
    if (!reading) return;
    reading->cancelled = true;
    reading.reset();
    ShowReading(false);
}

// Switches the window between reading and idle. The busy pointer lasts as long as the object in
// busy, so it is made and destroyed here, and the command is disabled because one reference is
// read at a time.
void MapWindow::ShowReading(bool shown)
{
    if (shown)
        busy.emplace(prompts);
    else
        busy.reset();
    addReference->setEnabled(!shown);
    // The reading in the summary's place meanwhile.
    lblSummary->setVisible(!shown);
    lblReading->setVisible(shown);
    cmdCancelReading->setVisible(shown);
}

// Shows the owner's current record on the map. It looks for the first navaid with that record
// number, since the view works with indices into the navaids and not with records; when there is
// none, the highlight is cleared. It emits no recordClicked, so the owner is not called back by
// its own request.
void MapWindow::HighlightRecord(int record, bool centre)
{
    for (std::size_t i = 0; i < database.navaids.size(); ++i) {
        if (database.navaids[i].record != record) continue;
        view->SetHighlight(static_cast<int>(i));
        if (centre) view->CentreOn(database.navaids[i].position);
        return;
    }
    view->SetHighlight(std::nullopt);
}

// Must follow each change of the database or the references. The findings refer to navaids by set
// and index, so old ones may point to the wrong navaid, or beyond the end, once a set is replaced.
void MapWindow::Recheck()
{
    findings = CheckNavaids(database, references, magVar ? &*magVar : nullptr).findings;
    findingsModel->FindingsChanged();
    std::size_t count = database.navaids.size();
    for (const NavaidSet& set : references) count += set.navaids.size();
    // "1 navaid, no findings", "40 navaids, 3 findings".
    QString foundCount = FromUtf8(FindingCountText(findings.size()));
    if (findings.empty()) foundCount = foundCount.toLower();
    lblSummary->setText(
        QString("%1 %2, %3").arg(count).arg(count == 1 ? "navaid" : "navaids", foundCount));
    // The findings are already the new ones at this point, as they must be: the view works out its
    // conflict marks and lines from them after NavaidsChanged.
    view->SetFindings(&findings);
    view->NavaidsChanged();
}

void MapWindow::FindingChosen(const QModelIndex& index)
{
    // The list also reports an invalid index, when it has no current row any more, and that is
    // ignored.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= findings.size()) return;
    const Finding& f = findings[static_cast<std::size_t>(index.row())];
    const CoverageNavaid& first = database.navaids[static_cast<std::size_t>(f.first.navaid)];
    GeoPoint centre = first.position;
    if (IsSameFrequency(f.kind) && !f.others.empty()) {
        const NavaidRef& nearest = f.others.front();
        const CoverageNavaid& second = SetOf(database, references, nearest.set)
                                           .navaids[static_cast<std::size_t>(nearest.navaid)];
        // Half way along the great circle between the two navaids: for a pair 40 NM apart, 20 NM
        // from the first. Averaging the coordinates would fail at the 180th meridian, where
        // longitudes 179 and -179 average to 0, on the other side of the world.
        centre =
            DestinationPoint(first.position, InitialBearingDegrees(first.position, second.position),
                             f.distanceNm / 2);
    }
    // The editor selects the record first (and centres its map on it); then the finding,
    // zoomed so that its navaids stand half a view apart (a country's view at least).
    emit recordClicked(first.record);
    view->SetHighlight(f.first.navaid);
    // Sixty NM make a degree of latitude; the lower bound avoids dividing by zero for navaids at
    // one place. In a view 600 pixels high and wider than that, span is 300, so 60 NM apart gives
    // a scale of 300, 600 NM gives 30, raised to 60, and a distance of 0 gives 30000, cut to 4000.
    // The present scale is kept if it lies between a quarter of the wanted one and the whole, here
    // 75 to 300, so that stepping through the list does not zoom each time.
    const double apartDegrees = std::max(f.distanceNm / 60, 0.01);
    const double span = std::min(view->width(), view->height()) / 2.0;
    const double scale = view->Projection().scale;
    const double wanted = std::clamp(span / apartDegrees, kFoundScale, 4000.0);
    view->SetProjection(centre, scale < wanted / 4 || scale > wanted ? wanted : scale);
}

// Asks for a file and reads it in the background. The folder chosen is remembered in options,
// where the next dialog starts, that of Save Picture included.
void MapWindow::AddReferenceCommand()
{
    if (reading) return;
    const auto choice = prompts.OpenFileDialog({"Select a reference file", options.folder,
                                                "Navaid files (*.ils *.vor *.ndb *.bgl *.dat *.gz)",
                                                "*.ils *.vor *.ndb *.bgl *.dat *.gz", "", ""});
    if (!choice) return;
    options.folder = FolderOfPath(choice->fullPath, choice->fileName);
    StartReadingReference(choice->fullPath);
}

void MapWindow::FindCommand()
{
    // Ctrl+F again in the field with a text: the next match.
    if (txtFind->hasFocus() && !txtFind->text().trimmed().isEmpty()) {
        FindNext();
        return;
    }
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
}

void MapWindow::FindNext()
{
    const QString text = txtFind->text().trimmed();
    if (text.isEmpty()) {
        // This cannot loop: FindCommand calls back only when the field holds a text, and here it
        // is empty, so it just moves the focus there.
        FindCommand();
        return;
    }
    // The position in this list is the set number of a NavaidRef: 0 for the database, 1 for the
    // first reference. It is made anew on each call, because adding a reference may move the sets
    // in memory.
    std::vector<const NavaidSet*> sets{&database};
    for (const NavaidSet& set : references) sets.push_back(&set);
    // A new text: its matches, those of the identifier before those of the name, each in
    // the order of the sets and their navaids.
    if (text.compare(foundText, Qt::CaseInsensitive) != 0 || found.empty()) {
        foundText = text;
        found.clear();
        foundAt = 0;
        for (const bool byIdentifier : {true, false})
            for (std::size_t set = 0; set < sets.size(); ++set)
                for (std::size_t i = 0; i < sets[set]->navaids.size(); ++i) {
                    const CoverageNavaid& n = sets[set]->navaids[i];
                    const bool sameIdentifier =
                        FromUtf8(n.identifier).compare(text, Qt::CaseInsensitive) == 0;
                    // The second pass leaves out navaids whose identifier matched, so none is
                    // listed twice. For "lon", those identified as LON come first, then others
                    // with "lon" in their name, such as London.
                    if (byIdentifier ? sameIdentifier
                                     : !sameIdentifier &&
                                           FromUtf8(n.name).contains(text, Qt::CaseInsensitive))
                        found.push_back({static_cast<int>(set), static_cast<int>(i)});
                }
    } else {
        // Reached with the same text, whatever its case, and at least one match, so the remainder
        // never divides by zero. After the last match the first comes again: with three, 2 is
        // followed by 0.
        foundAt = (foundAt + 1) % found.size();
    }
    if (found.empty()) {
        view->HighlightNavaid(std::nullopt);
        lblFound->setText(QString("No navaid matches \"%1\"").arg(text));
        return;
    }
    const NavaidRef ref = found[foundAt];
    const NavaidSet& set = *sets[static_cast<std::size_t>(ref.set)];
    const CoverageNavaid& n = set.navaids[static_cast<std::size_t>(ref.navaid)];
    lblFound->setText(
        FromUtf8(NavaidLabel(set, n) + " " + n.name) +
        (found.size() > 1 ? QString(" (%1 of %2)").arg(foundAt + 1).arg(found.size()) : QString()));
    // Reported for the database alone, since a reference's record number means nothing in the
    // owner's file. The highlight and the projection are set after the signal, so they prevail
    // over what the owner does to the map in answer to it.
    if (ref.set == 0) emit recordClicked(n.record);
    view->HighlightNavaid(ref);
    // Zoomed in to a country's view at least, where the navaid stands out.
    view->SetProjection(n.position, std::max(view->Projection().scale, kFoundScale));
}

void MapWindow::SavePictureCommand()
{
    const auto choice =
        AskSaveFileName(prompts, {"Save Picture", options.folder, "PNG pictures (*.png)", "*.png",
                                  "png", NameWithLastFourReplaced(database.fileName, ".png")});
    if (!choice) return;
    options.folder = FolderOfPath(choice->fullPath, choice->fileName);
    // The picture in the screen's own pixels, as sharp as the map on it.
    const double ratio = view->devicePixelRatioF();
    // A view of 760 by 600 at a ratio of 2 gives 1520 by 1200 pixels, while the ratio set on the
    // image lets PaintMap go on drawing in the view's 760 by 600. A new QImage has undefined
    // contents, so PaintMap has to cover the whole rectangle.
    QImage image(view->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    {
        // The block ends the painter, and with it the drawing, before the image is saved.
        QPainter painter(&image);
        view->PaintMap(painter, QRect(QPoint(0, 0), view->size()));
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
    // The view does not clamp the latitude, so the cursor can be beyond a pole. When either
    // coordinate has no converted value, the label is emptied rather than left with the last
    // position.
    const auto lat = Lat24Of(position->latitude);
    const auto lon = Lon24Of(position->longitude);
    if (!lat || !lon) {
        lblPosition->clear();
        return;
    }
    lblPosition->setText(FromUtf8(FormatLatitude(*lat, options.useSeconds, options.numberLocale) +
                                  "  " +
                                  FormatLongitude(*lon, options.useSeconds, options.numberLocale)));
}

// Opens a map on a file, reading it before the window is made, so a file that fails shows its
// message, gives null and leaves no window behind.
MapWindow* OpenMapOfFile(Prompts& prompts, const MapOptions& options, QWidget* owner,
                         const std::string& path)
{
    NavaidSet set;
    // Held until the function returns, so it also covers the outlines, which the first map has to
    // read. On failure it is dropped early, before the message.
    std::optional<BusyPointer> busy(prompts);
    const Outcome outcome = ReadNavaidFile(path, set);
    if (!outcome.ok) {
        busy.reset();
        ShowOutcome(prompts, outcome, false);
        return nullptr;
    }
    // The window deletes itself when it is closed, so a caller that keeps the pointer must watch
    // for that, with a QPointer for instance.
    auto* window = new MapWindow(prompts, options, owner);
    window->SetDatabase(std::move(set));
    CentreWindow(window);
    window->show();
    window->activateWindow();
    return window;
}

}  // namespace trwk
