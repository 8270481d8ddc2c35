// Records whose stored values the editor cannot show in a text that passes its check, or
// not exactly: Edit then OK keeps every byte whose text the user did not change, in the
// three kinds, driven through the window's widgets.
#include <QtTest>

#include "lib/core/database_file.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "tests/ui/editor/vor_ndb_fixture.h"

namespace trwk {
namespace {

using testing::EditorFixture;

IlsRecord MakeIls(const char* ident, std::uint8_t flags)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string("Runway ") + ident);
    r.channel = *ChannelOf(109.90);
    r.flags = flags;
    r.locLat = *Lat24Of(47.475);
    r.locLon = *Lon24Of(8.5458333);
    r.locElev = 432;
    r.course = *Angle16Of(137.0);
    r.range = 16;
    r.gsLat = *Lat24Of(47.48);
    r.gsLon = r.locLon;
    r.gsElev = 430;
    r.gsAngle = *GsSineOf(3.0);
    r.beamWidth = *Angle16Of(2.5);
    return r;
}

VorRecord MakeVor(const char* ident)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " STATION");
    r.channel = 107;
    r.type = kVorTypeVorDme;
    // Not a whole thousandth of a minute: its text stores a neighbouring value.
    r.latitude = Lat24{0x35, 0x71, 0x43};
    r.longitude = Lon24{0x21, 0x43, 0xA5};
    r.elevation = 30;
    // Shown as W02.0, which typed again would store 364.
    r.magVar = 365;
    r.range = 36;
    return r;
}

NdbRecord MakeNdb(const char* ident)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " BEACON");
    r.frequency = *NdbFreqBcdOf(415.5, false);
    r.latitude = Lat24{0x35, 0x71, 0x43};
    r.longitude = Lon24{0x21, 0x43, 0x15};
    r.elevation = 500;
    r.range = 2;
    return r;
}

// Edit, rename, OK (the frequency question answered Yes when asked) and Save, through the
// widgets.
void Rename(EditorFixture& f, const QString& name, bool frequencyQuestion = false)
{
    f.Click("cmdEdit");
    f.Type(1, name);
    QVERIFY(f.Find<QPushButton>("cmdSave")->isEnabled());
    if (frequencyQuestion) f.prompts.AnswerNext(Answer::Yes);
    f.Click("cmdSave");
    QCOMPARE(f.Find<QPushButton>("cmdSave")->text(), QString("&Save"));
    f.Click("cmdSave");
}

}  // namespace

class StoredValuesTest : public QObject {
    Q_OBJECT

private slots:
    void ilsRecordsThatShowFailingTexts_data();
    void ilsRecordsThatShowFailingTexts();
    void changedFailingTextKeepsEditMode();
    void vorAndNdbKeepTheirUnchangedPositions();
    void vorDmePresentByteOtherThanOne();
    void ilsDmeWithoutPositionNeedsAllThreeFields_data();
    void ilsDmeWithoutPositionNeedsAllThreeFields();
};

void StoredValuesTest::ilsRecordsThatShowFailingTexts_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("gsAngle");
    QTest::addColumn<int>("channel");
    // A full ILS with a DME flag and no DME record behind it, as the extraction makes them.
    QTest::newRow("DME flag without a DME") << 0xC1 << int(*GsSineOf(3.0)) << 38;
    QTest::newRow("DME flag without a DME, localizer") << 0x81 << int(*GsSineOf(3.0)) << 38;
    QTest::newRow("glide slope 65530") << 0xC0 << int(std::int16_t(-6)) << 38;
    QTest::newRow("channel above 4393") << 0xA0 << int(*GsSineOf(3.0)) << 4400;
}

void StoredValuesTest::ilsRecordsThatShowFailingTexts()
{
    QFETCH(int, flags);
    QFETCH(int, gsAngle);
    QFETCH(int, channel);
    IlsRecord odd = MakeIls("AAA", static_cast<std::uint8_t>(flags));
    odd.gsAngle = static_cast<std::int16_t>(gsAngle);
    odd.channel = static_cast<std::int16_t>(channel);
    if ((flags & 0x40) == 0) {
        // A localizer stores its own position as the glide slope's.
        odd.gsLat = odd.locLat;
        odd.gsElev = odd.locElev;
        odd.gsAngle = kNoGlideSlopeSine;
    }
    EditorFixture f;
    f.Open(NavaidKind::Ils, std::vector<IlsRecord>{odd, MakeIls("BBB", 0xA0)}, "test.ils");
    Rename(f, "Renamed", channel > 199);

    IlsRecord expected = odd;
    expected.name = MakeFixedText<24>("Renamed");
    QCOMPARE(f.Stored<IlsRecord>(0).Encode(), expected.Encode());
    IlsRecordTable written;
    QVERIFY(ReadDatabaseFile(f.filePath, "test.ils", written).ok);
    QCOMPARE(written.records.front().Encode(), expected.Encode());
}

void StoredValuesTest::changedFailingTextKeepsEditMode()
{
    // The glide slope of 65530 shows as 30.0; typed again as 30.5 it must pass its check.
    IlsRecord odd = MakeIls("AAA", 0xC0);
    odd.gsAngle = -6;
    EditorFixture f;
    f.Open(NavaidKind::Ils, std::vector<IlsRecord>{odd, MakeIls("BBB", 0xA0)}, "test.ils");
    QCOMPARE(f.Field(11)->text(), QString("30.0"));
    f.Click("cmdEdit");
    f.Type(11, "30.5");
    QVERIFY(!f.Find<QPushButton>("cmdSave")->isEnabled());
    QCOMPARE(f.Field(11)->palette().color(QPalette::Active, QPalette::Text), QColor(192, 0, 0));
    // Typed back to the stored text, it is the stored value again.
    f.Type(11, "30.0");
    QVERIFY(f.Find<QPushButton>("cmdSave")->isEnabled());
    f.Click("cmdSave");
    QCOMPARE(f.Stored<IlsRecord>(0).gsAngle, std::int16_t(-6));
}

void StoredValuesTest::vorAndNdbKeepTheirUnchangedPositions()
{
    for (const bool seconds : {false, true}) {
        {
            EditorFixture f;
            f.context.settings.UseSeconds = seconds;
            const VorRecord vor = MakeVor("VVV");
            f.Open(NavaidKind::Vor, std::vector<VorRecord>{vor, MakeVor("WWW")}, "test.vor");
            Rename(f, "Renamed");
            VorRecord expected = vor;
            expected.name = MakeFixedText<24>("Renamed");
            QCOMPARE(f.Stored<VorRecord>(0).Encode(), expected.Encode());
        }
        {
            EditorFixture f;
            f.context.settings.UseSeconds = seconds;
            const NdbRecord ndb = MakeNdb("NNN");
            f.Open(NavaidKind::Ndb, std::vector<NdbRecord>{ndb, MakeNdb("OOO")}, "test.ndb");
            Rename(f, "Renamed");
            NdbRecord expected = ndb;
            expected.name = MakeFixedText<24>("Renamed");
            QCOMPARE(f.Stored<NdbRecord>(0).Encode(), expected.Encode());
        }
    }
}

void StoredValuesTest::vorDmePresentByteOtherThanOne()
{
    // From a file made elsewhere: DME present 5, with its position.
    VorRecord odd = MakeVor("VVV");
    odd.type = kVorTypeVortac;
    odd.dmeSeparate = 5;
    odd.dmeLat = *Lat24Of(47.51);
    odd.dmeLon = *Lon24Of(-122.3);
    odd.dmeElev = 300;
    EditorFixture f;
    f.Open(NavaidKind::Vor, std::vector<VorRecord>{odd, MakeVor("WWW")}, "test.vor");
    QVERIFY(f.Checked("checkVORDME"));
    QVERIFY(f.Enabled("frameDME"));
    QCOMPARE(f.Field(8)->text(), QString("N47 30.600"));
    f.Click("cmdEdit");
    f.Click("cmdSave");
    const VorRecord& stored = f.Stored<VorRecord>(0);
    QCOMPARE(int(stored.dmeSeparate), 1);
    QCOMPARE(stored.dmeLat, odd.dmeLat);
    QCOMPARE(stored.dmeElev, odd.dmeElev);
}

// A DME shown without a position of its own (DME present byte 0, as the extraction makes
// them) shows three empty fields. Typing one of them would make the record's DME stand apart
// at a position the user never typed, so OK waits for all three; leaving them as they were
// keeps the record's bytes.
void StoredValuesTest::ilsDmeWithoutPositionNeedsAllThreeFields_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("localizer with DME") << 0xA1;
    QTest::newRow("full ILS with DME") << 0xE1;
}

void StoredValuesTest::ilsDmeWithoutPositionNeedsAllThreeFields()
{
    QFETCH(int, flags);
    const IlsRecord record = MakeIls("AAA", static_cast<std::uint8_t>(flags));
    EditorFixture f;
    f.Open(NavaidKind::Ils, std::vector<IlsRecord>{record, MakeIls("BBB", 0xA0)}, "test.ils");
    QVERIFY(f.Find<QAbstractButton>("CheckDME")->isChecked());
    QVERIFY(!f.Find<QAbstractButton>("checkDMEGS")->isChecked());
    for (int i = 12; i <= 14; ++i) QCOMPARE(f.Field(i)->text(), QString());
    auto* ok = f.Find<QPushButton>("cmdSave");
    f.Click("cmdEdit");
    QVERIFY(ok->isEnabled());

    f.Type(12, "N47 29.000");
    QVERIFY(!ok->isEnabled());
    f.Type(13, "E008 33.000");
    QVERIFY(!ok->isEnabled());
    // Emptied again, the group is as it was shown: nothing to store.
    f.Type(12, "");
    f.Type(13, "");
    QVERIFY(ok->isEnabled());

    f.Type(12, "N47 29.000");
    f.Type(13, "E008 33.000");
    f.Type(14, "1400");
    QVERIFY(ok->isEnabled());
    f.Click("cmdSave");
    const IlsRecord& stored = f.Stored<IlsRecord>(0);
    QCOMPARE(int(stored.dmeSeparate), 1);
    QCOMPARE(stored.dmeLat, *Lat24Of(47.0 + 29.0 / 60));
    QCOMPARE(stored.dmeLon, *Lon24Of(8.55));
    QCOMPARE(int(stored.dmeElev), 427);
}

}  // namespace trwk

QTEST_MAIN(trwk::StoredValuesTest)
#include "stored_values_test.moc"
