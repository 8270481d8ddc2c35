// The settings file byte for byte, its reading at fixed line positions, the recent-file list
// and the path helpers.
#include <QTest>
#include <set>

#include "shell/paths.h"
#include "shell/settings_file.h"
#include "tests/shell/shell_fixture.h"

using namespace trwk;

// Qt Test keeps the values of a data table by meta type, so these two declarations are what lets
// addColumn and QFETCH below carry plain standard strings and lists of them.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

// A byte array of a literal that may hold NUL bytes.
#define RAW(text) QByteArray(text, sizeof(text) - 1)

namespace {

// Checks that see only the folders and files the test names.
SettingsChecks Existing(std::set<std::string> folders, std::set<std::string> files)
{
    // Both checks capture the sets by value, because they outlive this call. Names must match
    // exactly, including letter case and a folder's trailing slash.
    return {[files](const std::string& p) { return files.count(p) > 0; },
            [folders, files](const std::string& p) {
                // A file also passes the folder check, in line with FolderExists, which
                // existenceChecks expects to be true for a file.
                return folders.count(p) > 0 || files.count(p) > 0;
            }};
}

// The length is passed along, so a NUL byte does not end the copy early.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

const std::string kWrittenIls =
    "[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n[Options]\r\n"
    "DisableMessages=False\r\nUseStandardRange=True\r\nUseSeconds=False\r\n\r\n"
    "[RecentFiles]\r\nFile1=/nav/KJFK.ILS\r\nFile2=/nav/LFPG.ILS\r\n";

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Most
// tests work on strings in memory with made-up existence checks; those that need a disk create a
// TempMachine.
class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    // The key has to start the line in its exact letter case, and what follows comes back
    // untouched. An empty result can mean either no match or an empty value, so a caller cannot
    // tell the two apart.
    void valueAfterKey_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("key then value") << "UseSeconds=True" << "UseSeconds=" << "True";
        QTest::newRow("value kept untrimmed") << "UseSeconds= True " << "UseSeconds=" << " True ";
        QTest::newRow("key in other case") << "useseconds=True" << "UseSeconds=" << "";
        QTest::newRow("blank before key") << " UseSeconds=True" << "UseSeconds=" << "";
        QTest::newRow("line shorter than key") << "Use" << "UseSeconds=" << "";
        QTest::newRow("key alone") << "File1=" << "File1=" << "";
    }
    void valueAfterKey()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(QString::fromStdString(ValueAfterKey(line.toStdString(), key.toStdString())),
                 value);
    }

    // The list runs from newest to oldest and holds at most four paths, without duplicates.
    void addRecentFile_data()
    {
        using List = std::vector<std::string>;
        QTest::addColumn<List>("before");
        QTest::addColumn<std::string>("path");
        QTest::addColumn<List>("after");
        QTest::newRow("first file") << List{} << std::string("/a.ils") << List{"/a.ils"};
        QTest::newRow("same file again stays on top")
            << List{"/a.ils", "/b.ils"} << std::string("/a.ils") << List{"/a.ils", "/b.ils"};
        // "/c" is taken out of slot 3 and put in front, which fills the gap it left, so "/d" stays
        // in slot 4.
        QTest::newRow("slot 3 moves to the top, 1 and 2 move down")
            << List{"/a", "/b", "/c", "/d"} << std::string("/c") << List{"/c", "/a", "/b", "/d"};
        QTest::newRow("fifth file pushes the oldest out")
            << List{"/a", "/b", "/c", "/d"} << std::string("/e") << List{"/e", "/a", "/b", "/c"};
        // Where file names are case-sensitive these can be two different files, so both are kept.
        QTest::newRow("other letter case is another file")
            << List{"/nav/kjfk.ils"} << std::string("/nav/KJFK.ILS")
            << List{"/nav/KJFK.ILS", "/nav/kjfk.ils"};
    }
    void addRecentFile()
    {
        QFETCH(std::vector<std::string>, before);
        QFETCH(std::string, path);
        QFETCH(std::vector<std::string>, after);
        Settings settings;
        settings.RecentFiles = before;
        AddRecentFile(settings, path);
        QCOMPARE(settings.RecentFiles, after);
    }

    // The rows vary only the layout and the recent list; the other settings are fixed in
    // formatSettings. The blank line and the title of the recent files appear only if at least one
    // path can be written.
    void formatSettings_data()
    {
        QTest::addColumn<bool>("vor");
        QTest::addColumn<std::vector<std::string>>("recent");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ILS with two recent files")
            << false << std::vector<std::string>{"/nav/KJFK.ILS", "/nav/LFPG.ILS"}
            << Bytes(kWrittenIls);
        QTest::newRow("ILS without recent files: eight lines")
            << false << std::vector<std::string>{}
            << Bytes("[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                     "[Options]\r\nDisableMessages=False\r\nUseStandardRange=True\r\n"
                     "UseSeconds=False\r\n");
        QTest::newRow("VOR without recent files: nine lines")
            << true << std::vector<std::string>{}
            << Bytes("[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                     "[Options]\r\nDisableMessages=False\r\nComputeMagVar=True\r\n"
                     "UseStandardRange=True\r\nUseSeconds=False\r\n");
        // The ü, two bytes in UTF-8, becomes the single byte FC. The escape in the literal ends
        // before the r, which is no hex digit.
        QTest::newRow("path in Windows-1252 bytes")
            << false << std::vector<std::string>{"/nav/Zürich.ils"}
            << Bytes("[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                     "[Options]\r\nDisableMessages=False\r\nUseStandardRange=True\r\n"
                     "UseSeconds=False\r\n\r\n[RecentFiles]\r\nFile1=/nav/Z\xFCrich.ils\r\n");
        // Written as it is, this path would put a line of its own into a file that is read by line
        // position. As it was the only entry, the section title goes with it.
        QTest::newRow("path with a line break is left out")
            << false << std::vector<std::string>{"/nav/a\r\nUseSeconds=True.ils"}
            << Bytes("[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                     "[Options]\r\nDisableMessages=False\r\nUseStandardRange=True\r\n"
                     "UseSeconds=False\r\n");
        // Numbers are given after the unusable paths are dropped, so the second path becomes
        // File1. The reader expects File1 on the first line of the section and would skip File2
        // there.
        QTest::newRow("path Windows-1252 cannot hold is left out")
            << false << std::vector<std::string>{"/nav/Ωmega.ils", "/nav/b.ils"}
            << Bytes("[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                     "[Options]\r\nDisableMessages=False\r\nUseStandardRange=True\r\n"
                     "UseSeconds=False\r\n\r\n[RecentFiles]\r\nFile1=/nav/b.ils\r\n");
    }
    void formatSettings()
    {
        QFETCH(bool, vor);
        QFETCH(std::vector<std::string>, recent);
        QFETCH(QByteArray, expected);
        Settings settings;
        settings.BGLLastPath = "/fs/scenery/";
        settings.DataBaseLastPath = "/nav/";
        settings.UseStandardRange = true;
        settings.ComputeMagVar = true;  // written by the VOR program only
        settings.RecentFiles = recent;
        // The flag of the layout adds the ComputeMagVar line between DisableMessages and
        // UseStandardRange. ComputeMagVar is on in the ILS rows too, which shows that the layout
        // and not the value decides.
        QCOMPARE(Bytes(FormatSettings(settings, SettingsLayout{vor})), expected);
    }

    void folderThatCannotBeConvertedIsWrittenEmpty()
    {
        Settings settings;
        settings.BGLLastPath = "/данные/";
        settings.DataBaseLastPath = "/nav/";
        const std::string text = FormatSettings(settings, SettingsLayout{false});
        QVERIFY(text.starts_with("[Paths]\r\nBGLLastPath=\r\nDataBaseLastPath=/nav/\r\n"));
    }

    void parseWrittenFileGivesBackTheSettings()
    {
        Settings settings;
        ParseSettings(kWrittenIls, SettingsLayout{false},
                      Existing({"/fs/scenery/", "/nav/"}, {"/nav/KJFK.ILS", "/nav/LFPG.ILS"}),
                      settings);
        // Starts from the defaults, so an option that the parser switches on by mistake makes the
        // comparison fail as well.
        Settings expected;
        expected.BGLLastPath = "/fs/scenery/";
        expected.DataBaseLastPath = "/nav/";
        expected.UseStandardRange = true;
        expected.RecentFiles = {"/nav/KJFK.ILS", "/nav/LFPG.ILS"};
        QVERIFY(settings == expected);
    }

    // Each row: a file text, the folders and files that exist, and what is read.
    void parseSettings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("vor");
        QTest::addColumn<QString>("bglPath");
        QTest::addColumn<QString>("databasePath");
        QTest::addColumn<QString>("options");  // D C S U for the options read as on
        QTest::addColumn<QStringList>("recent");

        // The ILS block with all three options on, so a row that expects none of them shows that
        // the block was not found or not accepted.
        const QByteArray options =
            "[Options]\r\nDisableMessages=True\r\nUseStandardRange=True\r\nUseSeconds=True\r\n";
        QTest::newRow("empty file") << QByteArray() << false << "" << "" << "" << QStringList{};
        QTest::newRow("first line not [Paths]: options looked for on line 3")
            << ("[paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n" + options)
            << false << "" << "" << "" << QStringList{};
        QTest::newRow("first line not [Paths], options where it then looks")
            << ("Tarnwick\r\n\r\n" + options) << false << "" << "" << "DSU" << QStringList{};
        // A rejected folder does not stop the reading: the next folder and the options are still
        // taken from their own lines.
        QTest::newRow("folder that no longer exists keeps its default")
            << ("[Paths]\r\nBGLLastPath=/gone/\r\nDataBaseLastPath=/nav/\r\n\r\n" + options)
            << false << "" << "/nav/" << "DSU" << QStringList{};
        // Only the exact text True switches an option on; a different case, a leading blank or a
        // trailing blank each leave it off.
        QTest::newRow("true in lower case and blank before True leave options off")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                          "[Options]\r\nDisableMessages=true\r\nUseStandardRange= True\r\n"
                          "UseSeconds=True \r\n")
            << false << "/fs/" << "/nav/" << "" << QStringList{};
        QTest::newRow("VOR options with ComputeMagVar")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                          "[Options]\r\nDisableMessages=False\r\nComputeMagVar=True\r\n"
                          "UseStandardRange=False\r\nUseSeconds=True\r\n")
            << true << "/fs/" << "/nav/" << "CU" << QStringList{};
        QTest::newRow("ILS file read by the VOR layout shifts the options")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                          "[Options]\r\nDisableMessages=True\r\nUseStandardRange=True\r\n"
                          "UseSeconds=True\r\n")
            << true << "/fs/" << "/nav/" << "D" << QStringList{};
        // The last line has no line end and still counts.
        QTest::newRow("file ends after the folders")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/")
            << false << "/fs/" << "/nav/" << "" << QStringList{};
        QTest::newRow("file ends inside the options")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                          "[Options]\r\nDisableMessages=True\r\n")
            << false << "/fs/" << "/nav/" << "D" << QStringList{};
        // The number belongs to the line and not to the place in the resulting list: File3 is
        // still expected on the third line although the second path was dropped.
        QTest::newRow("second of four recent files missing: three move up")
            << ("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n" + options +
                "\r\n[RecentFiles]\r\nFile1=/nav/a.ils\r\nFile2=/nav/gone.ils\r\n"
                "File3=/nav/c.ils\r\nFile4=/nav/d.ils\r\n")
            << false << "/fs/" << "/nav/" << "DSU"
            << QStringList{"/nav/a.ils", "/nav/c.ils", "/nav/d.ils"};
        // The first line would have to be File1, so a.ils is skipped although it exists. The
        // second line carries the right number and c.ils is taken.
        QTest::newRow("recent files with wrong numbers are skipped")
            << ("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n" + options +
                "\r\n[RecentFiles]\r\nFile2=/nav/a.ils\r\nFile2=/nav/c.ils\r\n")
            << false << "/fs/" << "/nav/" << "DSU" << QStringList{"/nav/c.ils"};
        QTest::newRow("options title missing: recent files still two lines further")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n"
                          "[Option]\r\nDisableMessages=True\r\n[RecentFiles]\r\n"
                          "File1=/nav/a.ils\r\n")
            << false << "/fs/" << "/nav/" << "" << QStringList{"/nav/a.ils"};
        QTest::newRow("first line not [Paths] and no options: recent files on line 5")
            << QByteArray("Tarnwick\r\n\r\n\r\n\r\n[RecentFiles]\r\nFile1=/nav/c.ils\r\n")
            << false << "" << "" << "" << QStringList{"/nav/c.ils"};
        QTest::newRow("file ends where the options title would be")
            << QByteArray("[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n")
            << false << "/fs/" << "/nav/" << "" << QStringList{};
        QTest::newRow("LF line ends and a last line without end")
            << QByteArray("[Paths]\nBGLLastPath=/fs/\nDataBaseLastPath=/nav/\n\n[Options]\n"
                          "DisableMessages=True\nUseStandardRange=False\nUseSeconds=False\n\n"
                          "[RecentFiles]\nFile1=/nav/a.ils")
            << false << "/fs/" << "/nav/" << "D" << QStringList{"/nav/a.ils"};
        QTest::newRow("binary bytes")
            << RAW("\x00\xff\xfe[Paths]\r\n\x01\x02\r\n\x80\x81") << false << ""
            << "" << "" << QStringList{};
        // The value is checked whole, with the NUL and what follows it. Cut at the NUL it would be
        // "/fs/", which exists, and would wrongly be accepted.
        QTest::newRow("NUL inside a folder value")
            << RAW("[Paths]\r\nBGLLastPath=/fs/\x00junk\r\nDataBaseLastPath=/nav/\r\n")
            << false << "" << "/nav/" << "" << QStringList{};
    }
    void parseSettings()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, vor);
        QFETCH(QString, bglPath);
        QFETCH(QString, databasePath);
        QFETCH(QString, options);
        QFETCH(QStringList, recent);

        Settings settings;
        // The view gets an explicit size so that NUL bytes reach the parser. The folder /gone/ and
        // the file /nav/gone.ils used in the rows are absent from these checks on purpose.
        ParseSettings(std::string_view(text.constData(), std::size_t(text.size())),
                      SettingsLayout{vor},
                      Existing({"/fs/", "/nav/"}, {"/nav/a.ils", "/nav/c.ils", "/nav/d.ils"}),
                      settings);
        QCOMPARE(QString::fromStdString(settings.BGLLastPath), bglPath);
        QCOMPARE(QString::fromStdString(settings.DataBaseLastPath), databasePath);
        // An option whose letter is absent from the row must be off, so each row checks all four.
        QCOMPARE(settings.DisableMessages, options.contains('D'));
        QCOMPARE(settings.ComputeMagVar, options.contains('C'));
        QCOMPARE(settings.UseSeconds, options.contains('U'));
        QCOMPARE(settings.UseStandardRange, options.contains('S'));
        QStringList read;
        for (const auto& path : settings.RecentFiles)
            read << QString::fromStdString(path);
        QCOMPARE(read, recent);
    }

    // The existence check knows only the UTF-8 spelling, so the byte FC has to be converted before
    // the folder is looked up, not merely before it is stored.
    void cp1252PathsAreReadAsUtf8()
    {
        Settings settings;
        ParseSettings("[Paths]\r\nBGLLastPath=/z\xfcrich/\r\n", SettingsLayout{false},
                      Existing({"/zürich/"}, {}), settings);
        QCOMPARE(settings.BGLLastPath, std::string("/zürich/"));
    }

    void loadAndSaveOnDisk()
    {
        testing::TempMachine machine;
        const std::string folder = machine.Folder("program");
        const std::string file = folder + "trwkils.ini";

        Settings untouched;
        untouched.UseSeconds = true;
        LoadSettings(file, SettingsLayout{false}, untouched);  // missing: nothing changes
        QVERIFY(untouched.UseSeconds && untouched.BGLLastPath.empty());

        // Only a.ils is created. The other path in the list below has no file, so loading drops
        // it, and the expected list is shortened before the comparison.
        testing::WriteBytes(folder + "a.ils", testing::DatabaseBytes(64));
        Settings settings;
        settings.BGLLastPath = folder;
        settings.DataBaseLastPath = folder;
        settings.UseSeconds = true;
        settings.RecentFiles = {folder + "a.ils", folder + "gone.ils"};
        QVERIFY(SaveSettings(file, SettingsLayout{false}, settings));
        Settings read;
        LoadSettings(file, SettingsLayout{false}, read);
        settings.RecentFiles = {folder + "a.ils"};
        QVERIFY(read == settings);
    }

    // The test does not create the last folder of this path itself; saving has to do it before it
    // can write the file.
    void saveCreatesTheConfigurationFolder()
    {
        testing::TempMachine machine;
        const std::string file = machine.Folder("config") + "tarnwick2000/trwkndb.ini";
        QVERIFY(SaveSettings(file, SettingsLayout{false}, Settings{}));
        QVERIFY(FileExists(file));
    }

    // Only the file is read-only, not its folder. A save that wrote a new file and renamed it over
    // the old one could therefore succeed, and this test would fail.
    void saveOverAReadOnlyFileFailsAndKeepsIt()
    {
        testing::TempMachine machine;
        const std::string file = machine.Folder("program") + "trwkils.ini";
        testing::WriteBytes(file, "old");
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        QVERIFY(!SaveSettings(file, SettingsLayout{false}, Settings{}));
        QCOMPARE(testing::ReadBytes(file), std::string("old"));
    }

    // Despite its name the helper adds a forward slash, and only where none is there yet, so it
    // can be applied twice and leaves the root as it is.
    void pathHelpers()
    {
        QCOMPARE(AddTrailingBackslash("/"), std::string("/"));
        QCOMPARE(AddTrailingBackslash("/opt/trwk"), std::string("/opt/trwk/"));
        QCOMPARE(AddTrailingBackslash("/opt/trwk/"), std::string("/opt/trwk/"));
    }

    void existenceChecks()
    {
        testing::TempMachine machine;
        const std::string folder = machine.Folder("program");
        testing::WriteBytes(folder + ".hidden.ils", "x");
        QVERIFY(FileExists(folder + ".hidden.ils"));
        // The two checks are not mirror images: a folder is no file, but further down a file does
        // pass as a folder.
        QVERIFY(!FileExists(folder));
        QVERIFY(!FileExists(""));
        QVERIFY(!FileExists(folder + "none.ils"));
        QVERIFY(FolderExists(folder));
        QVERIFY(FolderExists(folder.substr(0, folder.size() - 1)));
        QVERIFY(FolderExists(folder + ".hidden.ils"));
        QVERIFY(!FolderExists(""));
        // The length of 2 keeps the NUL in the name. If the path were cut there, the existing
        // folder itself would be found and the check would wrongly succeed.
        QVERIFY(!FolderExists(folder + std::string("\0x", 2)));
    }

    // The result carries the spelling found on disk, not the one asked for, and is empty if
    // nothing matches.
    void filesFoundWhateverTheirLetterCase()
    {
        testing::TempMachine machine;
        const std::string folder = machine.Folder("program");
        testing::WriteBytes(folder + "Scenery/MAGDEC.BGL", "x");
        QCOMPARE(FindIgnoringCase(folder, "scenery/magdec.bgl"), folder + "Scenery/MAGDEC.BGL");
        QCOMPARE(FindIgnoringCase(folder, "Scenery/MAGDEC.BGL"), folder + "Scenery/MAGDEC.BGL");
        QCOMPARE(FindIgnoringCase(folder, "scenery/other.bgl"), std::string());
        // The file exists by this route too, but a name that climbs out of the given folder finds
        // nothing.
        QCOMPARE(FindIgnoringCase(folder, "../program/Scenery/MAGDEC.BGL"), std::string());
    }
};

// No test here opens a window, so an application object without a user interface is enough and no
// display is needed.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
