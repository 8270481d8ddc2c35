// The extraction window of the three kinds: its texts, the list and the details of the
// selected navaid, "&Make database", and closing.
#include <QGroupBox>
#include <QWindow>
#include <QtTest>
#include <filesystem>

#include "lib/bgl/compiler.h"
#include "lib/core/database_file.h"
#include "lib/core/kind_words.h"
#include "tests/ui/extraction/extraction_fixture.h"
#include "ui/support/window_geometry.h"

using namespace trwk;
using namespace trwk::testing;

// Drives the extraction window as a user would, by mouse and keyboard, and checks what it shows,
// writes and leaves behind. A test sets up an ExtractionFixture, changes its settings where
// needed, and calls Extract, which writes a navaid file, runs the extract command and returns the
// window. Settings and scripted answers have to be in place before the step that uses them.
// Results are read from the labels, the list, the record table in the context, the recorded
// prompts and the written files. NavaidKind is registered as a metatype here because the data
// tables carry it in a column and QFETCH reads it back.
Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

// Clicks the list line with the given text (the first one from row `from` on).
bool ClickLine(ExtractionWindow* window, int row)
{
    auto* list = Control<QListWidget>(window, "listNAV");
    // A missing list or a row past the end gives false, so the caller's QVERIFY fails instead of
    // the click hitting nothing. The lower end is not checked: row must be 0 or more, and callers
    // that use indexOf first make sure the text is in the list.
    if (!list || row >= list->count()) return false;
    QListWidgetItem* item = list->item(row);
    // visualItemRect is relative to the visible area, so a row that is scrolled out must be
    // brought in first, or the click would land outside the viewport.
    list->scrollToItem(item);
    // An item view receives its mouse events in the viewport, not in the list widget itself, so
    // both the target and the coordinates are the viewport's.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    // True also when the row was current before the click; a test that needs a real change of
    // selection has to select another row first.
    return list->currentRow() == row;
}

// Reads a whole file. One that cannot be opened gives an empty vector, the same as an empty file,
// so callers compare with an expected size or content that is not empty.
std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    // QByteArray holds plain char; the conversion to uint8_t maps negative values to 128 to 255,
    // so the bytes compare as they stand on disk.
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// Builds a navaid that differs from the defaults in its texts alone: it keeps channel 2, flags
// 0xC0 and range 16. Both strings are Windows-1252 bytes, which the record builders cut or pad
// with blanks to 5 and 24 characters.
BglNavaid Navaid(std::string ident, std::string name)
{
    BglNavaid n;
    n.ident = std::move(ident);
    n.name = std::move(name);
    return n;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row, with a new fixture each
// time. The column names and types must match the QFETCH lines of that slot, because they are
// looked up at run time and not by the compiler.
class ExtractionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void textsOfEachKind_data();
    void textsOfEachKind();
    void accessKeysOfTheWindow_data();
    void accessKeysOfTheWindow();
    void blankIdentifierIsAnEmptyLineAndShowsNA_data();
    void blankIdentifierIsAnEmptyLineAndShowsNA();
    void linesOfTheSameIdentifierShowTheirOwnRecords();
    void keyboardSelectionShowsTheDetails();
    void listIsAlphabeticalByTheUsersCollation_data();
    void listIsAlphabeticalByTheUsersCollation();
    void nameIsCutTo21InTheWindowOnly();
    void detailsArePlainWindows1252Text();
    void kindAndClassNames_data();
    void kindAndClassNames();
    void ilsDmeWithoutDmeRecord();
    void frequencyTexts_data();
    void frequencyTexts();
    void coordinateStyles_data();
    void coordinateStyles();
    void standardRange_data();
    void standardRange();
    void countIsPlainDigits();
    void compiledFileIsExtractedWhole();
    void makeDatabaseProposesTheNameOfTheBglFile_data();
    void makeDatabaseProposesTheNameOfTheBglFile();
    void cancelledSaveBringsTheWindowBack();
    void nameTypedWithoutExtensionGetsTheKindsExtension_data();
    void nameTypedWithoutExtensionGetsTheKindsExtension();
    void confirmedReplacementWritesAndBecomesTheFirstRecentFile_data();
    void confirmedReplacementWritesAndBecomesTheFirstRecentFile();
    void quittingAfterAFailedSaveLeavesNoRecords();
    void closingEmptiesTheTablesAndEnablesTheMainWindow_data();
    void closingEmptiesTheTablesAndEnablesTheMainWindow();
    void windowBelongsToTheMainWindowAndRestoresItWhenClosed();
};

void ExtractionWindowTest::textsOfEachKind_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("typeLabel");
    QTest::addColumn<QString>("listTitle");
    QTest::addColumn<QString>("countLabel");
    QTest::addColumn<QString>("countCaption");
    // The caption is expected in capitals although the test opens navils.bgl in small letters. The
    // countLabel column is not a text but the object name of the label, which differs from kind to
    // kind.
    QTest::newRow("ILS") << NavaidKind::Ils << "NAVILS.BGL ILS data"
                         << "Basic ILS Information"
                         << "Type"
                         << "&ILS Identifiers:"
                         << "lblILSNb"
                         << "ILS Number";
    QTest::newRow("VOR") << NavaidKind::Vor << "NAVILS.BGL VOR data"
                         << "Basic VOR Information"
                         << "Type"
                         << "&VOR Identifiers:"
                         << "lblVORNb"
                         << "VOR Number";
    QTest::newRow("NDB") << NavaidKind::Ndb << "NAVILS.BGL NDB data"
                         << "Basic NDB Information"
                         << "Class"
                         << "&NDB Identifiers:"
                         << "lblNDBNb"
                         << "NDB Number";
}

void ExtractionWindowTest::textsOfEachKind()
{
    QFETCH(NavaidKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, frame);
    QFETCH(QString, typeLabel);
    QFETCH(QString, listTitle);
    QFETCH(QString, countLabel);
    QFETCH(QString, countCaption);
    ExtractionFixture f(kind);
    // Two navaids with different identifiers give a count of 2 and a known first line, ABC.
    ExtractionWindow* window =
        f.Extract({Navaid("ABC", "ONE"), Navaid("XYZ", "TWO")}, "navils.bgl");
    QVERIFY(window);

    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(Control<QGroupBox>(window, "frameInfo")->title(), frame);
    // The position in this list is the index in LblInfo(i), and LblInfoData(i) has the same order;
    // other tests rely on it when they read 1 for the name or 3 for the frequency. The third
    // caption varies: Class for an NDB, Type for the others.
    const QStringList infoCaptions{"Identifier", "Name",     typeLabel,
                                   "Frequency",  "Latitude", "Longitude"};
    for (int i = 0; i < 6; ++i) {
        auto* label = window->findChild<QLabel*>(QStringLiteral("LblInfo(%1)").arg(i));
        QVERIFY(label);
        QCOMPARE(label->text(), infoCaptions[i]);
    }
    auto* title = Control<QLabel>(window, "lblTitle1");
    QCOMPARE(title->text(), listTitle);
    // The buddy is what the access key in the title leads to; without it the key would have no
    // list to put the focus into.
    QCOMPARE(title->buddy(), Control<QListWidget>(window, "listNAV"));
    QCOMPARE(Control<QLabel>(window, "lblData")->text(), countCaption);
    auto* count = window->findChild<QLabel*>(countLabel);
    QVERIFY(count);
    QCOMPARE(count->text(), QString("2"));
    QVERIFY(count->font().bold());
    QCOMPARE(Control<QPushButton>(window, "cmdMakeText")->text(), QString("&Make database"));
    QCOMPARE(Control<QPushButton>(window, "cmdQuit")->text(), QString("&Quit"));

    // A twip is 1/1440 inch, so at 96 pixels per inch 7365 by 3225 twips make 491 by 215 pixels.
    // The expected size is worked out for the window in question because the resolution depends on
    // the screen.
    QCOMPARE(window->size(), QSize(TwipsToPixels(window, 7365), TwipsToPixels(window, 3225)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    // The first line is selected and shown.
    QCOMPARE(Control<QListWidget>(window, "listNAV")->currentRow(), 0);
    // Nothing has been clicked yet, so these details come from the selection made while the window
    // opened.
    QCOMPARE(DetailText(window, 0), QString("ABC"));
    QCOMPARE(DetailText(window, 1), QString("ONE"));
}

void ExtractionWindowTest::accessKeysOfTheWindow_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<int>("listKey");
    QTest::newRow("ILS Alt+I") << NavaidKind::Ils << int(Qt::Key_I);
    QTest::newRow("VOR Alt+V") << NavaidKind::Vor << int(Qt::Key_V);
    QTest::newRow("NDB Alt+N") << NavaidKind::Ndb << int(Qt::Key_N);
}

void ExtractionWindowTest::accessKeysOfTheWindow()
{
    QFETCH(NavaidKind, kind);
    QFETCH(int, listKey);
    ExtractionFixture f(kind);
    ExtractionWindow* window = f.Extract({BglNavaid{}});
    QVERIFY(window);
    // hasFocus is true only in the active window, so the test waits for activation before it looks
    // at the focus.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* quit = Control<QPushButton>(window, "cmdQuit");
    // The focus is first moved to a button, so that finding it in the list afterwards proves that
    // the access key put it there.
    quit->setFocus();
    QVERIFY(quit->hasFocus());

    // The access key of the list title puts the focus into the list.
    QTest::keyClick(window, static_cast<Qt::Key>(listKey), Qt::AltModifier);
    QVERIFY(Control<QListWidget>(window, "listNAV")->hasFocus());

    // The access key of "&Make database" presses it.
    f.prompts.CancelSave();
    // The cancelled answer is scripted before this key press, because pressing the button opens
    // the save prompt.
    QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
    // The press follows the key a moment later, so the request is polled for instead of being
    // compared at once.
    QTRY_COMPARE(f.prompts.saveRequests.size(), std::size_t{1});
    // The window hides while the prompt is open. Waiting until it is visible again lets the
    // command finish before the fixture is destroyed.
    QTRY_VERIFY(window->isVisible());
}

void ExtractionWindowTest::blankIdentifierIsAnEmptyLineAndShowsNA_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::newRow("ILS") << NavaidKind::Ils;
    QTest::newRow("VOR") << NavaidKind::Vor;
    QTest::newRow("NDB") << NavaidKind::Ndb;
}

void ExtractionWindowTest::blankIdentifierIsAnEmptyLineAndShowsNA()
{
    QFETCH(NavaidKind, kind);
    ExtractionFixture f(kind);
    // The three identifiers cover no blanks at the end, nothing but blanks, and blanks on both
    // sides.
    ExtractionWindow* window =
        f.Extract({Navaid("KSEA", "FIRST"), Navaid("     ", "NAMELESS"), Navaid(" AB  ", "LEAD")});
    QVERIFY(window);

    // Trailing blanks go, leading ones stay; the blank identifier is an empty line.
    QStringList lines = ListLines(window);
    // The count is checked before the texts, so a navaid without an identifier cannot drop out
    // unnoticed.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.contains(""));
    QVERIFY(lines.contains(" AB"));
    QVERIFY(lines.contains("KSEA"));
    const int blankRow = lines.indexOf("");
    // Another row is selected first, so that the click on the blank line changes the selection and
    // fills the labels anew. If the blank line is row 0, which is selected on opening, row 1
    // serves for this, otherwise row 0.
    QVERIFY(ClickLine(window, blankRow == 0 ? 1 : 0));
    QVERIFY(ClickLine(window, blankRow));
    // N/A is shown in the details alone; the line in the list stays empty.
    QCOMPARE(DetailText(window, 0), QString("N/A"));
    QCOMPARE(DetailText(window, 1), QString("NAMELESS"));
    QVERIFY(ClickLine(window, lines.indexOf(" AB")));
    QCOMPARE(DetailText(window, 0), QString(" AB"));
}

// Two lines with the same text must lead to two different records, so a line cannot be matched to
// its record by the identifier.
void ExtractionWindowTest::linesOfTheSameIdentifierShowTheirOwnRecords()
{
    ExtractionFixture f(NavaidKind::Ils);
    BglNavaid north = Navaid("ISEA", "SEATTLE NORTH");
    // Different channels put the two records into separate cells of the file and give them
    // different frequencies: 108.00 + 10 x 0.05 = 108.50 and 108.00 + 30 x 0.05 = 109.50.
    north.channel = 10;
    BglNavaid south = Navaid("ISEA", "SEATTLE SOUTH");
    south.channel = 30;
    ExtractionWindow* window = f.Extract({north, Navaid("IAAA", "OTHER"), south});
    QVERIFY(window);
    QCOMPARE(ListLines(window), (QStringList{"IAAA", "ISEA", "ISEA"}));

    QStringList names;
    QStringList frequencies;
    // Row 0 is IAAA, so the two equal lines are rows 1 and 2.
    for (int row : {1, 2}) {
        QVERIFY(ClickLine(window, row));
        names << DetailText(window, 1);
        frequencies << DetailText(window, 3);
    }
    // Sorting both lists keeps the test independent of which of the two equal lines stands first.
    names.sort();
    frequencies.sort();
    QCOMPARE(names, (QStringList{"SEATTLE NORTH", "SEATTLE SOUTH"}));
    QCOMPARE(frequencies, (QStringList{"108.50", "109.50"}));
}

void ExtractionWindowTest::listIsAlphabeticalByTheUsersCollation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("lines");
    // Case apart, texts equal so stay in file order (ABC, abc, ABC); accented capitals and
    // symbols stand where the language puts them, not after Z by their character code.
    const QString euro("\u20ACX"), eco("\u00C9CO"), ost("\u00D6ST");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringList{euro, "ABC", "abc", "ABC", eco, "eel", ost, "Zed"};
    QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden)
                             << QStringList{euro, "ABC", "abc", "ABC", eco, "eel", "Zed", ost};
    // The C locale names no language, yet the list must come out as in English and not in
    // character code order.
    QTest::newRow("no language") << QLocale::c()
                                 << QStringList{euro, "ABC", "abc", "ABC", eco, "eel", ost, "Zed"};
}

void ExtractionWindowTest::listIsAlphabeticalByTheUsersCollation()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, lines);
    // A default-constructed QLocale is a copy of the current default, kept so that it can be put
    // back.
    const QLocale before;
    // The list is sorted when the window opens, so the locale has to be set before Extract.
    QLocale::setDefault(locale);
    ExtractionFixture f(NavaidKind::Ndb);
    ExtractionWindow* window =
        f.Extract({Navaid("Zed", "ONE"),
                   Navaid("\xC9"
                          "CO",
                          "TWO"),
                   Navaid("ABC", "THREE"), Navaid("\xD6ST", "FOUR"), Navaid("\x80X", "FIVE"),
                   Navaid("abc", "SIX"), Navaid("eel", "SEVEN"), Navaid("ABC", "EIGHT")});
    // Restored before the first check, because a failing QVERIFY returns from the slot at once and
    // would leave the locale changed for the tests that follow.
    QLocale::setDefault(before);
    QVERIFY(window);
    QCOMPARE(ListLines(window), lines);
    // Each line still shows its own record.
    QStringList names;
    // Row 0 is the euro line and rows 1 to 3 are ABC, abc, ABC. The row of Zed depends on the
    // language, 7 in English and 6 in Swedish, so it is looked up in the expected lines.
    for (int row : {1, 2, 3, int(lines.indexOf("Zed"))}) {
        QVERIFY(ClickLine(window, row));
        names << DetailText(window, 1);
    }
    // THREE, SIX, EIGHT is the order of the three equal texts in the file. The NDB file has a
    // single cell, so its records stand in the order in which they were passed in.
    QCOMPARE(names, (QStringList{"THREE", "SIX", "EIGHT", "ONE"}));
}

void ExtractionWindowTest::keyboardSelectionShowsTheDetails()
{
    ExtractionFixture f(NavaidKind::Vor);
    // Passed in reverse order: sorting puts AAA on row 0, so the window opens with FIRST although
    // that record comes second in the file.
    ExtractionWindow* window = f.Extract({Navaid("BBB", "SECOND"), Navaid("AAA", "FIRST")});
    QVERIFY(window);
    auto* list = Control<QListWidget>(window, "listNAV");
    QCOMPARE(DetailText(window, 1), QString("FIRST"));

    list->setFocus();
    // The key event is handled before keyClick returns, so the labels can be compared right away.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(DetailText(window, 0), QString("BBB"));
    QCOMPARE(DetailText(window, 1), QString("SECOND"));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(DetailText(window, 1), QString("FIRST"));
}

void ExtractionWindowTest::nameIsCutTo21InTheWindowOnly()
{
    ExtractionFixture f(NavaidKind::Ndb);
    // The name is 24 letters long and fills its field in the record. The letters A to U are the 21
    // that the window shows.
    ExtractionWindow* window = f.Extract({Navaid("LW", "ABCDEFGHIJKLMNOPQRSTUVWX")});
    QVERIFY(window);

    QCOMPARE(DetailText(window, 1), QString("ABCDEFGHIJKLMNOPQRSTU"));
    // The record in the context must still hold all 24 letters, because the database is written
    // from it and not from the labels.
    QCOMPARE(View(f.context.Table<NdbRecord>().records[0].name),
             std::string_view("ABCDEFGHIJKLMNOPQRSTUVWX"));
}

void ExtractionWindowTest::detailsArePlainWindows1252Text()
{
    ExtractionFixture f(NavaidKind::Ils);
    // The name holds everything a label could treat specially: an ampersand, tags, and two bytes
    // above 127. Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so
    // it tells the two encodings apart. At 17 characters the name stays below the cut at 21.
    ExtractionWindow* window = f.Extract({Navaid("I&B", "A&B <b>CAF\xC9</b> \x80")});
    QVERIFY(window);

    QCOMPARE(ListLines(window), QStringList{"I&B"});
    QCOMPARE(DetailText(window, 0), QString("I&B"));
    QCOMPARE(DetailText(window, 1), QString::fromUtf8("A&B <b>CAF\u00C9</b> \u20AC"));
    // text() returns the tags unchanged even if the label renders them, so the comparison above is
    // not enough. PlainText rules out Qt's automatic detection of rich text.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("LblInfoData(%1)").arg(i))->textFormat(),
                 Qt::PlainText);
}

void ExtractionWindowTest::kindAndClassNames_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<int>("flagsOrType");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("dme");
    QTest::addColumn<QString>("shown");
    // In the ILS rows bit 0x40 makes the difference between LOC and ILS, and bit 0x01 adds DME.
    // The flags 0xF1 also have bits 0x30 set, which must not change the name.
    QTest::newRow("ILS flags 0x80 LOC") << NavaidKind::Ils << 0x80 << 16 << false << "LOC";
    QTest::newRow("ILS flags 0x81 LOCDME") << NavaidKind::Ils << 0x81 << 16 << true << "LOCDME";
    QTest::newRow("ILS flags 0xC0 ILS") << NavaidKind::Ils << 0xC0 << 16 << false << "ILS";
    QTest::newRow("ILS flags 0xF1 ILSDME") << NavaidKind::Ils << 0xF1 << 16 << true << "ILSDME";
    // A VOR takes its name from the type byte; a type without a name of its own, such as 2, shows
    // UNKNOWN.
    QTest::newRow("VOR type 0 VOR") << NavaidKind::Vor << 0 << 36 << false << "VOR";
    QTest::newRow("VOR type 5 VORDME") << NavaidKind::Vor << 5 << 36 << true << "VORDME";
    QTest::newRow("VOR type 3 VORTAC") << NavaidKind::Vor << 3 << 36 << true << "VORTAC";
    QTest::newRow("VOR type 9 DME") << NavaidKind::Vor << 9 << 36 << true << "DME";
    QTest::newRow("VOR type 11 TACAN") << NavaidKind::Vor << 11 << 36 << false << "TACAN";
    QTest::newRow("VOR type 2 UNKNOWN") << NavaidKind::Vor << 2 << 36 << false << "UNKNOWN";
    // An NDB has no type byte in its record: the class follows from the range byte, where 1 to 4
    // have names and other values, tried here with 0 and 40, show CUSTOM.
    QTest::newRow("NDB range 1 HL") << NavaidKind::Ndb << 0 << 1 << false << "HL";
    QTest::newRow("NDB range 2 HM") << NavaidKind::Ndb << 0 << 2 << false << "HM";
    QTest::newRow("NDB range 3 H") << NavaidKind::Ndb << 0 << 3 << false << "H";
    QTest::newRow("NDB range 4 HH") << NavaidKind::Ndb << 0 << 4 << false << "HH";
    QTest::newRow("NDB range 0 CUSTOM") << NavaidKind::Ndb << 0 << 0 << false << "CUSTOM";
    QTest::newRow("NDB range 40 CUSTOM") << NavaidKind::Ndb << 0 << 40 << false << "CUSTOM";
}

void ExtractionWindowTest::kindAndClassNames()
{
    QFETCH(NavaidKind, kind);
    QFETCH(int, flagsOrType);
    QFETCH(int, range);
    QFETCH(bool, dme);
    QFETCH(QString, shown);
    ExtractionFixture f(kind);
    BglNavaid n;
    // The table uses int columns; the values fit into a byte, so the casts lose nothing. For an
    // NDB this field is set too, but its record builder does not use it.
    n.flagsOrType = static_cast<std::uint8_t>(flagsOrType);
    n.range = static_cast<std::uint8_t>(range);
    n.dme = dme;
    ExtractionWindow* window = f.Extract({n});
    QVERIFY(window);

    QCOMPARE(DetailText(window, 2), shown);
}

// The shown type follows the flags, while dmeSeparate follows the DME record in the file. Two
// navaids with the same flags 0xC1, one with such a record and one without, keep the two apart.
void ExtractionWindowTest::ilsDmeWithoutDmeRecord()
{
    ExtractionFixture f(NavaidKind::Ils);
    BglNavaid withoutDme = Navaid("INOD", "NO DME RECORD");
    withoutDme.flagsOrType = 0xC1;
    BglNavaid withDme = Navaid("IDME", "WITH DME RECORD");
    withDme.flagsOrType = 0xC1;
    withDme.dme = true;
    ExtractionWindow* window = f.Extract({withoutDme, withDme});
    QVERIFY(window);

    // The list shows IDME before INOD, but both rows must read ILSDME, so the order does not
    // matter here.
    for (int row : {0, 1}) {
        QVERIFY(ClickLine(window, row));
        QCOMPARE(DetailText(window, 2), QString("ILSDME"));
    }
    const auto& records = f.context.Table<IlsRecord>().records;
    QCOMPARE(records.size(), 2u);
    // The table keeps the order of the file, not of the list: both navaids are on channel 2, so
    // record 0 is INOD, without a DME record, and record 1 is IDME.
    QCOMPARE(records[0].dmeSeparate, std::uint8_t{0});
    QCOMPARE(records[0].flags, std::uint8_t{0xC1});
    QCOMPARE(records[1].dmeSeparate, std::uint8_t{1});
}

void ExtractionWindowTest::frequencyTexts_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("ndbBcd");
    QTest::addColumn<QString>("shown");
    // The frequency is 108.00 plus 0.05 for each channel: channel 71 gives 108.00 + 3.55 = 111.55,
    // and channel 199 gives 117.95. The empty byte array means that the row does not set an NDB
    // frequency.
    QTest::newRow("ILS channel 0") << NavaidKind::Ils << 0 << QByteArray() << "108.00";
    QTest::newRow("ILS channel 71") << NavaidKind::Ils << 71 << QByteArray() << "111.55";
    QTest::newRow("VOR channel 199") << NavaidKind::Vor << 199 << QByteArray() << "117.95";
    // The bytes hold decimal digits, with the hundreds in the second byte: 03 and 82 make 382, and
    // 05 in the third adds the tenth, 382.5. In the same way 17 and 50 make 1750.
    QTest::newRow("NDB 82 03 05") << NavaidKind::Ndb << 0 << QByteArray("\x82\x03\x05", 3)
                                  << "382.5";
    // The length 3 is given explicitly because the text starts with a zero byte; without it the
    // array would end there and be empty.
    QTest::newRow("NDB 00 02 00") << NavaidKind::Ndb << 0 << QByteArray("\x00\x02\x00", 3)
                                  << "200.0";
    QTest::newRow("NDB 50 17 00") << NavaidKind::Ndb << 0 << QByteArray("\x50\x17\x00", 3)
                                  << "1750.0";
}

void ExtractionWindowTest::frequencyTexts()
{
    QFETCH(NavaidKind, kind);
    QFETCH(int, channel);
    QFETCH(QByteArray, ndbBcd);
    QFETCH(QString, shown);
    ExtractionFixture f(kind);
    // A decimal comma in the user's locale changes nothing that the window shows.
    f.context.numberLocale.decimalSeparator = ",";
    BglNavaid n;
    n.channel = static_cast<std::int16_t>(channel);
    // An empty array leaves the default frequency in place; indexing it would be out of range.
    if (!ndbBcd.isEmpty())
        n.ndbFrequency = {static_cast<std::uint8_t>(ndbBcd[0]),
                          static_cast<std::uint8_t>(ndbBcd[1]),
                          static_cast<std::uint8_t>(ndbBcd[2])};
    ExtractionWindow* window = f.Extract({n});
    QVERIFY(window);

    QCOMPARE(DetailText(window, 3), shown);
}

void ExtractionWindowTest::coordinateStyles_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<bool>("useSeconds");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("lonText");
    // The fraction 0.508333 of a degree times 60 is 30.49998 minutes, shown as 30.500. Latitude
    // has two digits for the degrees and longitude three.
    QTest::newRow("ILS minutes") << NavaidKind::Ils << false << 45.508333 << -122.375917
                                 << "N45 30.500"
                                 << "W122 22.555";
    // The same values with seconds: 0.49998 of a minute is 29.9988 seconds, rounded to 30.0, and
    // the longitude fraction 0.375917 gives 22 minutes and 33.3 seconds.
    QTest::newRow("ILS seconds") << NavaidKind::Ils << true << 45.508333 << -122.375917
                                 << "N45 30 30.0"
                                 << "W122 22 33.3";
    // Negative latitude and positive longitude test the other two letters, and small numbers are
    // padded with zeros: 5 degrees become E005 and 7.4 seconds 07.4.
    QTest::newRow("VOR seconds") << NavaidKind::Vor << true << -33.935383 << 5.508333
                                 << "S33 56 07.4"
                                 << "E005 30 30.0";
    QTest::newRow("NDB minutes") << NavaidKind::Ndb << false << -33.935383 << 5.508333
                                 << "S33 56.123"
                                 << "E005 30.500";
    QTest::newRow("NDB seconds") << NavaidKind::Ndb << true << 45.508333 << -122.375917
                                 << "N45 30 30.0"
                                 << "W122 22 33.3";
}

void ExtractionWindowTest::coordinateStyles()
{
    QFETCH(NavaidKind, kind);
    QFETCH(bool, useSeconds);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, latText);
    QFETCH(QString, lonText);
    ExtractionFixture f(kind);
    // Set before Extract, since the first navaid's coordinates are formatted while the window
    // opens.
    f.context.settings.UseSeconds = useSeconds;
    BglNavaid n;
    n.lat = lat;
    n.lon = lon;
    ExtractionWindow* window = f.Extract({n});
    QVERIFY(window);

    QCOMPARE(DetailText(window, 4), latText);
    QCOMPARE(DetailText(window, 5), lonText);
}

void ExtractionWindowTest::standardRange_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<bool>("useStandardRange");
    QTest::addColumn<int>("rangeByte");
    QTest::addColumn<int>("rangeCode");
    // With the setting on, the range byte is replaced by a standard one, for example 25 by 16 for
    // an ILS or 30 by 22 for a VOR. With it off, the byte reaches the record unchanged.
    QTest::newRow("ILS 25 on") << NavaidKind::Ils << true << 25 << 16;
    QTest::newRow("ILS 25 off") << NavaidKind::Ils << false << 25 << 25;
    QTest::newRow("ILS 16 off") << NavaidKind::Ils << false << 16 << 16;
    QTest::newRow("VOR 30 on") << NavaidKind::Vor << true << 30 << 22;
    QTest::newRow("VOR 55 on") << NavaidKind::Vor << true << 55 << 85;
    QTest::newRow("VOR 30 off") << NavaidKind::Vor << false << 30 << 30;
    QTest::newRow("NDB 23 on") << NavaidKind::Ndb << true << 23 << 2;
    QTest::newRow("NDB 0 on") << NavaidKind::Ndb << true << 0 << 1;
    QTest::newRow("NDB 23 off") << NavaidKind::Ndb << false << 23 << 23;
}

void ExtractionWindowTest::standardRange()
{
    QFETCH(NavaidKind, kind);
    QFETCH(bool, useStandardRange);
    QFETCH(int, rangeByte);
    QFETCH(int, rangeCode);
    ExtractionFixture f(kind);
    f.context.settings.UseStandardRange = useStandardRange;
    BglNavaid n;
    n.range = static_cast<std::uint8_t>(rangeByte);
    // Two equal navaids are extracted so that the second record can be checked, which shows that
    // the conversion does not stop at the first.
    QVERIFY(f.Extract({n, n}));

    // The table is a variant with one record type per kind, so a generic visitor reads the range
    // whichever kind is held. at(1) throws if fewer than two records were extracted.
    const int range =
        std::visit([](const auto& t) { return int{t.records.at(1).range}; }, f.context.table);
    QCOMPARE(range, rangeCode);
}

void ExtractionWindowTest::countIsPlainDigits()
{
    ExtractionFixture f(NavaidKind::Vor);
    // More than 999 navaids are needed, because a thousands separator would first show up there,
    // as in 1,234.
    std::vector<BglNavaid> navaids(1234);
    for (std::size_t i = 0; i < navaids.size(); ++i) {
        // The longest identifier, V1233, fills the five characters of the field, so none is cut
        // and all stay different.
        navaids[i].ident = "V" + std::to_string(i);
        // The remainder spreads the navaids over channels 0 to 199, so the file gets 200 cells and
        // the count has to add up across them.
        navaids[i].channel = static_cast<std::int16_t>(i % 200);
    }
    ExtractionWindow* window = f.Extract(navaids);
    QVERIFY(window);

    QCOMPARE(Control<QLabel>(window, "lblVORNb")->text(), QString("1234"));
    QCOMPARE(Control<QListWidget>(window, "listNAV")->count(), 1234);
}

// Takes a record table through the program's own compiler and back through the extract command, so
// the file does not come from the hand-built bytes of the fixture.
void ExtractionWindowTest::compiledFileIsExtractedWhole()
{
    IlsRecordTable table;
    IlsRecord a;
    a.identifier = MakeFixedText<5>("IKSEA");
    a.name = MakeFixedText<24>("SEATTLE TACOMA 16L");
    a.channel = 20;
    a.flags = kIlsAlwaysSet | kIlsGlideSlope | kIlsDme;
    a.locLat = Lat24Of(47.45).value();
    a.locLon = Lon24Of(-122.3).value();
    a.range = 16;
    a.gsLat = Lat24Of(47.46).value();
    a.gsLon = Lon24Of(-122.31).value();
    a.gsAngle = kNoGlideSlopeSine;
    a.dmeSeparate = 1;
    a.dmeLat = Lat24Of(47.47).value();
    a.dmeLon = Lon24Of(-122.32).value();
    // The second record starts as a copy and changes what matters. The DME flag, dmeSeparate and
    // both DME coordinates are cleared together, so that the record does not contradict itself.
    IlsRecord b = a;
    b.identifier = MakeFixedText<5>("IBFI");
    b.name = MakeFixedText<24>("BOEING FIELD");
    b.channel = 3;
    b.flags = kIlsAlwaysSet;
    b.dmeSeparate = 0;
    b.dmeLat = {};
    b.dmeLon = {};
    // Channel 20 is put before channel 3 on purpose: extraction has to return them the other way
    // round.
    table.records = {a, b};
    const auto bytes = BuildNavaidBgl(table);
    // Building can fail and then has no value, so this check must come before the bytes are
    // dereferenced.
    QVERIFY(bytes.has_value());

    ExtractionFixture f(NavaidKind::Ils);
    // These are the steps of Extract done by hand, since Extract would build its own file from
    // BglNavaid values.
    f.prompts.ChooseOpen("compiled.bgl", f.WriteFile("compiled.bgl", *bytes));
    RunExtractCommand(f.context, &f.mainWindow);
    ExtractionWindow* window = f.Window();
    QVERIFY(window);

    QCOMPARE(ListLines(window), (QStringList{"IBFI", "IKSEA"}));
    QCOMPARE(Control<QLabel>(window, "lblILSNb")->text(), QString("2"));
    QVERIFY(ClickLine(window, 1));
    QCOMPARE(DetailText(window, 1), QString("SEATTLE TACOMA 16L"));
    QCOMPARE(DetailText(window, 2), QString("ILSDME"));
    // Channel 20 gives 108.00 + 20 x 0.05 = 109.00, and the latitude 47.45 below gives 0.45 x 60 =
    // 27.000 minutes.
    QCOMPARE(DetailText(window, 3), QString("109.00"));
    QCOMPARE(DetailText(window, 4), QString("N47 27.000"));
    QCOMPARE(DetailText(window, 5), QString("W122 18.000"));
    // Channel order: the record of the lower channel comes first.
    const auto& records = f.context.Table<IlsRecord>().records;
    QCOMPARE(records.size(), 2u);
    // Record 1 is the one on channel 20 with its own DME; its position must survive the trip
    // unchanged, and the other record must not gain a DME.
    QCOMPARE(records[1].dmeSeparate, std::uint8_t{1});
    QCOMPARE(records[1].dmeLat, a.dmeLat);
    QCOMPARE(records[0].dmeSeparate, std::uint8_t{0});
}

void ExtractionWindowTest::makeDatabaseProposesTheNameOfTheBglFile_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<QString>("bglName");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("ILS navils.bgl") << NavaidKind::Ils << "navils.bgl"
                                    << "navils.ils"
                                    << "Save ILS Database As"
                                    << "ILS files (*.ils)"
                                    << "*.ils";
    QTest::newRow("VOR KSEA.BGL") << NavaidKind::Vor << "KSEA.BGL"
                                  << "KSEA.vor"
                                  << "Save VOR Database As"
                                  << "VOR files (*.vor)"
                                  << "*.vor";
    QTest::newRow("NDB beacons.bgl") << NavaidKind::Ndb << "beacons.bgl"
                                     << "beacons.ndb"
                                     << "Save NDB Database As"
                                     << "NDB files (*.ndb)"
                                     << "*.ndb";
    // The last four characters are replaced without a look for a dot, so beacon loses "acon" and
    // becomes be.ndb.
    QTest::newRow("NDB name without extension") << NavaidKind::Ndb << "beacon"
                                                << "be.ndb"
                                                << "Save NDB Database As"
                                                << "NDB files (*.ndb)"
                                                << "*.ndb";
    // A name of three characters is too short to lose four, so it is kept whole and the extension
    // is added behind it.
    QTest::newRow("ILS name of three characters") << NavaidKind::Ils << "a.b"
                                                  << "a.b.ils"
                                                  << "Save ILS Database As"
                                                  << "ILS files (*.ils)"
                                                  << "*.ils";
    // The accented letters take two bytes each in UTF-8 and must come through the std::string
    // conversions intact.
    QTest::newRow("ILS accented name")
        << NavaidKind::Ils << QString::fromUtf8("cr\u00E9t\u00E9.bgl")
        << QString::fromUtf8("cr\u00E9t\u00E9.ils") << "Save ILS Database As"
        << "ILS files (*.ils)"
        << "*.ils";
}

void ExtractionWindowTest::makeDatabaseProposesTheNameOfTheBglFile()
{
    QFETCH(NavaidKind, kind);
    QFETCH(QString, bglName);
    QFETCH(QString, proposed);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, pattern);
    ExtractionFixture f(kind);
    // The folder does not have to exist: the scripted prompt is cancelled, so nothing is written
    // there. It differs from the folder of the BGL file, which shows which of the two the request
    // uses.
    f.context.settings.DataBaseLastPath = "/databases/";
    ExtractionWindow* window = f.Extract({BglNavaid{}}, bglName.toStdString());
    QVERIFY(window);
    f.prompts.CancelSave();

    QTest::mouseClick(Control<QPushButton>(window, "cmdMakeText"), Qt::LeftButton);

    QCOMPARE(f.prompts.saveRequests.size(), 1u);
    const FileRequest& request = f.prompts.saveRequests[0];
    QCOMPARE(QString::fromStdString(request.initialName), proposed);
    QCOMPARE(QString::fromStdString(request.title), title);
    QCOMPARE(QString::fromStdString(request.filterLabel), filter);
    QCOMPARE(QString::fromStdString(request.filterPattern), pattern);
    QCOMPARE(request.folder, std::string("/databases/"));
    // The dialog appends the kind's extension to a name typed without one.
    QCOMPARE(QString::fromStdString(request.defaultExtension), pattern.mid(2));
    // Names with another extension are allowed as well; the nav.dat row of the next test depends
    // on that.
    QVERIFY(request.otherExtensions);
}

void ExtractionWindowTest::nameTypedWithoutExtensionGetsTheKindsExtension_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("ILS, none") << NavaidKind::Ils << "mynav"
                               << "mynav.ils";
    QTest::newRow("VOR, none") << NavaidKind::Vor << "mynav"
                               << "mynav.vor";
    QTest::newRow("NDB, none") << NavaidKind::Ndb << "mynav"
                               << "mynav.ndb";
    // The kind's extension is recognised in capitals too, so no second one is added.
    QTest::newRow("its own") << NavaidKind::Vor << "mynav.VOR"
                             << "mynav.VOR";
    QTest::newRow("another, kept") << NavaidKind::Ils << "nav.dat"
                                   << "nav.dat";
}

void ExtractionWindowTest::nameTypedWithoutExtensionGetsTheKindsExtension()
{
    QFETCH(NavaidKind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ExtractionFixture f(kind);
    f.context.settings.DisableMessages = true;
    // A QPointer turns null when the window is deleted, so it can be tested afterwards, where a
    // plain pointer would dangle.
    QPointer<ExtractionWindow> window = f.Extract({Navaid("ONE", "FIRST")});
    QVERIFY(window);
    f.prompts.ChooseSave(typed.toStdString(), f.folder + typed.toStdString());

    QTest::mouseClick(Control<QPushButton>(window, "cmdMakeText"), Qt::LeftButton);
    // Closing only posts the deletion. No event loop runs between the click and the checks, so the
    // deletion has to be carried out explicitly.
    ExtractionFixture::DeleteClosedWindows();

    const std::string path = f.folder + written.toStdString();
    // One navaid makes a file of exactly one record, with nothing before or after it. A file that
    // is missing would count as 0 bytes and fail here.
    QCOMPARE(FileBytes(path).size(), KindRecordSize(kind));
    // Where an extension was added, no file may be left under the name as typed.
    if (typed != written) QVERIFY(!QFile::exists(QString::fromStdString(f.folder) + typed));
    QCOMPARE(f.recentFiles, std::vector<std::string>{path});
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(window.isNull());
}

void ExtractionWindowTest::cancelledSaveBringsTheWindowBack()
{
    ExtractionFixture f(NavaidKind::Ils);
    ExtractionWindow* window = f.Extract({Navaid("IONE", "ONE"), Navaid("ITWO", "TWO")});
    QVERIFY(window);
    // Copied after the extraction, so that the comparison covers just what the cancelled save does
    // and not changes made by opening the file.
    const Settings before = f.context.settings;
    const IlsRecordTable records = f.context.Table<IlsRecord>();
    // Both flags start as true, so the checks below fail as well if the prompt is never reached.
    bool windowVisibleInDialog = true;
    bool mainEnabledInDialog = true;
    // Runs while the prompt is open, the one moment when the hidden window can be observed. It is
    // installed after Extract, so the open prompt does not trigger it.
    f.prompts.onPrompt = [&] {
        windowVisibleInDialog = window->isVisible();
        mainEnabledInDialog = f.mainWindow.isEnabled();
    };
    f.prompts.CancelSave();

    QTest::mouseClick(Control<QPushButton>(window, "cmdMakeText"), Qt::LeftButton);
    // Carries out a deletion if one was posted by mistake; the window would then no longer be
    // found below.
    ExtractionFixture::DeleteClosedWindows();

    QVERIFY(!windowVisibleInDialog);
    QVERIFY(!mainEnabledInDialog);
    QCOMPARE(f.Window(), window);
    QVERIFY(window->isVisible());
    // The main window stays disabled for as long as the extraction window is open, also after the
    // prompt has gone.
    QVERIFY(!f.mainWindow.isEnabled());
    QCOMPARE(f.context.settings, before);
    QVERIFY(f.context.Table<IlsRecord>().records == records.records);
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(f.recentFiles.empty());
}

void ExtractionWindowTest::confirmedReplacementWritesAndBecomesTheFirstRecentFile_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<bool>("disableMessages");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    // The message names the file in capitals while the file keeps its name as chosen. An empty
    // text in this column means that no message may appear.
    QTest::newRow("ILS with messages")
        << NavaidKind::Ils << false << "kbfi.ils"
        << "The KBFI.ILS database file has been written successfully";
    QTest::newRow("ILS without messages") << NavaidKind::Ils << true << "kbfi.ils"
                                          << "";
    QTest::newRow("VOR with messages") << NavaidKind::Vor << false << "sea.vor"
                                       << "The SEA.VOR database file has been written successfully";
    QTest::newRow("NDB without messages") << NavaidKind::Ndb << true << "lw.ndb"
                                          << "";
}

void ExtractionWindowTest::confirmedReplacementWritesAndBecomesTheFirstRecentFile()
{
    QFETCH(NavaidKind, kind);
    QFETCH(bool, disableMessages);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    ExtractionFixture f(kind);
    f.context.settings.DisableMessages = disableMessages;
    // Two older entries are there beforehand, so the test can see that the new file goes in front
    // and that neither of them is lost. The final count of 3 also shows that the BGL file is not
    // added.
    f.recentFiles = {"/older/one", "/older/two"};
    // A folder other than the fixture's, so that a change of DataBaseLastPath can be noticed.
    QTemporaryDir databases;
    const std::string folder = databases.path().toStdString() + "/";
    const std::string path = folder + fileName.toStdString();
    {
        // The block closes the file before the window writes to the same path; its old content
        // must be gone completely afterwards.
        QFile old(QString::fromStdString(path));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file that is replaced");
    }
    // The three navaids share channel 2, so the file keeps them in this order. The list would sort
    // the blank one differently, and the offsets below show that the database follows the table.
    QPointer<ExtractionWindow> window =
        f.Extract({Navaid("ONE", "FIRST"), Navaid("     ", "BLANK"), Navaid("TWO", "SECOND")});
    QVERIFY(window);
    f.prompts.ChooseSave(fileName.toStdString(), path);

    QTest::mouseClick(Control<QPushButton>(window, "cmdMakeText"), Qt::LeftButton);
    ExtractionFixture::DeleteClosedWindows();

    // Every navaid reaches the file, the blank identifier as N/A.
    const std::vector<std::uint8_t> written = FileBytes(path);
    const std::size_t size = KindRecordSize(kind);
    QCOMPARE(written.size(), 3 * size);
    // A record starts with its identifier, five characters padded with blanks, so the second
    // record has to begin with N/A and two blanks.
    QCOMPARE(std::string(written.begin() + size, written.begin() + size + 5), std::string("N/A  "));
    QCOMPARE(std::string(written.begin() + 2 * size, written.begin() + 2 * size + 3),
             std::string("TWO"));
    QCOMPARE(f.recentFiles.front(), path);
    QCOMPARE(f.recentFiles.size(), 3u);
    QCOMPARE(f.context.settings.DataBaseLastPath, folder);
    if (message.isEmpty()) {
        QVERIFY(f.prompts.messages.empty());
    } else {
        QCOMPARE(f.prompts.messages.size(), 1u);
        QCOMPARE(QString::fromStdString(f.prompts.messages[0].text), message);
        QCOMPARE(f.prompts.messages[0].title, std::string(kProgramTitle));
        QCOMPARE(f.prompts.messages[0].icon, MessageIcon::Information);
    }
    // The window closed itself after the write.
    QVERIFY(window.isNull());
    // Closing empties the table in the context, even though its records have just been saved.
    QCOMPARE(f.RecordCount(), 0);
    QVERIFY(f.mainWindow.isEnabled());
}

void ExtractionWindowTest::quittingAfterAFailedSaveLeavesNoRecords()
{
    ExtractionFixture f(NavaidKind::Ils);
    QTemporaryDir databases;
    const std::string folder = databases.path().toStdString() + "/";
    const std::string path = folder + "locked.ils";
    {
        // The content has to be written and the file closed before the write permission is taken
        // away.
        QFile old(QString::fromStdString(path));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("keep me");
    }
    // Read permission alone makes the write fail with the system's text "Permission denied". This
    // presumes an account that is bound by file permissions; a superuser could write all the same.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    QPointer<ExtractionWindow> window = f.Extract({Navaid("IONE", "ONE"), Navaid("ITWO", "TWO")});
    QVERIFY(window);
    const IlsRecordTable records = f.context.Table<IlsRecord>();
    f.prompts.ChooseSave("locked.ils", path);

    QTest::mouseClick(Control<QPushButton>(window, "cmdMakeText"), Qt::LeftButton);
    ExtractionFixture::DeleteClosedWindows();

    QCOMPARE(f.prompts.messages.size(), 1u);
    QCOMPARE(f.prompts.messages[0].title, std::string("Write Error"));
    QCOMPARE(f.prompts.messages[0].text,
             std::string("Unable to write the LOCKED.ILS database file\nPermission denied"));
    QCOMPARE(f.prompts.messages[0].icon, MessageIcon::Exclamation);
    // After a failed write the window stays open with its records, so the user can save elsewhere
    // or quit.
    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());
    QVERIFY(f.context.Table<IlsRecord>().records == records.records);
    // The chosen folder is remembered although the write failed, whereas the recent file list
    // gains no entry.
    QCOMPARE(f.context.settings.DataBaseLastPath, folder);
    QVERIFY(f.recentFiles.empty());
    // The old content must be whole: the failed attempt may neither empty nor shorten the file.
    QCOMPARE(FileBytes(path), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));

    QTest::mouseClick(Control<QPushButton>(window, "cmdQuit"), Qt::LeftButton);
    ExtractionFixture::DeleteClosedWindows();

    QVERIFY(window.isNull());
    QCOMPARE(f.RecordCount(), 0);
    QVERIFY(f.mainWindow.isEnabled());
    // Still the one message from the failed write: quitting without saving asks and reports
    // nothing.
    QCOMPARE(f.prompts.messages.size(), 1u);
}

void ExtractionWindowTest::closingEmptiesTheTablesAndEnablesTheMainWindow_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<QString>("how");
    // The text in the second column selects the branch in the test; a text that matches none of
    // the first four branches closes the window by close().
    QTest::newRow("ILS quit button") << NavaidKind::Ils << "quit";
    QTest::newRow("ILS Alt+Q") << NavaidKind::Ils << "alt q";
    QTest::newRow("VOR Escape in the list") << NavaidKind::Vor << "escape list";
    QTest::newRow("NDB Escape on a button") << NavaidKind::Ndb << "escape button";
    QTest::newRow("NDB title bar") << NavaidKind::Ndb << "title bar";
}

void ExtractionWindowTest::closingEmptiesTheTablesAndEnablesTheMainWindow()
{
    QFETCH(NavaidKind, kind);
    QFETCH(QString, how);
    ExtractionFixture f(kind);
    QPointer<ExtractionWindow> window = f.Extract({BglNavaid{}, BglNavaid{}});
    QVERIFY(window);
    // The access key and the focus need an active window, so the test waits before it sends any
    // key.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(!f.mainWindow.isEnabled());
    QCOMPARE(f.RecordCount(), 2);

    if (how == "quit") {
        QTest::mouseClick(Control<QPushButton>(window, "cmdQuit"), Qt::LeftButton);
    } else if (how == "alt q") {
        // The access key presses the button a moment later, as a click the user can see.
        QTest::keyClick(window, Qt::Key_Q, Qt::AltModifier);
    } else if (how == "escape list") {
        // Escape goes to the child that would have the focus, not to the window, to show that the
        // list does not swallow it. The next branch does the same with a button.
        QTest::keyClick(Control<QListWidget>(window, "listNAV"), Qt::Key_Escape);
    } else if (how == "escape button") {
        QTest::keyClick(Control<QPushButton>(window, "cmdMakeText"), Qt::Key_Escape);
    } else {
        // close() sends the same close event as the button in the title bar.
        window->close();
    }

    // The wait processes events, which covers both the delayed press of Alt+Q and the posted
    // deletion, so DeleteClosedWindows is not called here.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(f.RecordCount(), 0);
    QVERIFY(f.mainWindow.isEnabled());
    // Activation is reported by the window system some time later, so it is waited for.
    QTRY_VERIFY(f.mainWindow.isActiveWindow());
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(f.prompts.saveRequests.empty());
}

void ExtractionWindowTest::windowBelongsToTheMainWindowAndRestoresItWhenClosed()
{
    ExtractionFixture f(NavaidKind::Vor);
    QPointer<ExtractionWindow> window = f.Extract({BglNavaid{}});
    QVERIFY(window);
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &f.mainWindow);
    QCOMPARE(window->windowType(), Qt::Dialog);
    // The transient parent is what the window system goes by to keep the dialog with its owner.
    // Both native handles exist because both windows have been shown.
    QCOMPARE(window->windowHandle()->transientParent(), f.mainWindow.windowHandle());
    // The user minimises the main window meanwhile; closing brings it back.
    f.mainWindow.showMinimized();
    // Makes sure that the main window really is minimised, since otherwise the check after closing
    // would prove nothing.
    QVERIFY(f.mainWindow.isMinimized());
    QTest::mouseClick(Control<QPushButton>(window, "cmdQuit"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QVERIFY(!f.mainWindow.isMinimized());
    QVERIFY(f.mainWindow.isEnabled());
}

// Supplies main with a QApplication, which must exist before a fixture creates widgets or asks for
// the application instance. The moc output is included below because the class with Q_OBJECT is
// defined in a source file and not in a header.
QTEST_MAIN(ExtractionWindowTest)
#include "extraction_window_test.moc"
