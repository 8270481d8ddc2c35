// Finding FS2000 through the registry of the Wine prefix that holds it.
#include <QTest>

#include "shell/simulator_folder.h"
#include "tests/shell/shell_fixture.h"

using namespace trwk;
using trwk::testing::TempMachine;
using trwk::testing::WriteBytes;

// A byte array of a literal that may hold NUL bytes.
#define RAW(text) QByteArray(text, sizeof(text) - 1)

namespace {

// Two lookups are checked here: ReadWineRegistryValue on registry text held in memory, and
// FindSimulatorFolder on a whole prefix on disk. The tests on disk build their own TempMachine,
// lay out folders, drive links and system.reg, change one thing and compare the folder returned.
// InstallSimulator writes a registry itself, so a test that needs another one must call
// WriteRegistry afterwards, which replaces the whole file. A folder that is found comes back as a
// path through dosdevices ending in a slash; an empty string means that nothing was found.
constexpr const char* kKey = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";

}  // namespace

class SimulatorFolderTest : public QObject {
    Q_OBJECT

private slots:
    void registryValue_data()
    {
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        const QByteArray header = "WINE REGISTRY Version 2\n\n";
        const QByteArray section =
            "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0] 1703203200\n"
            "#time=1da34a8c0b3e1f0\n";
        QTest::newRow("plain value") << header + section + "\"path\"=\"C:\\\\FS2000\"\n" << true
                                     << "C:\\FS2000";
        // The name asked for below is "path", so this row needs a comparison that ignores letter
        // case, and the CR must not end up in the value.
        QTest::newRow("value name in capitals, CR LF lines")
            << header + section + "\"Path\"=\"C:\\\\FS2000\"\r\n" << true << "C:\\FS2000";
        QTest::newRow("expandable string") << header + section + "\"path\"=str(2):\"D:\\\\FS\"\n"
                                           << true << "D:\\FS";
        // The three escapes stand for the same letter: \x00e9 with four hex digits, \xe9 with two
        // and \351 in octal each become U+00E9, two bytes in UTF-8.
        QTest::newRow("quotes and escapes undone")
            << header + section + "\"path\"=\"C:\\\\A \\\"B\\\" \\x00e9t\\xe9\\351\"\n" << true
            << QString::fromUtf8("C:\\A \"B\" \xc3\xa9t\xc3\xa9\xc3\xa9");
        QTest::newRow("key name in other letters")
            << header +
                   "[software\\\\microsoft\\\\microsoft games\\\\flight simulator\\\\7.0] 1\n"
                   "\"path\"=\"C:\\\\FS2000\"\n"
            << true << "C:\\FS2000";
        // The wanted section follows with no value in it, so a reader that forgot which section a
        // line belongs to would return C:\FS2000.
        QTest::newRow("value of another key") << header +
                                                     "[Software\\\\Other] 1\n"
                                                     "\"path\"=\"C:\\\\FS2000\"\n" + section
                                              << false << "";
        QTest::newRow("other value names only")
            << header + section + "\"pathname\"=\"C:\\\\X\"\n\"\"=\"C:\\\\Y\"\n" << false << "";
        QTest::newRow("dword value") << header + section + "\"path\"=dword:00000001\n" << false
                                     << "";
        // A value cut off before its closing quote counts as absent; the part that was read is not
        // returned.
        QTest::newRow("value without closing quote")
            << header + section + "\"path\"=\"C:\\\\FS2000\n" << false << "";
        QTest::newRow("section without closing bracket")
            << header + "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0\n"
                        "\"path\"=\"C:\\\\FS2000\"\n"
            << false << "";
        // RAW takes the length from the literal. The first byte is NUL, so building the array from
        // a plain pointer would leave it empty and repeat the next row.
        QTest::newRow("garbage") << RAW("\x00\xff[\"\\\n\"path\"=\n=\"\"\n[") << false
                                 << "";
        QTest::newRow("empty file") << QByteArray() << false << "";
    }
    void registryValue()
    {
        QFETCH(QByteArray, registry);
        QFETCH(bool, found);
        QFETCH(QString, value);
        // The view gets an explicit size so that NUL bytes reach the parser. kKey has single
        // backslashes, while the registry text doubles them.
        const auto read = ReadWineRegistryValue(
            std::string_view(registry.constData(), std::size_t(registry.size())), kKey, "path");
        // A mismatch returns from the test here, so the value below is dereferenced only when
        // there is one.
        QCOMPARE(read.has_value(), found);
        if (found)
            QCOMPARE(QString::fromStdString(*read), value);
    }

    void installedSimulatorIsFound()
    {
        TempMachine machine;
        machine.InstallSimulator(true);
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix), machine.SimulatorFolder());
    }

    void windowsPathMatchedWhateverItsLetterCase()
    {
        TempMachine machine;
        machine.InstallSimulator(false);
        // The result must carry the letters of the folders on disk, and the trailing backslash
        // must not lead to a second slash.
        machine.WriteRegistry("c:\\PROGRAM FILES\\fs2000\\");
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix), machine.SimulatorFolder());
    }

    void wow6432NodeKeyOfA64BitPrefix()
    {
        TempMachine machine;
        machine.InstallSimulator(false);
        // WriteRegistry escapes the path but puts the key in as given, so the key is passed
        // already escaped. The usual key is gone from the file.
        machine.WriteRegistry("C:\\Program Files\\FS2000",
                              "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft "
                              "Games\\\\Flight Simulator\\\\7.0");
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix), machine.SimulatorFolder());
    }

    void otherDriveThroughItsDosDevicesLink()
    {
        TempMachine machine;
        const std::string games = machine.Folder("games");
        std::filesystem::create_directories(games + "FS2000");
        std::filesystem::create_directories(machine.paths.winePrefix + "dosdevices");
        std::filesystem::create_directory_symlink(games, machine.paths.winePrefix + "dosdevices/d:");
        // The registry says D: while the link is named d:, and the prefix has no C: drive at all.
        machine.WriteRegistry("D:\\FS2000");
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix),
                 machine.paths.winePrefix + "dosdevices/d:/FS2000/");
    }

    void notFound_data()
    {
        QTest::addColumn<QString>("registryPath");
        QTest::addColumn<bool>("writeRegistry");
        QTest::newRow("no system.reg") << "" << false;
        QTest::newRow("folder that does not exist") << "C:\\Program Files\\FS2002" << true;
        QTest::newRow("empty value") << "" << true;
        QTest::newRow("no drive letter") << "\\Program Files\\FS2000" << true;
        QTest::newRow("drive without link") << "E:\\Program Files\\FS2000" << true;
        // If the dots were collapsed as text, dosdevices/c:/../.. would give the prefix, whose
        // drive_c/Program Files/FS2000 does exist.
        QTest::newRow("climbing out of the drive") << "C:\\..\\..\\drive_c\\Program Files\\FS2000"
                                                  << true;
    }
    void notFound()
    {
        QFETCH(QString, registryPath);
        QFETCH(bool, writeRegistry);
        TempMachine machine;
        machine.InstallSimulator(false);
        // InstallSimulator has just written a registry that leads to the folder, so it goes first;
        // the installation itself stays in place.
        std::filesystem::remove(machine.paths.winePrefix + "system.reg");
        if (writeRegistry)
            machine.WriteRegistry(registryPath.toStdString());
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix), std::string());
    }

    void longestPathThatFits()
    {
        TempMachine machine;
        machine.InstallSimulator(false);
        // 254 bytes: "C:\Program Files\FS2000\" and a folder name of 230 characters.
        const std::string name(230, 'x');
        std::filesystem::create_directories(machine.SimulatorFolder() + name);
        machine.WriteRegistry("C:\\Program Files\\FS2000\\" + name);
        // The limit applies to the Windows path: the folder returned is longer than 254 bytes, as
        // it starts with the prefix.
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix),
                 machine.SimulatorFolder() + name + "/");
        // One byte more is too long for the simulator's own buffer.
        std::filesystem::create_directories(machine.SimulatorFolder() + name + "y");
        // This folder exists too, so the length of 255 bytes is the one reason for finding
        // nothing.
        machine.WriteRegistry("C:\\Program Files\\FS2000\\" + name + "y");
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix), std::string());
    }

    void hugeRegistryIsNotRead()
    {
        TempMachine machine;
        machine.InstallSimulator(false);
        const std::string path = machine.paths.winePrefix + "system.reg";
        // Growing the file keeps its valid text at the front, so a reader would still find the
        // path. The size is 67108865 bytes, one more than 64 MiB.
        std::filesystem::resize_file(path, (64u << 20) + 1);
        QCOMPARE(FindSimulatorFolder(machine.paths.winePrefix), std::string());
    }
};

QTEST_GUILESS_MAIN(SimulatorFolderTest)
#include "simulator_folder_test.moc"
