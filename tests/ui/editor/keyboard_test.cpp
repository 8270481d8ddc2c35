// The editor window from the keyboard: Tab into option groups, refused characters, and the
// focus after OK, Cancel and Save, driven through the widgets.
#include <QClipboard>
#include <QtTest>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "tests/ui/editor/test_station.h"
#include "tests/ui/editor/vor_ndb_fixture.h"
#include "ui/editor/editor_field.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::TestStation;

// Builds a beacon in its encoded form. The conversions to frequency, latitude and longitude are
// dereferenced without a check, so the constants have to stay within what they accept. The range
// is passed as the raw code of the record, not as nautical miles.
NdbRecord MakeNdb(const char* ident, std::uint8_t range)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " BEACON");
    r.frequency = *NdbFreqBcdOf(415.5, false);
    r.latitude = *Lat24Of(47.5);
    r.longitude = *Lon24Of(8.5);
    r.elevation = 500;
    r.range = range;
    return r;
}

// Gives an empty string when no widget has the focus, so a lost focus shows up as a failed
// comparison of names.
QString FocusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Looks the focus up at every call, so a series of calls follows it from widget to widget as a
// user's keys would. Some widget must have the focus before the call.
void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

// Every slot opens its own EditorFixture, so no window, record or focus is carried from one test
// to the next.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabEntersAnOptionGroupOnItsSelectedOption();
    void arrowKeysMoveWithinTheGroup();
    void fieldsRefuseControlCharactersWithABeep();
    void focusGoesBackToTheListAfterOkCancelAndSave();
    void listMovesByArrowsHomeEndAndTypedLetters();
};

void KeyboardTest::tabEntersAnOptionGroupOnItsSelectedOption()
{
    {
        // The block destroys this window before the second one opens, so the two never compete for
        // the focus.
        EditorFixture f;
        // TACAN, Terminal.
        f.Open(NavaidKind::Vor,
               std::vector<VorRecord>{TestStation("ABC", kVorTypeTacan, 22),
                                      TestStation("DEF", 0, 85)},
               "test.vor");
        f.Click("cmdEdit");
        // checkVA is the stop just before the VOR type group, so one Tab from here enters the
        // group.
        f.Find<QWidget>("checkVA")->setFocus();
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("optVOR(2)"));
        // Space on the selected option changes nothing.
        PressOnFocus(Qt::Key_Space);
        QVERIFY(f.Checked("optVOR(2)"));
        // Tab leaves the group in one step and does not visit its other options. The range group
        // behind checkVORDME is entered on option 3, the one selected for this record.
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("checkVORDME"));
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("optVORRange(3)"));
        // Backwards the stops are the same, and the type group is again entered on its selected
        // option 2 rather than on its last one.
        PressOnFocus(Qt::Key_Backtab);
        QCOMPARE(FocusName(), QString("checkVORDME"));
        PressOnFocus(Qt::Key_Backtab);
        QCOMPARE(FocusName(), QString("optVOR(2)"));
    }
    {
        EditorFixture f;
        // Range code 2 selects option 2, which is where Tab must land below. A group entered on
        // its first or last option would fail here.
        f.Open(NavaidKind::Ndb, std::vector<NdbRecord>{MakeNdb("AA", 2), MakeNdb("BB", 4)},
               "test.ndb");
        f.Click("cmdEdit");
        f.Field(2)->setFocus();  // the frequency, last field of the position frame
        PressOnFocus(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("optNDBRange(2)"));
        QCOMPARE(f.Help(), QString("NDB range options"));
    }
}

void KeyboardTest::arrowKeysMoveWithinTheGroup()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor,
           std::vector<VorRecord>{TestStation("ABC", kVorTypeVor, 85), TestStation("DEF", 0, 85)},
           "test.vor");
    f.Click("cmdEdit");
    f.Find<QWidget>("checkVA")->setFocus();
    PressOnFocus(Qt::Key_Tab);
    QCOMPARE(FocusName(), QString("optVOR(0)"));
    // An arrow key moves the focus and the selection together: from option 0 to option 1, which is
    // then checked without a Space.
    PressOnFocus(Qt::Key_Down);
    QCOMPARE(FocusName(), QString("optVOR(1)"));
    QVERIFY(f.Checked("optVOR(1)"));
    // The group is now entered on VORDME.
    f.Find<QWidget>("checkVA")->setFocus();
    PressOnFocus(Qt::Key_Tab);
    QCOMPARE(FocusName(), QString("optVOR(1)"));
    // In edit mode this button is OK. It puts the option reached by the arrow key into the record,
    // so the stored type proves that the key changed the data and not just the display.
    f.Click("cmdSave");
    QCOMPARE(int(f.Stored<VorRecord>(0).type), int(kVorTypeVorDme));
}

void KeyboardTest::fieldsRefuseControlCharactersWithABeep()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor,
           std::vector<VorRecord>{TestStation("ABC", 0, 85), TestStation("DEF", 0, 85)},
           "test.vor");
    f.Click("cmdEdit");
    for (const int index : {1, 2}) {
        // The refused signal belongs to EditorField, so the plain field from the fixture is cast
        // first. A field of another class gives null and ends the test here.
        auto* field = qobject_cast<EditorField*>(f.Field(index));
        QVERIFY(field);
        // A new spy for each field starts counting at zero, which the totals of 4 and 5 below rely
        // on.
        QSignalSpy refused(field, &EditorField::refused);
        // Room for what is pasted: the field emptied first.
        f.Type(index, QString());
        const QString before = field->text();
        // Four texts: a line break inside, a tab, two line breaks, and the control character
        // U+0085. A line break is tolerated at the very end of a text, as shown further down, but
        // not in the middle.
        for (const QString& pasted : {QStringLiteral("a\nb"), QStringLiteral("a\tb"),
                                      QStringLiteral("a\r\nb\r\n"), QStringLiteral("\u0085")}) {
            QGuiApplication::clipboard()->setText(pasted);
            // Makes sure the clipboard hands the control characters back unchanged. Otherwise the
            // refusals below could be due to a different text.
            QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field->text(), before);
        // One refusal for each paste, not for each bad character: the text with two line breaks
        // also counts once.
        QCOMPARE(refused.count(), 4);
        // A character outside the code page, typed.
        QKeyEvent omega(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u03a9"));
        QApplication::sendEvent(field, &omega);
        QCOMPARE(field->text(), before);
        QCOMPARE(refused.count(), 5);
        // What the code page holds is taken without a sound.
        QGuiApplication::clipboard()->setText(QStringLiteral("\u00e9"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\u00e9"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), before + QStringLiteral("\u00e9"));
        QCOMPARE(refused.count(), 5);
        // A text copied with the line break that ends it (from a terminal) goes in without
        // it, where the cursor stands, and the cursor behind it.
        field->setCursorPosition(0);
        // With the cursor at 0, B goes in before the text and leaves the cursor at 1. A then goes
        // in behind it, giving BA and cursor position 2. Pasting at the end, or a cursor that
        // stayed at 0, would give another order.
        for (const QString& pasted : {QStringLiteral("B\r\n"), QStringLiteral("A\n")}) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field->text(), QStringLiteral("BA") + before + QStringLiteral("\u00e9"));
        QCOMPARE(field->cursorPosition(), 2);
        QCOMPARE(refused.count(), 5);
    }
}

void KeyboardTest::focusGoesBackToTheListAfterOkCancelAndSave()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor,
           std::vector<VorRecord>{TestStation("AAA", 0, 85), TestStation("BBB", 0, 85),
                                  TestStation("CCC", 0, 85)},
           "test.vor");
    auto* list = f.Find<QListView>("ListVOR");
    // The first of the three records is current after opening, so this edits AAA. Its identifier
    // stays as it is, and so does its place in the list.
    f.Click("cmdEdit");
    f.Type(1, "Renamed");
    f.Click("cmdSave");  // OK
    QVERIFY(list->hasFocus());
    // The key goes to whatever has the focus, so reaching BBB shows that the list really takes
    // keys again. The identifier field has to follow the list.
    PressOnFocus(Qt::Key_Down);
    QCOMPARE(testing::CurrentText(list), QString("BBB"));
    QCOMPARE(f.Field(0)->text(), QString("BBB"));

    f.Click("cmdEdit");
    // The same button is Cancel while editing and Quit otherwise, so a focus left on it would let
    // the next Space close the window.
    f.Click("cmdQuit");  // Cancel
    QVERIFY(list->hasFocus());
    // A second Space does not press Quit.
    PressOnFocus(Qt::Key_Space);
    QVERIFY(f.window->isVisible());

    f.context.settings.DisableMessages = true;
    // No edit is open now, so this button saves the table instead of confirming a record.
    f.Click("cmdSave");  // Save
    QVERIFY(list->hasFocus());
    PressOnFocus(Qt::Key_Down);
    // One step down from BBB, so saving left the current row where it was.
    QCOMPARE(testing::CurrentText(list), QString("CCC"));
}

void KeyboardTest::listMovesByArrowsHomeEndAndTypedLetters()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor,
           std::vector<VorRecord>{TestStation("ZUE"), TestStation("KLO"), TestStation("HOC"),
                                  TestStation("TRA"), TestStation("DUB"), TestStation("KLA")},
           "test.vor");
    auto* list = f.Find<QListView>("ListVOR");
    list->setFocus();
    // Letters typed one after another make one search, however slowly the test runs.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000);
    // One key or some letters, and the identifier that must be current afterwards.
    struct Step {
        Qt::Key key;
        const char* typed;  // letters instead of the key, when given
        const char* shown;
    };
    // The list is sorted, not in file order: DUB, HOC, KLA, KLO, TRA, ZUE. The letters add up to
    // k, kl and klo. KLA still matches kl and so stays current, and the o moves on to KLO.
    const Step steps[] = {
        {Qt::Key_End, nullptr, "ZUE"},  {Qt::Key_Up, nullptr, "TRA"},
        {Qt::Key_Home, nullptr, "DUB"}, {Qt::Key_Down, nullptr, "HOC"},
        {Qt::Key_unknown, "k", "KLA"},  {Qt::Key_unknown, "l", "KLA"},
        {Qt::Key_unknown, "o", "KLO"},
    };
    for (const Step& step : steps) {
        if (step.typed)
            QTest::keyClicks(list, step.typed);
        else
            PressOnFocus(step.key);
        QCOMPARE(testing::CurrentText(list), QString(step.shown));
        QCOMPARE(f.Field(0)->text(), QString(step.shown));
        // The selection has to move with the current row; a row left selected behind it would make
        // this 2.
        QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
    }
    QApplication::setKeyboardInputInterval(interval);
}

}  // namespace trwk

// The test class is declared in this source file, so the output of moc is included below it.
QTEST_MAIN(trwk::KeyboardTest)
#include "keyboard_test.moc"
