// The map opened from the editor window: it follows the selection, a click on it selects the
// entry in browse mode, and it is redrawn after OK and Delete.
#include "ui/editor/editor_map.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "lib/core/database_file.h"
#include "tests/support/list_rows.h"
#include "tests/support/scripted_prompts.h"
#include "ui/editor/editor_window.h"
#include "ui/map/map_view.h"
#include "ui/map/map_window.h"
#include "ui/support/program_context.h"

using trwk::testing::ScriptedPrompts;

namespace trwk {
namespace {

VorRecord Station(const char* identifier, double lat, double lon)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(identifier);
    r.name = MakeFixedText<24>("STATION");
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
    std::optional<ProgramContext> context;
    QWidget mainWindow;
    QPointer<QWidget> editor;
    std::string path;

    QListView* List() const { return editor->findChild<QListView*>("ListVOR"); }
    QString Selected() const { return testing::CurrentText(List()); }
    MapWindow* Map() { return mainWindow.findChild<MapWindow*>(); }

private slots:
    void init()
    {
        prompts.answers.clear();
        prompts.messages.clear();
        context.emplace(NavaidKind::Vor, prompts);
        context->numberLocale.decimalSeparator.assign(1, '.');
        VorRecordTable table;
        // In the file: ZZZ, AAA, MMM; the list shows them sorted.
        table.records = {Station("ZZZ", 47.0, 8.0), Station("AAA", 47.5, 8.5),
                         Station("MMM", 46.5, 9.0)};
        path = dir.path().toStdString() + "/test.vor";
        QVERIFY(WriteDatabaseFile(path, "test.vor", table, false).ok);
        context->table = table;
        mainWindow.show();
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
        delete editor.data();
    }

    void mapButtonOpensTheMapOwnedByTheMainWindow()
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
        // It can stand in a narrow place beside the editor.
        map->PlaceAt(QRect(10, 10, 240, 500));
        QVERIFY2(map->minimumSizeHint().width() <= 240,
                 qPrintable(QString::number(map->minimumSizeHint().width())));
        QCOMPARE(map->geometry().width(), 240);
        // The main window's, like the editor: neither stays above the other. It works while
        // the editor keeps the main window disabled.
        QCOMPARE(map->parentWidget(), &mainWindow);
        QVERIFY(map->isWindow());
        QVERIFY(!mainWindow.isEnabled());
        QVERIFY(map->isEnabled());
        QCOMPARE(map->Database().navaids.size(), std::size_t{3});
        // The selected entry, AAA (record 1), is centred.
        QCOMPARE(Selected(), QString("AAA"));
        QVERIFY(std::abs(map->View()->Projection().centre.latitude - 47.5) < 1e-4);
        // A second click brings up the same map.
        QTest::mouseClick(cmdMap, Qt::LeftButton);
        QCOMPARE(mainWindow.findChildren<MapWindow*>().size(), qsizetype(1));
        // The main window disabled again (as for a message over it): the map stays enabled.
        mainWindow.setEnabled(true);
        mainWindow.setEnabled(false);
        QTRY_VERIFY(map->isEnabled());
    }

    void theMapIsPlacedBesideTheEditor()
    {
        const QMargins frame(2, 24, 2, 2);
        const QSize wanted(1040, 700);
        const struct {
            const char* name;
            QRect screen, editor, main;
            QRect expected;
        } cases[] = {
            // 1280 x 1024, the editor centred: the map in the room to its right, as tall as
            // the screen.
            {"1280 x 1024, editor centred",
             {0, 0, 1280, 1024},
             {340, 200, 600, 551},
             {100, 100, 400, 200},
             {946, 24, 332, 998}},
            // A wider editor: less than 300 pixels on either side are still room for a map.
            {"1280 x 1024, wide editor",
             {0, 0, 1280, 1024},
             {301, 322, 680, 420},
             {325, 315, 632, 434},
             {2, 24, 293, 998}},
            // Less room on the right than on the left.
            {"1600 x 1200, editor right of centre",
             {0, 0, 1600, 1200},
             {900, 100, 601, 551},
             {100, 100, 400, 200},
             {2, 24, 892, 1174}},
            // The editor at the left: the map to its right, as wide as it wants.
            {"1600 x 1200, editor left",
             {0, 0, 1600, 1200},
             {0, 100, 521, 551},
             {100, 100, 400, 200},
             {527, 124, 1040, 700}},
            // The editor at the right: the map to its left.
            {"1600 x 1200, editor right",
             {0, 0, 1600, 1200},
             {1000, 100, 600, 551},
             {100, 100, 400, 200},
             {2, 24, 992, 1174}},
            // No room beside it: over the main window, on the screen.
            {"800 x 600",
             {0, 0, 800, 600},
             {100, 20, 601, 551},
             {50, 40, 400, 200},
             {2, 24, 796, 574}},
        };
        for (const auto& c : cases) {
            const QRect placed = MapPlaceBeside(c.screen, c.editor, c.main, wanted, frame);
            const QRect outer = placed.marginsAdded(frame);
            QVERIFY2(c.screen.contains(outer), c.name);
            QCOMPARE(placed, c.expected);
            if (c.screen.width() > 800) QVERIFY2(!outer.intersects(c.editor), c.name);
        }
    }

    void choosingAFindingSelectsItsRecord()
    {
        // ZZZ and AAA, 36 NM apart on one channel, overlap (and so do both with MMM).
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        MapWindow* map = Map();
        QCOMPARE(Selected(), QString("AAA"));
        auto* list = map->findChild<QListView*>("lstFindings");
        const QModelIndex finding = list->model()->index(0, 0);
        QVERIFY(finding.data().toString().startsWith("conflict: test.vor #1 ZZZ"));
        QVERIFY(finding.data().toString().contains("#2 AAA"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(finding).center());
        QCOMPARE(Selected(), QString("ZZZ"));
        // The map centred between the two, not on the record alone.
        QVERIFY(std::abs(map->View()->Projection().centre.latitude - 47.25) < 0.01);
    }

    void theMapFollowsTheListAndTheListTheMap()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        MapWindow* map = Map();
        map->View()->setFixedSize(400, 300);
        QApplication::processEvents();
        // Choosing MMM in the list centres the map on it.
        testing::SetCurrentRow(List(), 1);
        QCOMPARE(Selected(), QString("MMM"));
        QVERIFY(std::abs(map->View()->Projection().centre.latitude - 46.5) < 1e-4);

        // Clicking ZZZ on the map selects its entry.
        const QPointF at = map->View()->Projection().ToScreen({47.0, 8.0});
        QTest::mouseClick(map->View(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        QCOMPARE(Selected(), QString("ZZZ"));
        QCOMPARE(editor->findChild<QLineEdit*>("txtinfo(0)")->text(), QString("ZZZ"));

        // In edit mode a click on the map changes nothing.
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdEdit"), Qt::LeftButton);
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
        ident->selectAll();
        QTest::keyClicks(ident, "BBB");
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        QCOMPARE(Selected(), QString("BBB"));
        bool renamed = false;
        for (const CoverageNavaid& n : map->Database().navaids) renamed |= n.identifier == "BBB";
        QVERIFY(renamed);

        // Delete: the map holds two.
        prompts.AnswerNext(Answer::Ok);
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
        QCOMPARE(map->Database().navaids.size(), std::size_t{2});
        QCOMPARE(testing::RowCount(List()), 2);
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
        QApplication::setActiveWindow(map);
        QApplication::processEvents();
        QApplication::setActiveWindow(editor);
        QTRY_COMPARE(map->Database().navaids.size(), std::size_t{4});
        QCOMPARE(testing::RowCount(List()), 4);
        QVERIFY(prompts.messages.empty());
    }

    void closingTheEditorClosesItsMap()
    {
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdMap"), Qt::LeftButton);
        QPointer<MapWindow> map = Map();
        QVERIFY(map);
        editor->close();
        delete editor.data();
        QVERIFY(!map);
    }
};

}  // namespace
}  // namespace trwk

QTEST_MAIN(trwk::EditorMapTest)
#include "editor_map_test.moc"
