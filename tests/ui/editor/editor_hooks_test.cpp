// What the editor window offers the tools beside it: one more command button in the button
// column, the selected record, selecting a record, and the signals of selection and change.
#include <QLayout>
#include <QtTest>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "tests/ui/editor/vor_ndb_fixture.h"
#include "ui/editor/editor_window.h"

namespace trwk {
namespace {

using testing::ClippedControls;
using testing::EditorFixture;

template <typename Record>
std::vector<Record> Records(std::vector<const char*> idents)
{
    std::vector<Record> records;
    for (const char* ident : idents) {
        Record r;
        r.identifier = MakeFixedText<5>(ident);
        r.name = MakeFixedText<24>(ident);
        records.push_back(r);
    }
    return records;
}

void Open(EditorFixture& f, NavaidKind kind, std::vector<const char*> idents)
{
    switch (kind) {
        case NavaidKind::Ils:
            f.Open(kind, Records<IlsRecord>(idents), "test.ils");
            break;
        case NavaidKind::Vor:
            f.Open(kind, Records<VorRecord>(idents), "test.vor");
            break;
        case NavaidKind::Ndb:
            f.Open(kind, Records<NdbRecord>(idents), "test.ndb");
            break;
    }
}

QRect Place(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

}  // namespace

class EditorHooksTest : public QObject {
    Q_OBJECT

private slots:
    void oneMoreButtonKeepsTheWindowAsItIs_data();
    void oneMoreButtonKeepsTheWindowAsItIs();
    void selectionAndChangesAreTold();
};

void EditorHooksTest::oneMoreButtonKeepsTheWindowAsItIs_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("ILS") << int(NavaidKind::Ils);
    QTest::newRow("VOR") << int(NavaidKind::Vor);
    QTest::newRow("NDB") << int(NavaidKind::Ndb);
}

void EditorHooksTest::oneMoreButtonKeepsTheWindowAsItIs()
{
    QFETCH(int, kind);
    EditorFixture f;
    Open(f, static_cast<NavaidKind>(kind), {"AAA", "BBB"});
    auto* window = qobject_cast<EditorWindow*>(f.window.data());
    QVERIFY(window);
    // The editor opens with its "&Map" button in the room the column keeps below Quit.
    auto* map = f.Find<QPushButton>("cmdMap");
    QVERIFY(map);
    QCOMPARE(map->text(), QString("&Map"));
    const QRect quit = Place(f.Find<QWidget>("cmdQuit"), window);
    const QRect save = Place(f.Find<QWidget>("cmdSave"), window);
    const QRect added = Place(map, window);
    QVERIFY(map->isVisible());
    QVERIFY(added.top() > quit.bottom());
    QCOMPARE(added.left(), quit.left());
    QCOMPARE(added.width(), quit.width());
    // A little apart from Quit, as Save and Quit stand apart from Delete.
    QVERIFY(added.top() - quit.bottom() > quit.top() - save.bottom());
    // One more button in the kept room changes nothing: the window and the other buttons stay.
    const char* names[] = {"cmdEdit", "cmdNew", "cmdDelete", "cmdSave", "cmdQuit", "lblHelp"};
    std::vector<QRect> before;
    for (const char* name : names) before.push_back(Place(f.Find<QWidget>(name), window));
    const QSize size = window->size();
    auto* another = new QPushButton("&Other");
    QVERIFY(!window->AddButton(another));  // no room left: refused
    window->layout()->activate();
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), size);
    for (std::size_t i = 0; i < std::size(names); ++i)
        QCOMPARE(Place(f.Find<QWidget>(names[i]), window), before[i]);
    QCOMPARE(ClippedControls(window), QStringList());
    delete another;
}

void EditorHooksTest::selectionAndChangesAreTold()
{
    EditorFixture f;
    f.context.settings.DisableMessages = true;
    // Records 0, 1, 2 listed as AAA, BBB, CCC.
    Open(f, NavaidKind::Ndb, {"CCC", "AAA", "BBB"});
    auto* window = qobject_cast<EditorWindow*>(f.window.data());
    QVERIFY(window);
    QCOMPARE(window->SelectedRecord(), 1);
    QSignalSpy selected(window, &EditorWindow::recordSelected);
    QSignalSpy changed(window, &EditorWindow::recordChanged);
    QSignalSpy added(window, &EditorWindow::recordAdded);
    QSignalSpy deleted(window, &EditorWindow::recordDeleted);

    QVERIFY(window->SelectRecord(0));
    QCOMPARE(f.Field(0)->text(), QString("CCC"));
    QCOMPARE(window->SelectedRecord(), 0);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 0);
    f.Select("BBB");
    QCOMPARE(selected.takeFirst().at(0).toInt(), 2);

    f.Click("cmdEdit");
    QVERIFY(!window->SelectRecord(0));  // not while editing
    f.Type(1, "Renamed");
    f.Click("cmdSave");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.takeFirst().at(0).toInt(), 2);

    f.Click("cmdNew");
    f.Type(0, "DDD");
    f.Type(2, "415.0");
    f.Type(3, "N47 28.500");
    f.Type(4, "E008 32.750");
    f.Type(5, "100");
    f.Click("cmdSave");
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.takeFirst().at(0).toInt(), 3);
    QCOMPARE(window->SelectedRecord(), 3);

    f.Click("cmdDelete");
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.takeFirst().at(0).toInt(), 3);
    QVERIFY(!window->SelectRecord(3));  // a deleted record has no entry
    QCOMPARE(changed.count(), 0);
}

}  // namespace trwk

QTEST_MAIN(trwk::EditorHooksTest)
#include "editor_hooks_test.moc"
