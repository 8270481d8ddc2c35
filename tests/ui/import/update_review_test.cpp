// The import window's Update mode through its widgets: the review of a database's
// differences with a list, the choice of each, Apply under the write lock, a refused Apply
// that writes nothing, and the editor that shows what was applied.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/navdat.h"
#include "tests/lib/navdat/navdat_fixture.h"
#include "tests/lib/platform/temp_machine.h"
#include "tests/support/list_rows.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/extraction/extraction_fixture.h"
#include "ui/editor/editor_window.h"
#include "ui/import/editor_update.h"
#include "ui/import/import_window.h"
#include "ui/map/map_window.h"
#include "ui/support/access_keys.h"
#include "ui/support/program_context.h"

using namespace trwk;
using namespace trwk::testing;

namespace {

// The fixture's three localizers of LSZH as a database that a later list differs from: IKL
// on another frequency, IZW 0.30 NM south, ILC missing, and two records the list has not:
// IXX at LSZH, FAR elsewhere.
std::vector<IlsRecord> OlderDatabase(const std::string& navDat)
{
    // The records keep the order of the list, and the indexes below rely on it: 0 is IKL, 1 is
    // IZW, 2 is ILC. A fixture in another order would change the wrong navaids without any error
    // here.
    NavDatImport<IlsRecord> list;
    ReadNavDat(navDat, "nav.dat", {}, list);
    std::vector<IlsRecord> records;
    for (const auto& n : list.navaids) records.push_back(n.record);
    // This reference and the one to IZW point into the vector, so both must be finished with
    // before the push_back calls below, which may move its storage.
    IlsRecord& ikl = records[0];
    ikl.channel = *ChannelOf(108.70);
    IlsRecord& izw = records[1];
    // The stored latitude is an encoded value, so the shift is made in degrees and encoded again.
    // 0.005 degrees times 60 is 0.30 NM, the distance the review is expected to show.
    izw.locLat = *Lat24Of(Lat24ToDegrees(izw.locLat) - 0.005);
    // A copy of ILC, so it carries the same frequency. That is why the Removed row of IXX and the
    // Added row of ILC both begin with 111.75.
    IlsRecord ixx = records[2];
    ixx.identifier = MakeFixedText<5>("IXX");
    ixx.name = MakeFixedText<24>("LSZH 34 ILS-cat-I");
    // Both the airport in the name and the latitude are moved away from LSZH. The tests use this
    // record to show that Apply leaves alone what lies outside the area.
    IlsRecord far = records[2];
    far.identifier = MakeFixedText<5>("FAR");
    far.name = MakeFixedText<24>("EDDF 25 ILS-cat-I");
    far.locLat = *Lat24Of(50.0);
    // Must come after the two copies above and before the appends, since it drops whatever is
    // last. The database ends up as IKL, IZW, IXX, FAR.
    records.pop_back();  // ILC
    records.push_back(ixx);
    records.push_back(far);
    return records;
}

// A lock on the database's writers held by another process until the object goes.
class OtherWriter {
public:
    // Forks a child that takes the lock and reports over one pipe, then waits on the other. The
    // constructor returns only after the report, so the lock is already held, or known to be
    // refused, when the test goes on.
    explicit OtherWriter(const std::string& path)
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        child = ::fork();
        if (child == 0) {
            WriteLock lock;
            const char state = lock.Acquire(path) == WriteLock::State::Held ? '1' : '0';
            [[maybe_unused]] const auto w = ::write(ready[1], &state, 1);
            char go = 0;
            // Blocks with the lock still in scope until the destructor sends its byte. The child
            // then leaves through _exit, which runs no destructors or exit handlers on the Qt
            // state copied by the fork.
            [[maybe_unused]] const auto r = ::read(release[0], &go, 1);
            ::_exit(0);
        }
        char state = 0;
        // True only if a byte arrived and it says the lock was taken; a child that was refused
        // sends '0' and leaves this false.
        held = ::read(ready[0], &state, 1) == 1 && state == '1';
        releaseFd = release[1];
        ::close(ready[0]);
        ::close(ready[1]);
        ::close(release[0]);
    }
    ~OtherWriter()
    {
        // The byte is what wakes the child: it has its own copy of this write end, so closing the
        // parent's would not end its read. Waiting for it to exit means the lock is gone before
        // the next Apply is tried.
        [[maybe_unused]] const auto w = ::write(releaseFd, "x", 1);
        ::close(releaseFd);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    // To be checked before relying on the object, because the constructor reports a failure in no
    // other way.
    bool held = false;

private:
    pid_t child = -1;
    int releaseFd = -1;
};

// The identifiers in file order, without the padding of the fixed-width field. An unreadable file
// gives an empty list, so a comparison with expected names fails.
std::vector<std::string> Identifiers(const std::string& db)
{
    IlsRecordTable table;
    std::vector<std::string> idents;
    if (ReadDatabaseFile(db, "lszh.ils", table).ok)
        for (const IlsRecord& r : table.records) idents.emplace_back(TrimRight(View(r.identifier)));
    return idents;
}

}  // namespace

// Every test starts from files and a context made anew by init, though the folder itself is
// shared. mainWindow is declared last and so destroyed first, taking any window still under it
// away before the context and the prompts those windows were opened with.
class UpdateReviewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::string folder;
    std::string navDat;
    std::string db;
    NavDatPlaces places;
    ScriptedPrompts prompts;
    std::optional<ProgramContext> context;
    QWidget mainWindow;

    // The window in Update mode on the database, the fixture's list read, the area LSZH.
    ImportWindow* OpenReview(QWidget* owner)
    {
        // The window is found again by its object name. If none was opened, the null pointer goes
        // through ReadAndChoose and reaches the caller's QVERIFY.
        OpenUpdateWindow(*context, owner, "lszh.ils", db, places);
        return ReadAndChoose(owner->findChild<ImportWindow*>("frmImportNav"));
    }
    // Brings an open import window to the state both modes start from: list read, airport area
    // chosen, LSZH typed. Returns null if the window is missing, is not exposed, or is still
    // reading after 5 seconds, so callers must check the result.
    ImportWindow* ReadAndChoose(ImportWindow* window)
    {
        if (!window || !QTest::qWaitForWindowExposed(window)) return nullptr;
        // The answer has to be queued before the click, because the click is what asks for the
        // file.
        prompts.ChooseOpen("nav.dat", navDat);
        QTest::mouseClick(Control<QPushButton>(window, "cmdBrowse"), Qt::LeftButton);
        if (!QTest::qWaitFor([window] { return !window->Reading(); }, 5000)) return nullptr;
        auto* airport = Control<QRadioButton>(window, "optAirport");
        // Clicked near its left edge: a radio button reacts only over its indicator and text, and
        // the centre of a widget stretched by its layout may lie outside them.
        QTest::mouseClick(airport, Qt::LeftButton, {}, QPoint(8, airport->height() / 2));
        auto* icao = Control<QLineEdit>(window, "txtAirport");
        icao->setFocus();
        QTest::keyClicks(icao, "LSZH");
        return window;
    }
    // Display texts of one column from top to bottom, read from the view's model, so rows scrolled
    // out of sight count too.
    static QStringList Column(ImportWindow* window, int column)
    {
        QStringList texts;
        const QAbstractItemModel* model = Control<QTableView>(window, "tableReview")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    // Check states in row order. They are read from column 0, the column that carries the check
    // boxes.
    static QList<QVariant> Checks(ImportWindow* window)
    {
        QList<QVariant> checks;
        const QAbstractItemModel* model = Control<QTableView>(window, "tableReview")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            checks << model->index(row, 0).data(Qt::CheckStateRole);
        return checks;
    }

private slots:
    // Installed once on the application, so it serves every test; the Alt+Y step below expects the
    // focus to move to the button.
    void initTestCase() { InstallAccessKeyFocus(*qApp); }
    void init()
    {
        folder = dir.path().toStdString() + "/";
        navDat = folder + "nav.dat";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when OlderDatabase reads it a few lines down.
        std::ofstream(navDat, std::ios::binary) << FixtureText(1100);
        db = folder + "lszh.ils";
        IlsRecordTable table;
        table.records = OlderDatabase(navDat);
        QVERIFY(WriteDatabaseFile(db, "lszh.ils", table, false).ok);
        places = {folder + "fgroot/", folder + "flightgear/", folder + "home/"};
        // Prompts left from an earlier test would spoil the checks that count requests or wait for
        // the first message.
        prompts.messages.clear();
        prompts.answers.clear();
        prompts.openChoices.clear();
        prompts.openRequests.clear();
        // Replaces the context of the previous test, which is possible because cleanup has already
        // closed the windows that were using it.
        context.emplace(NavaidKind::Ils, prompts);
        context->table = EmptyTableOf(NavaidKind::Ils);
        // The folder that the "Compare with..." file request is expected to start in.
        context->settings.DataBaseLastPath = folder;
        // Fixed to a point so that texts such as 108.30 do not depend on the locale of the
        // machine.
        context->numberLocale.decimalSeparator.assign(1, '.');
        mainWindow.show();
    }
    void cleanup()
    {
        // findChildren searches the whole tree, so an import window opened over an editor is
        // closed as well.
        for (auto* w : mainWindow.findChildren<ImportWindow*>()) w->close();
        // Whatever closing left to deleteLater is deleted now, while its context still exists, and
        // cannot be found by name in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(prompts.unexpected.empty());
    }

    // Each kind of change in its row, removals unchecked, the designer's record elsewhere
    // not shown; Apply writes only the rows chosen.
    void reviewShowsEachChangeAndApplyWritesTheChosen()
    {
        ImportWindow* window = OpenReview(&mainWindow);
        QVERIFY(window);
        QVERIFY(Control<QCheckBox>(window, "checkUpdate")->isChecked());
        QVERIFY(Control<QTableView>(window, "tableReview")->isVisible());
        QVERIFY(!Control<QTableView>(window, "tableNav")->isVisible());
        QVERIFY(!Control<QPushButton>(window, "cmdImport")->isVisible());
        // Rows are grouped as removed, added, changed. FAR is in the database but not in the list,
        // yet it has no row, since it lies outside the area.
        QCOMPARE(Column(window, 0), (QStringList{"Removed", "Added", "Changed", "Changed"}));
        QCOMPARE(Column(window, 1), (QStringList{"IXX", "ILC", "IKL", "IZW"}));
        QCOMPARE(Column(window, 2), (QStringList{"", "", "frequency", "position"}));
        QCOMPARE(Column(window, 5), (QStringList{"", "", "", "0.30"}));
        const QStringList old = Column(window, 3);
        const QStringList now = Column(window, 4);
        QVERIFY(old[0].startsWith("111.75") && now[0].isEmpty());
        QVERIFY(old[1].isEmpty() && now[1].startsWith("111.75"));
        QCOMPARE(old[2], QString("108.70"));
        QCOMPARE(now[2], QString("108.30"));
        // The three checked rows are ILC, IKL and IZW, which gives the "3 chosen" in the count
        // below.
        QCOMPARE(Checks(window),
                 (QList<QVariant>{Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Checked}));
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(),
                 QString("LSZH.ILS: 2 changed, 1 added, 1 removed; 3 chosen"));

        // Space on the current row unchecks the move, whichever cell is current.
        auto* view = Control<QTableView>(window, "tableReview");
        view->setFocus();
        // Row 3 is IZW, and column 2 is not the check box column. One row fewer is chosen
        // afterwards, so the count goes from 3 to 2.
        view->setCurrentIndex(view->model()->index(3, 2));
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(Checks(window)[3], QVariant(Qt::Unchecked));
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(),
                 QString("LSZH.ILS: 2 changed, 1 added, 1 removed; 2 chosen"));

        // The map of the database marks the differences: removed, added, changed (moved).
        QTest::mouseClick(Control<QPushButton>(window, "cmdShowMap"), Qt::LeftButton);
        auto* map = window->findChild<MapWindow*>();
        QVERIFY(map && map->isVisible() && map->isWindow());
        // The map shows the whole database, so FAR is among the four navaids although the review
        // leaves it out.
        QCOMPARE(map->Database().navaids.size(), std::size_t{4});
        using Kind = MapDifference::Kind;
        // The marks follow the order of the review's rows and do not depend on the choice: IXX and
        // IZW are unchecked here and are still marked.
        std::vector<std::pair<Kind, std::string>> marks;
        for (const MapDifference& d : map->Differences()) marks.emplace_back(d.kind, d.identifier);
        QVERIFY(marks == (std::vector<std::pair<Kind, std::string>>{{Kind::Removed, "IXX"},
                                                                    {Kind::Added, "ILC"},
                                                                    {Kind::Changed, "IKL"},
                                                                    {Kind::Changed, "IZW"}}));
        const MapDifference& moved = map->Differences()[3];
        QVERIFY(moved.from && moved.to);
        // From the database's position to the list's, which is 0.005 degrees further north. The
        // tolerance leaves room for the rounding of the encoded latitudes.
        QVERIFY(std::abs(moved.to->latitude - moved.from->latitude - 0.005) < 1e-4);
        map->close();

        QSignalSpy updated(window, &ImportWindow::databaseUpdated);
        // The access key moves the focus to Apply, which then writes.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(Control<QPushButton>(window, "cmdApply")->isEnabled());
        // A button's shortcut in Qt plays a short animated click, so the write can come after the
        // key event has returned; hence the wait for the message below.
        QTest::keyClick(window, Qt::Key_Y, Qt::AltModifier);
        QVERIFY(Control<QPushButton>(window, "cmdApply")->hasFocus());
        QTRY_VERIFY(!prompts.Texts().empty());
        QCOMPARE(prompts.Texts().back(), std::string("LSZH.ILS: 1 changed, 1 added, 0 removed"));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated[0][0].toString(), QString::fromStdString(db));
        IlsRecordTable table;
        QVERIFY(ReadDatabaseFile(db, "lszh.ils", table).ok);
        // Records already there keep their places, and the added ILC goes to the end. IXX stays
        // because its removal was not checked.
        QCOMPARE(Identifiers(db), (std::vector<std::string>{"IKL", "IZW", "IXX", "FAR", "ILC"}));
        QCOMPARE(table.records[0].channel, *ChannelOf(108.30));
        // The move was not chosen, nor the removal: both as they were.
        QCOMPARE(table.records[1].locLat, OlderDatabase(navDat)[1].locLat);
        // What is left to review.
        QCOMPARE(Column(window, 1), (QStringList{"IXX", "IZW"}));
        // The review made after a write starts from the default choice again: IZW, unchecked by
        // hand before, is checked once more, so the next Apply writes it.
        QCOMPARE(Checks(window), (QList<QVariant>{Qt::Unchecked, Qt::Checked}));

        // A removal checked is applied; the record elsewhere stays.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).topLeft() + QPoint(8, 8));
        // The click 8 pixels inside the first cell has hit the check box itself, which a click at
        // the centre of the cell could miss.
        QCOMPARE(Checks(window)[0], QVariant(Qt::Checked));
        QTest::mouseClick(Control<QPushButton>(window, "cmdApply"), Qt::LeftButton);
        QCOMPARE(prompts.Texts().back(), std::string("LSZH.ILS: 1 changed, 0 added, 1 removed"));
        QCOMPARE(Identifiers(db), (std::vector<std::string>{"IKL", "IZW", "FAR", "ILC"}));
        QCOMPARE(Column(window, 0), QStringList{});
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(),
                 QString("LSZH.ILS agrees with the list in the area; 0 chosen"));
        // With no row left there is nothing to choose, so Apply is disabled.
        QVERIFY(!Control<QPushButton>(window, "cmdApply")->isEnabled());
    }

    // From the Tools menu's window: Update mode by its access key, the database chosen with
    // "Compare with...", the import's options set aside.
    void updateModeChosenInTheWindowAsksForTheDatabase()
    {
        OpenImportWindow(*context, &mainWindow, places);
        auto* window = mainWindow.findChild<ImportWindow*>("frmImportNav");
        QVERIFY(window);
        QVERIFY(!Control<QCheckBox>(window, "checkUpdate")->isChecked());
        QVERIFY(!Control<QPushButton>(window, "cmdApply")->isVisible());
        QVERIFY(ReadAndChoose(window));
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
        // ReadAndChoose has already read the list and set the area, so this also shows that
        // switching modes works with a list in place.
        QTRY_VERIFY(Control<QCheckBox>(window, "checkUpdate")->isChecked());
        QVERIFY(!Control<QCheckBox>(window, "checkReplace")->isEnabled());
        QVERIFY(!Control<QPushButton>(window, "cmdImport")->isVisible());
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(),
                 QString("Choose the database to update with Compare with..."));
        QVERIFY(!Control<QPushButton>(window, "cmdApply")->isEnabled());
        // Queued before the key that opens the request. It is the second one of this test, after
        // the one for nav.dat, which is why the wait below is for two.
        prompts.ChooseOpen("lszh.ils", db);
        QTest::keyClick(window, Qt::Key_I, Qt::AltModifier);
        QTRY_COMPARE(prompts.openRequests.size(), std::size_t{2});
        QCOMPARE(prompts.openRequests.back(), (FileRequest{"Compare with ILS Database", folder,
                                                           "ILS files (*.ils)", "*.ils", "", ""}));
        QCOMPARE(Column(window, 1), (QStringList{"IXX", "ILC", "IKL", "IZW"}));
        QVERIFY(Control<QTableView>(window, "tableReview")->hasFocus());
        // Back to Import: the table of the area, marked against that database.
        QTest::keyClick(window, Qt::Key_U, Qt::AltModifier);
        QTRY_VERIFY(Control<QTableView>(window, "tableNav")->isVisible());
        // This count is less strict than the review. ILC is missing, IKL has another frequency and
        // IZW another position, so none of the three agrees fully, yet one is counted as already
        // there.
        QCOMPARE(Control<QLabel>(window, "lblCount")->text(),
                 QString("3 navaids in the area, 1 already in LSZH.ILS"));
    }

    // Another program's writer holding the database, or a database too full for the added
    // navaids: Apply says why and writes nothing.
    void refusedApplyWritesNothing()
    {
        ImportWindow* window = OpenReview(&mainWindow);
        QVERIFY(window);
        QSignalSpy updated(window, &ImportWindow::databaseUpdated);
        // Whole files are compared byte for byte, so even a rewrite that kept the same records but
        // changed the bytes would be noticed.
        const std::string before = ReadBytes(db);
        {
            // The block limits the lock to this one click. Its end waits for the other process to
            // exit, so the later refusals have other causes than the lock.
            OtherWriter other(db);
            QVERIFY(other.held);
            QTest::mouseClick(Control<QPushButton>(window, "cmdApply"), Qt::LeftButton);
        }
        QCOMPARE(prompts.messages.back(),
                 (MessageRequest{"Write Error",
                                 "Unable to write the LSZH.ILS database file\nLSZH.ILS is being "
                                 "written by another program; try again",
                                 MessageIcon::Exclamation, Buttons::Ok, Answer::Ok}));
        QVERIFY(ReadBytes(db) == before);
        QCOMPARE(updated.count(), 0);
        // The four rows are still there, so the user can try again without a new comparison.
        QCOMPARE(Column(window, 1).size(), 4);

        // Changed by another program after the review: reviewed again, not written over.
        {
            IlsRecordTable table;
            QVERIFY(ReadDatabaseFile(db, "lszh.ils", table).ok);
            // Removes IKL behind the window's back. The new review therefore lists it as Added
            // beside ILC, where it was Changed before.
            table.records.erase(table.records.begin());
            QVERIFY(WriteDatabaseFile(db, "lszh.ils", table, false).ok);
        }
        const std::string changed = ReadBytes(db);
        QTest::mouseClick(Control<QPushButton>(window, "cmdApply"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back().text,
                 std::string("Unable to write the LSZH.ILS database file\nLSZH.ILS has been "
                             "changed by another program since it was compared: review it "
                             "again"));
        QVERIFY(ReadBytes(db) == changed);
        QCOMPARE(Column(window, 1), (QStringList{"IXX", "IKL", "ILC", "IZW"}));

        // Full: the two navaids to add would not fit.
        {
            IlsRecordTable table;
            QVERIFY(ReadDatabaseFile(db, "lszh.ils", table).ok);
            // The last record is FAR, so the copies that fill the database lie outside the area
            // and add no rows to the review.
            IlsRecord filler = table.records.back();
            table.records.resize(kMaxRecords, filler);
            QVERIFY(WriteDatabaseFile(db, "lszh.ils", table, false).ok);
        }
        // Compares with the file as it is now. Without this, Apply would be refused because the
        // file had changed, and the limit on records would not be reached.
        window->SetUpdateDatabase("lszh.ils", db);
        const std::string full = ReadBytes(db);
        QTest::mouseClick(Control<QPushButton>(window, "cmdApply"), Qt::LeftButton);
        QCOMPARE(prompts.messages.back().icon, MessageIcon::Exclamation);
        QVERIFY(prompts.messages.back().text.find("32,767") != std::string::npos);
        QVERIFY(ReadBytes(db) == full);
        // Covers all three refusals, since the spy has been listening from the start of the test.
        QCOMPARE(updated.count(), 0);
    }

    // Ctrl+U in the editor opens the review over it; once Apply has written, the editor shows
    // the list's values at once.
    void editorShowsTheAppliedChanges()
    {
        IlsRecordTable table;
        QVERIFY(ReadDatabaseFile(db, "lszh.ils", table).ok);
        // The editor is opened on the context's table, which init leaves empty, so the database is
        // loaded into it first.
        context->table = table;
        const QWidgetList before = QApplication::topLevelWidgets();
        EditorWindow* editor = OpenEditorWindow(*context, &mainWindow, "lszh.ils", db);
        AddUpdateCommand(*editor, *context, "lszh.ils", db);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // Becomes null if closing the editor destroys it, so the delete at the end is then
        // harmless, and otherwise frees it.
        QPointer<QWidget> guard(editor);
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
        ImportWindow* window = ReadAndChoose(editor->findChild<ImportWindow*>("frmImportNav"));
        QVERIFY(window);
        QVERIFY(window->isWindow());
        QCOMPARE(window->parentWidget(), editor);
        // The editor is disabled while the review is open, so its records cannot be edited while
        // Apply replaces them; closing the review enables it again.
        QVERIFY(!editor->isEnabled());
        QSignalSpy reloaded(editor, &EditorWindow::recordsReloaded);
        QTest::mouseClick(Control<QPushButton>(window, "cmdApply"), Qt::LeftButton);
        // Checked without waiting: the reload has to be finished by the time the click returns.
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(editor->findChild<QLabel*>("lblHelp")->text(),
                 QString("LSZH.ILS has been updated from the list and read again"));
        auto* list = editor->findChild<QListView*>("ListILS");
        // The four records of the older database plus ILC. IXX is still counted, since its removal
        // starts unchecked and was left so.
        QCOMPARE(RowCount(list), 5);
        const QModelIndexList ikl = RowsOfText(list, "IKL");
        QCOMPARE(ikl.size(), 1);
        SetCurrentRow(list, ikl.front().row());
        // The database had 108.70 for IKL, so this value can only come from the list by way of the
        // file just written.
        QCOMPARE(editor->findChild<QLineEdit*>("txtinfo(2)")->text(), QString("108.30"));
        window->close();
        QVERIFY(editor->isEnabled());
        editor->close();
        delete guard.data();
    }
};

// Supplies a main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UpdateReviewTest)
#include "update_review_test.moc"
