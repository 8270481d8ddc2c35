// The map opened from the editor window: it follows the selection, a click on it selects the
// entry in browse mode, and it is redrawn after OK and Delete.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "core/database_file.h"
#include "editor/ui/editor_window.h"
#include "map/map_view.h"
#include "map/map_window.h"
#include "shell/support/program_context.h"
#include "tests/support/scripted_prompts.h"

using trwk::testing::ScriptedPrompts;

namespace trwk {
namespace {

// Drives the editor window and its map together through their real widgets. Each test starts from
// a freshly written file of three VORs, opens the editor on it, presses the map button and checks
// what a selection, a click, an edit, a deletion or a rewrite of the file does to the other side.
// Station builds the records, init opens the editor and finds it by its object name, and cleanup
// closes it again. The map is looked up as a child of the editor, so cmdMap must be clicked before
// Map finds one.
VorRecord Station(const char* identifier, double lat, double lon)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(identifier);
    r.name = MakeFixedText<24>("STATION");
    // The conversions here and below are dereferenced without a check, so a test must pass values
    // that they can convert.
    r.channel = *ChannelOf(114.85);
    r.type = kVorTypeVorDme;
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(lon);
    r.range = 22;
    return r;
}

class EditorMapTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    // Built again by emplace in each init, so no table or setting carries over between tests. It
    // is declared after prompts, on which it is built, and so is destroyed before it.
    std::optional<ProgramContext> context;
    QWidget mainWindow;
    // Becomes null by itself when the window is deleted, which lets cleanup run after a test that
    // has already deleted the editor.
    QPointer<QWidget> editor;
    std::string path;

    QListWidget* List() const { return editor->findChild<QListWidget*>("ListVOR"); }
    // Needs a current row, as currentItem is null without one.
    QString Selected() const { return List()->currentItem()->text(); }
    MapWindow* Map() const { return editor->findChild<MapWindow*>(); }

private slots:
    void init()
    {
        // The prompts object is shared by all the tests, so answers and messages left by the one
        // before must go first.
        prompts.answers.clear();
        prompts.messages.clear();
        context.emplace(prompts);
        context->kind = NavaidKind::Vor;
        context->numberLocale.decimalSeparator.assign(1, '.');
        VorRecordTable table;
        // In the file: ZZZ, AAA, MMM; the list shows them sorted.
        table.records = {Station("ZZZ", 47.0, 8.0), Station("AAA", 47.5, 8.5),
                         Station("MMM", 46.5, 9.0)};
        path = dir.path().toStdString() + "/test.vor";
        QVERIFY(WriteDatabaseFile(path, "test.vor", table, false).ok);
        context->table = table;
        mainWindow.show();
        // The new window is recognised as the frmEditDB that was not yet among the top-level
        // widgets before the call.
        const QWidgetList before = QApplication::topLevelWidgets();
        OpenEditorWindow(*context, &mainWindow, "test.vor", path);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEditDB" && !before.contains(w)) editor = w;
        QVERIFY(editor);
    }

    void cleanup()
    {
        prompts.answers.clear();
        prompts.AnswerNext(Answer::No);
        if (editor) editor->close();
        // A null pointer here is harmless: it means the test has deleted the window itself.
        delete editor.data();
    }

    void mapButtonOpensTheMapAboveTheEditor()
    {
        auto* cmdMap = editor->findChild<QPushButton*>("cmdMap");
        QVERIFY(cmdMap);
        QCOMPARE(cmdMap->text(), QString("&Map"));
        QVERIFY(cmdMap->geometry().top() >
                editor->findChild<QPushButton*>("cmdQuit")->geometry().bottom());
        QTest::mouseClick(cmdMap, Qt::LeftButton);
        MapWindow* map = Map();
        QVERIFY(map);
        QVERIFY(map->isVisible());
        QCOMPARE(map->parentWidget(), editor.data());
        // Having a parent and still being a window of its own, the map can be moved freely but is
        // destroyed with the editor.
        QVERIFY(map->isWindow());
        QCOMPARE(map->Database().navaids.size(), std::size_t{3});
        // The selected entry, AAA (record 1), is centred.
        QCOMPARE(Selected(), QString("AAA"));
        // The latitude has been through the record's coded form, so it is compared within 0.0001
        // degree and not exactly.
        QVERIFY(std::abs(map->View()->Projection().centre.latitude - 47.5) < 1e-4);
        // A second click brings up the same map.
        QTest::mouseClick(cmdMap, Qt::LeftButton);
        QCOMPARE(editor->findChildren<MapWindow*>().size(), qsizetype(1));
    }

    void theMapFollowsTheListAndTheListTheMap()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        MapWindow* map = Map();
        map->View()->setFixedSize(400, 300);
        QApplication::processEvents();
        // Choosing MMM in the list centres the map on it.
        List()->setCurrentRow(1);
        // Row 1 is MMM because the list runs AAA, MMM, ZZZ, although MMM is the third record in
        // the file.
        QCOMPARE(Selected(), QString("MMM"));
        QVERIFY(std::abs(map->View()->Projection().centre.latitude - 46.5) < 1e-4);

        // Clicking ZZZ on the map selects its entry.
        const QPointF at = map->View()->Projection().ToScreen({47.0, 8.0});
        QTest::mouseClick(map->View(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCOMPARE(Selected(), QString("ZZZ"));
        QCOMPARE(editor->findChild<QLineEdit*>("txtinfo(0)")->text(), QString("ZZZ"));

        // In edit mode a click on the map changes nothing.
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
        // Worked out afresh, because the projection may have changed since the last click.
        const QPointF aaa = map->View()->Projection().ToScreen({47.5, 8.5});
        QTest::mouseClick(map->View(), Qt::LeftButton, Qt::NoModifier, aaa.toPoint());
        QCOMPARE(Selected(), QString("ZZZ"));
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdQuit"), Qt::LeftButton);
    }

    void okAndDeleteRedrawTheMap()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        MapWindow* map = Map();
        // AAA renamed to BBB with Edit and OK.
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
        QLineEdit* ident = editor->findChild<QLineEdit*>("txtinfo(0)");
        // Without this the typed letters would be added to AAA instead of replacing it.
        ident->selectAll();
        QTest::keyClicks(ident, "BBB");
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        QCOMPARE(Selected(), QString("BBB"));
        bool renamed = false;
        // Looks through the whole set, so the test does not depend on where the map keeps the
        // renamed entry.
        for (const CoverageNavaid& n : map->Database().navaids) renamed |= n.identifier == "BBB";
        QVERIFY(renamed);

        // Delete: the map holds two.
        prompts.AnswerNext(Answer::Ok);
        // The OK has to be queued before this click, because the question comes up while the click
        // is handled.
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        QCOMPARE(map->Database().navaids.size(), std::size_t{2});
        QCOMPARE(List()->count(), 2);
        QCOMPARE(prompts.messages.back().text,
                 std::string("Confirm you want to delete this VOR record?"));
    }

    // Another program writes the file while the window holds no change: coming back to the
    // editor reads it again, and the map shows what was read.
    void theMapShowsTheFileReadAgain()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        MapWindow* map = Map();
        VorRecordTable table;
        table.records = {Station("ZZZ", 47.0, 8.0), Station("AAA", 47.5, 8.5),
                         Station("MMM", 46.5, 9.0), Station("NEW", 46.0, 7.0)};
        QVERIFY(WriteDatabaseFile(path, "test.vor", table, false).ok);
        // The map is made active first so that the editor then really gains the activation, which
        // is what the test relies on for the second reading.
        QApplication::setActiveWindow(map);
        QApplication::processEvents();
        QApplication::setActiveWindow(editor);
        // Keeps the event loop running and tries again until the count fits or the time is up, so
        // the reading need not happen at once.
        QTRY_COMPARE(map->Database().navaids.size(), std::size_t{4});
        QCOMPARE(List()->count(), 4);
        QVERIFY(prompts.messages.empty());
    }

    void closingTheEditorClosesItsMap()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        QPointer<MapWindow> map = Map();
        QVERIFY(map);
        editor->close();
        // Closing may only hide the window; deleting it destroys its children, the map among them.
        delete editor.data();
        QVERIFY(!map);
    }
};

}  // namespace
}  // namespace trwk

QTEST_MAIN(trwk::EditorMapTest)
#include "editor_map_test.moc"
