// The import window of the three kinds through its widgets: reading a file, the area and
// its table, importing into a new and an existing database, bad files, keyboard access;
// and the settings line of its last folder.
#include "ui/import/import_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <set>

#include "lib/core/database_file.h"
#include "lib/platform/settings_file.h"
#include "tests/lib/navdat/navdat_fixture.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/extraction/extraction_fixture.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/import/area_table_model.h"
#include "ui/shell/main_window.h"
#include "ui/support/list_order.h"
#include "ui/support/program_context.h"
#include "ui/support/qt_text.h"

using namespace trwk;
using namespace trwk::testing;

Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

// Everything one test needs, built afresh for each test or data row, so that no file, setting or
// queued answer passes from one to the next. Tests change the settings after construction but
// before Open.
struct ImportFixture {
    explicit ImportFixture(NavaidKind kind) : context(kind, prompts)
    {
        folder = dir.path().toStdString() + "/";
        // The trailing slash belongs to the value: paths are made by plain joining, and the
        // folders in the dialog requests are compared with this very text.
        context.settings.DataBaseLastPath = folder;
        // Stands in for the program's recent files menu. The list grows with each reported path,
        // so its size tells how many imports reached their end.
        context.addRecentFile = [this](const std::string& path) { recentFiles.push_back(path); };
        mainWindow.setObjectName("frmMain");
        mainWindow.resize(300, 200);
        mainWindow.show();
        // The path is kept because tests compare it with the file box and with the report of what
        // was read.
        navDat = folder + "nav.dat";
        std::ofstream(navDat, std::ios::binary) << FixtureText(1100);
        // No list is found on the machine unless a test puts one there.
        places = {folder + "fgroot/", folder + "flightgear/", folder + "home/"};
    }
    // Closed windows are deleted later, through an event that may still be queued when a test
    // returns. Sending it here deletes them while the context and the prompts are still alive.
    ~ImportFixture() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Gives null when no import window was made or when it did not appear in time, so callers
    // check the result before they use it. The window is found by its object name among the
    // children of the main window, which owns it.
    ImportWindow* Open()
    {
        OpenImportWindow(context, &mainWindow, places);
        auto* window = mainWindow.findChild<ImportWindow*>("frmImportNav");
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }
    // big.dat: the fixture with 200,000 beacons more, long enough to read that a test can act
    // while it is read.
    void WriteBigList() const
    {
        // Each line goes in before the last three characters of the fixture, so the end of the
        // list stays at the end. A line has 39 characters, so 200,000 of them add 7.8 million
        // bytes, and each insertion moves only those three characters.
        std::string big = FixtureText(1100);
        for (int i = 0; i < 200000; ++i)
            big.insert(big.size() - 3, "2 30 20 0 400 25 0.0 AB ENRT HL AB NDB\n");
        std::ofstream(folder + "big.dat", std::ios::binary) << big;
    }
    // Chooses file with Browse and waits until it is read.
    bool Read(ImportWindow* window, const std::string& name, const std::string& path)
    {
        // Queued first, since the click below asks for the file at once and takes this answer.
        prompts.ChooseOpen(name, path);
        QTest::mouseClick(Control<QPushButton>(window, "cmdBrowse"), Qt::LeftButton);
        // True means that the reading ended within five seconds, not that it succeeded. A missing
        // or malformed file gives true as well, which is why the tests of bad files can use this
        // method too.
        return QTest::qWaitFor([window] { return !window->Reading(); }, 5000);
    }

    QTemporaryDir dir;
    std::string folder;
    std::string navDat;
    NavDatPlaces places;
    // Declared before the context, which is built with a reference to it. Members are destroyed in
    // reverse order, so the main window and the import window it owns go first, then the context,
    // then the prompts, and the temporary folder last.
    ScriptedPrompts prompts;
    ProgramContext context;
    QWidget mainWindow;
    std::vector<std::string> recentFiles;
};

// Replaces the content of a field key by key, so the window sees every state on the way, such as
// "0" and "0." before "0.95". Only the last state is checked. The field has to be enabled, so the
// option of its shape is clicked first.
void Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Clicks an option on its round box, where a click selects it.
void ClickOption(ImportWindow* window, const char* name)
{
    auto* option = Control<QRadioButton>(window, name);
    // Without a position the click would land in the middle of the widget. A layout can make the
    // button wider than its text, and a click beyond the text does not select it; eight pixels
    // from the left edge fall on the round box.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Reads the texts through the model of the view, row by row from the top, so the result shows the
// sort order as well as the content. An empty area gives an empty list.
QStringList Column(ImportWindow* window, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = Control<QTableView>(window, "tableNav")->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

QString Text(ImportWindow* window, const char* label)
{
    return Control<QLabel>(window, label)->text();
}

}  // namespace

// The test library runs each private slot as a test of its own, except those ending in _data,
// which supply the rows for the slot of the same name. The class stands in a source file, so the
// generated moc file has to be included at the end.
class ImportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowOfEachKind_data();
    void windowOfEachKind();
    void windowStaysAboveTheMainWindowAndRestoresItWhenClosed();
    void readingFillsTheTableAsTheAreaChanges();
    void importIntoNewThenExistingDatabase();
    void importStartsBesideTheLastDatabaseAndAsksNothingWithMessagesOff();
    void vorAndNdbTables();
    void badFilesGiveTheirMessage();
    void listsFoundOnTheMachineAreOfferedBeforeTheDialog();
    void emptyFieldsShowTheFormOfAValue_data();
    void emptyFieldsShowTheFormOfAValue();
    void choosingAnotherFileWhileReadingReadsThatOne();
    void textColumnsSortAsEveryListDoes();
    void closingWhileReadingWaitsForTheReader();
    void settingsKeepTheNavDatFolderBehindEveryOtherLine();
    void menuCommandOpensTheWindowAndItsFolderIsKept();
};

// One row for each kind. The column names have to match the names fetched in the test, and the
// kind can be a column only because it is declared as a metatype at the top.
void ImportWindowTest::windowOfEachKind_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("ILS") << NavaidKind::Ils << "Import ILS Navaids";
    QTest::newRow("VOR") << NavaidKind::Vor << "Import VOR Navaids";
    QTest::newRow("NDB") << NavaidKind::Ndb << "Import NDB Navaids";
}

void ImportWindowTest::windowOfEachKind()
{
    QFETCH(NavaidKind, kind);
    QFETCH(QString, title);
    ImportFixture f(kind);
    ImportWindow* window = f.Open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), title);
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &f.mainWindow);
    // A dialog to the window manager, transient for the main window: kept above it.
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowHandle()->transientParent(), f.mainWindow.windowHandle());
    // The main window is blocked for as long as the import window is open. The import window is
    // its child and yet enabled, because it is a window of its own.
    QVERIFY(!f.mainWindow.isEnabled());
    QVERIFY(window->isEnabled());
    const bool ils = kind == NavaidKind::Ils;
    // Only ILS navaids have the airport option and the back course box. Asking for visibility
    // relative to the window tells whether the control itself is hidden, whatever the state of the
    // windows above it.
    QCOMPARE(Control<QRadioButton>(window, "optAirport")->isVisibleTo(window), ils);
    QCOMPARE(Control<QCheckBox>(window, "checkBackCourse")->isVisibleTo(window), ils);
    QCOMPARE(Text(window, "lblCount"), QString("Choose a nav.dat file with Browse"));
    QVERIFY(!Control<QPushButton>(window, "cmdImport")->isEnabled());

    // Every access key of the window is its own.
    std::set<QChar> keys;
    // Collects the letter after the ampersand of each visible button and of each label with a
    // buddy, since a label without one has no access key. Hidden controls are left out, so each
    // kind is checked with the controls it shows. A text such as "&Browse" gives b.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) text = l->text();
        if (!w->isVisibleTo(window)) continue;
        const int amp = text.indexOf('&');
        if (amp < 0) continue;
        const QChar key = text.at(amp + 1).toLower();
        // Inserting fails when the letter is already in the set, and the message then names the
        // second control that claims it.
        QVERIFY2(keys.insert(key).second, qPrintable(text));
    }

    // The access keys reach their controls; the one of Browse presses it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The letter belongs to a label here, and a label hands the focus to its buddy, the longitude
    // field.
    QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
    QVERIFY(Control<QLineEdit>(window, "txtLon")->hasFocus());
    QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);
    // The access key of a button plays an animated click that ends on a timer, so the result is
    // waited for rather than checked at once.
    QTRY_VERIFY(Control<QRadioButton>(window, "optBox")->isChecked());
    QVERIFY(Control<QLineEdit>(window, "txtSouth")->isEnabled());
    QVERIFY(!Control<QLineEdit>(window, "txtLat")->isEnabled());
    // The answer has to be ready before the key press. A cancelled dialog is enough here, as only
    // the request is looked at.
    f.prompts.CancelOpen();
    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(f.prompts.openRequests.size(), std::size_t{1});
    QCOMPARE(f.prompts.openRequests[0].title, std::string("Open nav.dat File"));
    // No list was read before, so the dialog starts in the folder of the databases, which the
    // fixture sets.
    QCOMPARE(f.prompts.openRequests[0].folder, f.folder);

    // Escape closes the window and gives the main window back.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(f.mainWindow.isEnabled());
    QVERIFY(f.prompts.unexpected.empty());
}

void ImportWindowTest::windowStaysAboveTheMainWindowAndRestoresItWhenClosed()
{
    ImportFixture f(NavaidKind::Vor);
    // A guarded pointer, because the window deletes itself some time after it is closed. The
    // pointer turns null then, and the test waits for that.
    QPointer<ImportWindow> window = f.Open();
    QVERIFY(window);
    // A dialog to the window system, transient for the main window: kept above it.
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->windowHandle()->transientParent(), f.mainWindow.windowHandle());
    // The user minimises the main window meanwhile; closing brings it back.
    f.mainWindow.showMinimized();
    QVERIFY(f.mainWindow.isMinimized());
    QTest::mouseClick(Control<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QVERIFY(!f.mainWindow.isMinimized());
    QVERIFY(f.mainWindow.isEnabled());
}

// Follows one file through the whole window: the report of the reading, the three shapes of an
// area, and the message shown for each incomplete or contradictory entry. The steps build on each
// other, as the window keeps the list and the typed values.
void ImportWindowTest::readingFillsTheTableAsTheAreaChanges()
{
    ImportFixture f(NavaidKind::Ils);
    ImportWindow* window = f.Open();
    QVERIFY(f.Read(window, "nav.dat", f.navDat));
    // The busy sign was shown once and taken back: the first number counts how often it came up,
    // the second how many are still open.
    QCOMPARE(f.prompts.busyShown, 1);
    QCOMPARE(f.prompts.busyDepth, 0);
    // The file box shows the file read, with the version its header gives.
    auto* files = Control<QComboBox>(window, "cboFile");
    // The data of an entry is the bare path and the text adds the version to it, so code that
    // needs the file has to take the data.
    QCOMPARE(files->currentData().toString(), QString::fromStdString(f.navDat));
    QCOMPARE(files->currentText(), QString::fromStdString(f.navDat + " (version 1100)"));
    QCOMPARE(Text(window, "lblReport"),
             QString("28 lines read, 3 ILS navaids taken, 2 lines skipped"));
    // Reading a file stores its folder, with the trailing slash, as the start for the next Browse.
    QCOMPARE(f.context.settings.NavDatLastPath, f.folder);
    QCOMPARE(Control<QPushButton>(window, "cmdSkipped")->isEnabled(), true);
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(f.prompts.messages.size(), std::size_t{1});
    QCOMPARE(f.prompts.messages[0].text,
             std::string("NAV.DAT: 28 lines read, 3 ILS navaids taken, 2 lines skipped\n"
                         "line 21: IBD 112.30 LSZH LSZH: frequency 112.30 MHz is outside the ILS "
                         "band (108.10 to "
                         "111.95 MHz, odd tenths)\nline 27: unknown row code 17"));
    QCOMPARE(f.prompts.messages[0].icon, MessageIcon::Information);
    f.prompts.messages.clear();

    // Near a point: nothing until the position is complete, then what the circle holds.
    QCOMPARE(Text(window, "lblCount"), QString("Type the latitude as [N/S]dd mm.m(mm)"));
    Type(Control<QLineEdit>(window, "txtLat"), "N47 27.000");
    QCOMPARE(Text(window, "lblCount"), QString("Type the longitude as [E/W]ddd mm.m(mm)"));
    Type(Control<QLineEdit>(window, "txtLon"), "E008 33.000");
    // No radius was typed, so the value the field opens with is in force and reaches all three
    // navaids.
    QCOMPARE(Text(window, "lblCount"), QString("3 navaids in the area"));
    // Sorted by identifier.
    QCOMPARE(Column(window, 0), (QStringList{"IKL", "ILC", "IZW"}));
    QCOMPARE(Column(window, 1),
             (QStringList{"LSZH 14 ILS-cat-III", "LSZH 28 LOC", "LSZH 16 ILS-cat-I"}));
    QCOMPARE(Column(window, 2), (QStringList{"ILSDME", "LOC", "ILSDME"}));
    QCOMPARE(Column(window, 3), (QStringList{"108.30", "111.75", "108.50"}));
    QCOMPARE(Column(window, 4)[0], QString("N47 27.544"));
    QCOMPARE(Column(window, 5)[0], QString("E008 34.049"));
    // IKL lies 0.544 minutes north and 1.049 minutes east of the point. At this latitude the
    // eastward part is about 0.71 NM, which makes about 0.89 NM in all and so just within 0.95.
    // The other two lie farther out.
    Type(Control<QLineEdit>(window, "txtRadius"), "0.95");
    QCOMPARE(Column(window, 0), (QStringList{"IKL"}));
    // A radius that is no number empties the table and disables Import, so the rows of the last
    // valid circle cannot be imported by mistake.
    Type(Control<QLineEdit>(window, "txtRadius"), "x");
    QCOMPARE(Text(window, "lblCount"), QString("Type the radius in NM, from 0 to 10800"));
    QCOMPARE(Column(window, 0), QStringList());
    QVERIFY(!Control<QPushButton>(window, "cmdImport")->isEnabled());

    // A box, then the airport.
    ClickOption(window, "optBox");
    Type(Control<QLineEdit>(window, "txtSouth"), "N47 27.000");
    Type(Control<QLineEdit>(window, "txtWest"), "E008 30.000");
    Type(Control<QLineEdit>(window, "txtNorth"), "N47 30.000");
    Type(Control<QLineEdit>(window, "txtEast"), "E008 35.000");
    // IKL at N47 27.544 E008 34.049 lies between the edges on both axes. IZW, which the circle
    // held, is outside this box.
    QCOMPARE(Column(window, 0), (QStringList{"IKL", "ILC"}));
    // The north edge at 47 degrees 00 now lies below the south edge at 47 degrees 27. That is an
    // error of its own, unlike a west edge east of the east edge, which is a box across the 180th
    // meridian.
    Type(Control<QLineEdit>(window, "txtNorth"), "N47 00.000");
    QCOMPARE(Text(window, "lblCount"), QString("The south edge lies north of the north edge"));
    ClickOption(window, "optAirport");
    QCOMPARE(Text(window, "lblCount"), QString("Type the ICAO code of the airport"));
    // Typed in small letters on purpose: the code finds the airport in either case.
    Type(Control<QLineEdit>(window, "txtAirport"), "lszh");
    QCOMPARE(Text(window, "lblCount"), QString("3 navaids in the area"));
    // A complete code without navaids is a valid area with the count 0, not an error, but there is
    // nothing to import and the button is disabled.
    Type(Control<QLineEdit>(window, "txtAirport"), "LSGG");
    QCOMPARE(Text(window, "lblCount"), QString("0 navaids in the area"));
    QVERIFY(!Control<QPushButton>(window, "cmdImport")->isEnabled());
    QVERIFY(f.prompts.unexpected.empty());
}

// Imports the same three navaids again and again, each time under another condition: a new file,
// replacing, refusing at the question, a full database and a cancelled dialog. The messages and
// recent files add up over the steps, so the indexes and sizes checked later depend on the earlier
// ones.
void ImportWindowTest::importIntoNewThenExistingDatabase()
{
    ImportFixture f(NavaidKind::Ils);
    ImportWindow* window = f.Open();
    QVERIFY(f.Read(window, "nav.dat", f.navDat));
    ClickOption(window, "optAirport");
    Type(Control<QLineEdit>(window, "txtAirport"), "LSZH");

    const std::string db = f.folder + "lszh.ils";
    f.prompts.ChooseSave("lszh.ils", db);
    QTest::mouseClick(Control<QPushButton>(window, "cmdImport"), Qt::LeftButton);
    QCOMPARE(f.prompts.saveRequests.size(), std::size_t{1});
    // The whole request is compared, not only its title. The last text is the suggested name,
    // empty as long as there is no database to start from.
    FileRequest request{
        "Import into ILS Database", f.folder, "ILS files (*.ils)", "*.ils", "ils", ""};
    // The dialog asks nothing of an existing file: the window says what the merge does.
    request.mergeIntoExisting = true;
    QCOMPARE(f.prompts.saveRequests[0], request);
    // A new database: nothing to ask.
    QCOMPARE(f.prompts.Texts(),
             std::vector<std::string>{"LSZH.ILS: 3 navaids added, 0 already present and kept"});
    QCOMPARE(f.recentFiles, std::vector<std::string>{db});
    IlsRecordTable table;
    QVERIFY(ReadDatabaseFile(db, "lszh.ils", table).ok);
    QCOMPARE(table.records.size(), std::size_t{3});
    // The back course box is not ticked at first, so the records are written with the flag that
    // says there is none. The next import ticks the box and expects the flag to be gone.
    QCOMPARE(table.records[0].flags & kIlsNoBackCourse, kIlsNoBackCourse);
    // After an import the window compares the area with the database just written, which fills the
    // seventh column and the second half of the count.
    QCOMPARE(Text(window, "lblCount"), QString("3 navaids in the area, 3 already in LSZH.ILS"));
    QCOMPARE(Column(window, 6), (QStringList{"Present", "Present", "Present"}));

    // Again with the options: the dialog starts beside that database, on its name; the
    // window says the navaids are merged and asks, No preselected since records change.
    QTest::mouseClick(Control<QCheckBox>(window, "checkReplace"), Qt::LeftButton);
    QTest::mouseClick(Control<QCheckBox>(window, "checkBackCourse"), Qt::LeftButton);
    f.prompts.ChooseSave("lszh.ils", db);
    // The question comes up within the same click as the dialog, so both answers are queued before
    // it.
    f.prompts.AnswerNext(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(window, "cmdImport"), Qt::LeftButton);
    request.initialName = "lszh.ils";
    QCOMPARE(f.prompts.saveRequests[1], request);
    // The three are the success of the first import, the question, and the success of the second.
    QCOMPARE(f.prompts.messages.size(), std::size_t{3});
    QCOMPARE(f.prompts.messages[1],
             (MessageRequest{kProgramTitle,
                             "LSZH.ILS exists: the 3 navaids of the area are merged into it; "
                             "those it already holds are replaced by the list's.\nMerge into "
                             "LSZH.ILS?",
                             MessageIcon::Question, Buttons::YesNo, Answer::No}));
    QCOMPARE(f.prompts.Texts().back(), std::string("LSZH.ILS: 0 navaids added, 3 replaced"));
    QVERIFY(ReadDatabaseFile(db, "lszh.ils", table).ok);
    QCOMPARE(table.records.size(), std::size_t{3});
    // The records were replaced and not merely kept, since the flag now follows the ticked box
    // while the number of records stays at three.
    QCOMPARE(table.records[0].flags & kIlsNoBackCourse, 0);

    // Without Replace, Yes is preselected; No leaves the database as it is.
    QTest::mouseClick(Control<QCheckBox>(window, "checkReplace"), Qt::LeftButton);
    // The bytes are kept so that the file can be compared as a whole, which also shows a rewrite
    // that would leave the number of records alone.
    const std::string imported = ReadBytes(db);
    f.prompts.ChooseSave("lszh.ils", db);
    f.prompts.AnswerNext(Answer::No);
    QTest::mouseClick(Control<QPushButton>(window, "cmdImport"), Qt::LeftButton);
    // Only the question was added: after No there is no report of a result.
    QCOMPARE(f.prompts.messages.size(), std::size_t{4});
    QCOMPARE(f.prompts.messages[3].text,
             std::string("LSZH.ILS exists: the 3 navaids of the area are merged into it; those it "
                         "already holds stay as they are.\nMerge into LSZH.ILS?"));
    QCOMPARE(f.prompts.messages[3].defaultAnswer, Answer::Yes);
    QVERIFY(ReadBytes(db) == imported);
    // Two imports were completed so far, and an import refused at the question adds no recent
    // file.
    QCOMPARE(f.recentFiles.size(), std::size_t{2});

    // A database that cannot take the area is left as it was.
    const std::string full = f.folder + "full.ils";
    {
        IlsRecordTable fullTable;
        // Leaves room for exactly one record: 32,766 are there and the limit is 32,767. Of the
        // three navaids of the area one would fit, which gives the 2 in the message.
        fullTable.records.assign(kMaxRecords - 1, table.records[1]);
        // Another identifier than any in the area, so that none of the three counts as already
        // present and all of them need a free place.
        for (IlsRecord& r : fullTable.records) r.identifier = MakeFixedText<5>("FULL");
        QVERIFY(WriteDatabaseFile(full, "full.ils", fullTable, false).ok);
    }
    const std::string before = ReadBytes(full);
    f.prompts.ChooseSave("full.ils", full);
    f.prompts.AnswerNext(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(window, "cmdImport"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages.back().text,
             std::string("A database holds at most 32,767 records: 2 navaids of the area would "
                         "not fit, and nothing was written"));
    QCOMPARE(f.prompts.messages.back().icon, MessageIcon::Exclamation);
    QVERIFY(ReadBytes(full) == before);
    QCOMPARE(f.recentFiles.size(), std::size_t{2});
    // A failed import does not change the database the window compares with, so the count still
    // names LSZH.ILS.
    QCOMPARE(Text(window, "lblCount"), QString("3 navaids in the area, 3 already in LSZH.ILS"));

    // A cancelled dialog writes nothing; the window stays.
    const std::size_t shown = f.prompts.messages.size();
    f.prompts.CancelSave();
    QTest::mouseClick(Control<QPushButton>(window, "cmdImport"), Qt::LeftButton);
    QCOMPARE(f.prompts.messages.size(), shown);
    QVERIFY(window->isVisible());
    QVERIFY(f.prompts.unexpected.empty());
}

// Checks where the save dialog starts and that an import with messages off runs through without a
// word. A second fixture then repeats the start with a recent file that does not exist.
void ImportWindowTest::importStartsBesideTheLastDatabaseAndAsksNothingWithMessagesOff()
{
    ImportFixture f(NavaidKind::Vor);
    // The last database of the program lies elsewhere than the folder the dialogs start in.
    const std::string elsewhere = f.folder + "scenery/";
    std::filesystem::create_directories(elsewhere);
    const std::string last = elsewhere + "Swiss.vor";
    VorRecordTable swiss;
    // One record with an identifier that is not in the area, so that the merge has something to
    // keep.
    swiss.records.resize(1);
    swiss.records[0].identifier = MakeFixedText<5>("KLO");
    QVERIFY(WriteDatabaseFile(last, "Swiss.vor", swiss, false).ok);
    f.context.settings.RecentFiles = {last, f.folder + "gone.vor"};
    // No answer is queued for a question in this test, because with messages off the window must
    // not ask one.
    f.context.settings.DisableMessages = true;
    ImportWindow* window = f.Open();
    QVERIFY(f.Read(window, "nav.dat", f.navDat));
    Type(Control<QLineEdit>(window, "txtLat"), "N47 30.0");
    Type(Control<QLineEdit>(window, "txtLon"), "E008 30.0");
    Type(Control<QLineEdit>(window, "txtRadius"), "30");
    f.prompts.ChooseSave("Swiss.vor", last);
    QTest::mouseClick(Control<QPushButton>(window, "cmdImport"), Qt::LeftButton);
    QCOMPARE(f.prompts.saveRequests.size(), std::size_t{1});
    QCOMPARE(f.prompts.saveRequests[0].folder, elsewhere);
    QCOMPARE(f.prompts.saveRequests[0].initialName, std::string("Swiss.vor"));
    // No question and no success message with messages off: merged at once.
    QCOMPARE(f.prompts.Texts(), std::vector<std::string>{});
    VorRecordTable table;
    QVERIFY(ReadDatabaseFile(last, "Swiss.vor", table).ok);
    // The record KLO that was there and the three stations of the area, HOC, TRA and ZUE, make
    // four. The existing record survives the merge.
    QCOMPARE(table.records.size(), std::size_t{4});

    // A most recent file of another kind, or gone, is passed over.
    ImportFixture g(NavaidKind::Vor);
    // The name is listed but the file is never written, so the dialog falls back on the folder of
    // the settings and suggests no name.
    g.context.settings.RecentFiles = {g.folder + "gone.vor"};
    ImportWindow* other = g.Open();
    QVERIFY(g.Read(other, "nav.dat", g.navDat));
    Type(Control<QLineEdit>(other, "txtLat"), "N47 30.0");
    Type(Control<QLineEdit>(other, "txtLon"), "E008 30.0");
    g.prompts.CancelSave();
    QTest::mouseClick(Control<QPushButton>(other, "cmdImport"), Qt::LeftButton);
    QCOMPARE(g.prompts.saveRequests[0].folder, g.folder);
    QCOMPARE(g.prompts.saveRequests[0].initialName, std::string());
}

// Checks what differs between the kinds in the table, and the sorting by a click on a header. The
// beacons are tested with seconds in the positions, the stations with minutes.
void ImportWindowTest::vorAndNdbTables()
{
    {
        ImportFixture f(NavaidKind::Ndb);
        f.context.settings.UseSeconds = true;
        ImportWindow* window = f.Open();
        QVERIFY(f.Read(window, "nav.dat", f.navDat));
        ClickOption(window, "optBox");
        QVERIFY(Control<QRadioButton>(window, "optBox")->isChecked());
        Type(Control<QLineEdit>(window, "txtSouth"), "S90 00 00");
        Type(Control<QLineEdit>(window, "txtWest"), "E170 00 00");
        Type(Control<QLineEdit>(window, "txtNorth"), "N90 00 00");
        // Across the 180th meridian: only the Sydney beacon stays out.
        Type(Control<QLineEdit>(window, "txtEast"), "E030 00 00");
        QCOMPARE(Text(window, "lblCount"), QString("1 navaid in the area"));
        QCOMPARE(Column(window, 0), (QStringList{"ZUE"}));
        QCOMPARE(Column(window, 3), (QStringList{"415.5"}));
        QCOMPARE(Column(window, 4), (QStringList{"N30 52 00.0"}));
        auto* view = Control<QTableView>(window, "tableNav");
        QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QString("Class"));
        QCOMPARE(view->model()->headerData(3, Qt::Horizontal).toString(),
                 QString("Frequency (kHz)"));
        // The whole earth; a click on a header sorts by its column, by value.
        Type(Control<QLineEdit>(window, "txtWest"), "W180 00 00");
        Type(Control<QLineEdit>(window, "txtEast"), "E180 00 00");
        QCOMPARE(Column(window, 0), (QStringList{"SY", "ZUE"}));
        QCOMPARE(Column(window, 2), (QStringList{"HH", "HM"}));
        auto* header = view->horizontalHeader();
        // Mouse events of a header go to its viewport, so the position is given there. Five pixels
        // in from the left edge keep the click inside the section and off its border.
        const auto clickHeader = [header](int section) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        clickHeader(3);
        // By value 415.5 comes before 1750.0. Sorted as text the order would be reversed, since 1
        // comes before 4.
        QCOMPARE(Column(window, 3), (QStringList{"415.5", "1750.0"}));
        clickHeader(4);
        // South comes before north, as the latitudes are compared as signed numbers. As text, N
        // would come before S and put ZUE first.
        QCOMPARE(Column(window, 0), (QStringList{"SY", "ZUE"}));
        // A second click on the same header turns the order round, while a click on another header
        // starts ascending again, as the next step shows.
        clickHeader(4);
        QCOMPARE(Column(window, 0), (QStringList{"ZUE", "SY"}));
        clickHeader(2);
        QCOMPARE(Column(window, 2), (QStringList{"HH", "HM"}));
        // A selected row stays selected on its navaid when the order changes.
        view->selectRow(0);
        QCOMPARE(view->selectionModel()->selectedRows(0)[0].data().toString(), QString("SY"));
        clickHeader(2);
        QCOMPARE(Column(window, 0), (QStringList{"ZUE", "SY"}));
        // SY has moved from the first row to the second and the selection went with it. A model
        // that reorders its rows has to carry the persistent indexes along, or the selection would
        // stay on the row number and mark ZUE.
        QCOMPARE(view->selectionModel()->selectedRows(0)[0].data().toString(), QString("SY"));
    }
    ImportFixture f(NavaidKind::Vor);
    ImportWindow* window = f.Open();
    QVERIFY(f.Read(window, "nav.dat", f.navDat));
    Type(Control<QLineEdit>(window, "txtLat"), "N47 30.0");
    Type(Control<QLineEdit>(window, "txtLon"), "E008 30.0");
    Type(Control<QLineEdit>(window, "txtRadius"), "30");
    QCOMPARE(Column(window, 0), (QStringList{"HOC", "TRA", "ZUE"}));
    QCOMPARE(Column(window, 2), (QStringList{"DME", "VOR", "VORDME"}));
    // Every kind of station.
    ClickOption(window, "optBox");
    Type(Control<QLineEdit>(window, "txtSouth"), "S90 00.0");
    Type(Control<QLineEdit>(window, "txtWest"), "W180 00.0");
    Type(Control<QLineEdit>(window, "txtNorth"), "N90 00.0");
    Type(Control<QLineEdit>(window, "txtEast"), "E180 00.0");
    QCOMPARE(Column(window, 0), (QStringList{"GVA", "HOC", "SPI", "TRA", "ZUE"}));
    QCOMPARE(Column(window, 2), (QStringList{"TACAN", "DME", "VORTAC", "VOR", "VORDME"}));
    // The same column is headed "Class" for beacons, so the heading depends on the kind of the
    // window.
    QCOMPARE(Control<QTableView>(window, "tableNav")->model()->headerData(2, Qt::Horizontal),
             QVariant("Type"));
}

// First a file without a version line while nothing is loaded, then a missing file after a good
// one. A failed reading must leave the window as it was before it.
void ImportWindowTest::badFilesGiveTheirMessage()
{
    ImportFixture f(NavaidKind::Vor);
    ImportWindow* window = f.Open();
    const std::string junk = f.folder + "junk.dat";
    std::ofstream(junk) << "no navaids here\n";
    // The wait succeeds although the file is refused, as it only follows the end of the reading.
    QVERIFY(f.Read(window, "junk.dat", junk));
    QCOMPARE(f.prompts.messages.size(), std::size_t{1});
    QCOMPARE(f.prompts.messages[0].title, std::string("Read Error"));
    QCOMPARE(f.prompts.messages[0].text,
             std::string("JUNK.DAT is not a nav.dat navaid list: it has no version line"));
    QCOMPARE(f.prompts.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(f.prompts.busyDepth, 0);
    QCOMPARE(Text(window, "lblCount"), QString("Choose a nav.dat file with Browse"));
    // The report line says nothing of a file that was not read.
    QCOMPARE(Text(window, "lblReport"), QString());

    // A good file, then a bad one: what was read stays, and so does its report line.
    QVERIFY(f.Read(window, "nav.dat", f.navDat));
    const QString report = Text(window, "lblReport");
    QVERIFY(report.contains("VOR navaids taken"));
    QVERIFY(f.Read(window, "missing.dat", f.folder + "missing.dat"));
    // The second line is the system's own text for the error, and the name is shown in capitals
    // without its folder.
    QCOMPARE(f.prompts.messages.back().text,
             std::string("Unable to read MISSING.DAT\nNo such file or directory"));
    // The file box goes back to the list whose navaids are still in memory, so what it shows and
    // what would be imported stay the same.
    QCOMPARE(Control<QComboBox>(window, "cboFile")->currentData().toString(),
             QString::fromStdString(f.navDat));
    QCOMPARE(Text(window, "lblReport"), report);
}

// Puts two lists where the window looks for them, then chooses among them with the keyboard, adds
// a third with Browse, and lastly chooses one that has been deleted in the meantime.
void ImportWindowTest::listsFoundOnTheMachineAreOfferedBeforeTheDialog()
{
    ImportFixture f(NavaidKind::Vor);
    // FlightGear's list as Debian installs it, and X-Plane 12's custom data.
    const std::string debian = f.places.flightGearPackage + "Navaids/nav.dat.gz";
    const std::string xplane = f.places.homeFolder + "X-Plane 12/Custom Data/earth_nav.dat";
    const auto write = [](const std::string& path, int version, const std::string& head) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string text = FixtureText(version);
        // Swaps the first two lines for a header with a known data cycle. The search starts at
        // index 2 to step over the line end after the single letter of the first line, and so
        // finds the end of the second, which is kept.
        text.replace(0, text.find('\n', 2), "I\n" + head);
        std::ofstream(path, std::ios::binary) << text;
    };
    // The lists have to be there before Open, so that the window can offer them. This one has a
    // name ending in .gz but holds plain text, and it is read all the same.
    write(debian, 810, "810 Version - data cycle 2013.10, build 20131334, metadata NavXP810.");
    write(xplane, 1100, "1100 Version - data cycle 1802, build 20180201, metadata NavXP1100.");
    ImportWindow* window = f.Open();
    auto* files = Control<QComboBox>(window, "cboFile");
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->itemText(0),
             QString::fromStdString("FlightGear, version 810, data cycle 2013.10: " + debian));
    QCOMPARE(
        files->itemText(1),
        QString::fromStdString("X-Plane 12 custom data, version 1100, data cycle 1802: " + xplane));
    // None is read before the user chooses.
    QCOMPARE(files->currentIndex(), -1);
    QCOMPARE(files->placeholderText(),
             QString("Choose a list found on this machine, or another with Browse"));
    QCOMPARE(Text(window, "lblCount"),
             QString("Choose a nav.dat file: one found on this machine, or another with Browse"));

    // Alt+F reaches the lists; the arrow keys choose one, which is read at once.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    QVERIFY(files->hasFocus());
    // With nothing chosen the index is -1, so one press of Down moves to 0 and counts as a choice
    // by the user.
    QTest::keyClick(files, Qt::Key_Down);
    QVERIFY(QTest::qWaitFor([window] { return !window->Reading(); }, 5000));
    QCOMPARE(files->currentIndex(), 0);
    QCOMPARE(Text(window, "lblReport"),
             QString("28 lines read, 5 VOR navaids taken, 3 lines skipped"));
    QCOMPARE(f.prompts.busyShown, 1);
    QTest::keyClick(files, Qt::Key_Down);
    QVERIFY(QTest::qWaitFor([window] { return !window->Reading(); }, 5000));
    QCOMPARE(files->currentIndex(), 1);
    // Each choice reads its file anew, so the busy sign has been shown twice by now.
    QCOMPARE(f.prompts.busyShown, 2);
    QVERIFY(f.prompts.openRequests.empty());

    // A file chosen with Browse joins them.
    QVERIFY(f.Read(window, "nav.dat", f.navDat));
    QCOMPARE(files->count(), 3);
    QCOMPARE(files->currentIndex(), 2);
    QCOMPARE(files->currentText(), QString::fromStdString(f.navDat + " (version 1100)"));
    // A list that cannot be read leaves the file read shown.
    std::filesystem::remove(xplane);
    files->setCurrentIndex(1);
    // Setting the index from code does not send this signal, which Qt keeps for choices by the
    // user, so the test sends it to act as one.
    emit files->activated(1);
    QVERIFY(QTest::qWaitFor([window] { return !window->Reading(); }, 5000));
    QCOMPARE(f.prompts.messages.size(), std::size_t{1});
    QVERIFY(f.prompts.messages[0].text.starts_with("Unable to read EARTH_NAV.DAT"));
    // The index returns to the third entry, the list that was read last with success.
    QCOMPARE(files->currentIndex(), 2);
    QVERIFY(f.prompts.unexpected.empty());
}

// The expected forms follow the setting for seconds. The longitude has three digits for the
// degrees where the latitude has two.
void ImportWindowTest::emptyFieldsShowTheFormOfAValue_data()
{
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::newRow("minutes") << false << "[N/S]dd mm.m(mm)"
                             << "[E/W]ddd mm.m(mm)";
    QTest::newRow("seconds") << true << "[N/S]dd mm ss(.s)"
                             << "[E/W]ddd mm ss(.s)";
}

void ImportWindowTest::emptyFieldsShowTheFormOfAValue()
{
    QFETCH(bool, seconds);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    ImportFixture f(NavaidKind::Ils);
    // Set before the window opens, so that the fields get the form of this data row from the
    // start.
    f.context.settings.UseSeconds = seconds;
    ImportWindow* window = f.Open();
    const auto placeholder = [window](const char* name) {
        return Control<QLineEdit>(window, name)->placeholderText();
    };
    QCOMPARE(placeholder("txtLat"), latitude);
    QCOMPARE(placeholder("txtLon"), longitude);
    // Fields of the other shapes are disabled and show nothing.
    QCOMPARE(placeholder("txtSouth"), QString());
    QCOMPARE(placeholder("txtAirport"), QString());
    ClickOption(window, "optBox");
    // The forms move with the choice: the fields of the shape just left lose theirs, and those of
    // the new shape get them.
    QCOMPARE(placeholder("txtLat"), QString());
    for (const char* name : {"txtSouth", "txtNorth"}) QCOMPARE(placeholder(name), latitude);
    for (const char* name : {"txtWest", "txtEast"}) QCOMPARE(placeholder(name), longitude);
    ClickOption(window, "optAirport");
    QCOMPARE(placeholder("txtAirport"), QString("ICAO"));
}

void ImportWindowTest::choosingAnotherFileWhileReadingReadsThatOne()
{
    ImportFixture f(NavaidKind::Ndb);
    f.WriteBigList();
    ImportWindow* window = f.Open();
    // Called directly and not through the fixture's Read, which would wait for the end and leave
    // no reading to interrupt.
    window->ReadFile("big.dat", f.folder + "big.dat");
    QVERIFY(window->Reading());
    // The reading of the big file stops (or ends), and the one chosen last follows.
    window->ReadFile("nav.dat", f.navDat);
    // The limit is longer than elsewhere because the big file may be read to its end before the
    // second one starts.
    QVERIFY(QTest::qWaitFor([window] { return !window->Reading(); }, 20000));
    QCOMPARE(Control<QComboBox>(window, "cboFile")->currentData().toString(),
             QString::fromStdString(f.navDat));
    // Two beacons were taken, so none of the 200,000 from the dropped file got into the result.
    QCOMPARE(Text(window, "lblReport"),
             QString("28 lines read, 2 NDB navaids taken, 4 lines skipped"));
    QCOMPARE(f.prompts.busyDepth, 0);
    // A reading that is given up for another is no error and shows no message.
    QVERIFY(f.prompts.messages.empty());
}

// Tests the table model alone, without a window. The order expected is made with the comparison
// that other lists of the program use, so the test fails if the table sorts by rules of its own.
void ImportWindowTest::textColumnsSortAsEveryListDoes()
{
    // Names in Windows-1252: letter case, accents, digits, blanks.
    const std::vector<std::string> names = {"bern", "BERN", "Aarau", "\xc5sa", "\xe4ttingen",
                                            "Zug",  "10",   "9",     "",       "a b"};
    std::vector<AreaRow> rows;
    for (const std::string& name : names) rows.push_back({"X", name, "", "", "", ""});
    AreaTableModel model("MHz", "Type", nullptr);
    model.SetNavaids(rows);
    // An area is a list of indexes into the navaids set before it. This one names them all in
    // order, so every row is shown.
    std::vector<std::size_t> all(rows.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    model.SetArea(all);
    model.sort(1, Qt::AscendingOrder);
    QStringList expected;
    for (const std::string& name : names) expected << FromCp1252(name);
    // A stable sort keeps names that compare equal in file order, which is what the table has to
    // do as well.
    std::stable_sort(expected.begin(), expected.end(), ListTextLess);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) shown << model.index(row, 1).data().toString();
    QCOMPARE(shown, expected);
    // Equal but for the case: in file order, whichever the direction.
    QVERIFY(shown.indexOf("bern") + 1 == shown.indexOf("BERN"));
    model.sort(1, Qt::DescendingOrder);
    shown.clear();
    for (int row = 0; row < model.rowCount(); ++row) shown << model.index(row, 1).data().toString();
    // Descending is not the ascending order read backwards: bern still comes directly before BERN,
    // so equal names must not be swapped when the direction changes.
    QVERIFY(shown.indexOf("bern") + 1 == shown.indexOf("BERN"));
    QCOMPARE(shown.constLast(), expected.constFirst());
}

void ImportWindowTest::closingWhileReadingWaitsForTheReader()
{
    ImportFixture f(NavaidKind::Ndb);
    f.WriteBigList();
    ImportWindow* window = f.Open();
    // Watches for the deletion, after which the plain pointer may no longer be used.
    QPointer<ImportWindow> alive(window);
    window->ReadFile("big.dat", f.folder + "big.dat");
    QVERIFY(window->Reading());
    QCOMPARE(f.prompts.busyDepth, 1);
    // The window answers while the file is read: Escape closes it.
    QTest::keyClick(window, Qt::Key_Escape);
    // The main window is free again at once, while the import window is deleted only later, so
    // that is waited for.
    QVERIFY(f.mainWindow.isEnabled());
    QTRY_VERIFY(!alive);
    // Closing in the middle of a reading still takes the busy sign back. One left behind would
    // stay on after the window is gone.
    QCOMPARE(f.prompts.busyDepth, 0);
    QVERIFY(f.prompts.messages.empty());
}

// Works on the settings text alone, with no window. The line of the folder has a section of its
// own at the very end, so the text before it stays the same byte for byte.
void ImportWindowTest::settingsKeepTheNavDatFolderBehindEveryOtherLine()
{
    Settings settings;
    settings.BGLLastPath = "/fs/scenery/";
    settings.DataBaseLastPath = "/nav/";
    settings.RecentFiles = {"/nav/KJFK.ILS"};
    // Without a folder no section is written at all, which makes this text the measure for both
    // the unchanged part and an older file.
    const std::string before = FormatSettings(settings, {});
    settings.NavDatLastPath = "/data/navaids/";
    const std::string after = FormatSettings(settings, {});
    QCOMPARE(after, before + "\r\n[Import]\r\nNavDatLastPath=/data/navaids/\r\n");
    Settings noRecent = settings;
    noRecent.RecentFiles.clear();
    QVERIFY(
        FormatSettings(noRecent, {})
            .ends_with("UseSeconds=False\r\n\r\n[Import]\r\nNavDatLastPath=/data/navaids/\r\n"));

    // Read back, with or without recent files; a missing folder is not taken.
    const SettingsChecks all{[](const std::string&) { return true; },
                             [](const std::string&) { return true; }};
    // Writing and reading back must give equal settings in both cases, as the section follows the
    // recent files in one and the UseSeconds line in the other.
    for (const Settings& s : {settings, noRecent}) {
        Settings read;
        ParseSettings(FormatSettings(s, {}), {}, all, read);
        QCOMPARE(read, s);
    }
    // Refuses just the folder of the lists, as if it had been deleted since. The setting stays
    // empty, and the recent files are still taken.
    const SettingsChecks none{[](const std::string&) { return true; },
                              [](const std::string& p) { return p != "/data/navaids/"; }};
    Settings read;
    ParseSettings(after, {}, none, read);
    QCOMPARE(read.NavDatLastPath, std::string());
    QCOMPARE(read.RecentFiles, settings.RecentFiles);
    // An older file without the line reads as before.
    Settings old;
    ParseSettings(before, {}, all, old);
    QCOMPARE(old.NavDatLastPath, std::string());
    QCOMPARE(old.RecentFiles, settings.RecentFiles);
}

// Runs the real main window twice on the same made-up machine. The first run stores the folder of
// the list, the second has to find it again, so what links the two is the settings file.
void ImportWindowTest::menuCommandOpensTheWindowAndItsFolderIsKept()
{
    TempMachine machine;
    machine.InstallSimulator(false);
    const std::string navFolder = machine.Folder("home") + "navaids/";
    std::filesystem::create_directories(navFolder);
    std::ofstream(navFolder + "nav.dat", std::ios::binary) << FixtureText(810);
    std::string settingsFile;
    {
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ndb, machine.paths, prompts);
        QVERIFY(window.Load());
        settingsFile = window.SettingsFilePath();
        window.show();
        QApplication::setActiveWindow(&window);
        // The key goes to a menu command, and shortcuts work only in the active window, so the
        // activation is waited for first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        auto* import = window.findChild<ImportWindow*>("frmImportNav");
        QVERIFY(import);
        QTRY_VERIFY(import->isVisible());
        QVERIFY(!window.isEnabled());
        // The first time, the dialog starts in the databases' folder.
        prompts.ChooseOpen("nav.dat", navFolder + "nav.dat");
        QTest::mouseClick(Control<QPushButton>(import, "cmdBrowse"), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([import] { return !import->Reading(); }, 5000));
        // Nothing is stored for the lists yet, so the folder of the databases stands in for it.
        QCOMPARE(prompts.openRequests[0].folder, window.Context().settings.DataBaseLastPath);
        QTest::keyClick(import, Qt::Key_Escape);
        QVERIFY(window.isEnabled());
        // The settings file is checked after this close, and its last section has to hold the
        // folder by then.
        window.close();
        QVERIFY(prompts.unexpected.empty());
    }
    QVERIFY(
        ReadBytes(settingsFile).ends_with("\r\n[Import]\r\nNavDatLastPath=" + navFolder + "\r\n"));

    // The next start begins in that folder.
    ScriptedPrompts prompts;
    // Built from the same paths as before, so it loads the settings file that the first run left
    // behind.
    MainWindow window(NavaidKind::Ndb, machine.paths, prompts);
    QVERIFY(window.Load());
    QCOMPARE(window.Context().settings.NavDatLastPath, navFolder);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    auto* import = window.findChild<ImportWindow*>("frmImportNav");
    QVERIFY(import);
    prompts.CancelOpen();
    QTest::mouseClick(Control<QPushButton>(import, "cmdBrowse"), Qt::LeftButton);
    // The dialog now starts in the stored folder instead of that of the databases, though nothing
    // has been read in this run.
    QCOMPARE(prompts.openRequests[0].folder, navFolder);
    import->close();
}

// Makes the program's entry point with the application object that widgets need, and runs the test
// slots one after another.
QTEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
