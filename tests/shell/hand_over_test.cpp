// A second launch of a program while it runs: the running copy takes the file (or only comes
// to the front) and the second launch ends at once with 0. The second launch is the real
// program in a process of its own; the running copy is the test's main window.
#include "shell/hand_over.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "bgl/compiler.h"
#include "core/database_file.h"
#include "shell/main_window.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_prompts.h"

using namespace trwk;
using trwk::testing::DatabaseBytes;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;
using trwk::testing::WriteBytes;

namespace {

QWidget* VisibleWindow(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) return widget;
    return nullptr;
}

QWidget* VisibleEditor()
{
    return VisibleWindow("frmEditDB");
}

void CloseWindows()
{
    for (const char* name : {"frmEditDB", "frmMap"})
        while (QWidget* window = VisibleWindow(name)) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The ILS program started as a user would start it once more, on the same machine.
struct SecondLaunch {
    QProcess process;

    SecondLaunch(const WindowTestMachine& machine, const QStringList& arguments)
    {
        // A runtime folder as the system makes it, for the user alone.
        std::filesystem::permissions(machine.paths.runtimeFolder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(machine.paths.runtimeFolder));
        environment.insert("HOME", QString::fromStdString(machine.paths.homeFolder));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(machine.paths.homeFolder));
        process.start(TRWK_ILS_PROGRAM, arguments);
    }

    bool Ended() const { return process.state() == QProcess::NotRunning; }
    int ExitCode() const
    {
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

}  // namespace

class HandOverTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseWindows(); }

    // The file of the second launch, named relative to its own folder, opens in the running
    // copy's editor as after the edit command; the second launch shows nothing.
    void theRunningCopyOpensTheFile()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string path = machine.paths.homeFolder + "nav/kjfk.ils";
        WriteBytes(path, DatabaseBytes(64, 2));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();

        SecondLaunch second(machine, {"nav/kjfk.ils"});
        // Waited for with the running copy's events handled meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(second.Ended(), 60000);
        QCOMPARE(second.ExitCode(), 0);
        QCOMPARE(second.process.readAllStandardError(), QByteArray());
        QTRY_VERIFY(VisibleEditor());
        QCOMPARE(VisibleEditor()->windowTitle(), QString("Database Editor (KJFK.ILS)"));
        QCOMPARE(window.Context().settings.RecentFiles, std::vector<std::string>{path});
        QCOMPARE(window.Context().settings.DataBaseLastPath, machine.paths.homeFolder + "nav/");
        QVERIFY(prompts.messages.empty());
    }

    // Without a file the running copy only comes to the front.
    void withoutAFileTheRunningCopyComesToTheFront()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        window.showMinimized();

        SecondLaunch second(machine, {});
        QTRY_VERIFY_WITH_TIMEOUT(second.Ended(), 60000);
        QCOMPARE(second.ExitCode(), 0);
        QTRY_VERIFY(!window.isMinimized());
        QVERIFY(!VisibleEditor());
        QVERIFY(prompts.messages.empty());
    }

    // An editor with unsaved changes asks first, as when it is closed: Cancel keeps it (and
    // the handed-over file is dropped), No closes it and opens the new file.
    void anOpenEditorAsksAboutItsChangesFirst()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string first = machine.paths.homeFolder + "nav/lszh.ils";
        const std::string next = machine.paths.homeFolder + "nav/kjfk.ils";
        WriteBytes(first, DatabaseBytes(64, 3));
        WriteBytes(next, DatabaseBytes(64, 2));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        window.EditDatabaseFile(first);
        QWidget* editor = VisibleEditor();
        QVERIFY(editor);
        // A deleted record: the database is no longer saved.
        prompts.AnswerNext(Answer::Ok);
        editor->findChild<QPushButton*>("cmdDelete")->click();

        prompts.AnswerNext(Answer::Cancel);
        window.TakeHandedOverFile(next);
        QCOMPARE(prompts.messages.back().text,
                 std::string("Save any changes to the LSZH.ILS database?"));
        QCOMPARE(VisibleEditor(), editor);
        QCOMPARE(editor->windowTitle(), QString("Database Editor (LSZH.ILS)"));

        prompts.AnswerNext(Answer::No);
        window.TakeHandedOverFile(next);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(VisibleEditor());
        QCOMPARE(VisibleEditor()->windowTitle(), QString("Database Editor (KJFK.ILS)"));
        QCOMPARE(window.Context().settings.RecentFiles, (std::vector<std::string>{next, first}));
        QVERIFY(prompts.unexpected.empty());
    }

    // While a dialog waits for its answer, the file waits too, and opens once it is closed.
    void theFileWaitsForAnOpenDialog()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string path = machine.paths.homeFolder + "nav/kjfk.ils";
        WriteBytes(path, DatabaseBytes(64, 2));
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        for (QAction* action : window.findChildren<QAction*>("mnuOptions")) action->trigger();
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(options);

        window.TakeHandedOverFile(path);
        QTest::qWait(500);
        QVERIFY(!VisibleEditor());
        options->reject();
        QTRY_VERIFY(VisibleEditor());
        QCOMPARE(VisibleEditor()->windowTitle(), QString("Database Editor (KJFK.ILS)"));
    }

    // A navaid BGL file opens on the map; a database file of another kind gets the reader's
    // message, as on the command line.
    void aBglFileOpensOnTheMap()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        VorRecordTable table;
        QVERIFY(ReadDatabaseFile(TRWK_SOURCE_DIR "/examples/lszh.vor", "lszh.vor", table).ok);
        const std::string bgl = machine.paths.homeFolder + "scenery/LSZH.BGL";
        std::filesystem::create_directories(machine.paths.homeFolder + "scenery");
        QVERIFY(CompileNavaidBgl(table, bgl, "LSZH.BGL").ok);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ils, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();

        window.TakeHandedOverFile(bgl);
        QTRY_VERIFY(VisibleWindow("frmMap"));
        QVERIFY(!VisibleEditor());
        QVERIFY(prompts.messages.empty());
    }

    // The socket lies beside the lock and is the user's alone.
    void theSocketIsTheUsersAlone()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ndb, machine.paths, prompts);
        QVERIFY(window.Load());
        const std::string socket = machine.paths.runtimeFolder + "trwkndb.socket";
        QCOMPARE(HandOverSocketPath(machine.paths.runtimeFolder, "trwkndb"), socket);
        const auto status = std::filesystem::symlink_status(socket);
        QCOMPARE(status.type(), std::filesystem::file_type::socket);
        using std::filesystem::perms;
        QCOMPARE(status.permissions() & (perms::group_all | perms::others_all), perms::none);
    }
};

QTEST_MAIN(HandOverTest)
#include "hand_over_test.moc"
