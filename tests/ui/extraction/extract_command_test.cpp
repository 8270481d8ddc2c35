// The extract command: its open dialog, the messages of refused files, the dialog loop, and
// the hand-over to the extraction window.
#include <QtTest>

#include "tests/ui/extraction/extraction_fixture.h"

using namespace trwk;
using namespace trwk::testing;

// Test tables carry their values in QVariant, so the enumeration has to be known to the meta-type
// system before addColumn and QFETCH can use it. The macro belongs at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

// A file that each kind refuses with the given result.
Bytes RefusedFile(NavaidKind kind, int result)
{
    // A single default navaid gives each file real content, so that it is refused for the intended
    // reason and not for being empty.
    const std::vector<BglNavaid> one{BglNavaid{}};
    switch (result) {
        case 1:
            // The other family of navaid file: no section pointer where this kind looks.
            return kind == NavaidKind::Ndb ? VorIlsNavaidFile(one, true) : NdbNavaidFile(one);
        case 2: {
            // The file is of the right family and complete; the 1 written at offset 122 is all
            // that makes it count as compressed.
            Bytes file = NavaidFileOf(kind, one);
            PutI32(file, 122, 1);
            return file;
        }
        case 3:
            if (kind == NavaidKind::Ndb) {
                Bytes file = NdbNavaidFile(one);
                file[kSectionStart + 10] = 6;  // the record list starts with another kind
                return file;
            }
            // The second argument chooses ILS content. A VOR extraction gets a file with ILS data
            // only, and an ILS extraction gets one with VOR data only.
            return VorIlsNavaidFile(one, kind != NavaidKind::Ils);
        default: {
            Bytes file = NavaidFileOf(kind, one);
            // The numbers at offsets 22 and 24 form the channel range that the VOR and ILS readers
            // refuse. For an NDB the file is returned unaltered, so the table below has no NDB row
            // with result 4.
            if (kind != NavaidKind::Ndb) {
                PutI16(file, 22, 150);
                PutI16(file, 24, 200);
            }
            return file;
        }
    }
}

}  // namespace

// RunExtractCommand runs the whole loop of dialog, reader and message before it returns. The
// answers therefore have to be queued in f.prompts beforehand, in the order in which the dialogs
// appear, and a run whose files are all refused needs a final CancelOpen to end it. Afterwards the
// tests read the recorded requests and messages; onPrompt is the way to look at the state while a
// prompt is up.
class ExtractCommandTest : public QObject {
    Q_OBJECT

private slots:
    void openDialogOfEachKind_data();
    void openDialogOfEachKind();
    void refusedFileShowsItsMessageAndTheDialogAgain_data();
    void refusedFileShowsItsMessageAndTheDialogAgain();
    void unreadableFileGivesTheReadError();
    void cancellingAfterARefusedFileChangesOnlyTheBglFolder();
    void dialogComesBackUntilAFileIsAccepted();
    void acceptedFileOpensTheWindowUnderTheHourglass();
};

void ExtractCommandTest::openDialogOfEachKind_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("ILS") << NavaidKind::Ils << "Select the BGL File to analyze for ILS data";
    QTest::newRow("VOR") << NavaidKind::Vor << "Select the BGL File to analyze for VOR data";
    QTest::newRow("NDB") << NavaidKind::Ndb << "Select the BGL File to analyze for NDB data";
}

void ExtractCommandTest::openDialogOfEachKind()
{
    QFETCH(NavaidKind, kind);
    QFETCH(QString, title);
    ExtractionFixture f(kind);
    f.context.settings.BGLLastPath = "/scenery/navaids/";
    // It starts as true so that the later check for false also proves that the callback ran.
    bool mainEnabledInDialog = true;
    f.prompts.onPrompt = [&] { mainEnabledInDialog = f.mainWindow.isEnabled(); };
    f.prompts.CancelOpen();

    RunExtractCommand(f.context, &f.mainWindow);

    QCOMPARE(f.prompts.openRequests.size(), 1u);
    const FileRequest& request = f.prompts.openRequests[0];
    QCOMPARE(QString::fromStdString(request.title), title);
    QCOMPARE(request.folder, std::string("/scenery/navaids/"));
    QCOMPARE(request.filterLabel, std::string("Bgl files (*.bgl)"));
    QCOMPARE(request.filterPattern, std::string("*.bgl"));
    QVERIFY(request.defaultExtension.empty());
    QVERIFY(!mainEnabledInDialog);
    QVERIFY(f.mainWindow.isEnabled());
    // Cancelling the first dialog means that no file is read, so the hourglass does not appear at
    // all.
    QCOMPARE(f.prompts.busyShown, 0);
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(f.Window() == nullptr);
}

void ExtractCommandTest::refusedFileShowsItsMessageAndTheDialogAgain_data()
{
    QTest::addColumn<NavaidKind>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    // Results 1 to 3 describe a file of the wrong sort and appear as information under the program
    // title; result 4 is a failure to read and appears as "Read Error" with an exclamation mark.
    // The messages give the file name in upper case although the file chosen is navtest.bgl.
    const QString program = kProgramTitle;
    const int info = static_cast<int>(MessageIcon::Information);
    const int exclamation = static_cast<int>(MessageIcon::Exclamation);
    const QString decompress = "\r\nYou must decompress it before beiing able to extract navaids";

    QTest::newRow("ILS 1 not a navaid file")
        << NavaidKind::Ils << 1 << program << "The NAVTEST.BGL file is not a VOR/ILS navaids file"
        << info;
    QTest::newRow("ILS 2 compressed")
        << NavaidKind::Ils << 2 << program
        << "The NAVTEST.BGL file is a compressed VOR/ILS navaids file" + decompress << info;
    QTest::newRow("ILS 3 VOR only")
        << NavaidKind::Ils << 3 << program
        << "The NAVTEST.BGL file does not contain any ILS data (probably VOR only)" << info;
    QTest::newRow("ILS 4 channel range")
        << NavaidKind::Ils << 4 << "Read Error"
        << "Unable to extract ILS data from the NAVTEST.BGL file" << exclamation;

    QTest::newRow("VOR 1 not a navaid file")
        << NavaidKind::Vor << 1 << program << "The NAVTEST.BGL file is not a VOR/ILS navaids file"
        << info;
    QTest::newRow("VOR 2 compressed")
        << NavaidKind::Vor << 2 << program
        << "The NAVTEST.BGL file is a compressed VOR/ILS navaids file" + decompress << info;
    QTest::newRow("VOR 3 ILS only")
        << NavaidKind::Vor << 3 << program
        << "The NAVTEST.BGL file does not contain any VOR data (probably ILS only)" << info;
    QTest::newRow("VOR 4 channel range")
        << NavaidKind::Vor << 4 << "Read Error"
        << "Unable to extract VOR data from the NAVTEST.BGL file" << exclamation;

    QTest::newRow("NDB 1 VOR/ILS file") << NavaidKind::Ndb << 1 << program
                                        << "The NAVTEST.BGL file is not a NDB navaids file" << info;
    QTest::newRow("NDB 2 compressed")
        << NavaidKind::Ndb << 2 << program
        << "The NAVTEST.BGL file is a compressed NDB navaids file" + decompress << info;
    QTest::newRow("NDB 3 no beacon")
        << NavaidKind::Ndb << 3 << program << "The NAVTEST.BGL file does not contain any NDB data"
        << info;
}

void ExtractCommandTest::refusedFileShowsItsMessageAndTheDialogAgain()
{
    QFETCH(NavaidKind, kind);
    QFETCH(int, result);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, icon);
    ExtractionFixture f(kind);
    f.prompts.ChooseOpen("navtest.bgl", f.WriteFile("navtest.bgl", RefusedFile(kind, result)));
    // A refusal brings the dialog back, so a second answer is needed to leave the loop.
    f.prompts.CancelOpen();
    // A sum over all prompts: it stays 0 only if the hourglass was down in each of them.
    int busyInPrompts = 0;
    bool mainEnabledInMessage = false;
    f.prompts.onPrompt = [&] {
        // The condition picks out the message. At the first dialog no request is recorded yet, at
        // the message there is one request and no message, and at the second dialog the message is
        // already recorded.
        busyInPrompts += f.prompts.busyDepth;
        // Called before the request is recorded: the message comes after one dialog.
        if (f.prompts.openRequests.size() == 1 && f.prompts.messages.empty())
            mainEnabledInMessage = f.mainWindow.isEnabled();
    };

    RunExtractCommand(f.context, &f.mainWindow);

    QCOMPARE(f.prompts.messages.size(), 1u);
    const MessageRequest& message = f.prompts.messages[0];
    QCOMPARE(QString::fromStdString(message.title), title);
    QCOMPARE(QString::fromStdString(message.text), text);
    QCOMPARE(static_cast<int>(message.icon), icon);
    QCOMPARE(message.buttons, Buttons::Ok);
    // Unlike during the open dialog, the main window is enabled while the message is shown.
    QVERIFY(mainEnabledInMessage);
    // The reader ran under the hourglass, and no dialog or message did.
    QCOMPARE(f.prompts.busyShown, 1);
    QCOMPARE(f.prompts.busyDepth, 0);
    QCOMPARE(busyInPrompts, 0);
    QCOMPARE(f.prompts.openRequests.size(), 2u);
    // The second dialog starts in the folder of the refused file.
    QCOMPARE(f.prompts.openRequests[1].folder, f.folder);
    QVERIFY(f.Window() == nullptr);
    QCOMPARE(f.RecordCount(), 0);
    QVERIFY(f.mainWindow.isEnabled());
    QVERIFY(f.prompts.unexpected.empty());
}

void ExtractCommandTest::unreadableFileGivesTheReadError()
{
    // The NDB reader has no channel range; a file that vanished before it was read is the
    // read error there.
    ExtractionFixture f(NavaidKind::Ndb);
    // The path is handed over without writing a file there, so opening it fails.
    f.prompts.ChooseOpen("gone.bgl", f.folder + "gone.bgl");
    f.prompts.CancelOpen();

    RunExtractCommand(f.context, &f.mainWindow);

    QCOMPARE(f.prompts.messages.size(), 1u);
    QCOMPARE(f.prompts.messages[0].title, std::string("Read Error"));
    // The system's error text follows on a line of its own, after the sentence that the other read
    // errors use.
    QCOMPARE(f.prompts.messages[0].text,
             std::string(
                 "Unable to extract NDB data from the GONE.BGL file\nNo such file or directory"));
    QCOMPARE(f.prompts.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(f.RecordCount(), 0);
}

void ExtractCommandTest::cancellingAfterARefusedFileChangesOnlyTheBglFolder()
{
    ExtractionFixture f(NavaidKind::Ils);
    f.context.settings.BGLLastPath = "/elsewhere/";
    // A filled list and a folder that differs from the chosen one make any unwanted change to the
    // settings visible.
    f.context.settings.RecentFiles = {"/db/a.ils"};
    const Settings before = f.context.settings;
    // The file lies outside the fixture's own folder, so the remembered path can only come from
    // the choice made in the dialog.
    QTemporaryDir sceneryDir;
    const std::string scenery = sceneryDir.path().toStdString() + "/";
    const std::string path = scenery + "vor.bgl";
    {
        // The inner block closes the file, and so flushes it, before the command reads it.
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const Bytes bytes = VorIlsNavaidFile({BglNavaid{}}, /*ils=*/false);
        file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    f.prompts.ChooseOpen("vor.bgl", path);
    f.prompts.CancelOpen();

    RunExtractCommand(f.context, &f.mainWindow);

    // Comparing complete settings, with one member replaced, also catches a change in a setting
    // that the test does not name.
    Settings expected = before;
    expected.BGLLastPath = scenery;
    QCOMPARE(f.context.settings, expected);
    QCOMPARE(f.prompts.openRequests[1].folder, scenery);
    QCOMPARE(f.RecordCount(), 0);
    QVERIFY(f.Window() == nullptr);
    QVERIFY(f.recentFiles.empty());
    QVERIFY(f.mainWindow.isEnabled());
    // Window activation arrives through events from the window system, so the test waits for it.
    QTRY_VERIFY(f.mainWindow.isActiveWindow());
}

void ExtractCommandTest::dialogComesBackUntilAFileIsAccepted()
{
    ExtractionFixture f(NavaidKind::Vor);
    // Two refused files are queued first; Extract then adds the accepted one and runs the command,
    // which makes three dialogs in all.
    f.prompts.ChooseOpen("ils.bgl",
                         f.WriteFile("ils.bgl", VorIlsNavaidFile({BglNavaid{}}, /*ils=*/true)));
    f.prompts.ChooseOpen("ndb.bgl", f.WriteFile("ndb.bgl", NdbNavaidFile({BglNavaid{}})));
    BglNavaid vor;
    vor.ident = "SEA";
    vor.flagsOrType = 1;
    ExtractionWindow* window = f.Extract({vor}, "seattle.bgl");

    QCOMPARE(f.prompts.openRequests.size(), 3u);
    // The messages come in the order of the choices, and each names its own file and reason, so
    // nothing is carried over from one round to the next.
    QCOMPARE(f.prompts.Texts(),
             (std::vector<std::string>{
                 "The ILS.BGL file does not contain any VOR data (probably ILS only)",
                 "The NDB.BGL file is not a VOR/ILS navaids file"}));
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QString("SEATTLE.BGL VOR data"));
    QCOMPARE(ListLines(window), QStringList{"SEA"});
    QVERIFY(f.prompts.unexpected.empty());
}

void ExtractCommandTest::acceptedFileOpensTheWindowUnderTheHourglass()
{
    ExtractionFixture f(NavaidKind::Ils);
    ExtractionWindow* window = f.Extract({BglNavaid{}, BglNavaid{}});

    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // The window is not modal in Qt's sense; the main window is blocked by being disabled.
    QVERIFY(!window->isModal());
    QVERIFY(window->isEnabled());
    QVERIFY(!f.mainWindow.isEnabled());
    // One hourglass around the reader, one around the conversion.
    QCOMPARE(f.prompts.busyShown, 2);
    QCOMPARE(f.prompts.busyDepth, 0);
    // Both navaids are already records when the window appears, before the user does anything in
    // it.
    QCOMPARE(f.RecordCount(), 2);
    QVERIFY(f.prompts.messages.empty());
    QCOMPARE(f.prompts.openRequests.size(), 1u);
}

QTEST_MAIN(ExtractCommandTest)
#include "extract_command_test.moc"
