// The desktop habits of the editor window. A command button pressed from the keyboard takes
// the focus before it acts, so that the field that had the focus runs its focus-out rules
// first: the access key of the editor's OK button after a new latitude, and Enter on a
// dialog's default button. The identifier list is alphabetical without regard to case by the
// user's collation, equal texts in file order, when the window opens and when an edited
// identifier takes its new place.
#include <QDialog>
#include <QVBoxLayout>
#include <QtTest>

#include "core/vor_record.h"
#include "editor/ui/editor_field.h"
#include "shell/support/access_keys.h"
#include "tests/editor/ui/vor_ndb_fixture.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::WriteBytes;

constexpr int kLat = 3, kMagVar = 7;

VorRecord Station(const char* ident)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " STATION");
    r.channel = 107;
    r.type = kVorTypeVorDme;
    r.latitude = *Lat24Of(47.5);
    r.longitude = *Lon24Of(-122.25);
    r.elevation = 30;
    r.magVar = 965;
    r.range = 36;
    return r;
}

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

QStringList Lines(const EditorFixture& f)
{
    QStringList lines;
    auto* list = f.window->findChild<QListWidget*>();
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

}  // namespace

class DesktopHabitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessKeyFocus(*QCoreApplication::instance()); }
    void okByAccessKeyStoresTheVariationOfTheNewLatitude_data();
    void okByAccessKeyStoresTheVariationOfTheNewLatitude();
    void enterMovesTheFocusToTheDefaultButtonFirst();
    void listIsAlphabeticalByTheUsersCollation();
};

void DesktopHabitsTest::okByAccessKeyStoresTheVariationOfTheNewLatitude_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Alt+O") << true;
    QTest::newRow("mouse") << false;
}

void DesktopHabitsTest::okByAccessKeyStoresTheVariationOfTheNewLatitude()
{
    QFETCH(bool, byKey);
    EditorFixture f;
    const std::string magdec = f.folder.File("magdec.bgl");
    WriteMagVarFile(magdec);
    f.context.magVarFilePath = magdec;
    f.context.settings.ComputeMagVar = true;
    f.Open(NavaidKind::Vor, std::vector<VorRecord>{Station("ABC")}, "test.vor");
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

void DesktopHabitsTest::enterMovesTheFocusToTheDefaultButtonFirst()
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

void DesktopHabitsTest::listIsAlphabeticalByTheUsersCollation()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EditorFixture f;
    // Windows-1252 identifiers: the euro sign, E acute and O diaeresis capitals.
    f.Open(
        NavaidKind::Vor,
        std::vector<VorRecord>{Station("Zed"),
                               Station("\xC9"
                                       "CO"),
                               Station("ABC"), Station("\xD6ST"), Station("\x80X"), Station("abc")},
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

QTEST_MAIN(trwk::DesktopHabitsTest)
#include "desktop_habits_test.moc"
