/*
 * Lets the user read a nav.dat file, narrow it to an area, look at the navaids found and write
 * them into a database. The records of the chosen kind sit behind KindImport, so the window itself
 * needs no templates. A file is read on a worker thread into pending, which becomes data only on
 * success. Refresh then derives table, the count line and the enabled controls from data and the
 * area fields. The indexes in table.selected refer to the navaids in data, so Refresh must follow
 * whenever data is replaced.
 */
#include "navdat/ui/import_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

#include "bgl/magvar.h"
#include "bgl/ui/extraction_kind.h"
#include "core/cp1252.h"
#include "core/database_file.h"
#include "editor/text_forms.h"
#include "navdat/ui/area_table_model.h"
#include "shell/support/dialogs.h"
#include "shell/support/main_window_lock.h"
#include "shell/support/program_context.h"
#include "shell/support/qt_text.h"
#include "shell/support/window_geometry.h"

namespace trwk {

// What the window holds of one kind: the navaids read, and the database that the table
// marks present navaids against.
class KindImport {
public:
    // The window deletes its objects through pointers to this base class.
    virtual ~KindImport() = default;
    // Runs on the worker thread; the object must not be used elsewhere until that thread has
    // ended.
    virtual Outcome Read(const std::string& path, const std::string& name,
                         const NavDatOptions& options) = 0;
    virtual const NavDatReport& Report() const = 0;
    virtual AreaTable Build(const NavDatArea& area, bool useSeconds,
                            const NumberLocale& locale) const = 0;
    // The indexes in selected must come from a table that Build of this same object returned. The
    // value of backCourse matters to ILS records alone.
    virtual Outcome Import(const std::string& path, const std::string& name,
                           const std::vector<std::size_t>& selected, bool replace,
                           bool backCourse) = 0;
    // The database to mark against; an unreadable one marks nothing.
    virtual void SetDatabase(const std::string& path, const std::string& name) = 0;
};

namespace {

// At 1440 twips to the inch, the window asks for 7.5 by about 5.8 inches; ResizeWithinScreen
// receives these sizes converted to pixels.
constexpr int kWindowWidthTwips = 10800;
constexpr int kWindowHeightTwips = 8400;
// The widest radius: half the circumference, every point of the sphere.
constexpr double kMaxRadiusNm = 10800;
// The skipped lines a message lists; trwk import lists them all.
constexpr std::size_t kShownSkips = 30;

// Holds the records of one type: navaids comes from the nav.dat file, while database and index
// come from the database file and are replaced together by SetDatabase.
template <typename Record>
class KindImportOf : public KindImport {
public:
    Outcome Read(const std::string& path, const std::string& name,
                 const NavDatOptions& options) override
    {
        return ReadNavDat(path, name, options, navaids);
    }
    const NavDatReport& Report() const override { return navaids.report; }
    AreaTable Build(const NavDatArea& area, bool useSeconds,
                    const NumberLocale& locale) const override
    {
        return BuildAreaTable(navaids.navaids, area, index.get(), useSeconds, locale);
    }
    Outcome Import(const std::string& path, const std::string& name,
                   const std::vector<std::size_t>& selected, bool replace, bool backCourse) override
    {
        std::vector<Record> records;
        records.reserve(selected.size());
        for (const std::size_t i : selected) {
            // Works on a copy, so the navaids read stay as they were and a later import can be
            // made with another back course setting.
            Record r = navaids.navaids[i].record;
            // Decided at compile time, so SetBackCourse is not even instantiated for VOR and NDB
            // records, for which this line vanishes.
            if constexpr (std::is_same_v<Record, IlsRecord>) SetBackCourse(r, backCourse);
            records.push_back(r);
        }
        MergeSummary summary;
        return ImportIntoDatabase(path, name, records, replace, summary);
    }
    void SetDatabase(const std::string& path, const std::string& name) override
    {
        // The old index goes before the read. If the read fails, index stays null and Build marks
        // nothing, rather than marking against records of the former database.
        index.reset();
        if (!ReadDatabaseFile(path, name, database).ok) return;
        index = std::make_unique<PresenceIndex<Record>>(database.records);
    }

private:
    NavDatImport<Record> navaids;
    // Declared before index, which is built from its records, and therefore destroyed after it.
    RecordTable<Record> database;
    std::unique_ptr<PresenceIndex<Record>> index;
};

std::unique_ptr<KindImport> MakeKindImport(NavaidKind kind)
{
    switch (kind) {
        case NavaidKind::Vor:
            return std::make_unique<KindImportOf<VorRecord>>();
        case NavaidKind::Ndb:
            return std::make_unique<KindImportOf<NdbRecord>>();
        // Shares the return after the switch, so the function gives an object for any value and
        // never null.
        case NavaidKind::Ils:
            break;
    }
    return std::make_unique<KindImportOf<IlsRecord>>();
}

QLineEdit* Field(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// An ampersand in the text makes the next letter an Alt shortcut that moves the focus to buddy.
// The letters have to differ from those of the other captions and buttons in the window.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

void OpenImportWindow(ProgramContext& context, QWidget* mainWindow)
{
    // No pointer is kept: the constructor sets WA_DeleteOnClose, so the window deletes itself once
    // it is closed.
    auto* window = new ImportWindow(context, mainWindow);
    window->show();
    window->activateWindow();
}

ImportWindow::ImportWindow(ProgramContext& programContext, QWidget* owner)
    // Owned by the main window, as a dialog window, so that the window manager keeps it above
    // the main window (and above it again after a message box over the main window).
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context(programContext)
{
    setObjectName("frmImportNav");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("Import " + std::string(KindWord(context.kind)) + " Navaids"));
    BuildControls();
    ResizeWithinScreen(this, TwipsToPixels(this, kWindowWidthTwips),
                       TwipsToPixels(this, kWindowHeightTwips));
    // Held from here until closeEvent releases it.
    mainWindowLock.emplace(owner, this);
    CentreWindow(this);
    // Needs the controls from BuildControls. With no file read yet, it leaves the table empty and
    // asks the user to choose one.
    Refresh();
}

ImportWindow::~ImportWindow()
{
    // A running read writes to pending through a raw pointer, so the thread has to end before the
    // members are destroyed; closing the window may therefore block until the file has been read.
    // The finished handler will not run any more, which is why the busy state is ended here too.
    if (worker) {
        worker->wait();
        delete worker;
        context.prompts.SetBusy(false);
    }
}

void ImportWindow::BuildControls()
{
    const bool ils = context.kind == NavaidKind::Ils;

    txtFile = Field("txtFile", this);
    txtFile->setReadOnly(true);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setObjectName("cmdBrowse");
    lblReport = new QLabel(this);
    lblReport->setObjectName("lblReport");
    // The line can contain a file name, so it is shown literally; by default a QLabel would render
    // text that looks like HTML.
    lblReport->setTextFormat(Qt::PlainText);
    cmdSkipped = new QPushButton(QStringLiteral("S&how Skipped Lines..."), this);
    cmdSkipped->setObjectName("cmdSkipped");

    auto* frameArea = new QGroupBox(QStringLiteral("Area"), this);
    frameArea->setObjectName("frameArea");
    optNear = new QRadioButton(QStringLiteral("&Near a point"), frameArea);
    optNear->setObjectName("optNear");
    optBox = new QRadioButton(QStringLiteral("Bo&x"), frameArea);
    optBox->setObjectName("optBox");
    optAirport = new QRadioButton(QStringLiteral("Air&port"), frameArea);
    optAirport->setObjectName("optAirport");
    areaGroup = new QButtonGroup(this);
    areaGroup->addButton(optNear, 0);
    areaGroup->addButton(optBox, 1);
    areaGroup->addButton(optAirport, 2);
    // Set before the signals are connected at the end of this method, as is the radius text below.
    // Otherwise Refresh would run while the model and the count label do not exist yet.
    optNear->setChecked(true);

    txtLat = Field("txtLat", frameArea);
    txtLon = Field("txtLon", frameArea);
    txtRadius = Field("txtRadius", frameArea);
    txtRadius->setText(QStringLiteral("25"));
    txtSouth = Field("txtSouth", frameArea);
    txtWest = Field("txtWest", frameArea);
    txtNorth = Field("txtNorth", frameArea);
    txtEast = Field("txtEast", frameArea);
    txtAirport = Field("txtAirport", frameArea);
    txtAirport->setMaxLength(4);
    // A position field is never narrower than a position in the wider of the two styles, at
    // any font size.
    const int positionWidth =
        txtLat->fontMetrics().horizontalAdvance(QStringLiteral("W000 00 00.0")) + 16;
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
    // The airport shape is offered for ILS only. For the other kinds its button and field still
    // exist but are hidden, so the rest of the class can use them without testing for null.
    if (ils) {
        grid->addWidget(optAirport, 3, 0);
        grid->addWidget(Caption("IC&AO code", txtAirport, frameArea), 3, 1);
        grid->addWidget(txtAirport, 3, 2);
    } else {
        optAirport->hide();
        txtAirport->hide();
    }
    // Columns 2, 4 and 6 hold the input fields and share the spare width; the captions keep their
    // natural size.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 1);

    tableNav = new QTableView(this);
    tableNav->setObjectName("tableNav");
    // The flag picks the unit in the frequency heading: kHz for NDBs, MHz for the other kinds.
    model = new AreaTableModel(context.kind == NavaidKind::Ndb, this);
    // Sorted by identifier, alphabetically without regard to case; a header click sorts by
    // its column.
    auto* sorted = new QSortFilterProxyModel(this);
    sorted->setObjectName("sortedAreaTable");
    sorted->setSourceModel(model);
    // The proxy compares the raw values of the model instead of the texts shown. The case and
    // locale settings that follow affect the identifier and the name, since the other columns
    // supply numbers.
    sorted->setSortRole(Qt::UserRole);
    sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted->setSortLocaleAware(true);
    tableNav->setModel(sorted);
    tableNav->setSortingEnabled(true);
    tableNav->sortByColumn(0, Qt::AscendingOrder);
    tableNav->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableNav->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of walking through the cells.
    tableNav->setTabKeyNavigation(false);
    // The order matters: this call sets the mode of all columns, and the next makes an exception
    // of the name column, which takes up the remaining width. Both follow setModel, because the
    // header has no sections before that.
    tableNav->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableNav->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tableNav->verticalHeader()->setDefaultSectionSize(tableNav->fontMetrics().height() + 6);
    // Row numbers of the unsorted list would read 1, 3, 2 beside the sorted rows.
    tableNav->verticalHeader()->hide();
    auto* lblTable = Caption("Na&vaids in the area", tableNav, this);
    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    lblCount->setTextFormat(Qt::PlainText);

    checkReplace = new QCheckBox(QStringLiteral("&Replace navaids already in the database"), this);
    checkReplace->setObjectName("checkReplace");
    checkBackCourse = new QCheckBox(QStringLiteral("Bac&k course on every localizer"), this);
    checkBackCourse->setObjectName("checkBackCourse");
    // While hidden it stays unchecked, so ImportInto passes false for VORs and NDBs.
    checkBackCourse->setVisible(ils);
    cmdImport = new QPushButton(QStringLiteral("Import &into..."), this);
    cmdImport->setObjectName("cmdImport");
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName("cmdClose");

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Caption("nav.dat &file", txtFile, this));
    fileRow->addWidget(txtFile, 1);
    fileRow->addWidget(cmdBrowse);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addWidget(checkReplace);
    optionsRow->addWidget(checkBackCourse);
    optionsRow->addStretch(1);
    auto* buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(lblCount, 1);
    buttonsRow->addWidget(cmdImport);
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
    layout->addLayout(optionsRow);
    layout->addLayout(buttonsRow);

    // Keyboard order: as the controls stand, row by row.
    QWidget* order[] = {txtFile,      cmdBrowse,       cmdSkipped, optNear,    txtLat,
                        txtLon,       txtRadius,       optBox,     txtSouth,   txtWest,
                        txtNorth,     txtEast,         optAirport, txtAirport, tableNav,
                        checkReplace, checkBackCourse, cmdImport,  cmdClose};
    // Links each control to its successor: the 19 entries give 18 calls, and the condition on i +
    // 1 keeps the last one from reading past the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(cmdBrowse, &QPushButton::clicked, this, &ImportWindow::Browse);
    connect(cmdImport, &QPushButton::clicked, this, &ImportWindow::ImportInto);
    connect(cmdSkipped, &QPushButton::clicked, this, &ImportWindow::ShowSkipped);
    connect(cmdClose, &QPushButton::clicked, this, &ImportWindow::close);
    // Switching from one shape to another toggles two buttons, one off and one on. Reacting to the
    // one that goes on refreshes once per switch.
    connect(areaGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) Refresh();
    });
    for (QLineEdit* f :
         {txtLat, txtLon, txtRadius, txtSouth, txtWest, txtNorth, txtEast, txtAirport})
        connect(f, &QLineEdit::textChanged, this, &ImportWindow::Refresh);
}

void ImportWindow::Browse()
{
    // The dialog starts in the folder of the last nav.dat file or, as long as there is none, in
    // that of the last database.
    Settings& settings = context.settings;
    const std::string folder =
        settings.NavDatLastPath.empty() ? settings.DataBaseLastPath : settings.NavDatLastPath;
    const auto choice = context.prompts.OpenFileDialog(
        {"Open nav.dat File", folder, "nav.dat files (*.dat *.gz)", "*.dat *.gz", "", ""});
    if (!choice) return;
    settings.NavDatLastPath = FolderOfPath(choice->fullPath, choice->fileName);
    ReadFile(choice->fileName, choice->fullPath);
}

// The pointer doubles as the flag: it is set in ReadFile and becomes null in the finished handler.
bool ImportWindow::Reading() const
{
    return worker != nullptr;
}

void ImportWindow::ReadFile(const std::string& name, const std::string& fullPath)
{
    // One read at a time: a second one would replace pending, and so destroy the object the
    // running thread is filling.
    if (worker) return;
    pending = MakeKindImport(context.kind);
    pendingName = name;
    pendingPath = fullPath;
    NavDatOptions options;
    // Magnetic variation is looked up for VORs alone, and only if a file for it is known;
    // otherwise options.magVar stays unset. The lambda carries its own copy of the path because it
    // is called on the worker thread.
    if (context.kind == NavaidKind::Vor && !context.magVarFilePath.empty()) {
        const std::string magVarFile = context.magVarFilePath;
        options.magVar = [magVarFile](double latitude, double longitude) {
            return LookupMagVar(magVarFile, latitude, longitude);
        };
    }
    // Shared between the thread function and the finished handler, both of which run after this
    // method has returned.
    auto outcome = std::make_shared<Outcome>();
    // pending keeps the ownership and must be neither moved nor reset until the thread has
    // finished.
    KindImport* target = pending.get();
    worker = QThread::create([target, fullPath, name, options, outcome] {
        *outcome = target->Read(fullPath, name, options);
    });
    // With this as the receiver, the handler is queued to the window's own thread and may touch
    // the controls. The wait makes sure that the thread has fully ended before it is deleted and
    // its outcome is read.
    connect(worker, &QThread::finished, this, [this, outcome] {
        worker->wait();
        delete worker;
        worker = nullptr;
        context.prompts.SetBusy(false);
        if (!outcome->ok) {
            // After a failed read, the former data, its table and the path in txtFile remain in
            // use; what was read so far is dropped.
            pending.reset();
            // The report line goes back to the file still shown, if any.
            lblReport->setText(data ? FromUtf8(ReportSummary(data->Report(), context.kind))
                                    : QString());
            UpdateEnabling();
            ShowOutcome(context.prompts, *outcome, false);
            return;
        }
        // From here until ReadingDone refreshes, table still holds indexes into the former
        // navaids, so nothing may use it in between.
        data = std::move(pending);
        fileName = pendingName;
        txtFile->setText(FromUtf8(pendingPath));
        ReadingDone();
        // On to the area: its first field.
        QLineEdit* first = optBox->isChecked()       ? txtSouth
                           : optAirport->isChecked() ? txtAirport
                                                     : txtLat;
        first->setFocus();
    });
    // The handler is connected before the thread starts, so even a very short read cannot finish
    // unnoticed. UpdateEnabling comes after worker is set, since that is what turns Browse and
    // Import off.
    context.prompts.SetBusy(true);
    lblReport->setText(FromUtf8("Reading " + UpperCaseUtf8(name) + "..."));
    UpdateEnabling();
    worker->start();
}

void ImportWindow::ReadingDone()
{
    const NavDatReport& report = data->Report();
    lblReport->setText(FromUtf8(ReportSummary(report, context.kind)));
    // A newly read object knows no database yet. If an import has already been made in this
    // window, its target is set again before Refresh builds the table, so that the marks are right
    // from the start.
    if (!databasePath.empty()) data->SetDatabase(databasePath, databaseName);
    Refresh();
}

void ImportWindow::ShowSkipped()
{
    if (!data) return;
    NavDatReport shown = data->Report();
    // Shortens the copy, not the report held by data: of 100 skipped lines the first 30 are
    // listed, while skippedCount keeps its value.
    if (shown.skipped.size() > kShownSkips) shown.skipped.resize(kShownSkips);
    std::string text = UpperCaseUtf8(fileName) + ": " + ReportText(shown, context.kind);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    ShowInformation(context.prompts, text);
}

// Reads the fields of the chosen shape in turn and stops at the first one that does not fit. It
// then returns nothing and puts into problem a sentence that Refresh shows in place of the count;
// on success problem is left alone.
std::optional<NavDatArea> ImportWindow::AreaOfFields(std::string& problem) const
{
    const bool s = context.settings.UseSeconds;
    const NumberLocale& locale = context.numberLocale;
    const std::string latShape = s ? "N47 27 32.6" : "N47 27.543";
    const std::string lonShape = s ? "E008 32 56.4" : "E008 32.940";
    auto latitude = [&](QLineEdit* field, const char* what) -> std::optional<double> {
        // Text that has no Windows-1252 form is treated as empty and goes through the same check
        // as any other.
        const std::string text = ToCp1252(field->text()).value_or("");
        if (IsLatitudeText(text, s, locale)) return ParseLatitude(text, s, locale);
        problem = std::string("Type the ") + what + " as " + latShape;
        return std::nullopt;
    };
    auto longitude = [&](QLineEdit* field, const char* what) -> std::optional<double> {
        const std::string text = ToCp1252(field->text()).value_or("");
        if (IsLongitudeText(text, s, locale)) return ParseLongitude(text, s, locale);
        problem = std::string("Type the ") + what + " as " + lonShape;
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
        // West and east are not compared, because a box across the 180th meridian has them the
        // other way round: from E170 to W170 they are 170 and -170.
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
    // Written as a negated range so that a NaN is refused as well; testing for below 0 or above
    // the maximum would let it through. Both ends, 0 and 10800, are accepted.
    if (!(radius >= 0 && radius <= kMaxRadiusNm)) {
        problem = "Type the radius in NM, from 0 to 10800";
        return std::nullopt;
    }
    return NavDatArea::Circle({*lat, *lon}, radius);
}

// Runs once at construction and then after each edit of an area field, change of shape, successful
// read and successful import. It rebuilds everything from the current state, so callers need not
// say what changed. It alters no field text, so it does not trigger itself through textChanged.
void ImportWindow::Refresh()
{
    const bool near = optNear->isChecked();
    const bool box = optBox->isChecked();
    // The fields of the chosen shape, each showing the style it takes while it is empty.
    const bool seconds = context.settings.UseSeconds;
    const QString latHint = seconds ? "N47 27 32.6" : "N47 27.543";
    const QString lonHint = seconds ? "E008 32 56.4" : "E008 32.940";
    // Fields of the shapes not chosen lose their hint along with their enabled state, so examples
    // stand only where typing is possible.
    auto enable = [](QLineEdit* field, bool on, const QString& hint) {
        field->setEnabled(on);
        field->setPlaceholderText(on ? hint : QString());
    };
    enable(txtLat, near, latHint);
    enable(txtLon, near, lonHint);
    enable(txtRadius, near, "25");
    for (QLineEdit* f : {txtSouth, txtNorth}) enable(f, box, latHint);
    for (QLineEdit* f : {txtWest, txtEast}) enable(f, box, lonHint);
    enable(txtAirport, optAirport->isChecked(), "LSZH");

    std::string problem;
    const auto area = AreaOfFields(problem);
    // Without a file or a valid area the table is emptied, so no rows of an earlier area stay on
    // view and Import is turned off.
    if (data && area)
        table = data->Build(*area, context.settings.UseSeconds, context.numberLocale);
    else
        table = {};
    std::string count;
    if (!data)
        count = "Choose a nav.dat file with Browse";
    else if (!area)
        count = problem;
    else {
        // One row gives "navaid"; 0, 2 and more give "navaids".
        count = CountText(table.rows.size()) + (table.rows.size() == 1 ? " navaid" : " navaids") +
                " in the area";
        if (!databaseName.empty())
            count +=
                ", " + CountText(table.presentCount) + " already in " + UpperCaseUtf8(databaseName);
    }
    lblCount->setText(FromUtf8(count));
    // The model receives a copy of the rows, while table stays here because ImportInto needs its
    // selected indexes. UpdateEnabling looks at them too and therefore comes last.
    model->SetRows(table.rows);
    UpdateEnabling();
}

// Must be called after each change to worker, data or table. During a read the area fields remain
// usable and work on the former data, but browsing, importing and the list of skipped lines have
// to wait.
void ImportWindow::UpdateEnabling()
{
    cmdBrowse->setEnabled(!worker);
    cmdSkipped->setEnabled(!worker && data && data->Report().skippedCount > 0);
    cmdImport->setEnabled(!worker && data && !table.selected.empty());
}

void ImportWindow::ImportInto()
{
    // Imports the whole area as last built by Refresh; rows selected in the view play no part.
    if (!data || table.selected.empty()) return;
    Prompts& prompts = context.prompts;
    Settings& settings = context.settings;
    const ExtractionKind& kind = ExtractionKindOf(context.kind);
    const std::string extension = std::string(KindExtension(context.kind)).substr(1);
    const auto choice = AskSaveFileName(
        prompts, {"Import into " + std::string(KindWord(context.kind)) + " Database",
                  settings.DataBaseLastPath, kind.filterLabel, kind.filterPattern, extension, ""});
    if (!choice) return;
    settings.DataBaseLastPath = FolderOfPath(choice->fullPath, choice->fileName);
    Outcome outcome;
    {
        // The inner block ends the busy pointer before the outcome is shown.
        BusyPointer busy(prompts);
        outcome = data->Import(choice->fullPath, choice->fileName, table.selected,
                               checkReplace->isChecked(), checkBackCourse->isChecked());
    }
    ShowOutcome(prompts, outcome, settings.DisableMessages);
    // After a failed import the table keeps its marks against the database used before, if any.
    if (!outcome.ok) return;
    if (context.addRecentFile) context.addRecentFile(choice->fullPath);
    // Remembered so that a nav.dat file read later is marked against the same database, and so
    // that the count line can name it.
    databaseName = choice->fileName;
    databasePath = choice->fullPath;
    // Reads the database just written, so the navaids imported a moment ago show as present after
    // the refresh.
    data->SetDatabase(choice->fullPath, choice->fileName);
    Refresh();
}

void ImportWindow::closeEvent(QCloseEvent* event)
{
    // The main window back, enabled, restored if the user minimised it, and focused.
    mainWindowLock.reset();
    // Accepted even while a file is being read: WA_DeleteOnClose then deletes the window, and the
    // destructor waits for the thread.
    event->accept();
}

void ImportWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // A plain QWidget does not close on Escape as a QDialog does. Clicking the button takes
        // the same path as the mouse; Escape with a modifier is passed on.
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace trwk
