// A database file named on the program's command line: after the start-up the editor window
// opens on it as after the edit command's dialog; a file of another kind, or one the reader
// refuses, gets the reader's message and leaves the main window open.
#include <QAction>
#include <QApplication>
#include <QTest>
#include <filesystem>

#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/shell/main_window.h"

using namespace trwk;
using trwk::testing::DatabaseBytes;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;
using trwk::testing::WriteBytes;

Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

QWidget* VisibleEditor()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "frmEditDB" && widget->isVisible()) return widget;
    return nullptr;
}

void CloseEditorWindows()
{
    while (QWidget* editor = VisibleEditor()) editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct KindFiles {
    std::string extension;   // ".vor"
    std::size_t recordSize;  // of the kind's records
    std::string otherExtension;
    std::string word;
};

KindFiles FilesOf(NavaidKind kind)
{
    switch (kind) {
        case NavaidKind::Vor:
            return {".vor", 52, ".ndb", "VOR"};
        case NavaidKind::Ndb:
            return {".ndb", 41, ".ils", "NDB"};
        case NavaidKind::Ils:
            break;
    }
    return {".ils", 64, ".vor", "ILS"};
}

void AddKindRows()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::newRow("ILS") << NavaidKind::Ils;
    QTest::newRow("VOR") << NavaidKind::Vor;
    QTest::newRow("NDB") << NavaidKind::Ndb;
}

}  // namespace

class FileArgumentTest : public QObject {
    Q_OBJECT

private slots:
    // The same steps as the edit command once its dialog has chosen the file.
    void opensTheEditorAsTheEditCommandDoes_data() { AddKindRows(); }
    void opensTheEditorAsTheEditCommandDoes()
    {
        QFETCH(NavaidKind, kind);
        const KindFiles files = FilesOf(kind);
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string folder = machine.Folder("home") + "nav/";
        const std::string path = folder + "lszh" + files.extension;
        WriteBytes(path, DatabaseBytes(files.recordSize, 3));

        Settings viaArgument;
        {
            ScriptedPrompts prompts;
            MainWindow window(kind, machine.paths, prompts);
            QVERIFY(window.Load());
            window.show();
            window.EditDatabaseFile(path);
            QWidget* editor = VisibleEditor();
            QVERIFY(editor);
            QCOMPARE(
                editor->windowTitle(),
                "Database Editor (LSZH" + QString::fromStdString(files.extension).toUpper() + ")");
            QVERIFY(prompts.messages.empty());
            QCOMPARE(window.Context().settings.DataBaseLastPath, folder);
            QCOMPARE(window.Context().settings.RecentFiles, std::vector<std::string>{path});
            viaArgument = window.Context().settings;
            CloseEditorWindows();
        }

        // The edit command on the same file leaves the same settings behind (the first
        // window was never closed, so it wrote no settings file).
        ScriptedPrompts prompts;
        MainWindow window(kind, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        prompts.ChooseOpen("lszh" + files.extension, path);
        for (QAction* action : window.findChildren<QAction*>("mnuDBEdit")) action->trigger();
        QVERIFY(VisibleEditor());
        QCOMPARE(window.Context().settings.DataBaseLastPath, viaArgument.DataBaseLastPath);
        QCOMPARE(window.Context().settings.RecentFiles, viaArgument.RecentFiles);
        CloseEditorWindows();
    }

    // A name relative to the current folder is made whole, as the dialog gives it.
    void aRelativeNameIsTakenFromTheCurrentFolder()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string folder = machine.Folder("home") + "nav/";
        WriteBytes(folder + "kjfk.VOR", DatabaseBytes(52));
        const auto before = std::filesystem::current_path();
        std::filesystem::current_path(machine.Folder("home"));

        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Vor, machine.paths, prompts);
        QVERIFY(window.Load());
        window.show();
        window.EditDatabaseFile("./nav/../nav/kjfk.VOR");
        std::filesystem::current_path(before);
        QVERIFY(VisibleEditor());
        QVERIFY(prompts.messages.empty());
        QCOMPARE(window.Context().settings.DataBaseLastPath, folder);
        QCOMPARE(window.Context().settings.RecentFiles,
                 std::vector<std::string>{folder + "kjfk.VOR"});
        CloseEditorWindows();
    }

    // Another kind's file, a missing file and one of a wrong length: the reader's message,
    // no editor, nothing added to the recent files, the main window open and enabled.
    void aFileTheReaderRefusesGetsItsMessage_data() { AddKindRows(); }
    void aFileTheReaderRefusesGetsItsMessage()
    {
        QFETCH(NavaidKind, kind);
        const KindFiles files = FilesOf(kind);
        WindowTestMachine machine;
        machine.InstallSimulator(true);
        const std::string folder = machine.Folder("home") + "nav/";
        // Another kind's file of a length that is also a whole number of this kind's records.
        WriteBytes(folder + "other" + files.otherExtension, DatabaseBytes(files.recordSize, 64));
        WriteBytes(folder + "short" + files.extension, std::string(files.recordSize - 1, 'x'));

        for (const std::string& name : {"other" + files.otherExtension, "short" + files.extension,
                                        "missing" + files.extension, std::string("noextension")}) {
            ScriptedPrompts prompts;
            MainWindow window(kind, machine.paths, prompts);
            QVERIFY(window.Load());
            window.show();
            window.EditDatabaseFile(folder + name);
            QVERIFY2(!VisibleEditor(), name.c_str());
            QCOMPARE(prompts.messages.size(), std::size_t(1));
            std::string upper = name;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            QCOMPARE(prompts.messages[0].title, std::string("Database Read Error"));
            // Only the missing file has a reason of the system's, on a second line.
            const std::string reason =
                name.starts_with("missing") ? "\nNo such file or directory" : "";
            QCOMPARE(prompts.messages[0].text,
                     "Unable to read the " + upper + " " + files.word + " database file" + reason);
            QCOMPARE(prompts.messages[0].icon, MessageIcon::Exclamation);
            QVERIFY(window.Context().settings.RecentFiles.empty());
            QVERIFY(window.isVisible());
            QVERIFY(window.isEnabled());
            QVERIFY(prompts.unexpected.empty());
        }
    }
};

QTEST_MAIN(FileArgumentTest)
#include "file_argument_test.moc"
