// The main window of the three programs: menu, start-up, settings file at close, recent
// files and the edit command, on temporary folders with scripted dialog answers.
#include "ui/shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "lib/platform/paths.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"

using namespace trwk;
using trwk::testing::ReadBytes;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;
using trwk::testing::WriteBytes;

// Registers the enum with Qt's metatype system, through which the data tables store the kind
// column and QFETCH reads it back. The macro specialises a Qt template, so it stands at global
// scope and names the enum in full.
Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

// The search goes through all descendants of the window. Actions that carry a menu are passed
// over, so a menu title is not taken for a command. The result is null when nothing matches, and
// callers that use it directly rely on the item being there.
QAction* Item(QWidget& window, const char* name)
{
    for (QAction* action : window.findChildren<QAction*>(name))
        if (action->objectName() == name && !action->menu()) return action;
    return nullptr;
}

// Closes the editor window that an edit command opened, as the user would.
void CloseEditorWindows()
{
    // topLevelWidgets returns a list made at the time of the call, so closing an editor does not
    // change the list this loop walks.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "frmEditDB" && widget->isVisible()) widget->close();
    // A deletion queued with deleteLater would otherwise wait for an event loop, and the tests go
    // straight on to their checks. Sending those events here lets the next line of a test see the
    // state after the editor has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList VisibleRecentCaptions(QWidget& window)
{
    // Captions are gathered in slot order and hidden slots are left out, so the length of the list
    // is the number of visible entries. Three files in the menu give three strings, and an empty
    // menu part gives an empty list.
    QStringList captions;
    for (int slot = 1; slot <= 4; ++slot) {
        // The temporary byte array lives until the end of this whole statement, so the pointer
        // stays valid inside Item. Keeping constData() in a variable first would leave it
        // dangling.
        QAction* item = Item(window, QString("mnuRecentFile%1").arg(slot).toUtf8().constData());
        if (item && item->isVisible()) captions << item->text();
    }
    return captions;
}

// Has to be called from a _data function, because QTest adds the column and rows to the table of
// the test being prepared. That test then runs once per row and must fetch the column under the
// name "kind".
void AddKindRows()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::newRow("ILS") << NavaidKind::Ils;
    QTest::newRow("VOR") << NavaidKind::Vor;
    QTest::newRow("NDB") << NavaidKind::Ndb;
}

std::string IniName(NavaidKind kind)
{
    // Without a default label, a compiler that checks switches over enums can point out a kind
    // added later. The ILS case leaves the switch for the return below it, which also gives the
    // function a value on every path.
    switch (kind) {
        case NavaidKind::Vor:
            return "trwkvor.ini";
        case NavaidKind::Ndb:
            return "trwkndb.ini";
        case NavaidKind::Ils:
            break;
    }
    return "trwkils.ini";
}

// A settings file in the written layout of the ILS and NDB programs.
std::string SettingsText(const std::string& bgl, const std::string& database,
                         const std::string& options, const std::vector<std::string>& recent)
{
    std::string text = "[Paths]\r\nBGLLastPath=" + bgl + "\r\nDataBaseLastPath=" + database +
                       "\r\n\r\n[Options]\r\n" + options;
    // With no recent files the whole section is left out, title included, which is also how the
    // program writes the file at close. Entries count from 1: two files give File1= and File2=.
    if (!recent.empty()) {
        text += "\r\n[RecentFiles]\r\n";
        for (std::size_t i = 0; i < recent.size(); ++i)
            text += "File" + std::to_string(i + 1) + "=" + recent[i] + "\r\n";
    }
    return text;
}

// Serves both as input and as the expected output after a close, so spelling, order and line ends
// must match what the program writes byte for byte. The VOR program writes one more line,
// ComputeMagVar, so this text does not fit it.
const std::string kOptionsOff =
    "DisableMessages=False\r\nUseStandardRange=False\r\nUseSeconds=False\r\n";

}  // namespace

// Each test builds its machine first, then the prompts, then the window that is given both, so the
// window is destroyed before the things it was given. Load stands for program start. Answers to
// dialogs must be queued before the step that asks for them, and afterwards the test looks at what
// the prompts recorded. A slot ending in _data fills the table for the test of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuOfEachProgram_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolsName");
        QTest::addColumn<QString>("toolsCaption");
        QTest::addColumn<QString>("extractCaption");
        QTest::addColumn<QString>("extractShortcut");
        QTest::addColumn<QString>("editCaption");
        // The runs of spaces at the end of the captions belong to the expected text, since
        // QCOMPARE compares the strings exactly.
        QTest::newRow("ILS") << NavaidKind::Ils
                             << "Tarnwick 2000 - Flight Simulator 2000 ILS Editor"
                             << "mnuILSTools"
                             << "ILS &Tools     "
                             << "Extract &ILS Navaids...          "
                             << "Ctrl+I"
                             << "&Edit ILS Database...";
        QTest::newRow("VOR") << NavaidKind::Vor
                             << "Tarnwick 2000 - Flight Simulator 2000 VOR Editor"
                             << "mnuVORTools"
                             << "VOR &Tools     "
                             << "Extract &VOR Navaids...          "
                             << "Ctrl+V"
                             << "&Edit VOR Database...";
        QTest::newRow("NDB") << NavaidKind::Ndb
                             << "Tarnwick 2000 - Flight Simulator 2000 NDB Editor"
                             << "mnuNDBTools"
                             << "NDB &Tools     "
                             << "Extract &NDB Navaids...          "
                             << "Ctrl+N"
                             << "&Edit NDB Database...";
    }
    // The window is built but Load is not called, so menu, captions and size must all come from
    // the constructor. No settings have been read either, which is why the four recent slots and
    // mnuBar2 are expected to be hidden.
    void menuOfEachProgram()
    {
        QFETCH(NavaidKind, kind);
        QFETCH(QString, caption);
        QFETCH(QString, toolsName);
        QFETCH(QString, toolsCaption);
        QFETCH(QString, extractCaption);
        QFETCH(QString, extractShortcut);
        QFETCH(QString, editCaption);
        WindowTestMachine machine;
        ScriptedPrompts prompts;
        MainWindow window(kind, machine.paths, prompts);

        QCOMPARE(window.objectName(), QString("frmMain"));
        QCOMPARE(window.windowTitle(), caption);
        const QList<QAction*> bar = window.menuBar()->actions();
        // QCOMPARE leaves the test on a mismatch, so bar[0] and bar[1] below are in range. The
        // same holds for the count of menu items checked before the loop over them.
        QCOMPARE(bar.size(), 2);
        QVERIFY(bar[0]->menu());
        QCOMPARE(bar[0]->menu()->objectName(), toolsName);
        QCOMPARE(bar[0]->text(), toolsCaption);
        QCOMPARE(bar[1]->objectName(), QString("mnuAbout"));
        QCOMPARE(bar[1]->text(), QString("&About"));

        struct Expected {
            QString name, text, shortcut;
            bool separator, visible;
        };
        // The order of the rows is the order in the menu, because the loop compares by index.
        // mnuBar2 is hidden together with the recent slots above it; otherwise two separators
        // would stand next to each other when there are no recent files.
        const std::vector<Expected> items{
            {"mnuExtractNAV", extractCaption, extractShortcut, false, true},
            {"mnuDBEdit", editCaption, "Ctrl+E", false, true},
            {"mnuMakeBGL", "Ma&ke BGL File...", "Ctrl+K", false, true},
            {"mnuShowMap", "Show on &Map...", "Ctrl+M", false, true},
            {"mnuImportNav", "Im&port Navaids...", "Ctrl+P", false, true},
            {"mnuBar0", "", "", true, true},
            {"mnuOptions", "&Options...", "", false, true},
            {"mnuBar1", "", "", true, true},
            {"mnuRecentFile1", "", "", false, false},
            {"mnuRecentFile2", "", "", false, false},
            {"mnuRecentFile3", "", "", false, false},
            {"mnuRecentFile4", "", "", false, false},
            {"mnuBar2", "", "", true, false},
            {"mnuExit", "E&xit", "", false, true},
        };
        const QList<QAction*> actions = bar[0]->menu()->actions();
        QCOMPARE(actions.size(), qsizetype(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            QAction* action = actions[qsizetype(i)];
            QCOMPARE(action->objectName(), items[i].name);
            QCOMPARE(action->text(), items[i].text);
            QCOMPARE(action->shortcut(), QKeySequence(items[i].shortcut));
            QCOMPARE(action->isSeparator(), items[i].separator);
            QCOMPARE(action->isVisible(), items[i].visible);
        }

        // 9480 x 6510 twips, 15 twips to a pixel at 96 dpi, not resizable.
        const double dpi = window.screen()->logicalDotsPerInchX();
        // There are 1440 twips to an inch, so at 96 dpi this is 9480 * 96 / 1440 = 632 by 6510 *
        // 96 / 1440 = 434 pixels. At 120 dpi the height comes to 542.5, so the rounding here has
        // to be the same as the window's own.
        const QSize size(qRound(9480 * dpi / 1440), qRound(6510 * dpi / 1440));
        // Equal minimum and maximum sizes are what keep the user from resizing the window, so both
        // are compared with the same value.
        QCOMPARE(window.minimumSize(), size);
        QCOMPARE(window.maximumSize(), size);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(prompts.messages.empty());
    }

    void shortcutsStartTheirCommands_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        // The key travels through the table as a plain int and is cast back to Qt::Key just before
        // the key press.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        // The title of the file dialog tells which command ran, as every row expects a different
        // one. Ctrl+E, Ctrl+K and Ctrl+M exist in all three programs, while Ctrl+I, Ctrl+V and
        // Ctrl+N each belong to the extract command of one kind.
        QTest::newRow("Ctrl+E") << NavaidKind::Ndb << int(Qt::Key_E)
                                << "Select the NDB database to edit";
        QTest::newRow("Ctrl+K") << NavaidKind::Ndb << int(Qt::Key_K)
                                << "Select the NDB database to convert";
        QTest::newRow("Ctrl+M") << NavaidKind::Vor << int(Qt::Key_M)
                                << "Select the file to show on the map";
        QTest::newRow("Ctrl+I") << NavaidKind::Ils << int(Qt::Key_I)
                                << "Select the BGL File to analyze for ILS data";
        QTest::newRow("Ctrl+V") << NavaidKind::Vor << int(Qt::Key_V)
                                << "Select the BGL File to analyze for VOR data";
        QTest::newRow("Ctrl+N") << NavaidKind::Ndb << int(Qt::Key_N)
                                << "Select the BGL File to analyze for NDB data";
    }
    void shortcutsStartTheirCommands()
    {
        QFETCH(NavaidKind, kind);
        QFETCH(int, key);
        QFETCH(QString, title);
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        ScriptedPrompts prompts;
        MainWindow window(kind, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        QApplication::setActiveWindow(&window);
        // A window's shortcut fires only while that window is active. Without this wait the key
        // could arrive too early and start nothing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The command asks for its file while keyClick is still running, so the answer has to be
        // queued before the key is pressed. Cancelling ends the command there, and the request
        // stays recorded for the checks.
        prompts.CancelOpen();
        QTest::keyClick(&window, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(prompts.openRequests.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(prompts.openRequests[0].title), title);
        QVERIFY(prompts.unexpected.empty());
    }

    void firstStartWritesTheDefaultsAtClose_data() { AddKindRows(); }
    // No settings file exists at first, so both last folders fall back to the program folder. The
    // test follows them from Load to the file that is written when the window closes.
    void firstStartWritesTheDefaultsAtClose()
    {
        QFETCH(NavaidKind, kind);
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        ScriptedPrompts prompts;
        MainWindow window(kind, machine.paths, prompts);
        QVERIFY(window.Load());

        const std::string program = machine.paths.programFolder;
        QCOMPARE(window.SettingsFilePath(), program + IniName(kind));
        QCOMPARE(window.Context().settings.BGLLastPath, program);
        QCOMPARE(window.Context().settings.DataBaseLastPath, program);
        QVERIFY(window.Context().settings.RecentFiles.empty());
        QVERIFY(!Item(window, "mnuBar2")->isVisible());
        QVERIFY(VisibleRecentCaptions(window).isEmpty());
        QVERIFY(prompts.messages.empty());

        // Shown first so that the check after mnuExit means something: a window that was never
        // shown is not visible anyway.
        window.show();
        Item(window, "mnuExit")->trigger();
        QVERIFY(!window.isVisible());
        // Only the VOR program writes this line, and it stands between DisableMessages and
        // UseStandardRange. For the other two kinds the text is empty and the neighbouring lines
        // follow each other directly.
        const std::string computeLine =
            kind == NavaidKind::Vor ? "ComputeMagVar=False\r\n" : std::string();
        // The whole file is compared, so the check also proves that no [RecentFiles] section is
        // written while the list is empty.
        QCOMPARE(ReadBytes(program + IniName(kind)),
                 "[Paths]\r\nBGLLastPath=" + program + "\r\nDataBaseLastPath=" + program +
                     "\r\n\r\n[Options]\r\nDisableMessages=False\r\n" + computeLine +
                     "UseStandardRange=False\r\nUseSeconds=False\r\n");
    }

    void settingsReadAtStartUp()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        // The folder is made so that both paths in the settings file lead to folders that exist.
        // The test then expects to get them back unchanged.
        std::filesystem::create_directories(nav);
        WriteBytes(machine.paths.programFolder + "trwkils.ini",
                   SettingsText(machine.paths.homeFolder, nav,
                                "DisableMessages=True\r\nUseStandardRange=true\r\n"
                                "UseSeconds=True\r\n",
                                {}));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        const Settings& settings = window.Context().settings;
        QCOMPARE(settings.BGLLastPath, machine.paths.homeFolder);
        QCOMPARE(settings.DataBaseLastPath, nav);
        QVERIFY(settings.DisableMessages);
        // The file holds "true" in lower case for this option, and that does not count as "True":
        // the option stays off while its two neighbours are switched on.
        QVERIFY(!settings.UseStandardRange);
        QVERIFY(settings.UseSeconds);
    }

    void decimalSeparatorReadAtStartUp()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        qputenv("LC_ALL", "");
        qputenv("LC_NUMERIC", "C");
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        // The field might hold a point before anything is read, so it first gets a text that no
        // locale would give. Only a Load that really sets the separator can make the last check
        // pass.
        window.Context().numberLocale.decimalSeparator = "not read";
        QVERIFY(window.Load());
        QCOMPARE(window.Context().numberLocale.decimalSeparator, std::string("."));
    }

    void recentFilesAtStartUpAndClose()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        // gone.ils is named in the settings file below but not written here, so it plays the part
        // of a file deleted since the last run.
        for (const char* name : {"a.ils", "c.ils", "R&D.ils"})
            WriteBytes(nav + name, testing::DatabaseBytes(64));
        const std::string ini = machine.paths.programFolder + "trwkils.ini";
        WriteBytes(ini,
                   SettingsText(nav, nav, kOptionsOff,
                                {nav + "a.ils", nav + "gone.ils", nav + "c.ils", nav + "R&D.ils"}));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        // The missing second file is dropped and the numbers close up, so c.ils moves from entry 3
        // to slot 2. Captions show the file name in capitals, and the "&" in a name is doubled
        // because Qt would otherwise take it as the mark of an access key.
        QCOMPARE(VisibleRecentCaptions(window),
                 QStringList({"&1 - A.ILS", "&2 - C.ILS", "&3 - R&&D.ILS"}));
        QVERIFY(Item(window, "mnuBar2")->isVisible());
        QVERIFY(!Item(window, "mnuRecentFile4")->isVisible());
        window.close();
        // The cleaned list is what gets saved: four entries were read, and File1 to File3 are
        // written. The paths keep their own case, as the capitals are used in the menu captions
        // only.
        QCOMPARE(ReadBytes(ini), SettingsText(nav, nav, kOptionsOff,
                                              {nav + "a.ils", nav + "c.ils", nav + "R&D.ils"}));
        QVERIFY(prompts.messages.empty());
    }

    void simulatorQuestion_data() { AddKindRows(); }
    void simulatorQuestion()
    {
        QFETCH(NavaidKind, kind);
        WindowTestMachine machine;
        const std::string ini = machine.paths.programFolder + IniName(kind);
        // Text the program would not write itself, so any write to the file after the refused
        // start would show in the comparison.
        const std::string old = "[Paths]\r\nBGLLastPath=elsewhere\r\n";
        WriteBytes(ini, old);
        const MessageRequest question{
            "Tarnwick 2000", "FS2000 has not been found on your system - Continue anyway ?",
            MessageIcon::Question, Buttons::YesNo, Answer::No};
        {
            // The block ends the first window before the second one of the same program is built.
            // A copy that is still running would make the second Load fail for another reason than
            // the one tested here.
            ScriptedPrompts prompts;
            prompts.AnswerNext(Answer::No);
            MainWindow window(kind, machine.paths, prompts);
            QVERIFY(!window.Load());
            QCOMPARE(prompts.messages, std::vector<MessageRequest>{question});
            window.close();
        }
        // After a refused start, closing the window must leave the user's settings file alone,
        // since the settings in memory were not taken into use.
        QCOMPARE(ReadBytes(ini), old);
        ScriptedPrompts prompts;
        prompts.AnswerNext(Answer::Yes);
        MainWindow window(kind, machine.paths, prompts);
        QVERIFY(window.Load());
        QCOMPARE(prompts.messages, std::vector<MessageRequest>{question});
        QVERIFY(window.Context().magVarFilePath.empty());
    }

    void secondCopyEndsAtOnce()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        // DisableMessages is switched on in the file so that a copy which has read it can be told
        // from one that stopped earlier. The check on the second window below depends on this.
        WriteBytes(machine.paths.programFolder + "trwkils.ini",
                   SettingsText("", "", "DisableMessages=True\r\n", {}));
        ScriptedPrompts firstPrompts;
        MainWindow first(NavaidKind::Ils, machine.paths, firstPrompts);
        QVERIFY(first.Load());

        // Another program of the family may run beside it.
        ScriptedPrompts vorPrompts;
        // The lock goes by program name, so the VOR window loads on the same machine, with the
        // same runtime folder, while the ILS window holds its own lock.
        MainWindow vor(NavaidKind::Vor, machine.paths, vorPrompts);
        QVERIFY(vor.Load());

        // A first copy that takes no hand-over (its socket gone): the second says why it ends.
        QVERIFY(std::filesystem::remove(machine.paths.runtimeFolder + "trwkils.socket"));
        ScriptedPrompts prompts;
        MainWindow second(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(!second.Load());
        QCOMPARE(
            prompts.messages,
            (std::vector<MessageRequest>{{"Tarnwick 2000", "This program is already running",
                                          MessageIcon::Exclamation, Buttons::Ok, Answer::Ok}}));
        // The file says True and the value is still False: the second copy gave up before it read
        // the settings. Its close must therefore not write them, or defaults would replace what
        // the user had chosen.
        QVERIFY(!second.Context().settings.DisableMessages);
        const std::string before = ReadBytes(machine.paths.programFolder + "trwkils.ini");
        second.close();
        QCOMPARE(ReadBytes(machine.paths.programFolder + "trwkils.ini"), before);
    }

    void lockOfACrashedCopyDoesNotBlock()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        // A lock file naming a process that has ended.
        QProcess ended;
        ended.start("sleep", {"0"});
        QVERIFY(ended.waitForStarted());
        // Read while the process is known to have started, because QProcess gives 0 as the id once
        // the process has ended.
        const qint64 pid = ended.processId();
        QVERIFY(ended.waitForFinished());
        // The three lines follow the layout of QLockFile: process id, program name, host name. The
        // host has to be this machine, as a process id from another machine could not be checked
        // here and the lock would not be seen as left behind.
        WriteBytes(
            machine.paths.runtimeFolder + "trwkils.lock",
            std::to_string(pid) + "\ntrwkils\n" + QSysInfo::machineHostName().toStdString() + "\n");
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        QVERIFY(prompts.messages.empty());
    }

    void vorMagneticVariationFile_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("Scenery/MAGDEC.BGL present") << true;
        QTest::newRow("missing") << false;
    }
    void vorMagneticVariationFile()
    {
        QFETCH(bool, withFile);
        WindowTestMachine machine;
        // The argument decides whether the simulator folder gets its MAGDEC.BGL, which is the one
        // difference between the two rows.
        machine.InstallSimulator(withFile);
        const std::string ini = machine.paths.programFolder + "trwkvor.ini";
        WriteBytes(ini, SettingsText("", "",
                                     "DisableMessages=False\r\nComputeMagVar=True\r\n"
                                     "UseStandardRange=False\r\nUseSeconds=False\r\n",
                                     {}));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Vor, machine.paths, prompts);
        QVERIFY(window.Load());
        QVERIFY(prompts.messages.empty());
        QCOMPARE(window.Context().magVarFilePath,
                 withFile ? machine.SimulatorFolder() + "Scenery/MAGDEC.BGL" : std::string());
        // The settings file asks for ComputeMagVar in both rows. Without the data file the option
        // is switched off at start, with no message, and the check after the close shows that the
        // switched-off value is also what gets saved.
        QCOMPARE(window.Context().settings.ComputeMagVar, withFile);
        window.close();
        QVERIFY(ReadBytes(ini).find(withFile ? "ComputeMagVar=True\r\n"
                                             : "ComputeMagVar=False\r\n") != std::string::npos);
    }

    void readOnlyInstallKeepsSettingsInTheConfigurationFolder()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        // A program folder the user may not write to (here one that is not there at all).
        machine.paths.programFolder = machine.Folder("usr-bin-absent");
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ndb, machine.paths, prompts);
        QVERIFY(window.Load());
        QCOMPARE(window.SettingsFilePath(),
                 machine.paths.configFolder + "tarnwick2000/trwkndb.ini");
        // When the settings move to the configuration folder, the default for both last folders
        // moves too: they start in the home folder instead of the program folder.
        QCOMPARE(window.Context().settings.DataBaseLastPath, machine.paths.homeFolder);
        QCOMPARE(window.Context().settings.BGLLastPath, machine.paths.homeFolder);
        window.close();
        QVERIFY(FileExists(window.SettingsFilePath()));
    }

    // A program folder whose name cannot be read (empty in the machine's paths) is treated
    // as not writable: the settings go to the configuration folder, never to "/".
    void programFolderThatCannotBeNamed()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        machine.paths.programFolder.clear();
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        QCOMPARE(window.SettingsFilePath(),
                 machine.paths.configFolder + "tarnwick2000/trwkils.ini");
        // The empty name has to stay empty in the context. A program folder without its final
        // slash gets one added, and doing that to an empty name would turn it into the root
        // folder.
        QCOMPARE(window.Context().programFolder, std::string());
        QCOMPARE(window.Context().settings.DataBaseLastPath, machine.paths.homeFolder);
        window.close();
        QVERIFY(FileExists(window.SettingsFilePath()));
    }

    // Line 5 is not "[Options]": the options are not read, and "[RecentFiles]" is still
    // looked for two lines further on.
    void recentFilesFoundWithoutTheOptionsTitle()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        WriteBytes(nav + "a.ils", testing::DatabaseBytes(64));
        WriteBytes(machine.paths.programFolder + "trwkils.ini",
                   "[Paths]\r\nBGLLastPath=" + nav + "\r\nDataBaseLastPath=" + nav +
                       "\r\n\r\n[Option]\r\nDisableMessages=True\r\n[RecentFiles]\r\nFile1=" + nav +
                       "a.ils\r\n");
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        // DisableMessages=True is in the file but under the wrong title, so the default remains.
        // The folders above it and the recent file below it are still taken over.
        QVERIFY(!window.Context().settings.DisableMessages);
        QCOMPARE(window.Context().settings.DataBaseLastPath, nav);
        QCOMPARE(VisibleRecentCaptions(window), QStringList({"&1 - A.ILS"}));
        QVERIFY(Item(window, "mnuBar2")->isVisible());
    }

    // A program folder given without its trailing "/" still holds the settings file.
    void programFolderWithoutItsTrailingSlash()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string program = machine.paths.programFolder;
        // Cuts off the final "/" only. The checks below use the uncut name, so they fail if the
        // slash is not put back before the file name is added: the path would then end in the
        // folder name run together with trwkvor.ini.
        machine.paths.programFolder = program.substr(0, program.size() - 1);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Vor, machine.paths, prompts);
        QVERIFY(window.Load());
        QCOMPARE(window.SettingsFilePath(), program + "trwkvor.ini");
        QCOMPARE(window.Context().settings.BGLLastPath, program);
        QCOMPARE(window.Context().settings.DataBaseLastPath, program);
        window.close();
        QVERIFY(FileExists(program + "trwkvor.ini"));
    }

    void settingsFileThatCannotBeWritten()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string ini = machine.paths.programFolder + "trwkils.ini";
        WriteBytes(ini, "read-only");
        std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        // A failed save must not hold the user in the program: the close is accepted, no message
        // appears and the old content of the file stays as it was.
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(ReadBytes(ini), std::string("read-only"));
        QVERIFY(prompts.messages.empty());
    }

    void editCommandAndRecentFiles()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        for (const char* name : {"a.ils", "b.ils", "c.ils"})
            WriteBytes(nav + name, testing::DatabaseBytes(64, 2));
        WriteBytes(nav + "sub/d.ils", testing::DatabaseBytes(64));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        std::vector<bool> enabledWhileOpen;
        // Runs at each prompt and notes whether the main window can be used at that moment. The
        // vector and the window are captured by reference, so both must outlive the commands
        // below.
        prompts.onPrompt = [&] { enabledWhileOpen.push_back(window.isEnabled()); };

        for (const char* name : {"a.ils", "b.ils", "c.ils", "a.ils"}) {
            prompts.ChooseOpen(name, nav + name);
            Item(window, "mnuDBEdit")->trigger();
            // The editor has to be gone before the next round, because the main window stays
            // disabled while one is open.
            CloseEditorWindows();
        }
        // Opening a, b, c gives the list c, b, a. Opening a once more moves it to the top instead
        // of adding it twice, which leaves a, c, b.
        QCOMPARE(VisibleRecentCaptions(window),
                 QStringList({"&1 - A.ILS", "&2 - C.ILS", "&3 - B.ILS"}));
        QCOMPARE(prompts.openRequests[0],
                 (FileRequest{"Select the ILS database to edit", machine.paths.programFolder,
                              "ILS files (*.ils)", "*.ils", "", ""}));
        // The first request starts in the program folder, the default of a new installation. The
        // second starts in nav, since choosing a.ils made its folder the last one used.
        QCOMPARE(prompts.openRequests[1].folder, nav);

        // Opening the entry of slot 3 through the edit command moves it to the top ...
        prompts.ChooseOpen("b.ils", nav + "b.ils");
        Item(window, "mnuDBEdit")->trigger();
        CloseEditorWindows();
        QCOMPARE(VisibleRecentCaptions(window),
                 QStringList({"&1 - B.ILS", "&2 - A.ILS", "&3 - C.ILS"}));
        // ... through its own item it stays where it is, and its folder becomes the last one.
        window.Context().settings.DataBaseLastPath = machine.paths.homeFolder;
        Item(window, "mnuRecentFile3")->trigger();
        CloseEditorWindows();
        QCOMPARE(VisibleRecentCaptions(window),
                 QStringList({"&1 - B.ILS", "&2 - A.ILS", "&3 - C.ILS"}));
        QCOMPARE(window.Context().settings.DataBaseLastPath, nav);

        prompts.ChooseOpen("d.ils", nav + "sub/d.ils");
        Item(window, "mnuDBEdit")->trigger();
        CloseEditorWindows();
        QCOMPARE(window.Context().settings.DataBaseLastPath, nav + "sub/");
        // The new file goes on top and the other three keep their order, which fills all four
        // slots.
        QCOMPARE(window.Context().settings.RecentFiles,
                 (std::vector<std::string>{nav + "sub/d.ils", nav + "b.ils", nav + "a.ils",
                                           nav + "c.ils"}));

        QVERIFY(window.isEnabled());
        // Six file dialogs were shown: four in the loop, one for b.ils and one for d.ils. The
        // recent item opens its file without asking, so it adds no entry. Each time the main
        // window was already disabled when the dialog appeared.
        QCOMPARE(enabledWhileOpen, std::vector<bool>(6, false));
        QVERIFY(std::get<IlsRecordTable>(window.Context().table).records.empty());
        QVERIFY(prompts.messages.empty());
        QVERIFY(prompts.unexpected.empty());
    }

    void editCommandOpensTheEditorOnTheDatabase()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        WriteBytes(nav + "lszh.ils", testing::DatabaseBytes(64, 2));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        prompts.ChooseOpen("lszh.ils", nav + "lszh.ils");
        Item(window, "mnuDBEdit")->trigger();

        QWidget* editor = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "frmEditDB" && widget->isVisible()) editor = widget;
        QVERIFY(editor);
        QVERIFY(editor->windowTitle().contains("LSZH.ILS"));
        QVERIFY(!window.isEnabled());
        // A dialog window owned by the main window: the window manager keeps it above.
        QCOMPARE(editor->parentWidget(), &window);
        QCOMPARE(editor->windowType(), Qt::Dialog);
        QCOMPARE(editor->windowHandle()->transientParent(), window.windowHandle());
        QVERIFY(editor->isEnabled());
        // While the editor is open the two records of the file are held in the table of the
        // window's context. After the editor closes the same table is expected to be empty again.
        QCOMPARE(std::get<IlsRecordTable>(window.Context().table).records.size(), std::size_t(2));
        QCOMPARE(VisibleRecentCaptions(window), QStringList({"&1 - LSZH.ILS"}));
        // The main window cannot be closed under the editor.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        // No settings file existed before, so finding none shows that the refused close stopped
        // before the save.
        QVERIFY(!FileExists(window.SettingsFilePath()));

        // The user minimises the main window meanwhile; closing the editor brings it back.
        window.showMinimized();
        CloseEditorWindows();
        QVERIFY(window.isEnabled());
        QVERIFY(!window.isMinimized());
        QVERIFY(std::get<IlsRecordTable>(window.Context().table).records.empty());

        Item(window, "mnuOptions")->trigger();
        // The trigger returns while the options dialog is still open, so it can be found here as a
        // child of the window and ended with reject.
        auto* options = window.findChild<QDialog*>("frmOptions");
        QVERIFY(options);
        QCOMPARE(options->parentWidget(), &window);
        options->reject();
        // The close that was refused under the editor now succeeds, so both commands have released
        // the window. This is also the first time the settings are saved, with the file just
        // edited as File1.
        QVERIFY(window.close());
        QVERIFY(ReadBytes(window.SettingsFilePath()).find("File1=" + nav + "lszh.ils\r\n") !=
                std::string::npos);
        QVERIFY(prompts.messages.empty());
        QVERIFY(prompts.unexpected.empty());
    }

    void editCommandCancelledOrRefused()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        WriteBytes(nav + "bad.ils", std::string(10, 'x'));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());

        prompts.CancelOpen();
        Item(window, "mnuDBEdit")->trigger();
        // A cancelled dialog changes nothing, so the last folder is still the default one.
        QCOMPARE(window.Context().settings.DataBaseLastPath, machine.paths.programFolder);
        QVERIFY(prompts.messages.empty());

        prompts.ChooseOpen("bad.ils", nav + "bad.ils");
        Item(window, "mnuDBEdit")->trigger();
        QCOMPARE(prompts.messages,
                 (std::vector<MessageRequest>{
                     {"Database Read Error", "Unable to read the BAD.ILS ILS database file",
                      MessageIcon::Exclamation, Buttons::Ok, Answer::Ok}}));
        // The folder of a file that could not be read is remembered all the same, so the next
        // dialog starts there. The file itself does not enter the recent list.
        QCOMPARE(window.Context().settings.DataBaseLastPath, nav);
        QVERIFY(window.Context().settings.RecentFiles.empty());
        QVERIFY(!Item(window, "mnuBar2")->isVisible());
        QVERIFY(window.isEnabled());
        QVERIFY(prompts.unexpected.empty());
    }

    void recentItemOfADeletedFileDoesNothing()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        const std::string nav = machine.Folder("nav");
        WriteBytes(nav + "a.ils", testing::DatabaseBytes(64));
        WriteBytes(machine.paths.programFolder + "trwkils.ini",
                   SettingsText(nav, nav, kOptionsOff, {nav + "a.ils"}));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.Context().settings.DataBaseLastPath = machine.paths.homeFolder;
        // Deleted only after Load, because start-up drops entries whose file is missing and the
        // menu item would not be there to trigger.
        std::filesystem::remove(nav + "a.ils");
        Item(window, "mnuRecentFile1")->trigger();
        QVERIFY(prompts.messages.empty());
        QVERIFY(prompts.openRequests.empty());
        // The entry stays in the menu during this run. The last folder was set to another value
        // above, so the check after this one would notice if the command had changed it.
        QCOMPARE(VisibleRecentCaptions(window), QStringList({"&1 - A.ILS"}));
        QCOMPARE(window.Context().settings.DataBaseLastPath, machine.paths.homeFolder);
    }

    void addRecentFileFromOtherWindows()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Vor, machine.paths, prompts);
        QVERIFY(window.Load());
        // These files do not exist, and they are added all the same: existence matters at
        // start-up, not here. Five names go into four slots with the newest first, so 1.vor, the
        // oldest, falls out.
        for (const char* name : {"/n/1.vor", "/n/2.vor", "/n/3.vor", "/n/4.vor", "/n/5.vor"})
            window.Context().addRecentFile(name);
        QCOMPARE(VisibleRecentCaptions(window),
                 QStringList({"&1 - 5.VOR", "&2 - 4.VOR", "&3 - 3.VOR", "&4 - 2.VOR"}));
        QVERIFY(Item(window, "mnuBar2")->isVisible());
    }

    void aboutBox_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::addColumn<QString>("versionLine");
        QTest::newRow("ILS") << NavaidKind::Ils
                             << "Flight Simulator 2000 ILS Editor - Version 3.00";
        QTest::newRow("VOR") << NavaidKind::Vor
                             << "Flight Simulator 2000 VOR Editor - Version 3.00";
        QTest::newRow("NDB") << NavaidKind::Ndb
                             << "Flight Simulator 2000 NDB Editor - Version 3.00";
    }
    void aboutBox()
    {
        QFETCH(NavaidKind, kind);
        QFETCH(QString, versionLine);
        WindowTestMachine machine;
        ScriptedPrompts prompts;
        MainWindow window(kind, machine.paths, prompts);
        // Works on a window that was neither loaded nor shown, so the box needs nothing from the
        // settings.
        Item(window, "mnuAbout")->trigger();
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        const MessageRequest& box = prompts.messages[0];
        QCOMPARE(box.title, std::string("Tarnwick 2000"));
        QCOMPARE(box.icon, MessageIcon::Information);
        QCOMPARE(box.buttons, Buttons::Ok);
        const QStringList lines = QString::fromStdString(box.text).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], versionLine);
        QCOMPARE(lines[1], QString());
        // The last two lines must only have some text, so their wording can change without
        // touching this test. The version line and the blank line after it are fixed.
        QVERIFY(!lines[2].isEmpty() && !lines[3].isEmpty());
    }
};

// Makes the main function, which creates the application object and runs the private slots as
// tests. The moc file is included after it because a class with Q_OBJECT is defined in this source
// file; without that code the program would not link.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
