// A second launch of a program while it runs: the running copy takes the file (or only comes
// to the front) and the second launch ends at once with 0. The second launch is the real
// program in a process of its own; the running copy is the test's main window.
#include "ui/shell/hand_over.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>

#include "lib/bgl/compiler.h"
#include "lib/core/database_file.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/shell/main_window.h"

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

// The copy that runs: the main window of the ILS program on a machine with FS2000, loaded
// and shown.
struct RunningCopy {
    WindowTestMachine machine;
    ScriptedPrompts prompts;
    std::optional<MainWindow> window;

    explicit RunningCopy(NavaidKind kind = NavaidKind::Ils)
    {
        machine.InstallSimulator(true);
        window.emplace(kind, machine.paths, prompts);
    }
    bool Start()
    {
        if (!window->Load()) return false;
        window->show();
        return true;
    }
    // A database of records in the home folder's nav/; its full path.
    std::string Database(const std::string& name, int records) const
    {
        const std::string path = machine.paths.homeFolder + "nav/" + name;
        WriteBytes(path, DatabaseBytes(64, records));
        return path;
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
        RunningCopy copy;
        const std::string path = copy.Database("kjfk.ils", 2);
        QVERIFY(copy.Start());

        SecondLaunch second(copy.machine, {"nav/kjfk.ils"});
        // Waited for with the running copy's events handled meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(second.Ended(), 60000);
        QCOMPARE(second.ExitCode(), 0);
        QCOMPARE(second.process.readAllStandardError(), QByteArray());
        QTRY_VERIFY(VisibleEditor());
        QCOMPARE(VisibleEditor()->windowTitle(), QString("Database Editor (KJFK.ILS)"));
        QCOMPARE(copy.window->Context().settings.RecentFiles, std::vector<std::string>{path});
        QCOMPARE(copy.window->Context().settings.DataBaseLastPath,
                 copy.machine.paths.homeFolder + "nav/");
        QVERIFY(copy.prompts.messages.empty());
    }

    // Without a file the running copy only comes to the front.
    void withoutAFileTheRunningCopyComesToTheFront()
    {
        RunningCopy copy;
        QVERIFY(copy.Start());
        copy.window->showMinimized();

        SecondLaunch second(copy.machine, {});
        QTRY_VERIFY_WITH_TIMEOUT(second.Ended(), 60000);
        QCOMPARE(second.ExitCode(), 0);
        QTRY_VERIFY(!copy.window->isMinimized());
        QVERIFY(!VisibleEditor());
        QVERIFY(copy.prompts.messages.empty());
    }

    // An editor with unsaved changes asks first, as when it is closed: Cancel keeps it (and
    // the handed-over file is dropped), No closes it and opens the new file.
    void anOpenEditorAsksAboutItsChangesFirst()
    {
        RunningCopy copy;
        const std::string first = copy.Database("lszh.ils", 3);
        const std::string next = copy.Database("kjfk.ils", 2);
        QVERIFY(copy.Start());
        MainWindow& window = *copy.window;
        ScriptedPrompts& prompts = copy.prompts;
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
        RunningCopy copy;
        const std::string path = copy.Database("kjfk.ils", 2);
        QVERIFY(copy.Start());
        for (QAction* action : copy.window->findChildren<QAction*>("mnuOptions")) action->trigger();
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(options);

        copy.window->TakeHandedOverFile(path);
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
        RunningCopy copy;
        VorRecordTable table;
        QVERIFY(ReadDatabaseFile(TRWK_SOURCE_DIR "/examples/lszh.vor", "lszh.vor", table).ok);
        const std::string bgl = copy.machine.paths.homeFolder + "scenery/LSZH.BGL";
        std::filesystem::create_directories(copy.machine.paths.homeFolder + "scenery");
        QVERIFY(CompileNavaidBgl(table, bgl, "LSZH.BGL").ok);
        QVERIFY(copy.Start());

        copy.window->TakeHandedOverFile(bgl);
        QTRY_VERIFY(VisibleWindow("frmMap"));
        QVERIFY(!VisibleEditor());
        QVERIFY(copy.prompts.messages.empty());
    }

    // The socket lies beside the lock and is the user's alone.
    void theSocketIsTheUsersAlone()
    {
        RunningCopy copy(NavaidKind::Ndb);
        QVERIFY(copy.Start());
        const std::string& runtime = copy.machine.paths.runtimeFolder;
        const std::string socket = runtime + "trwkndb.socket";
        QCOMPARE(HandOverSocketPath(runtime, "trwkndb"), socket);
        const auto status = std::filesystem::symlink_status(socket);
        QCOMPARE(status.type(), std::filesystem::file_type::socket);
        using std::filesystem::perms;
        QCOMPARE(status.permissions() & (perms::group_all | perms::others_all), perms::none);
    }
};

QTEST_MAIN(HandOverTest)
#include "hand_over_test.moc"
