// The NDB editor window, driven through its widgets: fields, the frequency text, the range
// class options with the custom range, the table preparation, the help line and the layout.
#include <QtTest>

#include "lib/core/fixed_text.h"
#include "lib/core/ndb_record.h"
#include "tests/ui/editor/vor_ndb_fixture.h"
#include "ui/support/window_geometry.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::ReadBytes;

// Numbers of the fields as Field() and Type() take them; the identifier is 0. They do not follow
// the order on screen, where the frequency stands below the elevation.
constexpr int kName = 1, kFreq = 2, kLat = 3, kLon = 4, kElev = 5, kRange = 6;

// Elevation is stored in metres: 305 m are 1000.7 ft, shown as 1001. The range is the raw code: 1
// to 4 name a class, higher values count units of 2048 m.
NdbRecord MakeNdb(const char* ident, std::uint8_t range)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " BEACON");
    r.frequency = *NdbFreqBcdOf(375.0, true);
    r.latitude = *Lat24Of(47.5);
    r.longitude = *Lon24Of(8.5);
    r.elevation = 305;
    r.range = range;
    return r;
}

// One beacon of each kind: AB with range class 2 and CD with a custom range of 90 units. AB sorts
// first and is the record shown on opening. CD has index 1 in the stored table.
std::vector<NdbRecord> TwoBeacons()
{
    return {MakeNdb("AB", 2), MakeNdb("CD", 90)};
}

}  // namespace

// Every slot opens its own window. A slot ending in _data supplies the rows for the slot of the
// same name, which Qt Test runs once for each row.
class NdbPanelTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void startsInBrowseModeWithEverythingDisabled();
    void frequency_data();
    void frequency();
    void storedFrequency_data();
    void storedFrequency();
    void emptyName();
    void customRange_data();
    void customRange();
    void rangeClasses();
    void standardRange_data();
    void standardRange();
    void preparedTableClosesWithoutQuestion();
    void rangeCodeZeroIsKept();
    void helpLine();
    void addRecord();
    void cancelShowsTheRecordAgain();
};

void NdbPanelTest::layout_data()
{
    QTest::addColumn<bool>("useSeconds");
    QTest::addColumn<bool>("standardRange");
    QTest::newRow("minutes style") << false << false;
    QTest::newRow("seconds style") << true << false;
    QTest::newRow("seconds style, standard ranges") << true << true;
}

void NdbPanelTest::layout()
{
    QFETCH(bool, useSeconds);
    QFETCH(bool, standardRange);
    EditorFixture f;
    // The settings are filled in before Open, so that the window is built with them.
    f.context.settings.UseSeconds = useSeconds;
    f.context.settings.UseStandardRange = standardRange;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    QVERIFY(f.window);
    QCOMPARE(f.window->size(), QSize(TwipsToPixels(f.window, 7875), TwipsToPixels(f.window, 3555)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so a control
    // that does not fit would stay cut off.
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    const QStringList clipped = testing::ClippedControls(f.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));

    const std::pair<const char*, const char*> labels[] = {
        {"lblinfo(0)", "Identifier"}, {"lblinfo(1)", "Name"},      {"lblinfo(2)", "Frequency"},
        {"lblinfo(3)", "Latitude"},   {"lblinfo(4)", "Longitude"}, {"lblinfo(5)", "Elevation (Ft)"},
        {"lblinfo(6)", "Range (NM)"}};
    for (const auto& [name, text] : labels) {
        auto* label = f.Find<QLabel>(name);
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString(text));
        // The field number is taken from the label's name: for lblinfo(3), mid(8) leaves "3)" and
        // chopped(1) leaves "3". The buddy link ties the label to the field it describes.
        QCOMPARE(label->buddy(), f.Field(QString(name).mid(8).chopped(1).toInt()));
    }
    // The position in this array is both the number of the option and the range code it stores,
    // with 0 for a custom range.
    const char* options[] = {"Custom", "HL (less than 25 NM)", "HM (25-49 NM)", "H (50-74 NM)",
                             "HH (75 NM or more)"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.Find<QRadioButton>(QStringLiteral("optNDBRange(%1)").arg(i))->text(),
                 QString(options[i]));
    // From top to bottom HH, H, HM, HL, Custom.
    for (int i = 4; i > 0; --i)
        QVERIFY(f.Find<QWidget>(QStringLiteral("optNDBRange(%1)").arg(i))->y() <
                f.Find<QWidget>(QStringLiteral("optNDBRange(%1)").arg(i - 1))->y());
    // The frequency under the position.
    QVERIFY(f.Field(kFreq)->y() > f.Field(kElev)->y());
    // y() is relative to the parent, so the comparison above means something only while both
    // fields share a frame.
    QCOMPARE(f.Field(kFreq)->parentWidget(), f.Field(kLat)->parentWidget());

    QStringList titles;
    for (auto* frame : f.window->findChildren<QGroupBox*>()) titles << frame->title();
    // Sorted so that the comparison does not depend on the order in which the frames were created.
    // Comparing whole lists also rules out a third frame.
    titles.sort();
    QCOMPARE(titles, QStringList({"NDB position", standardRange ? "NDB range class (standard)"
                                                                : "NDB range class (custom)"}));
    // With standard ranges no custom distance can be entered, so its label is disabled as well.
    QCOMPARE(f.Find<QLabel>("lblinfo(6)")->isEnabled(), !standardRange);
    QCOMPARE(f.Find<QGroupBox>("frameNDBRange")->palette().color(QPalette::WindowText),
             QColor(128, 0, 0));
    QCOMPARE(f.Find<QLabel>("lblinfo(1)")->palette().color(QPalette::WindowText),
             QColor(0, 0, 128));

    // The longest entry of each field: the frequency needs 6 for 0415.5, the elevation 5 for
    // -9999, the range 3 for 280. Seconds take one character more: N47 30.000 has 10, N47 30 00.0
    // has 11.
    const int lengths[] = {5, 24, 6, 10, 11, 5, 3};
    for (int i = 0; i < 7; ++i) {
        int expected = lengths[i];
        if (useSeconds && i == kLat) expected = 11;
        if (useSeconds && i == kLon) expected = 12;
        QCOMPARE(f.Field(i)->maxLength(), expected);
    }
    // These are no real positions. They are measured to see whether a full-length text with wide
    // digits fits into the field with 4 pixels to spare.
    const QString longest[] = {useSeconds ? "N88 88 88.8" : "N88 88.888",
                               useSeconds ? "W188 88 88.8" : "W188 88.888"};
    QVERIFY(f.Field(kLat)->fontMetrics().horizontalAdvance(longest[0]) <
            f.Field(kLat)->contentsRect().width() - 4);
    QVERIFY(f.Field(kLon)->fontMetrics().horizontalAdvance(longest[1]) <
            f.Field(kLon)->contentsRect().width() - 4);
}

void NdbPanelTest::startsInBrowseModeWithEverythingDisabled()
{
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    for (int i = 0; i < 7; ++i) QVERIFY(!f.Field(i)->isEnabled());
    // In browse mode the options are disabled too, although one of them is checked to show the
    // class.
    for (int i = 0; i < 5; ++i) QVERIFY(!f.Enabled(QStringLiteral("optNDBRange(%1)").arg(i)));
    QCOMPARE(f.Field(0)->text(), QString("AB"));
    QCOMPARE(f.Field(kName)->text(), QString("AB BEACON"));
    QCOMPARE(f.Field(kFreq)->text(), QString("375.0"));
    QCOMPARE(f.Field(kLat)->text(), QString("N47 30.000"));
    QCOMPARE(f.Field(kLon)->text(), QString("E008 30.000"));
    QCOMPARE(f.Field(kElev)->text(), QString("1001"));
    // Code 2 is a class, so its option is checked and the custom range stays empty.
    QVERIFY(f.Checked("optNDBRange(2)"));
    QCOMPARE(f.Field(kRange)->text(), QString());
    // 90 units of 2048 m are 100 NM.
    f.Select("CD");
    QVERIFY(f.Checked("optNDBRange(0)"));
    QCOMPARE(f.Field(kRange)->text(), QString("100"));
    // A custom range opens its field for typing in edit mode, not while browsing.
    QVERIFY(!f.Field(kRange)->isEnabled());
}

void NdbPanelTest::frequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Both limits are included, and a leading zero is accepted in front of three digits.
    for (const char* text : {"415.0", "415.5", "0415.5", "1750.0", "100.0"})
        QTest::newRow(text) << text << true;
    // Below the range with and without a leading zero, a tenth other than 0 or 5, above the range,
    // and a text with no decimal point or with a comma.
    for (const char* text : {"99.5", "099.5", "415.2", "1750.5", "1800.0", "415", "415,5"})
        QTest::newRow(text) << text << false;
}

void NdbPanelTest::frequency()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Click("cmdEdit");
    f.Type(kFreq, text);
    QCOMPARE(f.Enabled("cmdSave"), valid);
    // The text turns red exactly when OK is disabled. The comparison with the colour gives a bool,
    // which has to be the opposite of valid.
    QCOMPARE(f.Field(kFreq)->palette().color(QPalette::Text) == QColor(192, 0, 0), !valid);
}

void NdbPanelTest::storedFrequency_data()
{
    // The bytes are decimal digits in pairs. For 1750.0 the first byte 50 holds tens and units,
    // the second, 17, thousands and hundreds, and the third the tenth. A typed leading zero leaves
    // no trace: 0415.5 and 415.5 store the same bytes.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("415.5") << "415.5"
                           << "15 04 05"
                           << "415.5";
    QTest::newRow("0415.5") << "0415.5"
                            << "15 04 05"
                            << "415.5";
    QTest::newRow("1750.0") << "1750.0"
                            << "50 17 00"
                            << "1750.0";
    QTest::newRow("100.0") << "100.0"
                           << "00 01 00"
                           << "100.0";
}

void NdbPanelTest::storedFrequency()
{
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    QFETCH(QString, shown);
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Click("cmdEdit");
    f.Type(kFreq, text);
    f.Click("cmdSave");
    QVERIFY(f.prompts.messages.empty());  // no frequency question for beacons
    QCOMPARE(QString::fromStdString(testing::HexOf(f.Stored<NdbRecord>(0).frequency.bytes)), bytes);
    // Going to the other record and back fills the field from the stored bytes, so the text
    // compared is no longer the one typed.
    f.Select("CD");
    f.Select("AB");
    QCOMPARE(f.Field(kFreq)->text(), shown);
}

void NdbPanelTest::emptyName()
{
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Click("cmdEdit");
    f.Type(kName, "");
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    // An empty name is stored as 24 blanks, the full width of the field, and is shown as empty
    // again below.
    QCOMPARE(std::string(View(f.Stored<NdbRecord>(0).name)), std::string(24, ' '));
    f.Select("CD");
    f.Select("AB");
    QCOMPARE(f.Field(kName)->text(), QString());

    // The identifier may not be blank.
    f.Click("cmdEdit");
    f.Type(0, "  ");
    QVERIFY(!f.Enabled("cmdSave"));
}

void NdbPanelTest::customRange_data()
{
    // A range typed in nautical miles is stored in units of 2048 m, so it may come back changed.
    // 16 NM are 14.47 units, stored as 14, and 14 units are 15.48 NM, shown as 15. The smallest
    // entry, 10 NM, gives 9 and so stays clear of the class codes 1 to 4.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("10") << "10" << 9 << "10";
    QTest::newRow("280") << "280" << 253 << "280";
    QTest::newRow("16") << "16" << 14 << "15";
    QTest::newRow("100") << "100" << 90 << "100";
}

void NdbPanelTest::customRange()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Click("cmdEdit");
    // AB has a range class, so even in edit mode the custom field stays closed until Custom is
    // chosen.
    QVERIFY(!f.Field(kRange)->isEnabled());
    f.Click("optNDBRange(0)");
    QVERIFY(f.Checked("optNDBRange(0)"));
    QVERIFY(f.Field(kRange)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Field(kRange));
    QCOMPARE(f.Help(), QString("NDB custom range ; from 10 to 280 NM"));
    // Choosing Custom leaves the range empty, and an empty range cannot be confirmed here.
    QVERIFY(!f.Enabled("cmdSave"));
    // One below the lower limit, one above the upper limit, and a leading zero.
    for (const char* bad : {"9", "281", "09"}) {
        f.Type(kRange, bad);
        QVERIFY2(!f.Enabled("cmdSave"), bad);
    }
    f.Type(kRange, typed);
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    QCOMPARE(int(f.Stored<NdbRecord>(0).range), stored);
    // Reselecting the record shows the range as converted back from the stored code, which is
    // where 16 becomes 15.
    f.Select("CD");
    f.Select("AB");
    QVERIFY(f.Checked("optNDBRange(0)"));
    QCOMPARE(f.Field(kRange)->text(), shown);
}

void NdbPanelTest::rangeClasses()
{
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Select("CD");
    // CD starts with a custom range, so the first pass goes from Custom to a class and the later
    // ones from class to class.
    for (int code = 4; code >= 1; --code) {
        f.Click("cmdEdit");
        // Holds in both cases: the field is open in the first pass, where Custom is still checked,
        // and closed in the others.
        QVERIFY(f.Field(kRange)->isEnabled() == f.Checked("optNDBRange(0)"));
        f.Click(QStringLiteral("optNDBRange(%1)").arg(code));
        // A class empties and closes the custom range.
        QCOMPARE(f.Field(kRange)->text(), QString());
        QVERIFY(!f.Field(kRange)->isEnabled());
        QVERIFY(f.Enabled("cmdSave"));
        f.Click("cmdSave");
        QCOMPARE(int(f.Stored<NdbRecord>(1).range), code);
    }
}

void NdbPanelTest::standardRange_data()
{
    // The limit is taken before rounding. Code 45 is 49.8 NM, which is below 50 and gives class 2,
    // though it would round to 50; code 46 is 50.9 NM and gives class 3. Code 0 becomes class 1,
    // and code 4 is a class already and is kept.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shown");
    QTest::newRow("45") << 45 << 2;
    QTest::newRow("46") << 46 << 3;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("4") << 4 << 4;
}

void NdbPanelTest::standardRange()
{
    QFETCH(int, code);
    QFETCH(int, shown);
    EditorFixture f;
    // Must be set before Open, because the codes are replaced by classes while the window opens.
    f.context.settings.UseStandardRange = true;
    std::vector<NdbRecord> records = TwoBeacons();
    records[0].range = static_cast<std::uint8_t>(code);
    f.Open(NavaidKind::Ndb, records, "test.ndb");
    QVERIFY(f.Checked(QStringLiteral("optNDBRange(%1)").arg(shown)));
    QCOMPARE(f.Find<QGroupBox>("frameNDBRange")->title(), QString("NDB range class (standard)"));
    f.Click("cmdEdit");
    QVERIFY(!f.Enabled("optNDBRange(0)"));
    QVERIFY(!f.Field(kRange)->isEnabled());
    QVERIFY(f.Enabled("optNDBRange(1)"));
    // The first button cancels the edit and the second one, with no edit open, writes the table to
    // the file.
    f.Click("cmdQuit");
    // Opening changed nothing that needs saving; the classes reach the file when written.
    f.Click("cmdSave");
    const auto bytes = ReadBytes(f.filePath);
    // Two records of 41 bytes. The range is the last byte of each, at offset 40 from its start.
    QCOMPARE(bytes.size(), std::size_t{82});
    QCOMPARE(int(bytes[40]), shown);
    QCOMPARE(int(bytes[41 + 40]), 4);  // 90 is 100 NM: HH
}

void NdbPanelTest::preparedTableClosesWithoutQuestion()
{
    EditorFixture f;
    f.context.settings.UseStandardRange = true;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    // The table in memory holds the class already: 90 units are above 75 NM, so class 4.
    QCOMPARE(int(f.Stored<NdbRecord>(1).range), 4);

    // The classes replaced the codes when the window opened; nothing waits to be saved.
    f.Click("cmdQuit");
    // The window may be deleted only when the event loop runs, so this waits for its pointer to
    // become null.
    QTRY_VERIFY(f.window.isNull());
    QVERIFY(f.prompts.messages.empty());
    // The fixture hands over the records without a file at this path, so a file here would mean
    // that closing had saved the table.
    QVERIFY(!QFile::exists(QString::fromStdString(f.filePath)));
    QVERIFY(f.mainWindow.isEnabled());
}

void NdbPanelTest::rangeCodeZeroIsKept()
{
    EditorFixture f;
    std::vector<NdbRecord> records = TwoBeacons();
    // Code 0 is neither a class nor a usable distance. Without standard ranges it is shown as
    // Custom with an empty field.
    records[0].range = 0;
    f.Open(NavaidKind::Ndb, records, "test.ndb");
    QVERIFY(f.Checked("optNDBRange(0)"));
    QCOMPARE(f.Field(kRange)->text(), QString());
    f.Click("cmdEdit");
    QVERIFY(f.Field(kRange)->isEnabled());
    // Unlike a newly chosen Custom, the empty range of this record does not block OK, so its other
    // fields can be edited without inventing a range.
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    QCOMPARE(f.Stored<NdbRecord>(0), records[0]);
    // The first click confirmed the record and this one writes the file, where the code has to be
    // 0 still.
    f.Click("cmdSave");
    QCOMPARE(int(ReadBytes(f.filePath)[40]), 0);
}

void NdbPanelTest::helpLine()
{
    EditorFixture f;
    f.context.settings.UseSeconds = true;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Click("cmdEdit");
    // Starting an edit puts the focus on the identifier, so its help appears without a click.
    QCOMPARE(f.Help(), QString("NDB identifier (1-5 characters) ; usually 1 to 3 letters"));
    f.Field(kFreq)->setFocus();
    QCOMPARE(f.Help(),
             QString("NDB frequency (from 100.0 to 1750.0 ) ; required format is [x]xxx.[0,5]"));
    // The format in this text follows UseSeconds, which was set before the window opened.
    f.Field(kLon)->setFocus();
    QCOMPARE(f.Help(), QString("NDB longitude ; required format is: [E/W]ddd mm ss(.s)"));
    f.Click("optNDBRange(3)");
    QCOMPARE(f.Help(), QString("NDB range options"));
    f.Field(kElev)->setFocus();
    QCOMPARE(f.Help(), QString("NDB elevation (ft AMSL) ; from -9999 to 99999 Ft"));
    f.Click("cmdSave");
    // Once OK ends the edit, no field is being filled in and the line is empty.
    QCOMPARE(f.Help(), QString());
}

void NdbPanelTest::addRecord()
{
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    // Starts from the record with a custom range, so that values carried over from it into the new
    // one would show.
    f.Select("CD");
    f.Click("cmdNew");
    for (int i = 0; i < 7; ++i) QCOMPARE(f.Field(i)->text(), QString());
    // A new record starts with class 4, so a range need not be chosen before OK.
    QVERIFY(f.Checked("optNDBRange(4)"));
    QVERIFY(!f.Field(kRange)->isEnabled());
    QVERIFY(!f.Enabled("cmdSave"));
    // The name may stay empty.
    const std::pair<int, const char*> typed[] = {
        {0, "zz"}, {kFreq, "0415.5"}, {kLat, "S33 56.750"}, {kLon, "W070 10.500"}, {kElev, "-10"}};
    // OK has to stay disabled before each entry and is enabled after the last one. Any of the five
    // left out would keep it disabled.
    for (const auto& [index, text] : typed) {
        QVERIFY2(!f.Enabled("cmdSave"), text);
        f.Type(index, text);
    }
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    QVERIFY(f.prompts.messages.empty());
    // The new record is appended, so it has index 2 behind the two of the fixture. The identifier
    // was typed as zz and is stored in capitals, padded to five characters.
    const NdbRecord& r = f.Stored<NdbRecord>(2);
    QCOMPARE(std::string(View(r.identifier)), std::string("ZZ   "));
    QCOMPARE(std::string(View(r.name)), std::string(24, ' '));
    QCOMPARE(QString::fromStdString(testing::HexOf(r.frequency.bytes)), QString("15 04 05"));
    // For S and W the sign applies to degrees and minutes together, hence the brackets: S33 56.750
    // is -33.946, not -33 plus 0.946.
    QCOMPARE(r.latitude, *Lat24Of(-(33 + 56.75 / 60)));
    QCOMPARE(r.longitude, *Lon24Of(-(70 + 10.5 / 60)));
    // -10 ft are -3.05 m, stored as -3.
    QCOMPARE(int(r.elevation), -3);
    QCOMPARE(int(r.range), 4);
    QCOMPARE(testing::CurrentText(f.window->findChild<QListView*>()), QString("ZZ"));
}

void NdbPanelTest::cancelShowsTheRecordAgain()
{
    EditorFixture f;
    f.Open(NavaidKind::Ndb, TwoBeacons(), "test.ndb");
    f.Select("CD");
    // A copy, not a reference, so the comparisons below are with the old state and not with the
    // record itself.
    const NdbRecord before = f.Stored<NdbRecord>(1);
    f.Click("cmdEdit");
    f.Click("optNDBRange(3)");
    f.Type(kFreq, "200.0");
    f.Click("cmdQuit");
    // Cancel has to bring back the option, the range and the frequency together, since choosing
    // class 3 had emptied the range field.
    QVERIFY(f.Checked("optNDBRange(0)"));
    QCOMPARE(f.Field(kRange)->text(), QString("100"));
    QCOMPARE(f.Field(kFreq)->text(), QString("375.0"));
    QVERIFY(!f.Field(kRange)->isEnabled());
    QCOMPARE(f.Stored<NdbRecord>(1), before);
    f.Click("cmdEdit");
    QVERIFY(f.Field(kRange)->isEnabled());
    QVERIFY(f.Enabled("cmdSave"));
    // OK without a change must not alter the record: the 100 NM shown are 90.4 units and go back
    // to the code 90.
    f.Click("cmdSave");
    QCOMPARE(f.Stored<NdbRecord>(1), before);
}

}  // namespace trwk

// Supplies main() with a QApplication, which the widgets need, and runs the slots of the class.
QTEST_MAIN(trwk::NdbPanelTest)
#include "ndb_panel_test.moc"
