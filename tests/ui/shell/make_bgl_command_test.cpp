// The make-BGL command of the three programs, from its menu item, with scripted dialogs.
#include "ui/shell/make_bgl_command.h"

#include <QAction>
#include <QTest>

#include "lib/core/file_names.h"
#include "lib/core/kind_words.h"
#include "lib/platform/paths.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/shell/main_window.h"

using namespace trwk;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;
using trwk::testing::WriteBytes;

// Runs the make-BGL command end to end, from the menu action to the file on disk, with queued
// answers in place of real dialogs. A test builds a Program, queues its answers, triggers the
// action, then compares the recorded requests, messages, window states and files. The answers must
// be queued first, because the command goes through its dialogs before the trigger returns. The
// name rule for the proposed BGL file is tested by itself, without a window. The metatype
// declaration lets a NavaidKind travel through the QTest data tables.
Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

// What the user faces at each prompt: whether the main window could be used, and whether
// the hourglass was shown.
struct PromptState {
    // False while the command holds the main window disabled, as during the open and save dialogs.
    bool mainEnabled;
    // Taken from the nesting depth of the hourglass, so it is true as long as at least one is
    // still shown.
    bool busy;
    // QCOMPARE on vectors of states needs this equality.
    bool operator==(const PromptState&) const = default;
};

// A started program with a database of its kind in the folder nav/.
struct Program {
    // The order matters: the simulator and the database are in place before the window loads, and
    // the prompt hook is set last, so states holds only what the command under test asks, not
    // anything from start-up. The hook captures this, so a Program must stay where it was built.
    explicit Program(NavaidKind kind) : kind(kind)
    {
        machine.InstallSimulator(false);
        nav = machine.Folder("nav");
        // The folder path already ends with its separator, so plain joining works: for ILS this
        // gives nav/nav.ils.
        database = nav + "nav" + std::string(KindExtension(kind));
        // The content is sized from the record size of the kind, so one constructor serves the
        // three formats.
        WriteBytes(database, testing::DatabaseBytes(KindRecordSize(kind), 3));
        window = std::make_unique<MainWindow>(kind, machine.paths, prompts);
        window->Load();
        window->show();
        // Called at each prompt, it notes the state of the window at that moment; after the
        // command has returned, the disabled window could no longer be observed.
        prompts.onPrompt = [this] {
            states.push_back({window->isEnabled(), prompts.busyDepth > 0});
        };
    }

    // Goes through the action as a user would, so the wiring of the menu is tested too. The
    // answers have to be queued before this call.
    void MakeBgl() { window->findChild<QAction*>("mnuMakeBGL")->trigger(); }
    bool TableEmpty() const
    {
        // The table is a variant with a different type for each kind; the generic lambda reads the
        // records of whichever one is held.
        return std::visit([](const auto& t) { return t.records.empty(); }, window->Context().table);
    }
    // Queues the answer for the open dialog, as bare file name and full path. It opens nothing
    // itself.
    void ChooseDatabase() { prompts.ChooseOpen(FileNameOfPath(database), database); }

    NavaidKind kind;
    // Declared before the window, as are the prompts: members are destroyed in reverse order, so
    // the window goes first and never outlives the prompts and paths it was built with.
    WindowTestMachine machine;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::string nav;
    std::string database;
    // One entry for each prompt, in the order they appeared.
    std::vector<PromptState> states;
};

// The column name has to match the variable in QFETCH, which looks the value up by that name.
void AddKindRows()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::newRow("ILS") << NavaidKind::Ils;
    QTest::newRow("VOR") << NavaidKind::Vor;
    QTest::newRow("NDB") << NavaidKind::Ndb;
}

}  // namespace

class MakeBglCommandTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this slot before the test of the same name and then runs that test once for each
    // row.
    void dialogsOfEachProgram_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("ILS") << NavaidKind::Ils << "Select the ILS database to convert"
                             << "ILS files (*.ils)"
                             << "*.ils";
        QTest::newRow("VOR") << NavaidKind::Vor << "Select the VOR database to convert"
                             << "VOR files (*.vor)"
                             << "*.vor";
        QTest::newRow("NDB") << NavaidKind::Ndb << "Select the NDB database to convert"
                             << "NDB files (*.ndb)"
                             << "*.ndb";
    }
    // Cancelled at the save dialog: nothing is written and the table is empty again.
    void dialogsOfEachProgram()
    {
        QFETCH(NavaidKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, pattern);
        Program program(kind);
        program.ChooseDatabase();
        // Stopping at the second dialog lets both requests be checked without a file being
        // written.
        program.prompts.CancelSave();
        program.MakeBgl();

        // The open dialog starts in the program folder, since no database folder has been
        // remembered yet.
        QCOMPARE(
            program.prompts.openRequests,
            (std::vector<FileRequest>{{title.toStdString(), program.machine.paths.programFolder,
                                       label.toStdString(), pattern.toStdString(), "", ""}}));
        // The save dialog starts beside the chosen database and proposes its name with the new
        // extension: nav.ils, nav.vor and nav.ndb all give nav.bgl.
        QCOMPARE(program.prompts.saveRequests,
                 (std::vector<FileRequest>{{"Save BGL File As", program.nav, "BGL files (*.bgl)",
                                            "*.bgl", "bgl", "nav.bgl"}}));
        // The folder is remembered from the open dialog, even though the command is cancelled
        // afterwards.
        QCOMPARE(program.window->Context().settings.DataBaseLastPath, program.nav);
        // Two prompts, open and save, both over a disabled window and without the hourglass.
        QCOMPARE(program.states, (std::vector<PromptState>{{false, false}, {false, false}}));
        QVERIFY(program.window->isEnabled());
        QVERIFY(program.TableEmpty());
        QVERIFY(!FileExists(program.nav + "nav.bgl"));
        QVERIFY(program.prompts.messages.empty());
        // The hourglass belongs to the writing, which is not reached here.
        QCOMPARE(program.prompts.busyShown, 0);
        QVERIFY(program.prompts.unexpected.empty());
    }

    void cancelAtTheOpenDialog()
    {
        Program program(NavaidKind::Ils);
        program.prompts.CancelOpen();
        program.MakeBgl();
        QVERIFY(program.prompts.saveRequests.empty());
        // A cancelled open dialog leaves the remembered folder at its starting value.
        QCOMPARE(program.window->Context().settings.DataBaseLastPath,
                 program.machine.paths.programFolder);
        QCOMPARE(program.states, (std::vector<PromptState>{{false, false}}));
        QVERIFY(program.TableEmpty());
        QVERIFY(program.window->isEnabled());
        QVERIFY(program.prompts.messages.empty());
        QVERIFY(program.prompts.unexpected.empty());
    }

    void databaseThatCannotBeRead()
    {
        Program program(NavaidKind::Vor);
        // A file of 51 zero bytes has the right extension but is refused as a VOR database, so the
        // failure comes from reading it and not from its name.
        WriteBytes(program.nav + "short.vor", std::string(51, '\0'));
        program.prompts.ChooseOpen("short.vor", program.nav + "short.vor");
        program.MakeBgl();
        // The message gives the file name in capitals: short.vor is shown as SHORT.VOR.
        QCOMPARE(program.prompts.messages,
                 (std::vector<MessageRequest>{
                     {"Database Read Error", "Unable to read the SHORT.VOR VOR database file",
                      MessageIcon::Exclamation, Buttons::Ok, Answer::Ok}}));
        QVERIFY(program.prompts.saveRequests.empty());
        // The folder is remembered although the read failed, so the choice of folder is not lost.
        QCOMPARE(program.window->Context().settings.DataBaseLastPath, program.nav);
        QVERIFY(program.TableEmpty());
        QVERIFY(program.window->isEnabled());
    }

    void success_data() { AddKindRows(); }
    void success()
    {
        QFETCH(NavaidKind, kind);
        Program program(kind);
        program.ChooseDatabase();
        program.prompts.ChooseSave("Out.bgl", program.nav + "Out.bgl");
        program.MakeBgl();
        QCOMPARE(program.prompts.messages,
                 (std::vector<MessageRequest>{
                     {"Tarnwick 2000", "The OUT.BGL file has been written successfully",
                      MessageIcon::Information, Buttons::Ok, Answer::Ok}}));
        // The file keeps the case typed in the dialog; only the message shows it in capitals.
        QVERIFY(FileExists(program.nav + "Out.bgl"));
        // The hourglass is gone before the message shows.
        QCOMPARE(program.prompts.busyShown, 1);
        QCOMPARE(program.prompts.busyDepth, 0);
        // The third state belongs to the success message: by then the window is enabled again,
        // unlike during the two file dialogs.
        QCOMPARE(program.states,
                 (std::vector<PromptState>{{false, false}, {false, false}, {true, false}}));
        QVERIFY(program.TableEmpty());
        QVERIFY(program.window->isEnabled());
        // The command does not touch the recent files.
        QVERIFY(program.window->Context().settings.RecentFiles.empty());
    }

    void successWithMessagesDisabled()
    {
        Program program(NavaidKind::Ndb);
        // Set after loading, directly in the live settings, so the command sees it on its next
        // run.
        program.window->Context().settings.DisableMessages = true;
        program.ChooseDatabase();
        program.prompts.ChooseSave("nav.bgl", program.nav + "nav.bgl");
        program.MakeBgl();
        QVERIFY(program.prompts.messages.empty());
        QVERIFY(FileExists(program.nav + "nav.bgl"));
        QCOMPARE(program.prompts.busyShown, 1);
        QVERIFY(program.TableEmpty());
    }

    // The option silences only non critical messages. The success text is dropped, as the test
    // above shows, but a failed write must still reach the user.
    void failureShowsEvenWithMessagesDisabled()
    {
        Program program(NavaidKind::Ils);
        program.window->Context().settings.DisableMessages = true;
        program.ChooseDatabase();
        // The target lies in a folder that does not exist, so opening the file fails and the
        // system's own error text becomes the second line of the message.
        const std::string target = program.machine.Folder("no-such-folder") + "x.bgl";
        program.prompts.ChooseSave("x.bgl", target);
        program.MakeBgl();
        QCOMPARE(
            program.prompts.messages,
            (std::vector<MessageRequest>{{"Write Error",
                                          "Unable to write the X.BGL file\n"
                                          "No such file or directory",
                                          MessageIcon::Exclamation, Buttons::Ok, Answer::Ok}}));
        // The hourglass must be taken down on the failure path too, or it would stay up after the
        // command.
        QCOMPARE(program.prompts.busyDepth, 0);
        QVERIFY(program.TableEmpty());
        QVERIFY(program.window->isEnabled());
    }

    void otherExtensionAskedAgain()
    {
        Program program(NavaidKind::Ils);
        program.ChooseDatabase();
        // Two answers are queued: the first is refused for its extension, the second has none and
        // is accepted with .bgl added.
        program.prompts.ChooseSave("nav.txt", program.nav + "nav.txt");
        program.prompts.ChooseSave("nav", program.nav + "nav");
        program.MakeBgl();
        QCOMPARE(program.prompts.saveRequests.size(), std::size_t(2));
        // The second dialog repeats the first request unchanged, so the refused name nav.txt is
        // not carried over as the new proposal.
        QCOMPARE(program.prompts.saveRequests[1], program.prompts.saveRequests[0]);
        QCOMPARE(program.prompts.Texts(),
                 (std::vector<std::string>{"Please use a .BGL extension for this file",
                                           "The NAV.BGL file has been written successfully"}));
        QVERIFY(FileExists(program.nav + "nav.bgl"));
        QVERIFY(!FileExists(program.nav + "nav.txt"));
    }

    // Only the ending is replaced, whatever its case: KJFK.VOR gives KJFK.bgl, and in
    // lszh.2000.ndb the inner dot survives. A name too short to hold such an ending, like ab, is
    // kept whole and gets .bgl added.
    void defaultBglNames_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("bgl");
        QTest::newRow("nav.ils") << "nav.ils"
                                 << "nav.bgl";
        QTest::newRow("KJFK.VOR") << "KJFK.VOR"
                                  << "KJFK.bgl";
        QTest::newRow("two dots") << "lszh.2000.ndb"
                                  << "lszh.2000.bgl";
        QTest::newRow("shorter than four characters") << "ab"
                                                      << "ab.bgl";
    }
    void defaultBglNames()
    {
        QFETCH(QString, database);
        QFETCH(QString, bgl);
        QCOMPARE(QString::fromStdString(DefaultBglName(database.toStdString())), bgl);
    }
};

// Supplies main with the application object that widgets need. The class is declared in this
// source file, so its moc code is included below.
QTEST_MAIN(MakeBglCommandTest)
#include "make_bgl_command_test.moc"
