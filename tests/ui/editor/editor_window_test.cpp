// The database editor window with the ILS panel, driven through its widgets offscreen.
#include "ui/editor/editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

#include "lib/core/database_file.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "tests/support/list_rows.h"
#include "tests/support/scripted_prompts.h"
#include "ui/editor/editor_field.h"
#include "ui/support/program_context.h"

using trwk::testing::ScriptedPrompts;

namespace trwk {
namespace {

// Drives the editor through its real widgets and checks what it shows, what it asks, and what
// reaches the record table and the file. A Session writes the records to a temporary test.ils,
// opens the window on them and offers helpers to click, type and select. Answers must be queued
// before the click that asks, because an empty queue returns the default button. The cmdSave
// button has two roles: as OK it stores the typed values in the table, and as Save it writes the
// table to disk, so many tests click it twice.
const QColor kRed(192, 0, 0);

// Builds a localizer-only record with neither DME nor back course. The tests below show the flag
// bits at work: 0x40 goes with a full ILS, 0x01 with a DME, 0x10 with a DME at the glide slope,
// and 0x20 is set while there is no back course.
IlsRecord Rec(const char* ident, double mhz = 109.90, std::uint8_t flags = 0xA0)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string("Runway ") + ident);
    // The result is dereferenced without a check, so mhz must be a frequency that ChannelOf can
    // encode; 108.10, for example, gives channel 2.
    r.channel = *ChannelOf(mhz);
    r.flags = flags;
    // 0.475 degrees are 28.5 minutes, so the field shows N47 28.500; the longitude below likewise
    // shows as E008 32.750.
    r.locLat = *Lat24Of(47.475);
    r.locLon = *Lon24Of(8.5458333);
    r.locElev = 432;
    r.course = *Angle16Of(137.0);
    // A stored 16 means the standard range: the window ticks checkSTDRG for it and leaves the
    // range field empty.
    r.range = 16;
    // Without a glide slope, its position repeats the localizer's and its angle is a marker value.
    // The editor stores a localizer-only record in the same form.
    r.gsLat = r.locLat;
    r.gsLon = r.locLon;
    r.gsElev = r.locElev;
    r.gsAngle = kNoGlideSlopeSine;
    r.beamWidth = *Angle16Of(2.5);
    return r;
}

// One editor window open on a database file of the given records.
struct Session {
    QTemporaryDir dir;
    // Declared before context, whose initializer uses it.
    ScriptedPrompts prompts;
    ProgramContext context{NavaidKind::Ils, prompts};
    // Takes the place of the program's main window, which has to be disabled while the editor is
    // open and enabled again once it closes.
    QWidget mainWindow;
    std::string path;
    // Becomes null by itself when the window is destroyed, which Open() and the destructor rely
    // on.
    QPointer<QWidget> window;

    // Leaves the window open in browse mode. The file must be written before the window opens, so
    // that the table in memory and the file start out equal.
    explicit Session(std::vector<IlsRecord> records, Settings settings = {})
    {
        path = dir.path().toStdString() + "/test.ils";
        context.settings = settings;
        // Pins the decimal point, so that texts such as "109.90" mean the same under any locale of
        // the machine.
        context.numberLocale.decimalSeparator.assign(1, '.');
        IlsRecordTable table;
        table.records = std::move(records);
        // qFatal ends the run. A QVERIFY would merely return from the constructor, and the test
        // would go on with a half-built session.
        if (!WriteDatabaseFile(path, "test.ils", table, false).ok)
            qFatal("cannot write the test database");
        context.table = table;
        mainWindow.show();
        // The window is recognised as a new top-level widget named frmEditDB. The list taken
        // beforehand rules out the editor of another Session that is still alive, as in the
        // standard range test, which has two.
        const QWidgetList before = QApplication::topLevelWidgets();
        OpenEditorWindow(context, &mainWindow, "test.ils", path);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEditDB" && !before.contains(w)) window = w;
        // A widget gets the keyboard focus only in the active window, and many tests check
        // hasFocus().
        if (window) QApplication::setActiveWindow(window);
    }
    ~Session()
    {
        // Whatever the test left open goes without questions.
        if (Open()) {
            // Answers left over from the test would be used first, so the queue is emptied to make
            // No the reply to a question about saving.
            prompts.answers.clear();
            prompts.AnswerNext(Answer::No);
            window->close();
        }
        // Deleted while context, prompts and mainWindow still exist. If the test has already
        // destroyed the window, the pointer is null and nothing happens.
        delete window.data();
    }

    // False both for a window that was closed but still exists and for one that is gone.
    bool Open() const { return window && window->isVisible(); }

    // Fields 0 to 2 are identifier, name and frequency, 3 to 7 the localizer, 8 to 11 the glide
    // slope, 12 to 14 the DME and 15 the range. The window must exist, and an index outside 0 to
    // 15 gives null.
    QLineEdit* Field(int i) const
    {
        return window->findChild<QLineEdit*>(QString("txtinfo(%1)").arg(i));
    }
    QPushButton* Button(const char* name) const { return window->findChild<QPushButton*>(name); }
    // Returns the common base class because the options are radio buttons and check boxes. Names
    // are matched with their letter case, so CheckDME needs its capital C.
    QAbstractButton* Option(const char* name) const
    {
        return window->findChild<QAbstractButton*>(name);
    }
    QListView* List() const { return window->findChild<QListView*>("ListILS"); }
    // Texts in the order of the list, which is sorted and so differs from the order of the records
    // in the table.
    QStringList Entries() const { return testing::RowTexts(List()); }
    QString Selected() const { return testing::CurrentText(List()); }

    // Returns after the button's action has run, questions included, because ScriptedPrompts
    // answers at once instead of waiting for a user.
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Clicks an option button or check box on its indicator.
    void ClickOption(const char* name)
    {
        QAbstractButton* b = Option(name);
        // The default click point is the middle of the widget. In a check box wider than its
        // caption that point can miss the area that reacts, while 8 pixels from the left hits the
        // indicator.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // Replaces the text of field i by typing.
    void Type(int i, const QString& text)
    {
        QLineEdit* f = Field(i);
        // The field keeps the focus after typing, so whatever it does on losing the focus waits
        // until another widget takes it, for example the button clicked next.
        f->setFocus();
        // The old text is removed by keys too, so the field sees the same editing as from a user.
        // The checks run on the empty text and again after each character.
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Backspace);
        // The characters are sent one at a time, so a refused one drops out while those after it
        // still arrive.
        for (QChar c : text) {
            // Any character, as a keyboard layout would send it.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            // Key code 0 with the character as text lets letters such as the Greek omega through,
            // for which there is no simple key to press.
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f, &press);
            QApplication::sendEvent(f, &release);
        }
    }
    void SelectEntry(const QString& text)
    {
        // Takes the first entry with exactly this text; among duplicates the later ones cannot be
        // reached this way.
        const auto items = testing::RowsOfText(List(), text);
        // A failure here returns from the helper alone: it is recorded, but the calling test goes
        // on.
        QVERIFY(!items.isEmpty());
        // An item view receives its mouse events in the viewport, and visualRect uses the
        // viewport's coordinates. The row must be scrolled into view for the click to hit it.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualRect(items.front()).center());
    }
    // A new localizer-only record with every required field typed.
    void AddRecord(const QString& ident, const QString& freq = "109.90")
    {
        // The window is left in edit mode with OK available; the caller still has to click cmdSave
        // to store the record. The glide slope and DME fields stay untouched.
        Click("cmdNew");
        Type(0, ident);
        Type(1, "New runway");
        Type(2, freq);
        // The text has to follow the style in force: 28.500 minutes and 28 minutes 30.0 seconds
        // are the same latitude.
        Type(3, context.settings.UseSeconds ? "N47 28 30.0" : "N47 28.500");
        Type(4, context.settings.UseSeconds ? "E008 32 45.0" : "E008 32.750");
        Type(5, "1417");
        Type(6, "137.0");
        Type(7, "2.5");
        // With the setting on, the range field is disabled and the standard range applies. With it
        // off, a new record needs a range before OK becomes available.
        if (!context.settings.UseStandardRange) Type(15, "20");
    }
    IlsRecordTable ReadFile() const
    {
        // Reads from disk into a fresh table, so the result shows what was written and not what
        // the editor holds in memory.
        IlsRecordTable table;
        ReadDatabaseFile(path, "test.ils", table);
        return table;
    }
    // Gives the live table, not a copy: later edits show through a reference into it, and it is
    // emptied when the editor closes.
    IlsRecordTable& Table() { return context.Table<IlsRecord>(); }
};

std::vector<std::string> Idents(const IlsRecordTable& table)
{
    // The identifiers are padded with spaces to five characters, hence the trimming. They come in
    // table order, not in the sorted order of the list.
    std::vector<std::string> idents;
    for (const auto& r : table.records) idents.emplace_back(TrimRight(View(r.identifier)));
    return idents;
}

}  // namespace

// Every test body builds its own Session, with its own folder, file and window, so no test depends
// on what another left behind. The slots ending in _data supply the rows for the slot of the same
// name.
class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensInBrowseModeWithSortedList();
    void helpLineAndFieldColours();
    void deleteButtonFollowsTheRecordCount();
    void deleteSelectsTheNeighbour_data();
    void deleteSelectsTheNeighbour();
    void fileAfterDeleteAddAndSave();
    void addThenCancel();
    void caseOnlyChangeOfIdentifier();
    void identifierThatSortsElsewhere();
    void duplicatesAreListedAndWritten();
    void disableMessagesAsksNothing();
    void closingQuestion_data();
    void closingQuestion();
    void failedWriteKeepsTheWindowOpen();
    void closingInEditModeAsksNothing();
    void escapeBeforeAndAfterTheFirstEdit();
    void doubleClickStartsEditing();
    void localizerOnlyRecordStoredAndShownAgain();
    void dmeAtGlideSlopeStoredAndShownAgain();
    void fullIlsWithEmptyGlideSlopeFields();
    void customRangeOfSixteenStoredAsSeventeen();
    void standardRangeSettingWritesSixteenEverywhere();
    void glideSlopeOfTwenty();
    void frequencyQuestion_data();
    void frequencyQuestion();
    void cancelShowsTheRecordAgainWithItsRules();
    void editShowsNoErrorColourOfAnEarlierEdit();
    void saveStaysAvailableAfterCancelOnAFailingRecord();
    void addRefusedWhenTheTableIsFull();
    void storedTextsLongerThanTheirBoxesStayWhole();
    void identifierRefusesCharactersOutsideTheCodePage();
    void secondsStyleLengthensTheCoordinateBoxes();
    void deletedWhileShownWithTheFocusInAField();
    void fieldsWithTheirLabelsFramesAndLengths();
    void helpTextOfEveryField();
    void contextMenuOfAFieldKeepsItsSelection();
};

void EditorWindowTest::opensInBrowseModeWithSortedList()
{
    // Sorted without regard to letter case, the list shows records 1, 3, 0 and 2. A plain byte
    // comparison would put Zed before abd.
    Session s({Rec("bcd"), Rec("ABC"), Rec("Zed"), Rec("abd")});
    QVERIFY(s.window);
    QCOMPARE(s.window->windowTitle(), QString("Database Editor (TEST.ILS)"));
    QVERIFY(!s.mainWindow.isEnabled());
    // Depth 0 together with at least one showing means that the hourglass was turned on while
    // opening and turned off as often.
    QCOMPARE(s.prompts.busyDepth, 0);
    QVERIFY(s.prompts.busyShown >= 1);
    QCOMPARE(s.Entries(), QStringList({"ABC", "abd", "bcd", "Zed"}));
    // An entry carries the index of its record in the user role: ABC is the first row but record
    // 1.
    QCOMPARE(testing::RowAt(s.List(), 0).data(Qt::UserRole).toInt(), 1);
    QCOMPARE(s.Selected(), QString("ABC"));
    QCOMPARE(s.Field(0)->text(), QString("ABC"));
    QCOMPARE(s.Field(1)->text(), QString("Runway ABC"));
    QCOMPARE(s.Field(2)->text(), QString("109.90"));
    QCOMPARE(s.Field(3)->text(), QString("N47 28.500"));
    QCOMPARE(s.Field(6)->text(), QString("137.0"));
    QCOMPARE(s.Field(7)->text(), QString("2.5"));
    QVERIFY(s.Option("optILS(0)")->isChecked());
    // Rec stores a range of 16, which is shown as the ticked box and not as a number.
    QVERIFY(s.Option("checkSTDRG")->isChecked());
    for (int i = 0; i < 16; ++i) QVERIFY2(!s.Field(i)->isEnabled(), qPrintable(QString::number(i)));
    QVERIFY(!s.Option("optILS(1)")->isEnabled());
    QVERIFY(s.Button("cmdDelete")->isEnabled());
    // In browse mode Save is available even when nothing has changed yet.
    QVERIFY(s.Button("cmdSave")->isEnabled());
    QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
    QCOMPARE(s.Button("cmdQuit")->text(), QString("&Quit"));
    QCOMPARE(s.Button("cmdEdit")->text(), QString("&Edit ILS"));
    QCOMPARE(s.Button("cmdNew")->text(), QString("&Add ILS"));
    QCOMPARE(s.Button("cmdDelete")->text(), QString("&Delete ILS"));
    // Equal minimum and maximum sizes make the window impossible to resize.
    QVERIFY(s.window->maximumSize() == s.window->minimumSize());
    // Everything fits the fixed size: no control is squeezed below its minimum.
    const QSize needed = s.window->layout()->minimumSize();
    QVERIFY2(needed.width() <= s.window->width() && needed.height() <= s.window->height(),
             qPrintable(QString("needs %1 x %2, has %3 x %4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(s.window->width())
                            .arg(s.window->height())));
    QVERIFY(!(s.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Frame captions dark red, top labels dark blue.
    QCOMPARE(s.window->findChild<QGroupBox*>("frameGS")->palette().color(QPalette::WindowText),
             QColor(128, 0, 0));
    QCOMPARE(s.window->findChild<QLabel*>("lblinfo(0)")->palette().color(QPalette::WindowText),
             QColor(0, 0, 128));
    QCOMPARE(s.window->findChild<QLabel*>("lblinfo(3)")->text(), QString("Latitude"));
    // The range label has number 16 although its field is number 15.
    QCOMPARE(s.window->findChild<QLabel*>("lblinfo(16)")->text(), QString("Range (NM)"));
    QVERIFY(s.window->findChild<QLabel*>("lblinfo(16)")->isEnabled());
    QVERIFY(s.prompts.unexpected.empty());
}

void EditorWindowTest::helpLineAndFieldColours()
{
    Session s({Rec("ABC"), Rec("DEF")});
    auto* help = s.window->findChild<QLabel*>("lblHelp");
    QCOMPARE(help->palette().color(QPalette::WindowText), QColor(255, 255, 192));
    QCOMPARE(help->palette().color(QPalette::Window), QColor(64, 64, 64));
    QVERIFY(help->autoFillBackground());
    QCOMPARE(help->alignment(), Qt::AlignCenter);

    s.Click("cmdEdit");
    QVERIFY(s.Field(0)->hasFocus());
    QCOMPARE(help->text(), QString("ILS identifier (1-5 characters) ; usually 1 to 3 letters"));
    // The cursor stands behind the three letters of ABC, ready to add to them.
    QCOMPARE(s.Field(0)->cursorPosition(), 3);
    QTest::keyClick(s.Field(0), Qt::Key_Tab);
    QVERIFY(s.Field(1)->hasFocus());
    // By default Qt selects the whole text of a line edit entered with Tab. Here the cursor goes
    // to the end with nothing selected, so the next key does not replace the text.
    QCOMPARE(s.Field(1)->selectedText(), QString());
    QCOMPARE(s.Field(1)->cursorPosition(), s.Field(1)->text().size());
    QCOMPARE(help->text(), QString("ILS name (up to 24 characters)"));

    // An unfinished coordinate already counts as an error: the text turns red and OK is disabled
    // while typing is still under way.
    s.Type(3, "N47 6");
    QCOMPARE(s.Field(3)->palette().color(QPalette::Text), kRed);
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    QCOMPARE(help->text(),
             QString("ILS localizer antenna latitude ; required format is: [N/S]dd mm.m(mm)"));
    QTest::keyClicks(s.Field(3), "0.5");  // N47 60.5: tens of minutes above 5
    QCOMPARE(s.Field(3)->palette().color(QPalette::Text), kRed);
    // The minutes may have fewer than three decimals; the help text requires one and puts the
    // others in brackets.
    s.Type(3, "N47 28.5");
    QCOMPARE(s.Field(3)->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
    QVERIFY(s.Button("cmdSave")->isEnabled());

    // Leaving the fields clears the help line.
    s.Option("checkBC")->setFocus();
    // A check box has no help text of its own, so the line becomes empty instead of keeping that
    // of the last field.
    QCOMPARE(help->text(), QString());
}

void EditorWindowTest::deleteButtonFollowsTheRecordCount()
{
    Session s({Rec("ONE")});
    // The last remaining record cannot be deleted, so the button is disabled with a single entry.
    QVERIFY(!s.Button("cmdDelete")->isEnabled());
    s.AddRecord("TWO");
    s.Click("cmdSave");
    QCOMPARE(s.Entries(), QStringList({"ONE", "TWO"}));
    // A record just added becomes the selected one, so the Delete below acts on TWO.
    QCOMPARE(s.Selected(), QString("TWO"));
    QVERIFY(s.Button("cmdDelete")->isEnabled());
    s.prompts.AnswerNext(Answer::Ok);
    s.Click("cmdDelete");
    QCOMPARE(s.Entries(), QStringList({"ONE"}));
    // The deleted record does not count, although it keeps its place in the table until the file
    // is written.
    QVERIFY(!s.Button("cmdDelete")->isEnabled());
    QVERIFY(s.prompts.unexpected.empty());
}

void EditorWindowTest::deleteSelectsTheNeighbour_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("selectedAfter");
    // The selection moves to the entry that follows the deleted one. The last entry has none after
    // it, so there the one before is taken.
    QTest::newRow("BBB, the middle") << "BBB"
                                     << "CCC";
    QTest::newRow("AAA, the first") << "AAA"
                                    << "BBB";
    QTest::newRow("CCC, the last") << "CCC"
                                   << "BBB";
}

void EditorWindowTest::deleteSelectsTheNeighbour()
{
    QFETCH(QString, deleted);
    QFETCH(QString, selectedAfter);
    // The records are not in sorted order, so a mix-up of list row and record index would delete
    // the wrong one: BBB is row 1 but record 2.
    Session s({Rec("CCC"), Rec("AAA"), Rec("BBB")});
    s.SelectEntry(deleted);
    QCOMPARE(s.Field(0)->text(), deleted);
    s.prompts.AnswerNext(Answer::Ok);
    s.Click("cmdDelete");
    // The whole request is compared, including Cancel as the default button, which keeps a hasty
    // Enter from deleting.
    const MessageRequest expected{"Tarnwick 2000", "Confirm you want to delete this ILS record?",
                                  MessageIcon::Question, Buttons::OkCancel, Answer::Cancel};
    QCOMPARE(s.prompts.messages.size(), std::size_t(1));
    QVERIFY(s.prompts.messages[0] == expected);
    QVERIFY(!s.Entries().contains(deleted));
    // List and fields must agree: the neighbour is selected and its values are shown as well.
    QCOMPARE(s.Selected(), selectedAfter);
    QCOMPARE(s.Field(0)->text(), selectedAfter);

    // Cancel keeps the record.
    s.prompts.AnswerNext(Answer::Cancel);
    // The second question gets Cancel, so the two entries left after the first deletion both
    // remain.
    s.Click("cmdDelete");
    QCOMPARE(s.Entries().size(), 2);
}

void EditorWindowTest::fileAfterDeleteAddAndSave()
{
    Session s({Rec("AAA"), Rec("BBB"), Rec("CCC")});
    s.SelectEntry("BBB");
    s.prompts.AnswerNext(Answer::Ok);
    s.Click("cmdDelete");
    s.AddRecord("NEW");
    // This click is OK and puts the record in the table; the next click on the same button is Save
    // and writes the file.
    s.Click("cmdSave");
    // Four, not three: BBB is marked as deleted but still takes up its place beside AAA, CCC and
    // NEW.
    QCOMPARE(s.Table().records.size(), std::size_t(4));
    s.Click("cmdSave");
    QCOMPARE(s.prompts.messages.back().text,
             std::string("The TEST.ILS database file has been written successfully"));
    // Writing leaves the deleted record out and puts the new one last.
    QCOMPARE(Idents(s.ReadFile()), (std::vector<std::string>{"AAA", "CCC", "NEW"}));
    // Nothing waits to be written: closing asks nothing.
    const auto asked = s.prompts.messages.size();
    s.Click("cmdQuit");
    QVERIFY(!s.Open());
    QCOMPARE(s.prompts.messages.size(), asked);
    QVERIFY(s.mainWindow.isEnabled());
    // Closing empties the table in the context, so results have to be read from the file from here
    // on.
    QVERIFY(s.context.Table<IlsRecord>().records.empty());
}

void EditorWindowTest::addThenCancel()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.SelectEntry("BBB");
    s.Click("cmdNew");
    // A new record starts with empty fields, so OK is disabled until the required ones are filled.
    QVERIFY(s.Field(0)->text().isEmpty());
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    QCOMPARE(s.Button("cmdQuit")->text(), QString("&Cancel"));
    QCOMPARE(s.Button("cmdSave")->text(), QString("&OK"));
    // The list is locked during an edit, so the user cannot change to another record halfway.
    QVERIFY(!s.List()->isEnabled());
    s.Type(0, "XYZ");
    s.Click("cmdQuit");
    QCOMPARE(s.Entries(), QStringList({"AAA", "BBB"}));
    // The new record joins the table on OK and not when Add is clicked, so Cancel has nothing to
    // take back.
    QCOMPARE(s.Table().records.size(), std::size_t(2));
    // The record selected before Add is shown again, and not the first in the list.
    QCOMPARE(s.Field(0)->text(), QString("BBB"));
    QCOMPARE(s.Field(2)->text(), QString("109.90"));
    QCOMPARE(s.Button("cmdQuit")->text(), QString("&Quit"));
    // databaseSaved unchanged: closing asks nothing.
    s.Click("cmdQuit");
    QVERIFY(!s.Open());
    QVERIFY(s.prompts.messages.empty());
}

void EditorWindowTest::caseOnlyChangeOfIdentifier()
{
    Session s({Rec("ABC"), Rec("XYZ")});
    s.Click("cmdEdit");
    s.Type(0, "abc");
    s.Click("cmdSave");
    // Identifiers are stored in capitals, so "abc" gives the same entry in the same place.
    QCOMPARE(s.Entries(), QStringList({"ABC", "XYZ"}));
    QCOMPARE(s.Selected(), QString("ABC"));
    QCOMPARE(s.Field(0)->text(), QString("abc"));  // kept as typed until shown again
    // The stored identifier fills its five characters with spaces.
    QCOMPARE(std::string(View(s.Table().records[0].identifier)), std::string("ABC  "));
}

void EditorWindowTest::identifierThatSortsElsewhere()
{
    Session s({Rec("AAA"), Rec("MMM"), Rec("ZZZ")});
    s.Click("cmdEdit");
    // The spaces around the text are dropped and the letters turned into capitals, giving ZZZ9,
    // which sorts behind ZZZ.
    s.Type(0, " zzz9 ");
    s.Click("cmdSave");
    QCOMPARE(s.Entries(), QStringList({"MMM", "ZZZ", "ZZZ9"}));
    QCOMPARE(s.Selected(), QString("ZZZ9"));
    // The entry moved to the end of the list, but the record is still number 0: editing changes
    // the order of the list, not that of the table.
    QCOMPARE(s.List()->currentIndex().data(Qt::UserRole).toInt(), 0);
    // Here the field shows the stored form, unlike after the change of letter case alone, where
    // the typed text stays.
    QCOMPARE(s.Field(0)->text(), QString("ZZZ9"));
}

void EditorWindowTest::duplicatesAreListedAndWritten()
{
    Session s({Rec("DUP"), Rec("ONE"), Rec("DUP")});
    // Equal identifiers are allowed and each keeps an entry of its own, here for records 0 and 2.
    QCOMPARE(s.Entries(), QStringList({"DUP", "DUP", "ONE"}));
    s.AddRecord("dup");
    s.Click("cmdSave");
    QCOMPARE(s.Entries(), QStringList({"DUP", "DUP", "DUP", "ONE"}));
    QCOMPARE(s.List()->currentIndex().row(), 2);  // after the equal entries
    s.Click("cmdSave");
    // The file follows the table: the two old DUP records stay on either side of ONE and the new
    // one comes last.
    QCOMPARE(Idents(s.ReadFile()), (std::vector<std::string>{"DUP", "ONE", "DUP", "DUP"}));
}

void EditorWindowTest::disableMessagesAsksNothing()
{
    Settings settings;
    settings.DisableMessages = true;
    Session s({Rec("AAA"), Rec("BBB")}, settings);
    // No question comes, so the record goes at once. A queued answer would be left unused.
    s.Click("cmdDelete");
    QCOMPARE(s.Entries(), QStringList({"BBB"}));
    s.Click("cmdEdit");
    // 108.20 would normally bring up the question about an invalid ILS frequency; with messages
    // disabled it is accepted.
    s.Type(2, "108.20");
    s.Click("cmdSave");
    QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
    // BBB is still record 1, because the deleted AAA keeps place 0 until the Save below. The
    // frequency 108.20 is channel 4.
    QCOMPARE(s.Table().records[1].channel, 4);
    s.Click("cmdSave");  // written without the success message
    QVERIFY(s.prompts.messages.empty());
    QCOMPARE(Idents(s.ReadFile()), (std::vector<std::string>{"BBB"}));
}

void EditorWindowTest::closingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    // The three answers differ in two effects: Yes writes and closes, No closes without writing,
    // and Cancel does neither.
    QTest::newRow("Yes") << int(Answer::Yes) << true << true;
    QTest::newRow("No") << int(Answer::No) << true << false;
    QTest::newRow("Cancel") << int(Answer::Cancel) << false << false;
}

void EditorWindowTest::closingQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(1, "Changed");
    // OK stores the change in the table alone. That leaves something unsaved, which is what makes
    // Quit ask.
    s.Click("cmdSave");
    s.prompts.AnswerNext(Answer(answer));
    s.Click("cmdQuit");
    const MessageRequest expected{"Tarnwick 2000", "Save any changes to the TEST.ILS database?",
                                  MessageIcon::Question, Buttons::YesNoCancel, Answer::Cancel};
    QCOMPARE(s.prompts.messages.size(), std::size_t(1));
    QVERIFY(s.prompts.messages[0] == expected);
    QCOMPARE(!s.Open(), closed);
    // The main window is usable again exactly when the editor has gone.
    QCOMPARE(s.mainWindow.isEnabled(), closed);
    QCOMPARE(s.context.Table<IlsRecord>().records.empty(), closed);
    // Read from disk: until a Save, the file holds the name it was created with.
    QCOMPARE(std::string(Trim(View(s.ReadFile().records[0].name))),
             std::string(written ? "Changed" : "Runway AAA"));
    if (!closed) {
        // After Cancel the window is back in browse mode with its list available, and the changed
        // record is still in the table.
        QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
        QVERIFY(s.List()->isEnabled());
    }
}

void EditorWindowTest::failedWriteKeepsTheWindowOpen()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(1, "Changed");
    s.Click("cmdSave");
    // The file's folder disappears: every write fails. Asked whether to write the removed
    // file again, the user says Yes.
    QVERIFY(s.dir.remove());
    // This answers the question about the missing file. The error box that follows finds the queue
    // empty and gets its default answer.
    s.prompts.AnswerNext(Answer::Yes);
    s.Click("cmdSave");
    QCOMPARE(s.prompts.messages.back().title, std::string("Write Error"));
    // Two answers this time: one for saving the changes on closing and one for writing the removed
    // file again.
    s.prompts.AnswerNext(Answer::Yes);
    s.prompts.AnswerNext(Answer::Yes);
    s.Click("cmdQuit");
    QCOMPARE(s.prompts.messages.back().title, std::string("Write Error"));
    // Closing after a failed write would lose the changes, so the window stays open and the table
    // keeps the new name.
    QVERIFY(s.Open());
    QCOMPARE(std::string(Trim(View(s.Table().records[0].name))), std::string("Changed"));
}

void EditorWindowTest::closingInEditModeAsksNothing()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(1, "Dropped");
    // Closing the window is not the same as clicking cmdQuit, which in edit mode would only
    // cancel. The typed text is dropped, and as nothing reached the table there is nothing to ask.
    s.window->close();
    QVERIFY(!s.Open());
    QVERIFY(s.prompts.messages.empty());
    QCOMPARE(std::string(Trim(View(s.ReadFile().records[0].name))), std::string("Runway AAA"));
}

void EditorWindowTest::escapeBeforeAndAfterTheFirstEdit()
{
    {
        Session s({Rec("AAA"), Rec("BBB")});
        // Before any edit, Escape closes the window. The inner block ends this session before the
        // next one begins.
        QTest::keyClick(s.List(), Qt::Key_Escape);
        QVERIFY(!s.Open());
    }
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(1, "Typed");
    // In edit mode Escape works as the Cancel button: the stored name returns and the window
    // stays.
    QTest::keyClick(s.Field(1), Qt::Key_Escape);
    QVERIFY(s.Open());
    QCOMPARE(s.Button("cmdQuit")->text(), QString("&Quit"));
    QCOMPARE(s.Field(1)->text(), QString("Runway AAA"));
    // Back in browse mode Escape does nothing any more.
    s.List()->setFocus();
    // The same key on the same list closed the window in the first session. One edit in between is
    // enough to change that.
    QTest::keyClick(s.List(), Qt::Key_Escape);
    QVERIFY(s.Open());
    // In edit mode it cancels again.
    s.Click("cmdNew");
    QTest::keyClick(s.Field(0), Qt::Key_Escape);
    QCOMPARE(s.Button("cmdQuit")->text(), QString("&Quit"));
    QVERIFY(s.Open());
    QVERIFY(s.prompts.messages.empty());
}

void EditorWindowTest::doubleClickStartsEditing()
{
    Session s({Rec("AAA"), Rec("BBB")});
    const QModelIndex item = testing::RowAt(s.List(), 1);
    // The single click first makes BBB current, as the first press of a real double click would.
    QTest::mouseClick(s.List()->viewport(), Qt::LeftButton, {},
                      s.List()->visualRect(item).center());
    QTest::mouseDClick(s.List()->viewport(), Qt::LeftButton, {},
                       s.List()->visualRect(item).center());
    QCOMPARE(s.Button("cmdSave")->text(), QString("&OK"));
    QCOMPARE(s.Field(0)->text(), QString("BBB"));
    QVERIFY(s.Field(0)->hasFocus());
    QVERIFY(s.Field(0)->isEnabled());
    // Edit mode enables only the fields that the record's type uses; without a glide slope its
    // frame stays disabled too.
    QVERIFY(!s.Field(8)->isEnabled());  // localizer only
    QVERIFY(!s.window->findChild<QGroupBox*>("frameGS")->isEnabled());
}

void EditorWindowTest::localizerOnlyRecordStoredAndShownAgain()
{
    // 0xC0 is a full ILS with a back course: 0x40 is set and 0x20 is not.
    IlsRecord full = Rec("AAA", 109.90, 0xC0);
    // Rec fills in the marker for no glide slope, so a full ILS that is to show an angle needs one
    // set.
    full.gsAngle = *GsSineOf(3.2);
    Session s({full});
    QVERIFY(s.Option("optILS(1)")->isChecked());
    QCOMPARE(s.Field(11)->text(), QString("3.2"));
    s.Click("cmdEdit");
    s.ClickOption("optILS(0)");
    QVERIFY(!s.Field(8)->isEnabled());
    // The glide slope fields no longer count once the type is localizer only, so OK stays
    // available.
    QVERIFY(s.Button("cmdSave")->isEnabled());
    // Moving the localizer shows that the glide slope position is copied from the new latitude and
    // not left at the old one.
    s.Type(3, "N47 30.000");
    s.Click("cmdSave");
    // This reference is good only up to the AddRecord below: adding a record can move the table's
    // elements in memory.
    const IlsRecord& r = s.Table().records[0];
    QCOMPARE(r.flags, std::uint8_t(0x80));  // the record has its back course
    QVERIFY(r.gsLat == r.locLat);
    QVERIFY(r.gsLon == r.locLon);
    QCOMPARE(r.gsElev, r.locElev);
    QCOMPARE(r.gsAngle, kNoGlideSlopeSine);
    // Shown again: the glide slope fields empty, "Localizer only" selected.
    s.AddRecord("ZZZ");
    s.Click("cmdSave");
    // Selecting another record and coming back fills the fields from the stored record, so what
    // they show is no leftover of the typing.
    s.SelectEntry("AAA");
    QVERIFY(s.Option("optILS(0)")->isChecked());
    for (int i = 8; i <= 11; ++i) QVERIFY(s.Field(i)->text().isEmpty());
}

void EditorWindowTest::dmeAtGlideSlopeStoredAndShownAgain()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.ClickOption("optILS(1)");
    // Choosing a full ILS makes the four empty glide slope fields required, and they block OK
    // until the last is filled.
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.Type(8, "N47 29.000");
    s.Type(9, "E008 33.000");
    s.Type(10, "1401");
    s.Type(11, "3.0");
    QVERIFY(s.Button("cmdSave")->isEnabled());
    // A DME at the glide slope needs both a glide slope and a DME, so its box waits for CheckDME.
    QVERIFY(!s.Option("checkDMEGS")->isEnabled());
    s.ClickOption("CheckDME");
    QVERIFY(s.Option("checkDMEGS")->isEnabled());
    QVERIFY(s.Field(12)->isEnabled());
    QVERIFY(!s.Button("cmdSave")->isEnabled());  // the DME fields are empty
    s.ClickOption("checkDMEGS");
    // The DME now shares the glide slope's position, so its own fields are switched off and their
    // being empty no longer blocks OK.
    QVERIFY(!s.Field(12)->isEnabled());
    QVERIFY(!s.window->findChild<QGroupBox*>("frameDME")->isEnabled());
    QVERIFY(s.Button("cmdSave")->isEnabled());
    s.Click("cmdSave");
    // No record is added in this test, so the reference stays good and also shows the result of
    // the second edit below.
    const IlsRecord& r = s.Table().records[0];
    // Rec supplies 0x80 and 0x20; the full ILS adds 0x40, the DME 0x01 and its place at the glide
    // slope 0x10, together 0xF1.
    QCOMPARE(r.flags, std::uint8_t(0x80 | 0x40 | 0x20 | 0x10 | 0x01));
    QCOMPARE(r.dmeSeparate, std::uint8_t(0));
    // A DME without a position of its own is stored with zeros, not with a copy of the glide
    // slope's position.
    QVERIFY(r.dmeLat == Lat24{});
    QCOMPARE(r.dmeElev, std::int16_t(0));
    s.SelectEntry("BBB");
    s.SelectEntry("AAA");
    QVERIFY(s.Option("checkDMEGS")->isChecked());
    QVERIFY(s.Option("CheckDME")->isChecked());
    QVERIFY(s.Field(12)->text().isEmpty());

    // Separate DME: its three fields stored and shown again.
    s.Click("cmdEdit");
    // Unticks the box, which makes the three DME fields required again.
    s.ClickOption("checkDMEGS");
    s.Type(12, "N47 30.000");
    s.Type(13, "E008 34.000");
    s.Type(14, "1499");
    // Ticks the back course box, which clears bit 0x20: the bit is set when there is no back
    // course.
    s.ClickOption("checkBC");
    s.Click("cmdSave");
    QCOMPARE(r.dmeSeparate, std::uint8_t(1));
    // Compared with the first edit, 0x10 and 0x20 are gone, which leaves 0xC1.
    QCOMPARE(r.flags, std::uint8_t(0x80 | 0x40 | 0x01));
    s.SelectEntry("BBB");
    s.SelectEntry("AAA");
    QVERIFY(!s.Option("checkDMEGS")->isChecked());
    QCOMPARE(s.Field(12)->text(), QString("N47 30.000"));
    QCOMPARE(s.Field(14)->text(), QString("1499"));
    QVERIFY(s.Option("checkBC")->isChecked());
}

void EditorWindowTest::fullIlsWithEmptyGlideSlopeFields()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.ClickOption("CheckDME");
    s.ClickOption("optILS(1)");
    QVERIFY(s.Field(8)->isEnabled());
    // Both groups are empty and required at this point, so filling one of them alone is not
    // enough.
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.Type(8, "N47 29.000");
    s.Type(9, "E008 33.000");
    s.Type(10, "1401");
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.Type(12, "N47 30.000");
    s.Type(13, "E008 34.000");
    s.Type(14, "1499");
    QVERIFY(!s.Button("cmdSave")->isEnabled());  // glide slope angle still empty
    s.ClickOption("checkDMEGS");
    QVERIFY(s.Option("checkDMEGS")->isChecked());
    // Back to localizer only: OK again, the glide slope texts stay, DME at GS goes.
    s.ClickOption("optILS(0)");
    // OK is available because the DME fields were filled earlier; with no glide slope to share,
    // the DME depends on them again.
    QVERIFY(s.Button("cmdSave")->isEnabled());
    QCOMPARE(s.Field(8)->text(), QString("N47 29.000"));
    QVERIFY(!s.Field(8)->isEnabled());
    // The box is not merely disabled but unticked, or the record would be stored with a DME at a
    // glide slope that it does not have.
    QVERIFY(!s.Option("checkDMEGS")->isChecked());
    QVERIFY(!s.Option("checkDMEGS")->isEnabled());
    QVERIFY(s.Field(12)->isEnabled());
    s.Click("cmdSave");
    // The type is stored as last chosen, 0xA1 without 0x40, even though glide slope texts are
    // still in the disabled fields.
    QCOMPARE(s.Table().records[0].flags, std::uint8_t(0x80 | 0x20 | 0x01));
    QCOMPARE(s.Table().records[0].dmeSeparate, std::uint8_t(1));
}

void EditorWindowTest::customRangeOfSixteenStoredAsSeventeen()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    QVERIFY(!s.Field(15)->isEnabled());
    s.ClickOption("checkSTDRG");
    QVERIFY(s.Field(15)->isEnabled());
    // Unticking the standard range leaves an empty field that now needs a number.
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.Type(15, "16");
    QVERIFY(s.Button("cmdSave")->isEnabled());
    s.Click("cmdSave");
    // A stored 16 would be read back as the standard range, so a custom range of 16 is stored as
    // the nearest value above it.
    QCOMPARE(s.Table().records[0].range, std::uint8_t(17));
    s.SelectEntry("BBB");
    s.SelectEntry("AAA");
    QCOMPARE(s.Field(15)->text(), QString("17"));
    // The record still counts as having a custom range, which is the point of storing 17.
    QVERIFY(!s.Option("checkSTDRG")->isChecked());

    // Checking the standard range empties the field and stores 16.
    s.Click("cmdEdit");
    s.ClickOption("checkSTDRG");
    QVERIFY(s.Field(15)->text().isEmpty());
    QVERIFY(s.Button("cmdSave")->isEnabled());
    s.Click("cmdSave");
    QCOMPARE(s.Table().records[0].range, std::uint8_t(16));

    // A new record needs a range or the standard range box.
    s.AddRecord("NEW");
    // AddRecord typed 20 here; it is removed to leave the record with neither a range nor the box.
    s.Type(15, "");
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.ClickOption("checkSTDRG");
    QVERIFY(s.Button("cmdSave")->isEnabled());
}

void EditorWindowTest::standardRangeSettingWritesSixteenEverywhere()
{
    Settings settings;
    settings.UseStandardRange = true;
    IlsRecord custom = Rec("AAA");
    custom.range = 30;
    IlsRecord other = Rec("BBB");
    other.range = 17;
    Session s({custom, other}, settings);
    // The setting overrides the record: the stored range is 30, yet the box is ticked and the
    // field empty.
    QVERIFY(s.Option("checkSTDRG")->isChecked());
    QVERIFY(s.Field(15)->text().isEmpty());
    QVERIFY(!s.window->findChild<QLabel*>("lblinfo(16)")->isEnabled());
    s.Click("cmdEdit");
    // The setting applies to the whole database, so the choice is locked for the single record as
    // well.
    QVERIFY(!s.Option("checkSTDRG")->isEnabled());
    QVERIFY(!s.Field(15)->isEnabled());
    // This is Cancel and the next click is Save, so the ranges change in the file without any
    // record having been edited.
    s.Click("cmdQuit");
    s.Click("cmdSave");
    for (const IlsRecord& r : s.ReadFile().records) QCOMPARE(r.range, std::uint8_t(16));
    // The preparation alone is no change: closing asks nothing.
    Session t({custom}, settings);
    // The vector given to s held copies, so custom still has its range of 30 and really is changed
    // on opening, yet Quit asks nothing.
    t.Click("cmdQuit");
    QVERIFY(!t.Open());
    QVERIFY(t.prompts.messages.empty());
}

void EditorWindowTest::glideSlopeOfTwenty()
{
    Session s({Rec("AAA", 109.90, 0xC0), Rec("BBB")});
    s.Click("cmdEdit");
    // The upper limit is 20.0 inclusive, so one tenth more is refused and the limit itself
    // accepted.
    s.Type(11, "20.1");
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.Type(11, "20.0");
    QVERIFY(s.Button("cmdSave")->isEnabled());
    s.Click("cmdSave");
    // The angle is stored as a scaled sine: sin 20° is about 0.34202, and times 131072 that gives
    // 44829. The value is above 32767, so it fits 16 bits only as an unsigned number.
    QCOMPARE(std::uint16_t(s.Table().records[0].gsAngle), std::uint16_t(44829));
    s.SelectEntry("BBB");
    s.SelectEntry("AAA");
    QCOMPARE(s.Field(11)->text(), QString("20.0"));
}

void EditorWindowTest::frequencyQuestion_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<bool>("asked");
    // Two ways of failing: 108.20 has an even tenth and 112.10 lies above 111.95. Both can still
    // be entered, so the user is asked instead of being refused.
    QTest::newRow("108.20") << "108.20" << true;
    QTest::newRow("112.10") << "112.10" << true;
    QTest::newRow("109.90") << "109.90" << false;
}

void EditorWindowTest::frequencyQuestion()
{
    QFETCH(QString, frequency);
    QFETCH(bool, asked);
    Session s({Rec("AAA", 108.10), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(2, frequency);
    // Queued only where a question is expected; in the other row a question would show up in the
    // recorded messages.
    if (asked) s.prompts.AnswerNext(Answer::No);
    s.Click("cmdSave");
    if (!asked) {
        QVERIFY(s.prompts.messages.empty());
        QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
        return;
    }
    const MessageRequest expected{
        "Tarnwick 2000", "The navaid frequency is not a valid ILS frequency - Accept anyway?",
        MessageIcon::Question, Buttons::YesNo, Answer::No};
    QCOMPARE(s.prompts.messages.size(), std::size_t(1));
    QVERIFY(s.prompts.messages[0] == expected);
    // No: still editing, nothing stored.
    QCOMPARE(s.Button("cmdSave")->text(), QString("&OK"));
    // Channel 2 is the 108.10 that the record started with, so nothing was stored before the
    // question was answered.
    QCOMPARE(s.Table().records[0].channel, std::int16_t(2));
    // The window stayed in edit mode with the typed frequency, so a second OK asks again and can
    // now be accepted.
    s.prompts.AnswerNext(Answer::Yes);
    s.Click("cmdSave");
    QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
    QCOMPARE(s.Table().records[0].channel, *ChannelOf(frequency.toDouble()));
}

void EditorWindowTest::cancelShowsTheRecordAgainWithItsRules()
{
    // A full ILS with a DME at the glide slope, edited into a localizer with its own DME.
    IlsRecord full = Rec("AAA", 109.90, 0x80 | 0x40 | 0x10 | 0x01);
    Session s({full, Rec("BBB")});
    s.Click("cmdEdit");
    s.ClickOption("optILS(0)");
    // Without a glide slope the DME can no longer share its position, so its own fields open up.
    QVERIFY(s.Field(12)->isEnabled());
    // Two errors are left in place, a bad latitude and an empty name, to show that Cancel does not
    // need valid fields.
    s.Type(12, "bad");
    s.Type(1, "");
    QVERIFY(!s.Button("cmdSave")->isEnabled());
    s.Click("cmdQuit");
    // Cancel restores the options as well as the texts: the type, the DME and its place at the
    // glide slope.
    QVERIFY(s.Option("optILS(1)")->isChecked());
    QVERIFY(s.Option("CheckDME")->isChecked());
    QVERIFY(s.Option("checkDMEGS")->isChecked());
    QVERIFY(s.Field(12)->text().isEmpty());
    QCOMPARE(s.Field(1)->text(), QString("Runway AAA"));
    // The name's check ran again during Cancel: its colour is back to normal.
    QCOMPARE(s.Field(1)->palette().color(QPalette::Active, QPalette::Text),
             QApplication::palette().color(QPalette::Active, QPalette::Text));
    // The button is Save again and must not stay disabled because of the errors in the abandoned
    // edit.
    QVERIFY(s.Button("cmdSave")->isEnabled());
    QVERIFY(!s.Field(0)->isEnabled());
    QVERIFY(s.window->findChild<QGroupBox*>("frameDME")->isEnabled());
    QVERIFY(s.prompts.messages.empty());
}

void EditorWindowTest::editShowsNoErrorColourOfAnEarlierEdit()
{
    // Cancel empties the DME latitude typed into AAA (its DME is at the glide slope), whose
    // check then fails: it turns red.
    IlsRecord withDme = Rec("CCC", 109.90, 0x80 | 0x20 | 0x01);
    // The flags alone give a DME; this marks it as having its own position, which is filled in
    // from the localizer's.
    withDme.dmeSeparate = 1;
    withDme.dmeLat = withDme.locLat;
    withDme.dmeLon = withDme.locLon;
    withDme.dmeElev = withDme.locElev;
    Session s({Rec("AAA", 109.90, 0x80 | 0x40 | 0x10 | 0x01), withDme});
    s.Click("cmdEdit");
    // This unticks the DME at the glide slope and thereby enables field 12 for the typing that
    // follows.
    s.ClickOption("optILS(0)");
    s.Type(12, "N47 28.5");
    s.Click("cmdQuit");
    QVERIFY(s.Field(12)->text().isEmpty());
    // The active colours are asked for by name, because the field is disabled in browse mode and
    // would otherwise give the colour for disabled text.
    QCOMPARE(s.Field(12)->palette().color(QPalette::Active, QPalette::Text), kRed);

    // CCC shows its DME position in browse mode; editing it counts every field as valid,
    // so none shows the error colour.
    QListView* list = s.window->findChild<QListView*>("ListILS");
    // Changes the selection through the view itself, without a mouse click or a change of focus.
    testing::SetCurrentRow(list, 1);
    QVERIFY(!s.Field(12)->text().isEmpty());
    s.Click("cmdEdit");
    for (int i = 0; i < 16; ++i)
        QCOMPARE(s.Field(i)->palette().color(QPalette::Active, QPalette::Text),
                 QApplication::palette().color(QPalette::Active, QPalette::Text));
    // The red left by the earlier edit must not count as an error of this record either.
    QVERIFY(s.Button("cmdSave")->isEnabled());
}

void EditorWindowTest::saveStaysAvailableAfterCancelOnAFailingRecord()
{
    // A beam width of 0 shows as 0.0, which fails its check.
    IlsRecord odd = Rec("AAA");
    odd.beamWidth = 0;
    Session s({odd, Rec("BBB")});
    s.Click("cmdEdit");
    // A valid value is typed first, so that Cancel has to bring back the failing 0.0.
    s.Type(7, "2.5");
    QVERIFY(s.Button("cmdSave")->isEnabled());
    s.Click("cmdQuit");
    QCOMPARE(s.Field(7)->text(), QString("0.0"));
    QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
    // In browse mode the button writes the file, so a field that fails its check must not disable
    // it.
    QVERIFY(s.Button("cmdSave")->isEnabled());
    // Edit accepts the stored value as it is: OK stores it unchanged.
    s.Click("cmdEdit");
    s.Type(1, "Renamed");
    QVERIFY(s.Button("cmdSave")->isEnabled());
    s.Click("cmdSave");
    // The beam width was not touched, so OK keeps the stored 0 although typing 0.0 would be
    // refused.
    QCOMPARE(s.Table().records[0].beamWidth, std::int16_t(0));
}

void EditorWindowTest::addRefusedWhenTheTableIsFull()
{
    // The table is filled to its limit of 32767 records, all alike, since only their number
    // matters here.
    Session s(std::vector<IlsRecord>(kMaxRecords, Rec("FULL")));
    QCOMPARE(testing::RowCount(s.List()), int(kMaxRecords));
    QVERIFY(!s.Button("cmdNew")->isEnabled());
    const QString full(
        "The database is full (32767 records): Delete a record and Save to add "
        "another");
    auto* help = s.window->findChild<QLabel*>("lblHelp");
    // In browse mode the help line is free, so it explains why Add is disabled.
    QCOMPARE(help->text(), full);
    s.prompts.AnswerNext(Answer::Ok);
    s.Click("cmdDelete");
    // The deleted record keeps its place in the table until the file is written.
    QVERIFY(!s.Button("cmdNew")->isEnabled());
    // A full table blocks adding alone; the existing records can still be edited.
    QVERIFY(s.Button("cmdEdit")->isEnabled());
    QCOMPARE(help->text(), full);
    // Once the file holds one record less, one can be added, in the same window.
    s.Click("cmdSave");
    // The file holds 32766 records: writing dropped the deleted one, which also frees its place in
    // the table.
    QCOMPARE(QFileInfo(QString::fromStdString(s.path)).size(),
             qint64(kMaxRecords - 1) * qint64(IlsRecord::kSize));
    QVERIFY(s.Button("cmdNew")->isEnabled());
    QCOMPARE(help->text(), QString());
    s.AddRecord("NEW");
    s.Click("cmdSave");  // OK
    QCOMPARE(s.Button("cmdSave")->text(), QString("&Save"));
    // The new record brings the table back to 32767, so Add is disabled again at once.
    QVERIFY(!s.Button("cmdNew")->isEnabled());
    QCOMPARE(help->text(), full);
    s.Click("cmdSave");
    QCOMPARE(QFileInfo(QString::fromStdString(s.path)).size(),
             qint64(kMaxRecords) * qint64(IlsRecord::kSize));
}

void EditorWindowTest::storedTextsLongerThanTheirBoxesStayWhole()
{
    // Values from a file made elsewhere: a range of 200 and a beam width of 123.4 degrees.
    IlsRecord wide = Rec("AAA");
    // Three digits in a box meant for two, and 123.4 has five characters in a box for four.
    // Cutting the text to fit would change the record on the next OK.
    wide.range = 200;
    wide.beamWidth = *Angle16Of(123.4);
    Session s({wide, Rec("BBB")});
    QCOMPARE(s.Field(15)->text(), QString("200"));
    QCOMPARE(s.Field(7)->text(), QString("123.4"));
    s.Click("cmdEdit");
    s.Type(1, "Renamed");
    s.Click("cmdSave");
    // Both values are also outside the limits for typing, yet fields that were not touched are
    // stored as they were.
    QCOMPARE(s.Table().records[0].range, std::uint8_t(200));
    QCOMPARE(s.Table().records[0].beamWidth, *Angle16Of(123.4));

    // Typing stays limited: nothing is added to a full box, and once the text is back
    // within the box's length the designed limit holds again.
    s.Click("cmdEdit");
    s.Field(15)->setFocus();
    // The box has grown to hold 200, which must not let the user type a third digit.
    QTest::keyClicks(s.Field(15), "7");
    QCOMPARE(s.Field(15)->text(), QString("200"));
    // Removing one digit gives 20, exactly the designed length of two, so the 5 that follows is
    // refused.
    QTest::keyClick(s.Field(15), Qt::Key_Backspace);
    QTest::keyClicks(s.Field(15), "5");
    QCOMPARE(s.Field(15)->text(), QString("20"));
    QTest::keyClick(s.Field(15), Qt::Key_Backspace);
    // From the remaining 2, the 5 is accepted and the 7 refused, giving 25.
    QTest::keyClicks(s.Field(15), "57");
    QCOMPARE(s.Field(15)->text(), QString("25"));
    QCOMPARE(s.Field(15)->maxLength(), 2);
    // The next record shown fits: its box has the designed length.
    s.Click("cmdQuit");
    s.SelectEntry("BBB");
    // The same box had to hold the five characters of 123.4 for AAA; for BBB it is back at four.
    QCOMPARE(s.Field(7)->maxLength(), 4);
}

void EditorWindowTest::identifierRefusesCharactersOutsideTheCodePage()
{
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(0, QString::fromUtf8("\u00c9\u03a9Z"));  // É is in Windows-1252, Ω is not
    QCOMPARE(s.Field(0)->text(), QString::fromUtf8("\u00c9Z"));
    s.Type(1, QString::fromUtf8("Caf\u00e9 \u20ac \u4e2d"));
    // The euro sign is in the code page and stays. The Chinese character is dropped, but the space
    // typed before it remains.
    QCOMPARE(s.Field(1)->text(), QString::fromUtf8("Caf\u00e9 \u20ac "));
    s.Click("cmdSave");
    // The identifier is stored in the code page, so the accented letter takes one byte and three
    // spaces fill the five places.
    QCOMPARE(std::string(View(s.Table().records[0].identifier)), std::string("\xc9Z   "));
    // The euro sign is byte 0x80 in Windows-1252; Trim removes the padding and the space left at
    // the end.
    QCOMPARE(std::string(Trim(View(s.Table().records[0].name))), std::string("Caf\xe9 \x80"));
    QCOMPARE(s.Entries().front(), QString::fromUtf8("BBB"));
    // The accented letter sorts behind the plain ones, so the edited record moves from the top of
    // the list to its end.
    QCOMPARE(s.Entries().back(), QString::fromUtf8("\u00c9Z"));
}

void EditorWindowTest::secondsStyleLengthensTheCoordinateBoxes()
{
    for (bool seconds : {false, true}) {
        Settings settings;
        settings.UseSeconds = seconds;
        Session s({Rec("AAA"), Rec("BBB")}, settings);
        // The lengths fit the texts exactly: N47 28.500 has 10 characters and N47 28 30.0 has 11.
        // Longitudes have a third digit for the degrees and need one more.
        for (int i : {3, 8, 12}) QCOMPARE(s.Field(i)->maxLength(), seconds ? 11 : 10);
        for (int i : {4, 9, 13}) QCOMPARE(s.Field(i)->maxLength(), seconds ? 12 : 11);
        QCOMPARE(s.Field(3)->text(), QString(seconds ? "N47 28 30.0" : "N47 28.500"));
        s.AddRecord("NEW");
        QVERIFY(s.Button("cmdSave")->isEnabled());
        s.Click("cmdSave");
        // The typed longitude comes back unchanged in the same style after being stored.
        QCOMPARE(s.Field(4)->text(), QString(seconds ? "E008 32 45.0" : "E008 32.750"));
    }
}

void EditorWindowTest::deletedWhileShownWithTheFocusInAField()
{
    // Deleted without being closed: the focus leaving the field while the window goes must
    // not reach the part of it that is already gone.
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    s.Type(1, "Typed");
    // The signal used below belongs to EditorField, so the plain line edit has to be cast first.
    auto* field = qobject_cast<EditorField*>(s.Field(1));
    QVERIFY(field && field->hasFocus());
    // A plain pointer is kept because the guarded one in the session becomes null while the window
    // is being destroyed.
    QWidget* window = s.window;
    bool reachedGone = false;
    // The lambda refers to local variables. Its connection ends with the field, which is destroyed
    // together with the window before this function returns.
    QObject::connect(field, &EditorField::focusLost, [&] {
        // While the window is whole it is still the editor window, not a bare widget.
        if (window->metaObject() == &QWidget::staticMetaObject) reachedGone = true;
    });
    // As the derived parts of an object are destroyed, its virtual functions fall back to those of
    // the base class. That is how the check above recognises a window that is no longer whole.
    delete window;
    QVERIFY(!s.window);
    QVERIFY(!reachedGone);
}

void EditorWindowTest::fieldsWithTheirLabelsFramesAndLengths()
{
    struct Row {
        int field;
        const char* label;
        const char* frame;  // empty for the top row
        int maxLength;
    };
    // The lengths are those of the style with decimal minutes, which applies because the session
    // uses default settings.
    const Row rows[] = {
        {0, "Identifier", "", 5},
        {1, "Name", "", 24},
        {2, "Frequency", "", 6},
        {3, "Latitude", "Localizer antenna", 10},
        {4, "Longitude", "Localizer antenna", 11},
        {5, "Elevation (Ft)", "Localizer antenna", 5},
        {6, "Loc course (\u00b0)", "Localizer antenna", 5},
        {7, "Beam width (\u00b0)", "Localizer antenna", 4},
        {8, "Latitude", "Glide slope antenna (TDZ)", 10},
        {9, "Longitude", "Glide slope antenna (TDZ)", 11},
        {10, "Elevation (Ft)", "Glide slope antenna (TDZ)", 5},
        {11, "Glide slope", "Glide slope antenna (TDZ)", 4},
        {12, "Latitude", "DME antenna", 10},
        {13, "Longitude", "DME antenna", 11},
        {14, "Elevation (Ft)", "DME antenna", 5},
        {15, "Range (NM)", "ILS range", 2},
    };
    Session s({Rec("AAA"), Rec("BBB")});
    for (const Row& row : rows) {
        const QString where = QString("txtinfo(%1)").arg(row.field);
        QLineEdit* field = s.Field(row.field);
        // Field and label share a number except for the range, field 15, whose label is 16.
        const int labelIndex = row.field == 15 ? 16 : row.field;
        auto* label = s.window->findChild<QLabel*>(QString("lblinfo(%1)").arg(labelIndex));
        QVERIFY2(label, qPrintable(where));
        QCOMPARE(label->text(), QString::fromUtf8(row.label));
        // The buddy ties the label to its field, so an access key in the label would lead to the
        // right one.
        QVERIFY2(label->buddy() == field, qPrintable(where));
        // The fields in the top row have no group box as parent. The cast then gives null and the
        // title counts as empty, as the table has it.
        auto* frame = qobject_cast<QGroupBox*>(field->parentWidget());
        QCOMPARE(frame ? frame->title() : QString(), QString::fromUtf8(row.frame));
        QCOMPARE(field->maxLength(), row.maxLength);
    }
    const std::pair<const char*, const char*> options[] = {
        {"checkSTDRG", "Standard FS2K range"},
        {"optILS(0)", "Localizer only"},
        {"optILS(1)", "Full ILS"},
        {"CheckDME", "DME available"},
        {"checkDMEGS", "DME at Glide slope"},
        {"checkBC", "Backcourse available"},
    };
    for (const auto& [name, caption] : options) {
        QAbstractButton* option = s.Option(name);
        QVERIFY2(option, name);
        QCOMPARE(option->text(), QString(caption));
        auto* frame = qobject_cast<QGroupBox*>(option->parentWidget());
        QVERIFY2(frame, name);
        // The name is turned into a string for the comparison, since comparing two character
        // pointers would compare addresses and not texts.
        QCOMPARE(frame->title(),
                 QString(name == std::string("checkSTDRG") ? "ILS range" : "ILS type"));
    }
}

void EditorWindowTest::helpTextOfEveryField()
{
    const char* const latitude[] = {"ILS localizer antenna latitude",
                                    "Glide slope antenna latitude", "DME antenna latitude"};
    const char* const longitude[] = {"ILS localizer antenna longitude",
                                     "Glide slope antenna longitude", "DME antenna longitude"};
    for (bool seconds : {false, true}) {
        const std::string lat = seconds ? " ; required format is: [N/S]dd mm ss(.s)"
                                        : " ; required format is: [N/S]dd mm.m(mm)";
        const std::string lon = seconds ? " ; required format is: [E/W]ddd mm ss(.s)"
                                        : " ; required format is: [E/W]ddd mm.m(mm)";
        // The position in this array is the field's number. The latitude and longitude texts are
        // put together from antenna and format, so they change with the style.
        const std::string expected[16] = {
            "ILS identifier (1-5 characters) ; usually 1 to 3 letters",
            "ILS name (up to 24 characters)",
            "ILS frequency (108.00 to 117.95 ; normally should be an odd-tenths decimal from "
            "108.10 to 111.95)",
            latitude[0] + lat,
            longitude[0] + lon,
            "Elevation of localizer antenna (Ft AMSL) ; from -9999 to 99999 Ft",
            "Localizer course TRUE heading (from 0 to 360\u00b0) ; required format is: ddd.d",
            "Localizer beam width (from 0.1 to 20.0\u00b0 ; default is 2.5\u00b0) ; "
            "required format is (d)d.d",
            latitude[1] + lat,
            longitude[1] + lon,
            "Elevation of glide slope antenna (Ft AMSL) ; from -9999 to 99999 Ft",
            "ILS glide slope (from 0.1 to 20.0\u00b0 ; default is 3.0\u00b0) ; required format is "
            "(d)d.d",
            latitude[2] + lat,
            longitude[2] + lon,
            "Elevation of DME antenna (Ft AMSL) ; from -9999 to 99999 Ft",
            "ILS custom range (from 1 to 50 NM)",
        };
        Settings settings;
        settings.UseSeconds = seconds;
        // All 16 fields must be enabled to take the focus: 0x40 opens the glide slope fields, 0x01
        // with a separate position the DME fields, and a range other than 16 the range field.
        IlsRecord custom = Rec("AAA", 109.90, 0x80 | 0x40 | 0x01);
        custom.dmeSeparate = 1;
        custom.range = 20;
        Session s({custom, Rec("BBB")}, settings);
        s.Click("cmdEdit");
        auto* help = s.window->findChild<QLabel*>("lblHelp");
        for (int i = 0; i < 16; ++i) {
            QVERIFY2(s.Field(i)->isEnabled(), qPrintable(QString::number(i)));
            s.Field(i)->setFocus();
            QCOMPARE(help->text(), QString::fromStdString(expected[i]));
            // Entering a field puts the cursor at the end of its text, whichever field it is and
            // however long the text.
            QCOMPARE(s.Field(i)->cursorPosition(), s.Field(i)->text().size());
        }
        // The options and check boxes put no help text of their own.
        s.Option("checkBC")->setFocus();
        QCOMPARE(help->text(), QString());
    }
}

void EditorWindowTest::contextMenuOfAFieldKeepsItsSelection()
{
    // The field's own menu is no change of focus: it acts on the text as selected, and the
    // help line stays.
    Session s({Rec("AAA"), Rec("BBB")});
    s.Click("cmdEdit");
    QLineEdit* name = s.Field(1);
    name->setFocus();
    auto* help = s.window->findChild<QLabel*>("lblHelp");
    QCOMPARE(help->text(), QString("ILS name (up to 24 characters)"));
    // Seven characters are selected out of "Runway AAA", so deleting them leaves AAA. If opening
    // the menu dropped the selection, nothing would be deleted.
    name->setSelection(0, 7);  // "Runway "
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(4, 4),
                              name->mapToGlobal(QPoint(4, 4)));
    // The menu opens without waiting for a choice, so the call returns and the menu can be found
    // as the active popup.
    QApplication::sendEvent(name, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* remove = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Delete") remove = action;
    // Delete is enabled only while text is selected, so this already shows that the selection
    // outlived the opening of the menu.
    QVERIFY(remove && remove->isEnabled());
    // The action is chosen with a click on its place in the menu, so the menu closes in the way it
    // does for a user.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    // The menu may close a moment later through the event loop, so the test waits for it before
    // looking at the focus.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(name->text(), QString("AAA"));
    QVERIFY(name->hasFocus());
    QCOMPARE(help->text(), QString("ILS name (up to 24 characters)"));
}

}  // namespace trwk

// Creates a full QApplication, which the widgets of each Session need, and runs the slots in the
// order of their declaration.
QTEST_MAIN(trwk::EditorWindowTest)
#include "editor_window_test.moc"
