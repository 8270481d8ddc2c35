// A command button pressed from the keyboard takes the focus before it acts, so that the
// field that had the focus runs its focus-out rules first: the access key of the editor's
// OK button after a new latitude, and Enter on a dialog's default button.
#include <QDialog>
#include <QVBoxLayout>
#include <QtTest>

#include "lib/core/fixed_text.h"
#include "lib/core/vor_record.h"
#include "tests/ui/editor/test_station.h"
#include "tests/ui/editor/vor_ndb_fixture.h"
#include "ui/editor/editor_field.h"
#include "ui/support/access_keys.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::TestStation;
using testing::WriteBytes;

constexpr int kLat = 3, kMagVar = 7;

// A magnetic variation file of the simulator's size: column 238 (W122) holds -546 at
// latitude 48 and -364 at latitude 20, East positive; 0 elsewhere.
void WriteMagVarFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes(130456, 0);
    const auto put = [&bytes](int phi, int lambda, std::int16_t stored) {
        const auto at = static_cast<std::size_t>(316 + 362 * lambda + 2 * phi);
        bytes[at] = static_cast<std::uint8_t>(stored & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>((stored >> 8) & 0xFF);
    };
    put(48, 238, -546);
    put(20, 238, -364);
    WriteBytes(path, bytes);
}

}  // namespace

class AccessKeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessKeyFocus(*QCoreApplication::instance()); }
    void okByAccessKeyStoresTheVariationOfTheNewLatitude_data();
    void okByAccessKeyStoresTheVariationOfTheNewLatitude();
    void enterMovesTheFocusToTheDefaultButtonFirst();
    void disabledButtonsAccessKeyTypesNothing_data();
    void disabledButtonsAccessKeyTypesNothing();
};

void AccessKeyTest::okByAccessKeyStoresTheVariationOfTheNewLatitude_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Alt+O") << true;
    QTest::newRow("mouse") << false;
}

void AccessKeyTest::okByAccessKeyStoresTheVariationOfTheNewLatitude()
{
    QFETCH(bool, byKey);
    EditorFixture f;
    const std::string magdec = f.folder.File("magdec.bgl");
    WriteMagVarFile(magdec);
    f.context.magVarFilePath = magdec;
    f.context.settings.ComputeMagVar = true;
    f.Open(NavaidKind::Vor, std::vector<VorRecord>{TestStation("ABC")}, "test.vor");
    QCOMPARE(int(f.Stored<VorRecord>(0).magVar), 546);

    f.Click("cmdEdit");
    f.Type(kLat, "N20 00.000");
    QVERIFY(f.Field(kLat)->hasFocus());
    if (byKey)
        QTest::keyClick(f.Field(kLat), Qt::Key_O, Qt::AltModifier);
    else
        f.Click("cmdSave");
    // The button is released a moment after its access key.
    QTRY_COMPARE(f.Find<QPushButton>("cmdSave")->text(), QString("&Save"));
    QCOMPARE(int(f.Stored<VorRecord>(0).magVar), 364);
    QCOMPARE(f.Field(kMagVar)->text(), QString("W02.0"));
    QVERIFY(f.prompts.messages.empty());
}

void AccessKeyTest::enterMovesTheFocusToTheDefaultButtonFirst()
{
    // A dialog whose field has a focus-out rule: Enter runs it before the default button
    // acts, as a click with the mouse does.
    QDialog dialog;
    auto* field = new EditorField(&dialog);
    auto* ok = new QPushButton("&OK", &dialog);
    auto* cancel = new QPushButton("&Cancel", &dialog);
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    QStringList happened;
    QObject::connect(field, &EditorField::focusLost, &dialog, [&] { happened << "left"; });
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { happened << "OK"; });
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTest::keyClicks(field, "abc");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(happened, QStringList({"left", "OK"}));
    QVERIFY(ok->hasFocus());
}

void AccessKeyTest::disabledButtonsAccessKeyTypesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("Alt+A, Add disabled") << int(Qt::Key_A) << "cmdNew";
    QTest::newRow("Alt+D, Delete disabled") << int(Qt::Key_D) << "cmdDelete";
    QTest::newRow("Alt+E, Edit disabled") << int(Qt::Key_E) << "cmdEdit";
    QTest::newRow("Alt+O, OK disabled") << int(Qt::Key_O) << "cmdSave";
    // A letter that no control has.
    QTest::newRow("Alt+Z, no such key") << int(Qt::Key_Z) << QString();
}

void AccessKeyTest::disabledButtonsAccessKeyTypesNothing()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    EditorFixture f;
    f.Open(NavaidKind::Vor, std::vector<VorRecord>{TestStation("ABC"), TestStation("DEF")},
           "test.vor");
    f.Click("cmdEdit");
    f.Type(1, "Renamed");
    // An empty identifier keeps OK disabled.
    if (button == "cmdSave") f.Type(0, "");
    if (!button.isEmpty()) QVERIFY(!f.Find<QPushButton>(button)->isEnabled());
    QLineEdit* name = f.Field(1);
    name->setFocus();
    QTest::keyClick(name, Qt::Key(key), Qt::AltModifier);
    QTest::keyClick(name, Qt::Key(key), Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(name->text(), QString("Renamed"));
    QVERIFY(name->hasFocus());
    // Still in edit mode, with nothing pressed.
    QCOMPARE(f.Find<QPushButton>("cmdSave")->text(), QString("&OK"));
    QVERIFY(f.prompts.messages.empty());
    if (button == "cmdSave") f.Type(0, "ABC");
    f.Click("cmdSave");
    QCOMPARE(f.Stored<VorRecord>(0).name, MakeFixedText<24>("Renamed"));
}

}  // namespace trwk

QTEST_MAIN(trwk::AccessKeyTest)
#include "access_key_test.moc"
