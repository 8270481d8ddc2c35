// A database open in the editor while another program (an import from the command line)
// writes the same file: Save asks before it writes over the other program's work, and the
// window reads the file again when it is activated and holds no change of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "lib/core/database_file.h"
#include "lib/core/encodings.h"
#include "lib/core/file_identity.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/merge.h"
#include "tests/support/list_rows.h"
#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/shell/main_window.h"

using namespace trwk;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;

Q_DECLARE_METATYPE(trwk::Answer)

namespace {

const char* const kChanged =
    "The LSZH.NDB database file has been changed by another program since it was read.\n"
    "Save this window's records over it (Yes), or read the file again and lose the changes "
    "made in this window (No)?";
const char* const kRemoved =
    "The LSZH.NDB database file has been removed by another program since it was read.\n"
    "Write this window's records to it again?";
const char* const kReadAgain = "LSZH.NDB was changed by another program and has been read again";
const char* const kRemovedNote =
    "LSZH.NDB was removed by another program; Save writes this window's records to it again";

NdbRecord Beacon(const char* ident, double lat)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string("Beacon ") + ident);
    r.frequency = NdbFreqBcd{{0x82, 0x03, 0x05}};
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(8.5);
    r.elevation = 400;
    r.range = 25;
    return r;
}

// The identifiers of the records in the file, in file order.
QStringList IdentifiersOnDisk(const std::string& path)
{
    NdbRecordTable table;
    if (!ReadDatabaseFile(path, "lszh.ndb", table).ok) return {"(unreadable)"};
    QStringList identifiers;
    for (const NdbRecord& r : table.records)
        identifiers << QString::fromStdString(std::string(TrimRight(View(r.identifier))));
    return identifiers;
}

MessageRequest Question(const char* text, Buttons buttons, Answer preselected)
{
    return {"Tarnwick 2000", text, MessageIcon::Question, buttons, preselected};
}

// The NDB program with its editor open on lszh.ndb (AAA and BBB), as a user opens it.
struct Session {
    WindowTestMachine machine;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> main;
    std::string path;
    QWidget* editor = nullptr;
    QWidget elsewhere;  // another program's window, for switching away and back

    Session()
    {
        machine.InstallSimulator(false);
        path = machine.Folder("home") + "nav/lszh.ndb";
        std::filesystem::create_directories(machine.Folder("home") + "nav");
        NdbRecordTable table;
        table.records = {Beacon("AAA", 47.0), Beacon("BBB", 47.5)};
        if (!WriteDatabaseFile(path, "lszh.ndb", table, false).ok) qFatal("cannot write");
        main = std::make_unique<MainWindow>(NavaidKind::Ndb, machine.paths, prompts);
        if (!main->Load()) qFatal("cannot start");
        main->show();
        main->EditDatabaseFile(path);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEditDB" && w->isVisible()) editor = w;
        if (!editor) qFatal("no editor");
        QApplication::setActiveWindow(editor);
        QCoreApplication::processEvents();
        elsewhere.setWindowTitle("terminal");
    }
    ~Session()
    {
        if (editor && editor->isVisible()) {
            prompts.answers.assign({Answer::No, Answer::No});
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPushButton* Button(const char* name) const { return editor->findChild<QPushButton*>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    QStringList Entries() const
    {
        return testing::RowTexts(editor->findChild<QListView*>("ListNDB"));
    }
    QString HelpLine() const { return editor->findChild<QLabel*>("lblHelp")->text(); }

    // A change of the window's own: BBB deleted (confirmed).
    void DeleteBbb()
    {
        testing::SetCurrentRow(editor->findChild<QListView*>("ListNDB"), 1);
        prompts.AnswerNext(Answer::Ok);
        Click("cmdDelete");
    }
    // Another program merges CCC into the file, as `trwk import ndb ... -o` does.
    void ImportCcc()
    {
        MergeSummary summary;
        if (!ImportIntoDatabase(path, "lszh.ndb", std::vector<NdbRecord>{Beacon("CCC", 48.0)},
                                false, summary)
                 .ok)
            qFatal("cannot import");
    }
    // The user switches to another program and back to the editor.
    void SwitchAwayAndBack()
    {
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(editor);
        QCoreApplication::processEvents();
    }
};

}  // namespace

class FileChangesTest : public QObject {
    Q_OBJECT

private slots:
    // A Save after an import into the file: the question, and what each answer leaves on
    // disk and in the window.
    void saveAfterAnImportAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("onDisk");
        QTest::addColumn<QStringList>("inWindow");
        QTest::addColumn<QString>("helpLine");
        QTest::newRow("Yes saves over it")
            << Answer::Yes << QStringList{"AAA"} << QStringList{"AAA"} << QString();
        QTest::newRow("No reads it again")
            << Answer::No << QStringList{"AAA", "BBB", "CCC"} << QStringList{"AAA", "BBB", "CCC"}
            << QString(kReadAgain);
        QTest::newRow("Cancel does neither") << Answer::Cancel << QStringList{"AAA", "BBB", "CCC"}
                                             << QStringList{"AAA"} << QString();
    }
    void saveAfterAnImportAsks()
    {
        QFETCH(Answer, answer);
        QFETCH(QStringList, onDisk);
        QFETCH(QStringList, inWindow);
        QFETCH(QString, helpLine);
        Session s;
        s.DeleteBbb();
        s.ImportCcc();
        s.prompts.messages.clear();
        s.prompts.AnswerNext(answer);
        if (answer == Answer::Yes) s.prompts.AnswerNext(Answer::Ok);  // written successfully
        s.Click("cmdSave");
        QCOMPARE(s.prompts.messages.front(),
                 Question(kChanged, Buttons::YesNoCancel, Answer::Cancel));
        if (answer == Answer::Yes)
            QCOMPARE(s.prompts.messages.back().text,
                     "The LSZH.NDB database file has been written successfully");
        QCOMPARE(s.prompts.messages.size(), answer == Answer::Yes ? 2u : 1u);
        QCOMPARE(IdentifiersOnDisk(s.path), onDisk);
        QCOMPARE(s.Entries(), inWindow);
        QCOMPARE(s.HelpLine(), helpLine);
        QVERIFY(s.prompts.unexpected.empty());

        // Only Cancel leaves a difference behind that the next Save asks about again.
        s.prompts.messages.clear();
        s.prompts.AnswerNext(answer == Answer::Cancel ? Answer::Cancel : Answer::Ok);
        s.Click("cmdSave");
        QCOMPARE(s.prompts.messages.front().text,
                 answer == Answer::Cancel
                     ? std::string(kChanged)
                     : std::string("The LSZH.NDB database file has been written successfully"));
    }

    // A file rewritten in place (same inode, same length) with another modification time is
    // a changed file too.
    void aFileRewrittenInPlaceCountsAsChanged()
    {
        Session s;
        s.DeleteBbb();
        {
            NdbRecordTable table;
            table.records = {Beacon("XXX", 47.0), Beacon("YYY", 47.5)};
            std::string bytes;
            for (const NdbRecord& r : table.records) {
                const auto b = r.Encode();
                bytes.append(b.begin(), b.end());
            }
            const FileIdentity read = IdentityOfFile(s.path);
            {
                std::ofstream out(s.path, std::ios::binary | std::ios::in | std::ios::out);
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            // One nanosecond after the first write, whatever the clock's step: only the time
            // tells the rewritten file from the one that was read.
            const timespec times[2] = {{0, UTIME_OMIT},
                                       {static_cast<time_t>(read.modifiedSeconds),
                                        static_cast<long>(read.modifiedNanoseconds + 1)}};
            QCOMPARE(::utimensat(AT_FDCWD, s.path.c_str(), times, 0), 0);
            QCOMPARE(IdentityOfFile(s.path).size, read.size);
            QCOMPARE(IdentityOfFile(s.path).inode, read.inode);
        }
        s.prompts.AnswerNext(Answer::No);
        s.Click("cmdSave");
        QCOMPARE(s.prompts.messages.back(),
                 Question(kChanged, Buttons::YesNoCancel, Answer::Cancel));
        QCOMPARE(s.Entries(), QStringList({"XXX", "YYY"}));
    }

    // A file removed meanwhile: Yes writes it again, No leaves it gone.
    void saveAfterTheFileWasRemoved_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Yes") << Answer::Yes;
        QTest::newRow("No") << Answer::No;
    }
    void saveAfterTheFileWasRemoved()
    {
        QFETCH(Answer, answer);
        Session s;
        s.DeleteBbb();
        ::unlink(s.path.c_str());
        s.prompts.messages.clear();
        s.prompts.AnswerNext(answer);
        if (answer == Answer::Yes) s.prompts.AnswerNext(Answer::Ok);
        s.Click("cmdSave");
        QCOMPARE(s.prompts.messages.front(), Question(kRemoved, Buttons::YesNo, Answer::No));
        QCOMPARE(std::filesystem::exists(s.path), answer == Answer::Yes);
        if (answer == Answer::Yes) QCOMPARE(IdentifiersOnDisk(s.path), QStringList{"AAA"});
    }

    // Coming back to a window without changes of its own: the file is read again, and the
    // help line says so; nothing is asked.
    void activationReadsAChangedFileAgain()
    {
        Session s;
        s.ImportCcc();
        s.prompts.messages.clear();
        s.SwitchAwayAndBack();
        QTRY_COMPARE(s.Entries(), QStringList({"AAA", "BBB", "CCC"}));
        QCOMPARE(s.HelpLine(), QString(kReadAgain));
        QVERIFY(s.prompts.messages.empty());
        // The window now holds the file as it is: Save writes without a question, and
        // closing asks nothing.
        s.prompts.AnswerNext(Answer::Ok);
        s.Click("cmdSave");
        QCOMPARE(
            s.prompts.Texts(),
            std::vector<std::string>{"The LSZH.NDB database file has been written successfully"});
        s.editor->close();
        QVERIFY(!s.editor->isVisible());
        QCOMPARE(s.prompts.messages.size(), 1u);
    }

    // Coming back to a window with changes of its own asks as Save does, once for each
    // change of the file.
    void activationWithChangesAsks()
    {
        Session s;
        s.DeleteBbb();
        s.ImportCcc();
        s.prompts.messages.clear();
        s.prompts.AnswerNext(Answer::Cancel);
        s.SwitchAwayAndBack();
        QTRY_COMPARE(s.prompts.messages.size(), 1u);
        QCOMPARE(s.prompts.messages.front(),
                 Question(kChanged, Buttons::YesNoCancel, Answer::Cancel));
        QCOMPARE(s.Entries(), QStringList{"AAA"});
        s.SwitchAwayAndBack();
        QTest::qWait(20);
        QCOMPARE(s.prompts.messages.size(), 1u);

        // Answered No the next time the file changes: read again, the deletion dropped.
        s.ImportCcc();  // CCC is there already: the file is written all the same
        s.prompts.AnswerNext(Answer::No);
        s.SwitchAwayAndBack();
        QTRY_COMPARE(s.Entries(), QStringList({"AAA", "BBB", "CCC"}));
        QCOMPARE(s.prompts.messages.size(), 2u);
        QCOMPARE(s.HelpLine(), QString(kReadAgain));
        QVERIFY(s.prompts.unexpected.empty());
    }

    // A file removed while the window holds no change: the window keeps the records, says
    // so, and closing asks to save them; Yes writes them without asking again.
    void activationAfterTheFileWasRemoved()
    {
        Session s;
        ::unlink(s.path.c_str());
        s.SwitchAwayAndBack();
        QTRY_COMPARE(s.HelpLine(), QString(kRemovedNote));
        QVERIFY(s.prompts.messages.empty());
        QCOMPARE(s.Entries(), QStringList({"AAA", "BBB"}));
        s.prompts.AnswerNext(Answer::Yes);
        s.editor->close();
        QVERIFY(!s.editor->isVisible());
        QCOMPARE(s.prompts.Texts(),
                 std::vector<std::string>{"Save any changes to the LSZH.NDB database?"});
        QCOMPARE(IdentifiersOnDisk(s.path), QStringList({"AAA", "BBB"}));
    }

    // Closing with Yes to the save question after an import: the same question; No closes
    // the window and leaves the file as the import wrote it, Cancel keeps the window open.
    void closingAfterAnImportAsks_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("No") << Answer::No;
        QTest::newRow("Cancel") << Answer::Cancel;
    }
    void closingAfterAnImportAsks()
    {
        QFETCH(Answer, answer);
        Session s;
        s.DeleteBbb();
        s.ImportCcc();
        s.prompts.messages.clear();
        s.prompts.AnswerNext(Answer::Yes);
        s.prompts.AnswerNext(answer);
        s.editor->close();
        QCOMPARE(s.prompts.Texts(), std::vector<std::string>(
                                        {"Save any changes to the LSZH.NDB database?", kChanged}));
        QCOMPARE(s.editor->isVisible(), answer == Answer::Cancel);
        QCOMPARE(IdentifiersOnDisk(s.path), QStringList({"AAA", "BBB", "CCC"}));
    }

    // The program's own Save changes the file as well: it is not mistaken for another's.
    void theWindowsOwnSaveIsNoChange()
    {
        Session s;
        s.DeleteBbb();
        s.prompts.messages.clear();
        s.prompts.AnswerNext(Answer::Ok);
        s.Click("cmdSave");
        s.SwitchAwayAndBack();
        QTest::qWait(20);
        s.prompts.AnswerNext(Answer::Ok);
        s.Click("cmdSave");
        QCOMPARE(s.prompts.Texts(),
                 std::vector<std::string>(
                     2, "The LSZH.NDB database file has been written successfully"));
        QCOMPARE(s.HelpLine(), QString());
    }
};

QTEST_MAIN(FileChangesTest)
#include "file_changes_test.moc"
