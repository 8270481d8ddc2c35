// An installed program keeps its settings in the user's configuration folder, even when its
// own folder can be written (as it can for root); one run from elsewhere keeps them beside it.
#include <QCoreApplication>
#include <QTest>

#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/shell/main_window.h"

using namespace trwk;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;

class InstalledProgramTest : public QObject {
    Q_OBJECT

private slots:
    void settingsOfAnInstalledProgramGoToTheConfigurationFolder()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string config = machine.paths.configFolder + "tarnwick2000/trwkvor.ini";

        QCOMPARE(ChooseSettingsPlace(machine.paths, "trwkvor.ini").settingsFile,
                 machine.paths.programFolder + "trwkvor.ini");
        machine.paths.installed = true;
        const SettingsPlace place = ChooseSettingsPlace(machine.paths, "trwkvor.ini");
        QCOMPARE(place.settingsFile, config);
        QCOMPARE(place.defaultFolder, machine.paths.homeFolder);

        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Vor, machine.paths, prompts);
        QVERIFY(window.Load());
        QCOMPARE(window.SettingsFilePath(), config);
        window.close();
        QVERIFY(QFile::exists(QString::fromStdString(config)));
        QVERIFY(
            !QFile::exists(QString::fromStdString(machine.paths.programFolder + "trwkvor.ini")));
    }

    // This test program runs from the build folder, not from where the programs install.
    void aProgramInTheBuildFolderIsNotInstalled()
    {
        QVERIFY(!PlatformPathsFromEnvironment().installed);
    }
};

QTEST_MAIN(InstalledProgramTest)
#include "installed_program_test.moc"
