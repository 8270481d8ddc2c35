// The VOR editor window, driven through its widgets: fields, option groups, the separate
// DME, the magnetic variation with "Auto MV", the frequency question, the table
// preparation, the help line and the layout.
#include <QtTest>

#include "lib/core/fixed_text.h"
#include "lib/core/vor_record.h"
#include "tests/ui/editor/test_station.h"
#include "tests/ui/editor/vor_ndb_fixture.h"
#include "ui/support/window_geometry.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::ReadBytes;
using testing::TestStation;
using testing::WriteBytes;

// Positions of the edit fields as Field() counts them; the captions lblinfo(0) to lblinfo(10) use
// the same numbers. Position 0, the identifier, has no constant and is written as a plain 0, so
// loops over all fields run from 0 to 10.
constexpr int kName = 1, kFreq = 2, kLat = 3, kLon = 4, kElev = 5, kRange = 6, kMagVar = 7;
constexpr int kDmeLat = 8, kDmeLon = 9, kDmeElev = 10;

// ABC: a VORDME without separate DME; DEF: a VORTAC whose DME stands apart.
std::vector<VorRecord> TwoStations()
{
    // The DME stands one minute north and one minute west of the position the tests read back for
    // the station itself, so a mix-up of the two positions shows up in the fields.
    VorRecord def = TestStation("DEF", kVorTypeVortac, 85);
    def.dmeSeparate = 1;
    def.dmeLat = *Lat24Of(47.0 + 31.0 / 60);
    def.dmeLon = *Lon24Of(-(122.0 + 16.0 / 60));
    // Records hold metres while the window shows feet: 305 / 0.3048 = 1000.7, which the DME
    // elevation field shows as 1001.
    def.dmeElev = 305;
    return {TestStation("ABC", kVorTypeVorDme, 36), def};
}

// One value of the magnetic variation grid: latitude phi, longitude lambda (0 to 359), and
// the value as the file stores it (East positive).
struct GridValue {
    int phi;
    int lambda;
    // The sign is opposite to that of VorRecord::magVar, which counts West as positive. A grid
    // value of -546 therefore has to arrive in a record as 546.
    std::int16_t stored;
};

// A magnetic variation file of the simulator's size, 0 everywhere except the given values.
void WriteMagVarFile(const std::string& path, const std::vector<GridValue>& values)
{
    // The size fits the offsets below exactly: the last value, latitude 90 at longitude 359,
    // starts at 316 + 362 * 359 + 180 = 130454 and takes two bytes, ending at byte 130455.
    std::vector<std::uint8_t> bytes(130456, 0);
    for (const GridValue& v : values) {
        // Each longitude is a column of 181 two-byte values, 362 bytes, running from latitude -90
        // to 90. Offset 316 is latitude 0 of column 0, so that column starts at 316 - 180 = 136.
        // Example: latitude 48, column 238 gives 316 + 86156 + 96 = 86568. Callers must keep phi
        // within -90 to 90 and lambda within 0 to 359, since nothing here checks the index.
        const auto at = static_cast<std::size_t>(316 + 362 * v.lambda + 2 * v.phi);
        // The low byte goes first. Masking after the promotion to int keeps the two's complement
        // pattern of negative values: -546 is FDDE in hexadecimal and is written as DE, then FD.
        bytes[at] = static_cast<std::uint8_t>(v.stored & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>((v.stored >> 8) & 0xFF);
    }
    WriteBytes(path, bytes);
}

}  // namespace

// Each slot builds its own EditorFixture, opens the window on a small table, works the widgets by
// object name and compares both the widgets and the stored records. A slot ending in _data
// supplies the rows for the slot of the same name. Two buttons change meaning with the mode:
// cmdSave is OK while a record is edited and Save while browsing, and cmdQuit is Cancel while
// editing and Quit while browsing. The same Click call therefore does different things depending
// on what preceded it.
class VorPanelTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void startsInBrowseModeWithEverythingDisabled();
    void frequencyQuestion_data();
    void frequencyQuestion();
    void magneticVariation_data();
    void magneticVariation();
    void invalidMagneticVariationKeepsOkDisabled_data();
    void invalidMagneticVariationKeepsOkDisabled();
    void customRange_data();
    void customRange();
    void unrestrictedShowsAgainAsHighAltitude();
    void standardRange();
    void elevationInFeet();
    void typeCodes_data();
    void typeCodes();
    void typeOptionsGovernTheSeparateDme();
    void uncheckingDmeNotColocatedClearsTheDme();
    void checkingDmeNotColocatedWantsItsPosition();
    void autoMagVar_data();
    void autoMagVar();
    void computeMagVar();
    void preparedTableClosesWithoutQuestion();
    void helpLine();
    void addRecord();
    void cancelShowsTheRecordAgain();
};

void VorPanelTest::layout_data()
{
    QTest::addColumn<bool>("useSeconds");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("minutes style") << false << false;
    QTest::newRow("seconds style") << true << false;
    // One column drives both the automatic variation and the standard ranges, so this row covers
    // the two altered frame titles together.
    QTest::newRow("seconds style, automatic variation, standard ranges") << true << true;
}

void VorPanelTest::layout()
{
    QFETCH(bool, useSeconds);
    QFETCH(bool, automatic);
    EditorFixture f;
    // The settings are filled in before Open, because the checks below look at the window as it
    // comes up with them.
    f.context.settings.UseSeconds = useSeconds;
    f.context.settings.ComputeMagVar = automatic;
    f.context.settings.UseStandardRange = automatic;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    QVERIFY(f.window);
    QCOMPARE(f.window->size(), QSize(TwipsToPixels(f.window, 7890), TwipsToPixels(f.window, 5430)));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    const QStringList clipped = testing::ClippedControls(f.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));

    const std::pair<const char*, const char*> labels[] = {
        {"lblinfo(0)", "Identifier"},     {"lblinfo(1)", "Name"},
        {"lblinfo(2)", "Frequency"},      {"lblinfo(3)", "Latitude"},
        {"lblinfo(4)", "Longitude"},      {"lblinfo(5)", "Elevation (Ft)"},
        {"lblinfo(6)", "Range (NM)"},     {"lblinfo(7)", "Magnetic variation"},
        {"lblinfo(8)", "Latitude"},       {"lblinfo(9)", "Longitude"},
        {"lblinfo(10)", "Elevation (Ft)"}};
    for (const auto& [name, text] : labels) {
        auto* label = f.Find<QLabel>(name);
        QVERIFY2(label, name);
        QCOMPARE(label->text(), QString(text));
    }
    // The buddy link makes a label's shortcut lead to its field; it also confirms that caption and
    // field numbers run in parallel.
    QCOMPARE(f.Find<QLabel>("lblinfo(3)")->buddy(), f.Field(kLat));
    const std::pair<const char*, const char*> buttons[] = {{"optVOR(0)", "VOR"},
                                                           {"optVOR(1)", "VORDME"},
                                                           {"optVOR(2)", "TACAN"},
                                                           {"optVOR(3)", "VORTAC"},
                                                           {"optVOR(4)", "DME only"},
                                                           {"checkVORDME", "DME not colocated"},
                                                           {"optVORRange(0)", "Unrestricted"},
                                                           {"optVORRange(1)", "High altitude"},
                                                           {"optVORRange(2)", "Low altitude"},
                                                           {"optVORRange(3)", "Terminal"},
                                                           {"optVORRange(4)", "Custom"},
                                                           {"cmdAutoMV", "Auto MV"},
                                                           {"checkVA", "Voice available"}};
    for (const auto& [name, text] : buttons) {
        auto* button = f.Find<QAbstractButton>(name);
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QString(text));
    }
    QStringList titles;
    for (auto* frame : f.window->findChildren<QGroupBox*>()) titles << frame->title();
    // Sorting makes the comparison independent of the order in which the frames were created.
    titles.sort();
    if (automatic)
        QCOMPARE(titles,
                 QStringList({"DME position", "Magnetic variation (automatic)", "VOR position",
                              "VOR range class (standard)", "VOR type", "Voive availability"}));
    else
        QCOMPARE(titles,
                 QStringList({"DME position", "Magnetic variation", "VOR position",
                              "VOR range class (custom)", "VOR type", "Voive availability"}));
    QCOMPARE(f.Find<QGroupBox>("frameVOR")->palette().color(QPalette::WindowText),
             QColor(128, 0, 0));
    QCOMPARE(f.Find<QLabel>("lblinfo(0)")->palette().color(QPalette::WindowText),
             QColor(0, 0, 128));
    // Qt hands a palette set on a parent down to its children, so a label could pick up the maroon
    // of a frame title. The latitude label must not.
    QVERIFY(f.Find<QLabel>("lblinfo(3)")->palette().color(QPalette::WindowText) !=
            QColor(128, 0, 0));

    // Limits by field position, in the minutes style. They match the longest valid text: "N47
    // 30.000" has 10 characters, "W122 15.000" has 11 and "E180.0" has 6.
    const int lengths[] = {5, 24, 6, 10, 11, 5, 3, 6, 10, 11, 5};
    for (int i = 0; i < 11; ++i) {
        int expected = lengths[i];
        // The seconds style needs one character more: "N88 88 88.8" has 11 and "W188 88 88.8" has
        // 12. The other fields keep their limits.
        if (useSeconds && (i == kLat || i == kDmeLat)) expected = 11;
        if (useSeconds && (i == kLon || i == kDmeLon)) expected = 12;
        QCOMPARE(f.Field(i)->maxLength(), expected);
    }
    // The longest coordinates of the style fit whole in their boxes.
    const QString longest[] = {useSeconds ? "N88 88 88.8" : "N88 88.888",
                               useSeconds ? "W188 88 88.8" : "W188 88.888"};
    for (const int i : {kLat, kDmeLat})
        QVERIFY(f.Field(i)->fontMetrics().horizontalAdvance(longest[0]) <
                f.Field(i)->contentsRect().width() - 4);
    for (const int i : {kLon, kDmeLon})
        QVERIFY(f.Field(i)->fontMetrics().horizontalAdvance(longest[1]) <
                f.Field(i)->contentsRect().width() - 4);
}

void VorPanelTest::startsInBrowseModeWithEverythingDisabled()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    for (int i = 0; i < 11; ++i) QVERIFY2(!f.Field(i)->isEnabled(), qPrintable(QString::number(i)));
    // Both option groups have five buttons, numbered from 0, so one loop covers them.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!f.Enabled(QStringLiteral("optVOR(%1)").arg(i)));
        QVERIFY(!f.Enabled(QStringLiteral("optVORRange(%1)").arg(i)));
    }
    for (const char* name : {"checkVORDME", "checkVA", "cmdAutoMV", "frameDME"})
        QVERIFY2(!f.Enabled(name), name);
    // ABC is the first entry: a VORDME on low altitude.
    QCOMPARE(f.Field(0)->text(), QString("ABC"));
    QCOMPARE(f.Field(1)->text(), QString("ABC STATION"));
    // Channels count steps of 0.05 MHz from 108.00. ABC has channel 107, and 108.00 + 107 * 0.05 =
    // 113.35.
    QCOMPARE(f.Field(kFreq)->text(), QString("113.35"));
    QCOMPARE(f.Field(kLat)->text(), QString("N47 30.000"));
    QCOMPARE(f.Field(kLon)->text(), QString("W122 15.000"));
    // The stored 965 is an angle in units of 360 / 65536 degrees with West positive: 965 * 360 /
    // 65536 = 5.30.
    QCOMPARE(f.Field(kMagVar)->text(), QString("W05.3"));
    QVERIFY(f.Checked("optVOR(1)"));
    QVERIFY(f.Checked("optVORRange(2)"));

    // A station with its DME apart enables the frame, not its fields.
    f.Select("DEF");
    QVERIFY(f.Enabled("frameDME"));
    QVERIFY(f.Checked("checkVORDME"));
    QCOMPARE(f.Field(kDmeLat)->text(), QString("N47 31.000"));
    QCOMPARE(f.Field(kDmeLon)->text(), QString("W122 16.000"));
    QCOMPARE(f.Field(kDmeElev)->text(), QString("1001"));
    QVERIFY(!f.Field(kDmeLat)->isEnabled());
    QVERIFY(!f.Enabled("checkVORDME"));
}

void VorPanelTest::frequencyQuestion_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<bool>("disableMessages");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("channel");
    QTest::newRow("108.20") << "108.20" << false << false << 4;
    // Below 112 MHz the odd tenths belong to ILS localizers, so 108.10 raises the question while
    // 108.20 does not. From 112 MHz on, odd tenths are normal VOR frequencies, as the 112.10 row
    // shows: (112.10 - 108.00) / 0.05 = channel 82.
    QTest::newRow("108.10") << "108.10" << false << true << 2;
    QTest::newRow("112.10") << "112.10" << false << false << 82;
    QTest::newRow("117.95") << "117.95" << false << false << 199;
    // With messages disabled the doubtful frequency is accepted as if the answer were Yes, and
    // channel 2 is stored.
    QTest::newRow("108.10 without messages") << "108.10" << true << false << 2;
}

void VorPanelTest::frequencyQuestion()
{
    QFETCH(QString, frequency);
    QFETCH(bool, disableMessages);
    QFETCH(bool, asked);
    QFETCH(int, channel);
    EditorFixture f;
    f.context.settings.DisableMessages = disableMessages;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Click("cmdEdit");
    f.Type(kFreq, frequency);
    // A doubtful frequency is still valid input for the field, so OK stays enabled; the question
    // comes only when OK is clicked.
    QVERIFY(f.Enabled("cmdSave"));

    if (asked) {
        // No: the edit goes on and nothing is stored.
        f.prompts.AnswerNext(Answer::No);
        f.Click("cmdSave");
        QCOMPARE(f.prompts.messages.size(), std::size_t{1});
        const MessageRequest& question = f.prompts.messages[0];
        QCOMPARE(question.text,
                 std::string("The navaid frequency is not a valid VOR frequency - Accept anyway?"));
        QCOMPARE(question.title, std::string("Tarnwick 2000"));
        QVERIFY(question.icon == MessageIcon::Question);
        QVERIFY(question.buttons == Buttons::YesNo);
        QVERIFY(question.defaultAnswer == Answer::No);
        // The caption tells the mode: "&OK" means the window is still editing, and channel 107
        // below is the value from before the edit.
        QCOMPARE(f.Find<QPushButton>("cmdSave")->text(), QString("&OK"));
        QCOMPARE(int(f.Stored<VorRecord>(0).channel), 107);
        f.prompts.AnswerNext(Answer::Yes);
    }
    // For an asked row this is the second attempt, now answered Yes; for the others it is the only
    // one. That is why the message count below is 2 or 0.
    f.Click("cmdSave");
    QCOMPARE(f.prompts.messages.size(), std::size_t{asked ? 2u : 0u});
    QCOMPARE(f.Find<QPushButton>("cmdSave")->text(), QString("&Save"));
    QCOMPARE(int(f.Stored<VorRecord>(0).channel), channel);
    QVERIFY(f.prompts.unexpected.empty());
}

void VorPanelTest::magneticVariation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::newRow("W05.3") << "W05.3" << 965;
    // One degree is 65536 / 360 = 182.04 units and East is negative. E180.0 gives exactly -32768,
    // the lowest 16-bit value, and W179.9 gives 32749.8, rounded to 32750.
    QTest::newRow("E180.0") << "E180.0" << -32768;
    QTest::newRow("W179.9") << "W179.9" << 32750;
    QTest::newRow("E01.4") << "E01.4" << -255;
}

void VorPanelTest::magneticVariation()
{
    QFETCH(QString, text);
    QFETCH(int, stored);
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Select("DEF");
    f.Click("cmdEdit");
    f.Type(kMagVar, text);
    f.Click("cmdSave");
    QCOMPARE(int(f.Stored<VorRecord>(1).magVar), stored);
    // Going to the other station and back refills the field from the stored record, so the
    // comparison tests the conversion in both directions and not the text left from typing.
    f.Select("ABC");
    f.Select("DEF");
    QCOMPARE(f.Field(kMagVar)->text(), text);
}

void VorPanelTest::invalidMagneticVariationKeepsOkDisabled_data()
{
    QTest::addColumn<QString>("text");
    // West 180 would be +32768, one more than a signed 16-bit value can hold, so that half turn is
    // accepted only as E180.0.
    QTest::newRow("W180.0") << "W180.0";
    // Degrees need at least two digits, and the decimal separator has to be a point whatever the
    // locale.
    QTest::newRow("E5.0") << "E5.0";
    QTest::newRow("W05,3") << "W05,3";
}

void VorPanelTest::invalidMagneticVariationKeepsOkDisabled()
{
    QFETCH(QString, text);
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Click("cmdEdit");
    f.Type(kMagVar, text);
    QVERIFY(!f.Enabled("cmdSave"));
    // Invalid text turns red as well as blocking OK, so the user can see which field is at fault.
    QCOMPARE(f.Field(kMagVar)->palette().color(QPalette::Text), QColor(192, 0, 0));
    f.Type(kMagVar, "W05.3");
    QVERIFY(f.Enabled("cmdSave"));
}

void VorPanelTest::customRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // 85 and 22 are the ranges that stand for the high altitude and terminal classes. A custom
    // range equal to one of them is stored one mile higher, as 86 or 23; otherwise the record
    // would come back as that class and not as "Custom".
    QTest::newRow("85") << "85" << 86 << "86";
    QTest::newRow("007") << "007" << 7 << "7";
    QTest::newRow("22") << "22" << 23 << "23";
    QTest::newRow("255") << "255" << 255 << "255";
}

void VorPanelTest::customRange()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Click("cmdEdit");
    // ABC has a range class, not a custom range, so Edit alone leaves the range field closed.
    QVERIFY(!f.Field(kRange)->isEnabled());
    f.Click("optVORRange(4)");
    // "Custom" opens the range field, puts the focus in it and wants a range.
    QVERIFY(f.Field(kRange)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), f.Field(kRange));
    QCOMPARE(f.Help(), QString("VOR custom range ; from 1 to 255 NM"));
    QVERIFY(!f.Enabled("cmdSave"));
    // The values just outside both ends of 1 to 255. The upper end is also the most that the
    // single range byte of the file can hold.
    for (const char* bad : {"0", "256"}) {
        f.Type(kRange, bad);
        QVERIFY2(!f.Enabled("cmdSave"), bad);
    }
    f.Type(kRange, typed);
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    QCOMPARE(int(f.Stored<VorRecord>(0).range), stored);
    // Selecting another record and returning makes the window work out the option from the stored
    // range alone.
    f.Select("DEF");
    f.Select("ABC");
    QVERIFY(f.Checked("optVORRange(4)"));
    QCOMPARE(f.Field(kRange)->text(), shown);

    // Another option empties and closes the field again.
    f.Click("cmdEdit");
    QVERIFY(f.Field(kRange)->isEnabled());
    f.Click("optVORRange(3)");
    QCOMPARE(f.Field(kRange)->text(), QString());
    QVERIFY(!f.Field(kRange)->isEnabled());
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    // 22 is the range of the terminal class. The earlier custom value must not survive in the
    // record once its field is closed.
    QCOMPARE(int(f.Stored<VorRecord>(0).range), 22);
}

void VorPanelTest::unrestrictedShowsAgainAsHighAltitude()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Click("cmdEdit");
    f.Click("optVORRange(0)");
    f.Click("cmdSave");
    // "Unrestricted" and "High altitude" both store 85, and the record has nothing else to tell
    // them apart. On the next display the window picks the high altitude option.
    QCOMPARE(int(f.Stored<VorRecord>(0).range), 85);
    f.Select("DEF");
    f.Select("ABC");
    QVERIFY(f.Checked("optVORRange(1)"));
    QVERIFY(!f.Checked("optVORRange(0)"));
}

void VorPanelTest::standardRange()
{
    EditorFixture f;
    f.context.settings.UseStandardRange = true;
    std::vector<VorRecord> records = TwoStations();
    // 40 belongs to no class. With standard ranges on, opening the window turns it into 36, the
    // low altitude range, in the table itself and not just on display.
    records[0].range = 40;
    f.Open(NavaidKind::Vor, records, "test.vor");
    QCOMPARE(f.Find<QGroupBox>("frameVORRange")->title(), QString("VOR range class (standard)"));
    QVERIFY(!f.Enabled("lblinfo(6)"));
    QVERIFY(f.Checked("optVORRange(2)"));
    QCOMPARE(int(f.Stored<VorRecord>(0).range), 36);

    f.Click("cmdEdit");
    // "Custom" is the one option checked here that standard ranges take away; a class such as
    // "Terminal" can still be chosen.
    QVERIFY(!f.Enabled("optVORRange(4)"));
    QVERIFY(!f.Field(kRange)->isEnabled());
    QVERIFY(f.Enabled("optVORRange(3)"));
    f.Click("cmdQuit");  // Cancel

    // The standard class reaches the file when it is written.
    f.Click("cmdSave");
    const auto bytes = ReadBytes(f.filePath);
    // Two records of 52 bytes each. The range is byte 42 of a record, so DEF's is at 52 + 42 = 94,
    // and its 85 is already a standard range and stays.
    QCOMPARE(bytes.size(), std::size_t{104});
    QCOMPARE(int(bytes[42]), 36);
    QCOMPARE(int(bytes[52 + 42]), 85);
}

void VorPanelTest::elevationInFeet()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Click("cmdEdit");
    f.Type(kElev, "100");
    f.Click("cmdSave");
    // Elevation is stored in whole metres: 100 ft * 0.3048 = 30.48, stored as 30. Shown again, 30
    // / 0.3048 = 98.4 gives 98, so a typed elevation need not come back as it was entered.
    QCOMPARE(int(f.Stored<VorRecord>(0).elevation), 30);
    f.Select("DEF");
    f.Select("ABC");
    QCOMPARE(f.Field(kElev)->text(), QString("98"));
}

void VorPanelTest::typeCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("voice");
    // Bit 4 of the code is the voice flag and the rest selects the option: 7 is 3 + 4, a VORTAC
    // with voice, and 13 is 9 + 4, a DME only with voice.
    QTest::newRow("7") << 7 << 3 << true;
    QTest::newRow("13") << 13 << 4 << true;
    // Code 2 matches none of the options. The -1 makes the comparison false for all five buttons,
    // so the test expects every one of them unchecked.
    QTest::newRow("2") << 2 << -1 << false;
    QTest::newRow("11") << 11 << 2 << false;
    QTest::newRow("0") << 0 << 0 << false;
}

void VorPanelTest::typeCodes()
{
    QFETCH(int, code);
    QFETCH(int, option);
    QFETCH(bool, voice);
    EditorFixture f;
    std::vector<VorRecord> records = TwoStations();
    records[0].type = static_cast<std::uint8_t>(code);
    f.Open(NavaidKind::Vor, records, "test.vor");
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.Checked(QStringLiteral("optVOR(%1)").arg(i)), i == option);
    QCOMPARE(f.Checked("checkVA"), voice);
    // Committed unchanged, the record keeps its type.
    f.Click("cmdEdit");
    f.Click("cmdSave");
    QCOMPARE(int(f.Stored<VorRecord>(0).type), code);
    // Comparing the whole record shows that OK without a change alters no other field either. For
    // code 2 it also means that a type without an option survives the edit.
    QCOMPARE(f.Stored<VorRecord>(0), records[0]);

    // Voice follows its check box.
    f.Click("cmdEdit");
    f.Click("checkVA");
    f.Click("cmdSave");
    // Exclusive or with 4 flips just the voice flag, whichever way it stood: 7 becomes 3 and 2
    // becomes 6.
    QCOMPARE(int(f.Stored<VorRecord>(0).type), code ^ 4);
}

void VorPanelTest::typeOptionsGovernTheSeparateDme()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Select("DEF");
    f.Click("cmdEdit");
    QVERIFY(f.Field(kDmeLat)->isEnabled());
    QVERIFY(f.Enabled("cmdSave"));

    // "VOR" has no DME of its own: the box is unchecked and closed.
    f.Click("optVOR(0)");
    QVERIFY(!f.Checked("checkVORDME"));
    QVERIFY(!f.Enabled("checkVORDME"));
    QVERIFY(!f.Enabled("frameDME"));
    for (const int i : {kDmeLat, kDmeLon, kDmeElev}) {
        QCOMPARE(f.Field(i)->text(), QString());
        QVERIFY(!f.Field(i)->isEnabled());
    }
    // Empty DME fields block OK only while the separate DME is checked. Without this rule,
    // choosing "VOR" would leave the user unable to finish the edit.
    QVERIFY(f.Enabled("cmdSave"));

    // "VORDME" lets it be checked again; the empty DME fields then keep OK disabled.
    f.Click("optVOR(1)");
    QVERIFY(f.Enabled("checkVORDME"));
    // Returning to a type that allows a separate DME does not bring back the old check mark or the
    // cleared position.
    QVERIFY(!f.Checked("checkVORDME"));
    f.Click("checkVORDME");
    QVERIFY(f.Enabled("frameDME"));
    QVERIFY(f.Field(kDmeLat)->isEnabled());
    QVERIFY(!f.Enabled("cmdSave"));
    f.Type(kDmeLat, "N47 29.500");
    f.Type(kDmeLon, "W122 14.500");
    // All three DME fields are required; the position alone is not enough.
    QVERIFY(!f.Enabled("cmdSave"));
    f.Type(kDmeElev, "-20");
    QVERIFY(f.Enabled("cmdSave"));
    f.Type(kDmeLat, "N47 29.5x");
    QVERIFY(!f.Enabled("cmdSave"));
    f.Type(kDmeLat, "N47 29.500");
    f.Click("cmdSave");
    const VorRecord& r = f.Stored<VorRecord>(1);
    QCOMPARE(int(r.type), int(kVorTypeVorDme));
    QCOMPARE(int(r.dmeSeparate), 1);
    QCOMPARE(r.dmeLat, *Lat24Of(47.0 + 29.5 / 60));
    QCOMPARE(r.dmeLon, *Lon24Of(-(122.0 + 14.5 / 60)));
    // Elevations below sea level are allowed: -20 ft * 0.3048 = -6.1, stored as -6.
    QCOMPARE(int(r.dmeElev), -6);

    // TACAN and DME only close it as VOR does.
    for (const char* name : {"optVOR(2)", "optVOR(4)"}) {
        f.Click("cmdEdit");
        f.Click(name);
        QVERIFY2(!f.Enabled("checkVORDME"), name);
        QVERIFY2(!f.Checked("checkVORDME"), name);
        // This is Cancel. Each round has to start from the stored VORDME with its separate DME,
        // otherwise the second option would meet a box that is already closed.
        f.Click("cmdQuit");
    }
}

void VorPanelTest::uncheckingDmeNotColocatedClearsTheDme()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Select("DEF");
    f.Click("cmdEdit");
    f.Click("checkVORDME");
    QVERIFY(!f.Enabled("frameDME"));
    for (const int i : {kDmeLat, kDmeLon, kDmeElev}) {
        QCOMPARE(f.Field(i)->text(), QString());
        QVERIFY(!f.Field(i)->isEnabled());
    }
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    const VorRecord& r = f.Stored<VorRecord>(1);
    QCOMPARE(int(r.dmeSeparate), 0);
    // The position is reset to default values along with the flag, so the record keeps no trace of
    // a DME that no longer exists. The VORTAC type is unaffected.
    QCOMPARE(r.dmeLat, Lat24{});
    QCOMPARE(r.dmeLon, Lon24{});
    QCOMPARE(int(r.dmeElev), 0);
    QCOMPARE(int(r.type), int(kVorTypeVortac));
}

void VorPanelTest::checkingDmeNotColocatedWantsItsPosition()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    // ABC has no separate DME: its DME fields are empty although Edit holds them valid.
    f.Click("cmdEdit");
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("checkVORDME");
    QVERIFY(f.Enabled("frameDME"));
    QVERIFY(f.Field(kDmeLat)->isEnabled());
    QVERIFY(!f.Enabled("cmdSave"));
    f.Type(kDmeLat, "N47 29.500");
    f.Type(kDmeLon, "W122 14.500");
    // A typed 0 is a valid elevation, unlike an empty field.
    f.Type(kDmeElev, "0");
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("cmdSave");
    QCOMPARE(int(f.Stored<VorRecord>(0).dmeSeparate), 1);
    QCOMPARE(f.Stored<VorRecord>(0).dmeLat, *Lat24Of(47.0 + 29.5 / 60));
}

void VorPanelTest::autoMagVar_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("shown");
    // N45 30.000 rounds to 46 (halves to even), W010 30.000 to -10: column 350.
    QTest::newRow("valid position") << "N45 30.000"
                                    << "W010 30.000" << true << "E01.4";
    QTest::newRow("invalid latitude") << "N45 30.00x"
                                      << "W010 30.000" << true << "W05.3";
    // Sixty minutes is out of range although the text has the right shape. In this row and the
    // other failing ones the variation already in the field stays.
    QTest::newRow("invalid longitude") << "N45 30.000"
                                       << "W010 60.000" << true << "W05.3";
    QTest::newRow("without the file") << "N45 30.000"
                                      << "W010 30.000" << false << "W05.3";
}

void VorPanelTest::autoMagVar()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(bool, withFile);
    QFETCH(QString, shown);
    EditorFixture f;
    const std::string magdec = f.folder.File("magdec.bgl");
    // Every other grid value is 0, so reading a neighbouring cell would not show E01.4. Rounding
    // -10.5 away from zero, for instance, would lead to column 349. The 256 itself is 256 * 360 /
    // 65536 = 1.41 degrees East.
    WriteMagVarFile(magdec, {{46, 350, 256}});
    // The file exists on disk in either case; without the path in the context the window has no
    // grid to look in.
    if (withFile) f.context.magVarFilePath = magdec;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    QVERIFY(!f.Enabled("cmdAutoMV"));
    f.Click("cmdEdit");
    QVERIFY(f.Enabled("cmdAutoMV"));
    QVERIFY(f.Field(kMagVar)->isEnabled());
    f.Type(kLat, latitude);
    f.Type(kLon, longitude);
    // Leaving the position fields does nothing while the automatic variation is off.
    f.Field(kElev)->setFocus();
    QCOMPARE(f.Field(kMagVar)->text(), QString("W05.3"));
    f.Click("cmdAutoMV");
    QCOMPARE(f.Field(kMagVar)->text(), shown);
    // A failed lookup is silent: neither a bad position nor the lack of a file brings up a
    // message.
    QVERIFY(f.prompts.messages.empty());
}

void VorPanelTest::computeMagVar()
{
    EditorFixture f;
    const std::string magdec = f.folder.File("magdec.bgl");
    // ABC and DEF stand at N47 30 W122 15, which rounds to 48 and -122 (column 238); a
    // stored -32768 makes the lookup fail.
    WriteMagVarFile(magdec, {{48, 238, -546}, {10, 238, -32768}});
    f.context.magVarFilePath = magdec;
    f.context.settings.ComputeMagVar = true;
    std::vector<VorRecord> records = TwoStations();
    records.push_back(TestStation("GHI", kVorTypeVor, 22));
    // GHI keeps longitude W122 15, so it reads the south end of column 238. Its variation must
    // change from the 965 it starts with to 0, which tells a successful lookup of 0 from a failed
    // one.
    records[2].latitude = *Lat24Of(-90);  // the grid's first value, 0
    records.push_back(TestStation("JKL", kVorTypeVor, 22));
    records[3].latitude = *Lat24Of(10);
    f.Open(NavaidKind::Vor, records, "test.vor");

    QCOMPARE(f.Find<QGroupBox>("frameMV")->title(), QString("Magnetic variation (automatic)"));
    QVERIFY(!f.Enabled("lblinfo(7)"));
    // A depth of 0 with at least one showing means that the busy state was entered while the table
    // was computed and has been left again.
    QCOMPARE(f.prompts.busyDepth, 0);
    QVERIFY(f.prompts.busyShown >= 1);
    QCOMPARE(int(f.Stored<VorRecord>(0).magVar), 546);
    QCOMPARE(int(f.Stored<VorRecord>(1).magVar), 546);
    QCOMPARE(int(f.Stored<VorRecord>(2).magVar), 0);
    // The lookup for JKL fails, since 32768, the reverse of -32768, does not fit in 16 bits. The
    // station keeps its old 965.
    QCOMPARE(int(f.Stored<VorRecord>(3).magVar), 965);
    QCOMPARE(f.Field(kMagVar)->text(), QString("W03.0"));

    f.Click("cmdEdit");
    QVERIFY(!f.Field(kMagVar)->isEnabled());
    QVERIFY(!f.Enabled("cmdAutoMV"));
    // Leaving the latitude or longitude field fills the variation in.
    f.Type(kLat, "S90 00.000");
    f.Field(kLon)->setFocus();
    // S90 in column 238 holds 0, and zero is written with an E.
    QCOMPARE(f.Field(kMagVar)->text(), QString("E00.0"));
    f.Type(kLat, "N47 30.000");
    // Tab leaves the field as a user would; the earlier case moved the focus by a call. Both ways
    // must trigger the lookup.
    QTest::keyClick(f.Field(kLat), Qt::Key_Tab);
    QCOMPARE(f.Field(kMagVar)->text(), QString("W03.0"));
    // An invalid longitude leaves it alone.
    f.Type(kLon, "W122 1");
    f.Type(kLat, "S90 00.000");
    f.Field(kElev)->setFocus();
    // A lookup at S90 would have shown E00.0, so the unchanged text proves that none took place
    // with the longitude incomplete.
    QCOMPARE(f.Field(kMagVar)->text(), QString("W03.0"));
    QVERIFY(f.prompts.messages.empty());
}

void VorPanelTest::preparedTableClosesWithoutQuestion()
{
    EditorFixture f;
    const std::string magdec = f.folder.File("magdec.bgl");
    WriteMagVarFile(magdec, {{48, 238, -546}});
    f.context.magVarFilePath = magdec;
    f.context.settings.ComputeMagVar = true;
    f.context.settings.UseStandardRange = true;
    std::vector<VorRecord> records = TwoStations();
    records[0].range = 40;
    f.Open(NavaidKind::Vor, records, "test.vor");
    // These two checks make sure that opening really altered the records; without them, a missing
    // question on closing would prove nothing.
    QCOMPARE(int(f.Stored<VorRecord>(0).range), 36);
    QCOMPARE(int(f.Stored<VorRecord>(0).magVar), 546);

    // The table changed when the window opened, but nothing waits to be saved.
    f.Click("cmdQuit");
    // The window may be destroyed only after control returns to the event loop, so the test waits
    // for the guarded pointer to become null.
    QTRY_VERIFY(f.window.isNull());
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(!QFile::exists(QString::fromStdString(f.filePath)));
    QVERIFY(f.mainWindow.isEnabled());
}

void VorPanelTest::helpLine()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Click("cmdEdit");
    // Edit puts the focus in the identifier field, so its help appears without any further step.
    QCOMPARE(f.Help(), QString("VOR identifier (1-5 characters) ; usually 1 to 3 letters"));
    f.Field(kLat)->setFocus();
    QCOMPARE(f.Help(), QString("VOR latitude ; required format is: [N/S]dd mm.m(mm)"));
    f.Field(kMagVar)->setFocus();
    QCOMPARE(f.Help(), QString("Magnetic variation at VOR position ; required format is: "
                               "[E/W](d)dd.m or [AutoMV]"));
    f.Click("optVOR(3)");
    QCOMPARE(f.Help(), QString("VOR type options"));
    // The arrow keys move within the group; the help stays.
    QTest::keyClick(f.Find<QWidget>("optVOR(3)"), Qt::Key_Down);
    QCOMPARE(f.Help(), QString("VOR type options"));
    f.Click("optVORRange(1)");
    QCOMPARE(f.Help(), QString("VOR range class options"));
    // The check boxes and the button put nothing on the help line.
    f.Click("checkVA");
    QCOMPARE(f.Help(), QString());
    // Starting from a text field means that the button is tested by itself, not right after the
    // check box that has just emptied the line.
    f.Field(kName)->setFocus();
    f.Click("cmdAutoMV");
    QCOMPARE(f.Help(), QString());
}

void VorPanelTest::addRecord()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    f.Select("DEF");
    f.Click("cmdNew");
    for (int i = 0; i < 11; ++i) QCOMPARE(f.Field(i)->text(), QString());
    QVERIFY(f.Checked("optVOR(0)"));
    QVERIFY(f.Checked("optVORRange(0)"));
    QVERIFY(!f.Checked("checkVA"));
    QVERIFY(!f.Checked("checkVORDME"));
    QVERIFY(!f.Enabled("cmdSave"));
    // The range field is closed because the default class is "Unrestricted". For the same reason
    // position 6 is absent from the entries typed below.
    QVERIFY(!f.Field(kRange)->isEnabled());
    QVERIFY(!f.Field(kDmeLat)->isEnabled());
    // The new record's defaults are set in browse mode: unchecking "DME not colocated" ran
    // no rule, so the DME frame of DEF stays as it was.
    QVERIFY(f.Enabled("frameDME"));

    const std::pair<int, const char*> typed[] = {
        {0, "xyz"},         {1, "New station"}, {2, "115.50"}, {3, "S33 56.750"},
        {4, "E151 10.500"}, {5, "21"},          {7, "E12.5"}};
    for (const auto& [index, text] : typed) {
        // Checked before each entry, this shows that OK waits for all seven fields and not just
        // for the last one.
        QVERIFY2(!f.Enabled("cmdSave"), text);
        f.Type(index, text);
    }
    QVERIFY(f.Enabled("cmdSave"));
    f.Click("checkVA");
    f.Click("cmdSave");
    QVERIFY(f.prompts.messages.empty());
    QCOMPARE(f.context.Table<VorRecord>().records.size(), std::size_t{3});
    // The new record is added after the two existing ones, at index 2.
    const VorRecord& r = f.Stored<VorRecord>(2);
    // The identifier is changed to upper case and padded with blanks to 5 characters; the name
    // keeps its case and is padded to 24.
    QCOMPARE(std::string(View(r.identifier)), std::string("XYZ  "));
    QCOMPARE(std::string(View(r.name)), std::string("New station             "));
    // (115.50 - 108.00) / 0.05 = 150. The frequency lies above 112 MHz, so no question is asked.
    QCOMPARE(int(r.channel), 150);
    // Plain VOR is 0, and the voice flag adds 4.
    QCOMPARE(int(r.type), 4);
    QCOMPARE(r.latitude, *Lat24Of(-(33 + 56.75 / 60)));
    QCOMPARE(r.longitude, *Lon24Of(151 + 10.5 / 60));
    QCOMPARE(int(r.elevation), 6);
    // 12.5 * 65536 / 360 = 2275.6, rounded to 2276 and negative for East.
    QCOMPARE(int(r.magVar), -2276);
    QCOMPARE(int(r.range), 85);
    QCOMPARE(int(r.dmeSeparate), 0);
    QCOMPARE(testing::CurrentText(f.window->findChild<QListView*>()), QString("XYZ"));
}

void VorPanelTest::cancelShowsTheRecordAgain()
{
    EditorFixture f;
    f.Open(NavaidKind::Vor, TwoStations(), "test.vor");
    // This has to be a copy: a reference into the table would follow any change, and the
    // comparisons below could not fail.
    const VorRecord before = f.Stored<VorRecord>(0);
    f.Click("cmdEdit");
    f.Click("checkVORDME");
    f.Type(kDmeLat, "N47 29.500");
    f.Click("optVORRange(4)");
    f.Type(kRange, "120");
    f.Click("optVOR(3)");
    f.Click("checkVA");
    f.Type(kMagVar, "E10.0");
    // Escape pressed inside a field cancels the edit just as the Cancel button does.
    QTest::keyClick(f.Field(kMagVar), Qt::Key_Escape);

    QCOMPARE(f.Find<QPushButton>("cmdQuit")->text(), QString("&Quit"));
    QVERIFY(f.Checked("optVOR(1)"));
    QVERIFY(!f.Checked("checkVA"));
    QVERIFY(!f.Checked("checkVORDME"));
    QVERIFY(!f.Enabled("frameDME"));
    QCOMPARE(f.Field(kDmeLat)->text(), QString());
    QVERIFY(f.Checked("optVORRange(2)"));
    QCOMPARE(f.Field(kRange)->text(), QString());
    QCOMPARE(f.Field(kMagVar)->text(), QString("W05.3"));
    for (int i = 0; i < 11; ++i) QVERIFY(!f.Field(i)->isEnabled());
    QCOMPARE(f.Stored<VorRecord>(0), before);

    // Editing again starts from the record as shown.
    f.Click("cmdEdit");
    QVERIFY(!f.Field(kDmeLat)->isEnabled());
    QVERIFY(!f.Field(kRange)->isEnabled());
    f.Click("cmdSave");
    // Edit followed at once by OK would store any value left over from the cancelled edit, so an
    // unchanged record shows that the widgets were fully reset.
    QCOMPARE(f.Stored<VorRecord>(0), before);
}

}  // namespace trwk

// The macro supplies a main() that creates the application object and runs the slots. The moc file
// is included after it because a class with Q_OBJECT that is defined in a source file needs its
// generated code in the same unit.
QTEST_MAIN(trwk::VorPanelTest)
#include "vor_panel_test.moc"
