/*
 * Reads a nav.dat list in a worker thread, narrows its navaids to an area, and either merges them
 * into a database or reviews and applies the differences with one. The window works through
 * KindImport, behind which a template holds the records of the program's kind. StartReading fills
 * pending; its finished handler moves that to data. From then on an edit of the area runs Refresh,
 * which derives the selection, the tables, the count line and the enabled buttons. selected holds
 * indexes into data, so both must be renewed together.
 */
#include "ui/import/import_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "lib/bgl/magvar.h"
#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/file_names.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/coverage/navaids.h"
#include "lib/editor/position_fields.h"
#include "lib/editor/text_forms.h"
#include "lib/navdat/navdat_kinds.h"
#include "ui/extraction/extraction_kind.h"
#include "ui/import/area_rows.h"
#include "ui/import/area_table_model.h"
#include "ui/import/review_rows.h"
#include "ui/import/review_table_model.h"
#include "ui/map/map_command.h"
#include "ui/map/map_window.h"
#include "ui/support/dialogs.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/program_context.h"
#include "ui/support/qt_text.h"
#include "ui/support/window_geometry.h"

namespace trwk {

// What the window holds of one kind: the navaids read, and the database that the table
// marks present navaids against.
class KindImport {
public:
    // Virtual because the window owns these objects through pointers to this base.
    virtual ~KindImport() = default;
    // Reads the file, and makes the table's rows of its navaids in the style of the settings
    // (in the reading thread, so that the window does not wait for them).
    virtual Outcome Read(const std::string& path, const std::string& name,
                         const NavDatOptions& options, bool useSeconds,
                         const NumberLocale& locale) = 0;
    virtual const NavDatReport& Report() const = 0;
    // The table's rows of every navaid read, in file order.
    virtual const std::vector<AreaRow>& Rows() const = 0;
    // The indexes of the navaids of the area, in file order.
    virtual std::vector<std::size_t> Select(const NavDatArea& area) const = 0;
    // selected must hold indexes that Select gave for the same reading. backCourse is ignored by
    // the kinds that lack the option.
    virtual Outcome Import(const std::string& path, const std::string& name,
                           const std::vector<std::size_t>& selected, bool replace,
                           bool backCourse) = 0;
    // The database to mark against; an unreadable one marks nothing. For each navaid
    // read, whether it holds it.
    virtual std::vector<bool> SetDatabase(const std::string& path, const std::string& name) = 0;
    // Compares the database with the navaids of the area (selected); the review's rows.
    virtual Outcome Compare(const std::string& path, const std::string& name,
                            const std::vector<std::size_t>& selected, const NavDatArea& area,
                            std::vector<ReviewRow>& rows) = 0;
    // Applies the differences of the rows chosen (one flag per row of the last Compare) to
    // the database, under its write lock, as long as it is still as it was compared.
    virtual Outcome Apply(const std::string& path, const std::string& name,
                          const std::vector<bool>& chosenRows) = 0;
    // The navaids of the database as the last Compare read it.
    virtual std::vector<CoverageNavaid> ComparedNavaids() const = 0;
};

namespace {

constexpr int kWindowWidthTwips = 12600;
constexpr int kWindowHeightTwips = 8400;
// The widest radius: half the circumference, every point of the sphere.
constexpr double kMaxRadiusNm = 10800;
// The skipped lines a message lists; trwk import lists them all.
constexpr std::size_t kShownSkips = 30;

// navaids and rows run in parallel, index for index. theirs, comparison, shown and compared belong
// together as the state of the last Compare, and Apply relies on all but the last of them.
template <typename Record>
class KindImportOf : public KindImport {
public:
    Outcome Read(const std::string& path, const std::string& name, const NavDatOptions& options,
                 bool useSeconds, const NumberLocale& locale) override
    {
        // Runs in the reading thread on an object that the window leaves alone until that thread
        // has ended, so it may touch nothing but its arguments and its own members.
        Outcome outcome = ReadNavDat(path, name, options, navaids);
        if (outcome.ok) rows = NavaidRows(navaids.navaids, useSeconds, locale);
        return outcome;
    }
    const NavDatReport& Report() const override { return navaids.report; }
    const std::vector<AreaRow>& Rows() const override { return rows; }
    std::vector<std::size_t> Select(const NavDatArea& area) const override
    {
        return SelectArea(navaids.navaids, area);
    }
    Outcome Import(const std::string& path, const std::string& name,
                   const std::vector<std::size_t>& selected, bool replace, bool backCourse) override
    {
        std::vector<Record> records;
        records.reserve(selected.size());
        for (const std::size_t i : selected) {
            // A copy, because the back course setting must not leak into the navaids kept for the
            // next import or comparison.
            Record r = navaids.navaids[i].record;
            // Decided at compile time, so SetBackCourse needs to exist only for the kinds that
            // have the option.
            if constexpr (NavDatKind<Record>::kBackCourseOption) SetBackCourse(r, backCourse);
            records.push_back(r);
        }
        MergeSummary summary;
        return ImportIntoDatabase(path, name, records, replace, summary);
    }
    std::vector<bool> SetDatabase(const std::string& path, const std::string& name) override
    {
        RecordTable<Record> database;
        // The empty result for an unreadable database is widened to all false by
        // AreaTableModel::SetPresent, so no navaid is marked.
        if (!ReadDatabaseFile(path, name, database).ok) return {};
        return PresentNavaids(navaids.navaids, PresenceIndex<Record>(database.records));
    }

    Outcome Compare(const std::string& path, const std::string& name,
                    const std::vector<std::size_t>& selected, const NavDatArea& area,
                    std::vector<ReviewRow>& reviewRows) override
    {
        // Emptied before the database is read: if that fails, no differences of an earlier
        // comparison are left for Apply to write, and ComparedNavaids gives an empty list.
        theirs.clear();
        comparison = {};
        shown.clear();
        compared = {};
        reviewRows.clear();
        RecordTable<Record> database;
        if (Outcome read = ReadDatabaseFile(path, name, database); !read.ok) return read;
        theirs.reserve(selected.size());
        // Copies of the records, so that Apply works with the navaids that were compared even if
        // the area has changed since.
        for (const std::size_t i : selected) theirs.push_back(navaids.navaids[i].record);
        comparison = CompareNavaids(database.records, theirs, kUpdateOptions);
        reviewRows = ReviewRows(comparison, database.records, theirs, area, shown);
        // Moved last, as the comparison and the review rows above still read the database.
        compared = std::move(database);
        return Outcome::Success();
    }
    Outcome Apply(const std::string& path, const std::string& name,
                  const std::vector<bool>& chosenRows) override
    {
        // Read, compared and written under the file's write lock: what is written is what
        // the user chose from, or nothing.
        WriteLock lock;
        if (Outcome locked = LockDatabaseFile(lock, path, name); !locked.ok) return locked;
        RecordTable<Record> database;
        if (Outcome read = ReadDatabaseFile(path, name, database); !read.ok) return read;
        const std::string upper = UpperCaseUtf8(name);
        // Repeats the comparison with the same navaids and options and refuses if the outcome
        // differs. The update then goes into the database just read, so a change by another
        // program that leaves the differences equal is kept.
        if (CompareNavaids(database.records, theirs, kUpdateOptions).differences !=
            comparison.differences)
            return Outcome::Failure("Write Error",
                                    "Unable to write the " + upper + " database file\n" + upper +
                                        " has been changed by another program since it was "
                                        "compared: review it again");
        // Turns flags per review row into flags per difference. With shown {3, 0} and chosenRows
        // {true, false}, chosen[3] becomes true and chosen[0] stays false. Differences that no row
        // shows stay unchosen, and the shorter of the two lists bounds the loop.
        std::vector<bool> chosen(comparison.differences.size(), false);
        for (std::size_t row = 0; row < shown.size() && row < chosenRows.size(); ++row)
            chosen[shown[row]] = chosenRows[row];
        UpdateSummary summary;
        if (Outcome applied = ApplyUpdate(database, theirs, comparison, chosen,
                                          /*removeWithdrawn=*/true, kListFields, summary);
            !applied.ok)
            return applied;
        // The file is first touched here, after the whole update has succeeded in memory; a
        // failure above leaves it as it was.
        if (Outcome written = WriteDatabaseFile(path, name, database, false); !written.ok)
            return written;
        return Outcome::Success(upper + ": " + CountText(summary.changed) + " changed, " +
                                CountText(summary.added) + " added, " + CountText(summary.removed) +
                                " removed");
    }

    std::vector<CoverageNavaid> ComparedNavaids() const override
    {
        return CoverageNavaidsOf(compared);
    }

private:
    // A record of the database alone is a removal to offer, unchecked.
    static constexpr CompareOptions kUpdateOptions{kListFields, DifferenceKind::Removed};

    NavDatImport<Record> navaids;
    std::vector<AreaRow> rows;
    // The last comparison: the area's navaids, and the differences the review shows.
    std::vector<Record> theirs;
    // The database as Compare read it, kept so that the map can draw it without reading the file
    // again.
    RecordTable<Record> compared;
    Comparison comparison;
    // For each review row, the index of its difference in comparison.differences.
    std::vector<std::size_t> shown;
};

// VisitKind calls the lambda with the traits type of the runtime kind, which picks the template
// instance. The return type is spelled out because the instances would otherwise each return a
// pointer to their own class.
std::unique_ptr<KindImport> MakeKindImport(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) -> std::unique_ptr<KindImport> {
        return std::make_unique<KindImportOf<typename decltype(traits)::Record>>();
    });
}

// The import options that only some kinds have.
struct KindOptions {
    bool airportArea = false;
    bool backCourse = false;
};

// Carries the compile-time constants of a kind into plain values, so that the code building the
// controls need not be a template.
KindOptions KindOptionsOf(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) {
        using Kind = NavDatKind<typename decltype(traits)::Record>;
        return KindOptions{Kind::kAirportArea, Kind::kBackCourseOption};
    });
}

// The overload with an error code does not throw for a path that is missing or cannot be examined;
// such a path counts as no file.
bool IsFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

QLineEdit* TextField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

// A list in the file box: "FlightGear, version 810, data cycle 2013.10: /usr/share/...".
QString ListText(const FoundNavDat& list)
{
    std::string title = FoundNavDatTitle(list);
    if (list.place.source.empty()) {
        // A file of the user's own: its path first; the header as FoundNavDatTitle says it.
        if (title.starts_with(", ")) title.erase(0, 2);
        // For a file without a source, a title ", version 810" loses its leading separator and
        // gives the path followed by " (version 810)". With nothing known from the header, the
        // path stands alone without empty brackets.
        return FromUtf8(title.empty() ? list.place.path : list.place.path + " (" + title + ")");
    }
    return FromUtf8(title + ": " + list.place.path);
}

// Adds the list to the file box, its path as the item's data, its text whole as the tip
// (the box may be narrower); the item's index.
int AddList(QComboBox* files, const FoundNavDat& list)
{
    const QString text = ListText(list);
    files->addItem(text, FromUtf8(list.place.path));
    files->setItemData(files->count() - 1, text, Qt::ToolTipRole);
    return files->count() - 1;
}

// The width of a column that shows any of texts whole (and its header with the sort arrow).
// A position field is never narrower than a position in the wider of the two styles, or
// the form it shows while empty, at any font size.
int PositionFieldWidth(const QFontMetrics& metrics)
{
    int width = metrics.horizontalAdvance(QStringLiteral("W000 00 00.0"));
    for (const bool seconds : {false, true})
        for (const std::string& form : {LatitudeForm(seconds), LongitudeForm(seconds)})
            width = std::max(width, metrics.horizontalAdvance(FromUtf8(form)));
    return width + 16;
}

// The header has to be among the texts, as it is not measured by itself. A widest text of 60
// pixels and an average character of 7 give 60 + 14 + 12 = 86 pixels.
int ColumnWidth(const QFontMetrics& metrics, std::initializer_list<const char*> texts)
{
    int widest = 0;
    for (const char* text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(text)));
    return widest + 2 * metrics.averageCharWidth() + 12;
}

// The review's choice after its counts: "; 4 chosen".
std::string ReviewChoiceText(std::size_t chosen)
{
    return "; " + CountText(chosen) + " chosen";
}

}  // namespace

// No pointer is kept: the window deletes itself on closing, or goes with its owner.
void OpenImportWindow(ProgramContext& context, QWidget* mainWindow, const NavDatPlaces& places)
{
    auto* window = new ImportWindow(context, mainWindow, places);
    window->show();
    window->activateWindow();
}

// The database is set before the window is shown, so it appears in update mode at once. The
// returned pointer serves to connect signals; it dangles once the window has been closed and
// deleted itself.
ImportWindow* OpenUpdateWindow(ProgramContext& context, QWidget* owner,
                               const std::string& databaseName, const std::string& databasePath,
                               const NavDatPlaces& places)
{
    auto* window = new ImportWindow(context, owner, places);
    window->SetUpdateDatabase(databaseName, databasePath);
    window->show();
    window->activateWindow();
    return window;
}

ImportWindow::ImportWindow(ProgramContext& programContext, QWidget* owner,
                           const NavDatPlaces& places)
    // Owned by the main window, as a dialog window, so that the window manager keeps it above
    // the main window (and above it again after a message box over the main window).
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context(programContext),
      foundLists(FindNavDatLists(places))
{
    setObjectName("frmImportNav");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("Import " + std::string(KindWord(context.kind)) + " Navaids"));
    // Uses foundLists and the kind in context, both set by the initialisers above. It must come
    // before ShowMode, which touches controls from all the build steps.
    BuildControls();
    ResizeWithinScreen(this, TwipsToPixels(this, kWindowWidthTwips),
                       TwipsToPixels(this, kWindowHeightTwips));
    mainWindowLock.emplace(owner, this);
    CentreWindow(this);
    // Gives the new window a consistent start: it hides the controls of the other mode and,
    // through Refresh, sets the placeholders, the count line and the enabled buttons.
    ShowMode();
}

ImportWindow::~ImportWindow()
{
    // The thread writes into pending, a member, so it must have ended before the members go. The
    // flag makes the reading give up early, and wait() holds until it has. The finished handler
    // cannot run any more for a destroyed window, so its share, deleting the thread and ending the
    // busy state, is done here.
    if (worker) {
        *stopReading = true;
        worker->wait();
        delete worker;
        context.prompts.SetBusy(false);
    }
}

// The order matters. The layout needs all controls, and the signals come last: BuildAreaFrame
// already writes "25" into the radius field, which would otherwise call Refresh before the table
// model exists.
void ImportWindow::BuildControls()
{
    const KindOptions kindOptions = KindOptionsOf(context.kind);
    BuildFileControls();
    QGroupBox* frameArea = BuildAreaFrame(kindOptions.airportArea);
    BuildTables();
    BuildOptionsAndButtons(kindOptions.backCourse);
    LayOutControls(frameArea);
    ConnectControls();
}

// The file box with its buttons, and the report of the file read.
void ImportWindow::BuildFileControls()
{
    cboFile = new QComboBox(this);
    cboFile->setObjectName("cboFile");
    // Sizes the box by a fixed number of characters instead of its longest entry, so that a long
    // path does not force the window wide.
    cboFile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboFile->setMinimumContentsLength(40);
    for (const FoundNavDat& list : foundLists) AddList(cboFile, list);
    cboFile->setPlaceholderText(
        foundLists.empty() ? QStringLiteral("No nav.dat list found on this machine: choose one "
                                            "with Browse")
                           : QStringLiteral("Choose a list found on this machine, or another "
                                            "with Browse"));
    // A combo box selects its first item by itself when items are added. Taking that back shows
    // the placeholder and makes clear that no list has been read yet.
    cboFile->setCurrentIndex(-1);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setObjectName("cmdBrowse");
    lblReport = new QLabel(this);
    lblReport->setObjectName("lblReport");
    lblReport->setTextFormat(Qt::PlainText);
    cmdSkipped = new QPushButton(QStringLiteral("S&how Skipped Lines..."), this);
    cmdSkipped->setObjectName("cmdSkipped");
}

// The area's frame: near a point, a box or (the kinds whose rows name their airport: ILS)
// an airport, each with its fields.
QGroupBox* ImportWindow::BuildAreaFrame(bool airportArea)
{
    auto* frameArea = new QGroupBox(QStringLiteral("Area"), this);
    frameArea->setObjectName("frameArea");
    optNear = new QRadioButton(QStringLiteral("&Near a point"), frameArea);
    optNear->setObjectName("optNear");
    optBox = new QRadioButton(QStringLiteral("Bo&x"), frameArea);
    optBox->setObjectName("optBox");
    optAirport = new QRadioButton(QStringLiteral("Air&port"), frameArea);
    optAirport->setObjectName("optAirport");
    // The group lets one signal cover all three buttons; ConnectControls uses it to refresh once
    // per change of shape.
    areaGroup = new QButtonGroup(this);
    areaGroup->addButton(optNear, 0);
    areaGroup->addButton(optBox, 1);
    areaGroup->addButton(optAirport, 2);
    optNear->setChecked(true);

    txtLat = TextField("txtLat", frameArea);
    txtLon = TextField("txtLon", frameArea);
    txtRadius = TextField("txtRadius", frameArea);
    txtRadius->setText(QStringLiteral("25"));
    txtSouth = TextField("txtSouth", frameArea);
    txtWest = TextField("txtWest", frameArea);
    txtNorth = TextField("txtNorth", frameArea);
    txtEast = TextField("txtEast", frameArea);
    txtAirport = TextField("txtAirport", frameArea);
    // ICAO airport codes have four characters.
    txtAirport->setMaxLength(4);
    const int positionWidth = PositionFieldWidth(txtLat->fontMetrics());
    for (QLineEdit* f : {txtLat, txtLon, txtSouth, txtWest, txtNorth, txtEast})
        f->setMinimumWidth(positionWidth);

    auto* grid = new QGridLayout(frameArea);
    grid->addWidget(optNear, 0, 0);
    grid->addWidget(Caption("&Latitude", txtLat, frameArea), 0, 1);
    grid->addWidget(txtLat, 0, 2);
    grid->addWidget(Caption("Lon&gitude", txtLon, frameArea), 0, 3);
    grid->addWidget(txtLon, 0, 4);
    grid->addWidget(Caption("Ra&dius (NM)", txtRadius, frameArea), 0, 5);
    grid->addWidget(txtRadius, 0, 6);
    grid->addWidget(optBox, 1, 0);
    grid->addWidget(Caption("&South", txtSouth, frameArea), 1, 1);
    grid->addWidget(txtSouth, 1, 2);
    grid->addWidget(Caption("&West", txtWest, frameArea), 1, 3);
    grid->addWidget(txtWest, 1, 4);
    grid->addWidget(Caption("N&orth", txtNorth, frameArea), 2, 1);
    grid->addWidget(txtNorth, 2, 2);
    grid->addWidget(Caption("&East", txtEast, frameArea), 2, 3);
    grid->addWidget(txtEast, 2, 4);
    // For the kinds without airports the button and field still exist, hidden and unchecked, so
    // the code that asks optAirport for its state needs no null test.
    if (airportArea) {
        grid->addWidget(optAirport, 3, 0);
        grid->addWidget(Caption("IC&AO code", txtAirport, frameArea), 3, 1);
        grid->addWidget(txtAirport, 3, 2);
    } else {
        optAirport->hide();
        txtAirport->hide();
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);
    return frameArea;
}

// The table of the area's navaids and, in update mode in its place, the review.
void ImportWindow::BuildTables()
{
    tableNav = new QTableView(this);
    tableNav->setObjectName("tableNav");
    model = new AreaTableModel(KindFrequencyUnit(context.kind),
                               ExtractionKindOf(context.kind).typeLabel, this);
    // Sorted by identifier, alphabetically without regard to case; a header click sorts by
    // its column.
    tableNav->setModel(model);
    tableNav->setSortingEnabled(true);
    tableNav->sortByColumn(0, Qt::AscendingOrder);
    tableNav->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableNav->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableNav->setTabKeyNavigation(false);
    tableNav->setWordWrap(false);
    // Columns as wide as their widest text and rows of one height, set once: nothing is
    // measured again when the area changes.
    QHeaderView* header = tableNav->horizontalHeader();
    const QFontMetrics metrics = tableNav->fontMetrics();
    // Sample texts stand in for the widest contents, so no row has to be measured. The list needs
    // one entry per column in column order, since the loop below indexes it up to kColumnCount.
    // The 0 belongs to the name column, which the loop skips because it takes the remaining width.
    const int widths[] = {
        ColumnWidth(metrics, {"Identifier", "WWWWW"}),
        0,
        ColumnWidth(metrics,
                    {ExtractionKindOf(context.kind).typeLabel, "VORTAC", "ILSDME", "CUSTOM"}),
        ColumnWidth(metrics, {"Frequency (MHz)", "Frequency (kHz)", "1750.0"}),
        ColumnWidth(metrics, {"Latitude", "N00 00 00.0", "N00 00.000"}),
        ColumnWidth(metrics, {"Longitude", "W000 00 00.0", "W000 00.000"}),
        ColumnWidth(metrics, {"In database", "Present"}),
    };
    for (int column = 0; column < AreaTableModel::kColumnCount; ++column) {
        if (column == 1) continue;
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, widths[column]);
    }
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    tableNav->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableNav->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Row numbers of the unsorted list would read 1, 3, 2 beside the sorted rows.
    tableNav->verticalHeader()->hide();
    BuildReviewTable(metrics);
    lblTable = Caption("Na&vaids in the area", tableNav, this);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    lblCount->setTextFormat(Qt::PlainText);
}

void ImportWindow::BuildReviewTable(const QFontMetrics& metrics)
{
    tableReview = new QTableView(this);
    tableReview->setObjectName("tableReview");
    review = new ReviewTableModel(this);
    tableReview->setModel(review);
    tableReview->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableReview->setSelectionMode(QAbstractItemView::SingleSelection);
    tableReview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableReview->setTabKeyNavigation(false);
    tableReview->setWordWrap(false);
    tableReview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableReview->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    tableReview->verticalHeader()->hide();
    {
        QHeaderView* columns = tableReview->horizontalHeader();
        // One entry per column of the review model, in order. A 0 marks a column that stretches
        // and shares the width left over by the others. The first column gets extra room, as its
        // cells carry the check box.
        const int reviewWidths[] = {
            ColumnWidth(metrics, {"Change", "Not in the list"}) + 24,
            ColumnWidth(metrics, {"Identifier", "WWWWW"}),
            ColumnWidth(metrics, {"Fields", "frequency, position"}),
            0,
            0,
            ColumnWidth(metrics, {"Moved (NM)"}),
        };
        for (int column = 0; column < ReviewTableModel::kColumnCount; ++column) {
            if (reviewWidths[column] == 0) {
                columns->setSectionResizeMode(column, QHeaderView::Stretch);
                continue;
            }
            columns->setSectionResizeMode(column, QHeaderView::Interactive);
            columns->resizeSection(column, reviewWidths[column]);
        }
    }
    // Space checks or unchecks the current row, whichever of its cells is current.
    tableReview->installEventFilter(this);
    tableReview->hide();
}

// The options and the buttons below the table.
void ImportWindow::BuildOptionsAndButtons(bool backCourseOption)
{
    checkUpdate = new QCheckBox(QStringLiteral("&Update a database"), this);
    checkUpdate->setObjectName("checkUpdate");
    checkUpdate->setToolTip(
        QStringLiteral("Review the differences of a database with the area's navaids, and "
                       "apply the ones chosen"));
    checkReplace = new QCheckBox(QStringLiteral("&Replace navaids already in the database"), this);
    checkReplace->setObjectName("checkReplace");
    checkBackCourse = new QCheckBox(QStringLiteral("Bac&k course on every localizer"), this);
    checkBackCourse->setObjectName("checkBackCourse");
    // Hidden for a kind without the option. Its state is still passed to Import, which ignores it
    // for such a kind.
    checkBackCourse->setVisible(backCourseOption);
    cmdImport = new QPushButton(QStringLiteral("Import &into..."), this);
    cmdImport->setObjectName("cmdImport");
    cmdCompare = new QPushButton(QStringLiteral("Compare w&ith..."), this);
    cmdCompare->setObjectName("cmdCompare");
    cmdApply = new QPushButton(QStringLiteral("Appl&y"), this);
    cmdApply->setObjectName("cmdApply");
    cmdShowMap = new QPushButton(QStringLiteral("Show on &Map"), this);
    cmdShowMap->setObjectName("cmdShowMap");
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName("cmdClose");
}

void ImportWindow::LayOutControls(QGroupBox* frameArea)
{
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Caption("nav.dat &file", cboFile, this));
    fileRow->addWidget(cboFile, 1);
    fileRow->addWidget(cmdBrowse);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(checkUpdate);
    optionsRow->addWidget(checkReplace);
    optionsRow->addWidget(checkBackCourse);
    optionsRow->addStretch(1);
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(lblCount, 1);
    buttonsRow->addWidget(cmdImport);
    buttonsRow->addWidget(cmdShowMap);
    buttonsRow->addWidget(cmdCompare);
    buttonsRow->addWidget(cmdApply);
    buttonsRow->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(lblReport, 1);
    reportRow->addWidget(cmdSkipped);
    layout->addLayout(reportRow);
    layout->addWidget(frameArea);
    layout->addWidget(lblTable);
    layout->addWidget(tableNav, 1);
    // Both tables get the same stretch in the same column, but ShowMode keeps one of them hidden,
    // so the visible one has all the spare height.
    layout->addWidget(tableReview, 1);
    layout->addLayout(optionsRow);
    layout->addLayout(buttonsRow);

    // Keyboard order: as the controls stand, row by row.
    QWidget* order[] = {cboFile,     cmdBrowse,   cmdSkipped,   optNear,         txtLat,
                        txtLon,      txtRadius,   optBox,       txtSouth,        txtWest,
                        txtNorth,    txtEast,     optAirport,   txtAirport,      tableNav,
                        tableReview, checkUpdate, checkReplace, checkBackCourse, cmdImport,
                        cmdShowMap,  cmdCompare,  cmdApply,     cmdClose};
    // Links neighbours in pairs, stopping one short of the end. Hidden and disabled controls can
    // stay in the chain because Tab passes over them.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void ImportWindow::ConnectControls()
{
    connect(cmdBrowse, &QPushButton::clicked, this, &ImportWindow::Browse);
    // activated comes from the user's choice alone. ShowFileRead sets the current item in code,
    // and with currentIndexChanged that would start another reading.
    connect(cboFile, &QComboBox::activated, this, &ImportWindow::ListChosen);
    connect(cmdImport, &QPushButton::clicked, this, &ImportWindow::ImportInto);
    connect(cmdSkipped, &QPushButton::clicked, this, &ImportWindow::ShowSkipped);
    // toggled also follows a change made in code; SetUpdateDatabase counts on that to switch the
    // mode.
    connect(checkUpdate, &QCheckBox::toggled, this, &ImportWindow::ShowMode);
    connect(cmdCompare, &QPushButton::clicked, this, &ImportWindow::CompareWith);
    connect(cmdApply, &QPushButton::clicked, this, &ImportWindow::Apply);
    connect(cmdShowMap, &QPushButton::clicked, this, &ImportWindow::ShowOnMap);
    // Updates the count line and buttons without calling Refresh, which would compare the database
    // again and replace the very rows being checked.
    connect(review, &ReviewTableModel::choiceChanged, this, [this] {
        lblCount->setText(FromUtf8(reviewText + ReviewChoiceText(review->ChosenCount())));
        UpdateEnabling();
    });
    connect(cmdClose, &QPushButton::clicked, this, &ImportWindow::close);
    // A change of shape toggles two buttons, one off and one on. Reacting to the one switched on
    // refreshes once, when the new choice is in place.
    connect(areaGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) Refresh();
    });
    for (QLineEdit* f :
         {txtLat, txtLon, txtRadius, txtSouth, txtWest, txtNorth, txtEast, txtAirport})
        connect(f, &QLineEdit::textChanged, this, &ImportWindow::Refresh);
}

void ImportWindow::Browse()
{
    Settings& settings = context.settings;
    // Until a list has been opened by this command, the dialog starts in the folder of the last
    // database.
    const std::string folder =
        settings.NavDatLastPath.empty() ? settings.DataBaseLastPath : settings.NavDatLastPath;
    const auto choice = context.prompts.OpenFileDialog(
        {"Open nav.dat File", folder, "nav.dat files (*.dat *.gz)", "*.dat *.gz", "", ""});
    if (!choice) return;
    settings.NavDatLastPath = FolderOfPath(choice->fullPath, choice->fileName);
    ReadFile(choice->fileName, choice->fullPath);
}

void ImportWindow::ListChosen(int item)
{
    const std::string path = ToUtf8(cboFile->itemData(item).toString());
    if (path.empty()) return;
    // Choosing the list already shown does nothing. While a reading is under way the choice does
    // count, even of that same file, because it has to replace the reading.
    if (!worker && data && path == filePath) return;
    ReadFile(FileNameOfPath(path), path);
}

bool ImportWindow::Reading() const
{
    return worker != nullptr;
}

// At most one reading runs at a time. The one waiting place is overwritten: choosing B and then C
// while A is being read stops A and goes on with C, and B is not read.
void ImportWindow::ReadFile(const std::string& name, const std::string& fullPath)
{
    if (worker) {
        // The reading under way stops; this file follows it.
        *stopReading = true;
        nextFile.emplace(name, fullPath);
        return;
    }
    pendingName = name;
    pendingPath = fullPath;
    StartReading();
}

void ImportWindow::StartReading()
{
    // Read into a separate object, so that the table keeps showing the previous list meanwhile and
    // a failed reading loses nothing.
    pending = MakeKindImport(context.kind);
    NavDatOptions options;
    if (KindHasMagVar(context.kind) && !context.magVarFilePath.empty()) {
        // A copy of the path, captured by value below: the lookup runs in the reading thread and
        // should not reach into context.
        const std::string magVarFile = context.magVarFilePath;
        options.magVar = [magVarFile](double latitude, double longitude) {
            return LookupMagVar(magVarFile, latitude, longitude);
        };
    }
    // A new flag for each reading, because the previous one stays set once it has stopped its
    // reading. It is shared with the thread's options, so it lives as long as either side needs
    // it.
    stopReading = std::make_shared<std::atomic<bool>>(false);
    options.stop = [stop = stopReading] { return stop->load(); };
    // Written by the thread and read by the finished handler; shared ownership keeps it alive for
    // both after this function has returned.
    auto outcome = std::make_shared<Outcome>();
    KindImport* target = pending.get();
    // Path, name, options, unit style and locale are all copied into the thread's function, so
    // later changes of the settings do not reach a reading under way.
    worker =
        QThread::create([target, path = pendingPath, name = pendingName, options, outcome,
                         seconds = context.settings.UseSeconds, locale = context.numberLocale] {
            *outcome = target->Read(path, name, options, seconds, locale);
        });
    // With the window as context object the handler runs in the window's thread, where it may use
    // widgets, and is dropped if the window is destroyed first.
    connect(worker, &QThread::finished, this, [this, outcome] {
        // finished is emitted just before the thread really ends, and deleting a QThread that
        // still runs aborts the program.
        worker->wait();
        delete worker;
        // A null worker is what marks the window as idle for ReadFile, UpdateEnabling and the
        // destructor. It must be cleared before StartReading below puts a new thread in its place.
        worker = nullptr;
        context.prompts.SetBusy(false);
        const bool stopped = *stopReading;
        if (nextFile) {
            // Another file was chosen meanwhile: what this reading gave is of no use.
            pending.reset();
            pendingName = nextFile->first;
            pendingPath = nextFile->second;
            // Emptied after its values are taken and before the next start; left in place, it
            // would make the end of that reading start the same file again.
            nextFile.reset();
            StartReading();
            return;
        }
        if (!outcome->ok) {
            pending.reset();
            // The report line and the file box go back to the file still shown, if any.
            lblReport->setText(data ? FromUtf8(ReportSummary(data->Report(), context.kind))
                                    : QString());
            ShowFileRead();
            UpdateEnabling();
            // A reading that was asked to stop ends without a message, as the user has no use for
            // its outcome.
            if (!stopped) ShowOutcome(context.prompts, *outcome, false);
            return;
        }
        // The old list goes here. selected still holds its indexes until ReadingDone calls
        // Refresh, so nothing in between may use them.
        data = std::move(pending);
        fileName = pendingName;
        filePath = pendingPath;
        ShowFileRead();
        ReadingDone();
        // On to the area: its first field.
        QLineEdit* first = optBox->isChecked()       ? txtSouth
                           : optAirport->isChecked() ? txtAirport
                                                     : txtLat;
        first->setFocus();
    });
    // Balanced by the finished handler, or by the destructor if the window goes first.
    context.prompts.SetBusy(true);
    lblReport->setText(FromUtf8("Reading " + UpperCaseUtf8(pendingName) + "..."));
    UpdateEnabling();
    // Started last, with the handler already connected and the buttons already disabled.
    worker->start();
}

void ImportWindow::ShowFileRead()
{
    if (!data) {
        cboFile->setCurrentIndex(-1);
        return;
    }
    const QString path = FromUtf8(filePath);
    // Looks the file up by the path stored with the items. A file found through Browse is missing
    // the first time and is added with an empty source, so ListText puts its path first; opening
    // it again finds that item. Without a file shown, the box goes back to its placeholder.
    int item = cboFile->findData(path);
    if (item < 0) {
        item = AddList(cboFile, {{"", filePath}, ReadNavDatHeader(filePath)});
    }
    cboFile->setCurrentIndex(item);
}

void ImportWindow::ReadingDone()
{
    const NavDatReport& report = data->Report();
    lblReport->setText(FromUtf8(ReportSummary(report, context.kind)));
    // Comes before the flags and the area: it clears both, and SetPresent sizes the flags to the
    // rows given here.
    model->SetNavaids(data->Rows());
    if (!databasePath.empty()) model->SetPresent(data->SetDatabase(databasePath, databaseName));
    Refresh();
}

void ImportWindow::ShowSkipped()
{
    if (!data) return;
    // A copy, because the list of skipped lines is cut for the message: of 45 listed lines the
    // first 30 remain. The report in data keeps them all, and skippedCount is untouched in both.
    NavDatReport shown = data->Report();
    if (shown.skipped.size() > kShownSkips) shown.skipped.resize(kShownSkips);
    std::string text = UpperCaseUtf8(fileName) + ": " + ReportText(shown, context.kind);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    ShowInformation(context.prompts, text);
}

// Gives the area of the chosen shape, or nothing and a text in problem that names the first
// unusable field. The fields are tested one after the other with a return after each, so a later
// field cannot overwrite that text.
std::optional<NavDatArea> ImportWindow::AreaOfFields(std::string& problem) const
{
    const bool s = context.settings.UseSeconds;
    const NumberLocale& locale = context.numberLocale;
    auto latitude = [&](QLineEdit* field, const char* what) -> std::optional<double> {
        // Text that Windows-1252 cannot hold is treated like an empty field.
        const std::string text = ToCp1252(field->text()).value_or("");
        if (IsLatitudeText(text, s, locale)) return ParseLatitude(text, s, locale);
        problem = std::string("Type the ") + what + " as " + LatitudeForm(s);
        return std::nullopt;
    };
    auto longitude = [&](QLineEdit* field, const char* what) -> std::optional<double> {
        const std::string text = ToCp1252(field->text()).value_or("");
        if (IsLongitudeText(text, s, locale)) return ParseLongitude(text, s, locale);
        problem = std::string("Type the ") + what + " as " + LongitudeForm(s);
        return std::nullopt;
    };
    if (optAirport->isChecked()) {
        const std::string icao = ToCp1252(txtAirport->text().trimmed()).value_or("");
        if (icao.empty()) {
            problem = "Type the ICAO code of the airport";
            return std::nullopt;
        }
        return NavDatArea::Airport(icao);
    }
    if (optBox->isChecked()) {
        const auto south = latitude(txtSouth, "south edge");
        if (!south) return std::nullopt;
        const auto west = longitude(txtWest, "west edge");
        if (!west) return std::nullopt;
        const auto north = latitude(txtNorth, "north edge");
        if (!north) return std::nullopt;
        auto east = longitude(txtEast, "east edge");
        if (!east) return std::nullopt;
        // The 180th meridian reads as -180; as the east edge it closes the box at +180.
        if (*east == -180) east = 180.0;
        // Equal edges pass. West and east are not compared, because a box across the 180th
        // meridian has a west edge greater than its east edge, for example 170 and -170.
        if (*south > *north) {
            problem = "The south edge lies north of the north edge";
            return std::nullopt;
        }
        return NavDatArea::Box(*south, *west, *north, *east);
    }
    const auto lat = latitude(txtLat, "latitude");
    if (!lat) return std::nullopt;
    const auto lon = longitude(txtLon, "longitude");
    if (!lon) return std::nullopt;
    const std::string radiusText = ToCp1252(txtRadius->text()).value_or("");
    const double radius = ParseNumber(radiusText, locale);
    // Written as a negated range so that a value that is not a number is refused too: every
    // comparison with it is false. Both 0 and 10800 are accepted.
    if (!(radius >= 0 && radius <= kMaxRadiusNm)) {
        problem = "Type the radius in NM, from 0 to 10800";
        return std::nullopt;
    }
    return NavDatArea::Circle({*lat, *lon}, radius);
}

// Derives everything on display from the fields, the mode and data, and runs on every edit of an
// area field. The steps depend on each other: the area gives the selection, the selection feeds
// the table and the review, and the count line reads both.
void ImportWindow::Refresh()
{
    const bool near = optNear->isChecked();
    const bool box = optBox->isChecked();
    // The fields of the chosen shape, each showing the form it takes while it is empty.
    const bool seconds = context.settings.UseSeconds;
    const QString latForm = FromUtf8(LatitudeForm(seconds));
    const QString lonForm = FromUtf8(LongitudeForm(seconds));
    auto enable = [](QLineEdit* field, bool on, const QString& form) {
        field->setEnabled(on);
        field->setPlaceholderText(on ? form : QString());
    };
    enable(txtLat, near, latForm);
    enable(txtLon, near, lonForm);
    enable(txtRadius, near, "NM");
    for (QLineEdit* f : {txtSouth, txtNorth}) enable(f, box, latForm);
    for (QLineEdit* f : {txtWest, txtEast}) enable(f, box, lonForm);
    enable(txtAirport, optAirport->isChecked(), "ICAO");

    std::string problem;
    // With no list or no usable area the selection becomes empty, which blanks the table and
    // disables the import. problem then holds the text for the count line.
    const auto area = AreaOfFields(problem);
    if (data && area)
        selected = data->Select(*area);
    else
        selected.clear();
    model->SetArea(selected);
    const bool update = checkUpdate->isChecked();
    // In update mode the database is read and compared again on each call. Without a list, an area
    // or a database the old rows must go, or Apply would stay enabled for differences that no
    // longer match the fields.
    if (update) {
        if (data && area && !databasePath.empty())
            Review(*area);
        else
            review->SetRows({});
    }
    std::string count;
    // The first thing missing decides the text: a list, then a usable area, then in update mode a
    // database. Only when nothing is missing are there counts to show.
    if (!data)
        count = foundLists.empty() ? "Choose a nav.dat file with Browse"
                                   : "Choose a nav.dat file: one found on this machine, or "
                                     "another with Browse";
    else if (!area)
        count = problem;
    else if (update)
        count = databasePath.empty() ? "Choose the database to update with Compare with..."
                                     : reviewText + ReviewChoiceText(review->ChosenCount());
    else {
        count = CountText(selected.size()) + (selected.size() == 1 ? " navaid" : " navaids") +
                " in the area";
        // PresentCount looks at the navaids of the area alone, so it is right only after the
        // SetArea call above.
        if (!databaseName.empty())
            count += ", " + CountText(model->PresentCount()) + " already in " +
                     UpperCaseUtf8(databaseName);
    }
    lblCount->setText(FromUtf8(count));
    UpdateEnabling();
}

// The file box is left out on purpose of this method: it stays usable during a reading, and a
// choice there replaces the reading. Everything that uses data waits until the thread has ended.
void ImportWindow::UpdateEnabling()
{
    cmdBrowse->setEnabled(!worker);
    cmdSkipped->setEnabled(!worker && data && data->Report().skippedCount > 0);
    cmdImport->setEnabled(!worker && data && !selected.empty());
    // Needs a list but no valid area: the database can be chosen first, and the comparison follows
    // once the fields are right.
    cmdCompare->setEnabled(!worker && data);
    cmdApply->setEnabled(!worker && data && review->ChosenCount() > 0);
    cmdShowMap->setEnabled(!worker && data && review->rowCount() > 0);
}

void ImportWindow::ShowMode()
{
    const bool update = checkUpdate->isChecked();
    // Noted before the visibility changes, because hiding the focused table moves the focus
    // elsewhere.
    const bool focused = (tableNav->hasFocus() || tableReview->hasFocus());
    tableNav->setVisible(!update);
    tableReview->setVisible(update);
    lblTable->setText(update ? QStringLiteral("Differences wi&th the database")
                             : QStringLiteral("Na&vaids in the area"));
    // The label's mnemonic leads to its buddy, so it must follow the table that is visible.
    lblTable->setBuddy(update ? static_cast<QWidget*>(tableReview) : tableNav);
    if (focused) (update ? static_cast<QWidget*>(tableReview) : tableNav)->setFocus();
    // The update takes the list's values of the fields it carries and keeps the others: the
    // options of the import do not apply.
    checkReplace->setEnabled(!update);
    checkBackCourse->setEnabled(!update);
    cmdImport->setVisible(!update);
    cmdCompare->setVisible(update);
    cmdApply->setVisible(update);
    cmdShowMap->setVisible(update);
    // The review is not kept up to date in import mode, so entering update mode has to compare
    // anew.
    Refresh();
}

void ImportWindow::SetUpdateDatabase(const std::string& name, const std::string& path)
{
    databaseName = name;
    databasePath = path;
    if (data) model->SetPresent(data->SetDatabase(path, name));
    // Refreshes once either way. Checking an unchecked box emits toggled, which runs ShowMode and
    // its Refresh; setting a checked box again emits nothing, so Refresh is called directly.
    if (checkUpdate->isChecked())
        Refresh();
    else
        checkUpdate->setChecked(true);
}

// Compares the database with the current selection and passes the result to the review table, the
// map and reviewText. Refresh calls it only with a list, an area and a database at hand; it uses
// data without a test.
void ImportWindow::Review(const NavDatArea& area)
{
    std::vector<ReviewRow> rows;
    const Outcome outcome = data->Compare(databasePath, databaseName, selected, area, rows);
    // When the comparison fails rows is empty, so this also clears the table and no row can be
    // chosen.
    review->SetRows(rows);
    marks.clear();
    // Rows that cannot be chosen are left off the map's marks. A row without a from position is
    // marked as added, one without a to position as removed, and one with both as changed.
    for (const ReviewRow& r : rows) {
        if (!r.choosable) continue;
        marks.push_back({!r.from ? MapDifference::Kind::Added
                         : !r.to ? MapDifference::Kind::Removed
                                 : MapDifference::Kind::Changed,
                         r.identifier, r.from, r.to});
    }
    // An open map follows each new comparison; one not yet opened gets the same two calls in
    // ShowOnMap.
    if (map) {
        map->SetDatabase(NavaidSet{databaseName, data->ComparedNavaids()});
        map->SetDifferences(marks);
    }
    const std::string name = UpperCaseUtf8(databaseName);
    if (!outcome.ok) {
        // Said in the count line: a message box at every keystroke would be in the way.
        std::string text = outcome.message ? outcome.message->text : "Unable to read " + name;
        // The count line is one line of text, so "Unable to read X\nreason" is shown as "Unable to
        // read X:reason".
        std::replace(text.begin(), text.end(), '\n', ':');
        reviewText = text;
        return;
    }
    // Counted by the text in the change column. Two changed rows and one added give "2 changed, 1
    // added, 0 removed" behind the database name; rows that cannot be chosen are counted apart and
    // mentioned only if there are some.
    std::size_t changed = 0, added = 0, removed = 0, own = 0;
    for (const ReviewRow& r : rows) {
        if (r.change == "Changed") ++changed;
        if (r.change == "Added") ++added;
        if (r.change == "Removed") ++removed;
        if (!r.choosable) ++own;
    }
    if (rows.empty()) {
        reviewText = name + " agrees with the list in the area";
        return;
    }
    reviewText = name + ": " + CountText(changed) + " changed, " + CountText(added) + " added, " +
                 CountText(removed) + " removed";
    if (own > 0) reviewText += ", " + CountText(own) + " not in the list";
}

void ImportWindow::ShowOnMap()
{
    if (!data) return;
    // The map is made and filled on first use. Later calls just bring it forward, because Review
    // has kept its contents current.
    if (!map) {
        map = new MapWindow(context.prompts, MapOptionsOf(context), this);
        map->SetDatabase(NavaidSet{databaseName, data->ComparedNavaids()});
        map->SetDifferences(marks);
    }
    map->show();
    map->raise();
    map->activateWindow();
}

void ImportWindow::CompareWith()
{
    Settings& settings = context.settings;
    const ExtractionKind& kind = ExtractionKindOf(context.kind);
    const std::string folder =
        databasePath.empty() ? settings.DataBaseLastPath : FolderOfPath(databasePath, databaseName);
    const auto choice = context.prompts.OpenFileDialog(
        {"Compare with " + std::string(KindWord(context.kind)) + " Database", folder,
         kind.filterLabel, kind.filterPattern, "", databaseName});
    if (!choice) return;
    settings.DataBaseLastPath = FolderOfPath(choice->fullPath, choice->fileName);
    SetUpdateDatabase(choice->fileName, choice->fullPath);
    // Comes after SetUpdateDatabase, which makes the review table visible; a hidden widget does
    // not get the focus.
    tableReview->setFocus();
}

void ImportWindow::Apply()
{
    if (!data || databasePath.empty() || review->ChosenCount() == 0) return;
    Outcome outcome;
    {
        // The braces end the busy pointer before the message box below appears.
        BusyPointer busy(context.prompts);
        // The flags must match the rows of the last Compare. They do, because Review hands those
        // rows to the table right after comparing.
        outcome = data->Apply(databasePath, databaseName, review->Chosen());
    }
    ShowOutcome(context.prompts, outcome, context.settings.DisableMessages);
    if (outcome.ok) {
        if (context.addRecentFile) context.addRecentFile(databasePath);
        // Sent after the file has been written, so that a listener, such as the editor this window
        // was opened from, can read the new contents.
        emit databaseUpdated(FromUtf8(databasePath));
    }
    // What is left to review, from the file as it is now.
    Refresh();
}

bool ImportWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tableReview && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = tableReview->currentIndex();
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            current.isValid()) {
            // The check box is in column 0, whichever column is current.
            const QModelIndex box = review->index(current.row(), 0);
            const QVariant state = box.data(Qt::CheckStateRole);
            if (state.isValid())
                review->setData(
                    box, state.value<Qt::CheckState>() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                    Qt::CheckStateRole);
            // Space stops here even on a row without a check box. Passed on, it would toggle the
            // box a second time whenever its own cell is current.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ImportWindow::ImportInto()
{
    if (!data || selected.empty()) return;
    Prompts& prompts = context.prompts;
    Settings& settings = context.settings;
    const ExtractionKind& kind = ExtractionKindOf(context.kind);
    const std::string extension = std::string(KindExtension(context.kind)).substr(1);
    // Beside the last database: the one this window imported into, else the most recent
    // one of the program.
    std::string last = databasePath;
    // The tests run from left to right: the list is known not to be empty before its first entry
    // is read, and that entry counts only if the file exists and is of this window's kind.
    // Otherwise last stays empty and the dialog opens in the last database folder.
    if (last.empty() && !settings.RecentFiles.empty() && IsFile(settings.RecentFiles[0]) &&
        KindOfDatabasePath(settings.RecentFiles[0]) == context.kind)
        last = settings.RecentFiles[0];
    const std::string lastName = FileNameOfPath(last);
    FileRequest request{"Import into " + std::string(KindWord(context.kind)) + " Database",
                        last.empty() ? settings.DataBaseLastPath : FolderOfPath(last, lastName),
                        kind.filterLabel,
                        kind.filterPattern,
                        extension,
                        lastName};
    request.mergeIntoExisting = true;
    const auto choice = AskSaveFileName(prompts, request);
    if (!choice) return;
    settings.DataBaseLastPath = FolderOfPath(choice->fullPath, choice->fileName);
    const bool replace = checkReplace->isChecked();
    // A new file needs no question, and with messages disabled the merge goes ahead without one.
    if (IsFile(choice->fullPath) && !settings.DisableMessages) {
        // An existing database takes the navaids in, and keeps all else it holds.
        const std::string name = UpperCaseUtf8(choice->fileName);
        const std::string text =
            name + " exists: the " + CountText(selected.size()) +
            (selected.size() == 1 ? " navaid of the area is" : " navaids of the area are") +
            " merged into it; those it already holds " +
            (replace ? "are replaced by the list's." : "stay as they are.") + "\nMerge into " +
            name + "?";
        // Replacing changes records of the database: then No is the answer preselected.
        if (Ask(prompts, text, Buttons::YesNo, replace ? Answer::No : Answer::Yes) != Answer::Yes)
            return;
    }
    Outcome outcome;
    {
        BusyPointer busy(prompts);
        outcome = data->Import(choice->fullPath, choice->fileName, selected, replace,
                               checkBackCourse->isChecked());
    }
    ShowOutcome(prompts, outcome, settings.DisableMessages);
    if (!outcome.ok) return;
    if (context.addRecentFile) context.addRecentFile(choice->fullPath);
    // The database imported into becomes the one that the table marks against and the next import
    // proposes.
    databaseName = choice->fileName;
    databasePath = choice->fullPath;
    // Read again from the file, so the navaids just imported show as present. Refresh then puts
    // the new count and the database name into the count line.
    model->SetPresent(data->SetDatabase(choice->fullPath, choice->fileName));
    Refresh();
}

void ImportWindow::closeEvent(QCloseEvent* event)
{
    // A reading under way stops: the window does not wait for what it no longer shows.
    if (worker) *stopReading = true;
    // The main window back, enabled, restored if the user minimised it, and focused.
    mainWindowLock.reset();
    event->accept();
}

void ImportWindow::keyPressEvent(QKeyEvent* event)
{
    // Reached when the focused control has not used the key itself. Escape goes through the
    // button, so it closes the window the same way as a click.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace trwk
