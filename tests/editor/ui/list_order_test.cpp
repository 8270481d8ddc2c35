// The editor's identifier list: alphabetical without regard to case by the user's
// collation, equal texts in file order, both when the window opens and when an edited
// identifier takes its new place.
#include <QtTest>

#include "core/vor_record.h"
#include "tests/editor/ui/test_station.h"
#include "tests/editor/ui/vor_ndb_fixture.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::TestStation;

QStringList Lines(const EditorFixture& f)
{
    QStringList lines;
    auto* list = f.window->findChild<QListWidget*>();
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

}  // namespace

class ListOrderTest : public QObject {
    Q_OBJECT

private slots:
    void listIsAlphabeticalByTheUsersCollation();
};

void ListOrderTest::listIsAlphabeticalByTheUsersCollation()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EditorFixture f;
    // Windows-1252 identifiers: the euro sign, E acute and O diaeresis capitals.
    f.Open(NavaidKind::Vor,
           std::vector<VorRecord>{TestStation("Zed"),
                                  TestStation("\xC9"
                                              "CO"),
                                  TestStation("ABC"), TestStation("\xD6ST"), TestStation("\x80X"),
                                  TestStation("abc")},
           "test.vor");
    QVERIFY(f.window);
    const QString euro("\u20ACX"), eco("\u00C9CO"), ost("\u00D6ST");
    QCOMPARE(Lines(f), (QStringList{euro, "ABC", "abc", eco, ost, "Zed"}));
    // ABC stands before abc as in the file: the first of them shows record 2.
    auto* list = f.window->findChild<QListWidget*>();
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 2);

    f.Select("Zed");
    f.Click("cmdEdit");
    f.Type(0, "ecz");
    f.Click("cmdSave");
    QLocale::setDefault(before);
    QCOMPARE(Lines(f), (QStringList{euro, "ABC", "abc", eco, "ECZ", ost}));
    QCOMPARE(list->currentItem()->text(), QString("ECZ"));
    QVERIFY(f.prompts.messages.empty());
}

}  // namespace trwk

QTEST_MAIN(trwk::ListOrderTest)
#include "list_order_test.moc"
