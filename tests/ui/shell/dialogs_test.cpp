// The file dialogs and message boxes of the programs: the save dialog's extension rule and
// how the real Qt boxes and dialogs are set up.
#include "ui/support/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "lib/platform/shell_kind.h"
#include "tests/support/scripted_prompts.h"
#include "ui/support/qt_prompts.h"

using namespace trwk;
using trwk::testing::ScriptedPrompts;

namespace {

// The fields stand in the order title, folder, filter label, pattern, default extension, suggested
// name. The folder ends in a slash, so folder and file name join without adding one. The merge
// flag is left at its default here; the test that needs it sets it by name.
const FileRequest kBglRequest{"Save BGL File As", "/nav/", "BGL files (*.bgl)", "*.bgl", "bgl",
                              "nav.bgl"};

}  // namespace

// Two ways of testing share this class. Tests with ScriptedPrompts queue the user's answers
// beforehand, run AskSaveFileName and then read back which dialogs and messages it asked for. The
// tests named real build Qt widgets and read their properties. Qt Test runs each private slot as a
// test, except that a slot ending in _data supplies the rows for the slot of the same name, so the
// two must be renamed together.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void otherExtensionAsksAgainWithTheSameName()
    {
        ScriptedPrompts prompts;
        // Answers are used up in the order queued, and all must be queued before AskSaveFileName
        // runs, since it only returns once a name is accepted or the dialog is cancelled. Here
        // "out.txt" fails against "bgl" and brings the message, then "out.bgl" passes.
        prompts.ChooseSave("out.txt", "/nav/out.txt");
        prompts.ChooseSave("out.bgl", "/nav/out.bgl");
        const auto choice = AskSaveFileName(prompts, kBglRequest);
        // QVERIFY leaves the test when the result is empty, so the dereference below is reached
        // only with a choice.
        QVERIFY(choice);
        QCOMPARE(*choice, (FileChoice{"out.bgl", "/nav/out.bgl"}));
        // Comparing the whole list also proves that the message came exactly once. The request
        // holds "bgl" in small letters, while the message shows it in capitals.
        QCOMPARE(prompts.messages,
                 (std::vector<MessageRequest>{
                     {"Tarnwick 2000", "Please use a .BGL extension for this file",
                      MessageIcon::Exclamation, Buttons::Ok, Answer::Ok}}));
        // The second dialog gets the unchanged request: it suggests "nav.bgl" again and not the
        // refused "out.txt".
        QCOMPARE(prompts.saveRequests, (std::vector<FileRequest>{kBglRequest, kBglRequest}));
    }

    void saveAnswers_data()
    {
        QTest::addColumn<QString>("defaultExtension");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("name without extension gets the default one") << "bgl"
                                                                     << "out"
                                                                     << "out.bgl";
        // The extension is compared without regard to case, and the name keeps the spelling typed:
        // "OUT.BGL" neither brings the message nor becomes "OUT.BGL.bgl".
        QTest::newRow("default extension in capitals") << "bgl"
                                                       << "OUT.BGL"
                                                       << "OUT.BGL";
        // An empty default extension turns off both the check and the appending. The request still
        // carries the pattern "*.bgl", so "kjfk.txt" passing shows that the rule rests on the
        // default extension and not on the filter.
        QTest::newRow("no default extension: any extension") << ""
                                                             << "kjfk.txt"
                                                             << "kjfk.txt";
        QTest::newRow("no default extension: no extension") << ""
                                                            << "kjfk"
                                                            << "kjfk";
        // A name typed with a dot at its end takes the extension behind that dot, whether
        // the dialog gave it as typed or with the extension after a dot of its own.
        QTest::newRow("name ending in a dot") << "ils"
                                              << "trail."
                                              << "trail.ils";
        QTest::newRow("name ending in a dot, the dialog's extension") << "ils"
                                                                      << "trail..ils"
                                                                      << "trail.ils";
    }
    void saveAnswers()
    {
        QFETCH(QString, defaultExtension);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        ScriptedPrompts prompts;
        prompts.ChooseSave(typed.toStdString(), "/nav/" + typed.toStdString());
        // Only the default extension differs from row to row; title, filter and folder stay those
        // of the BGL request, even for the "ils" rows.
        FileRequest request = kBglRequest;
        request.defaultExtension = defaultExtension.toStdString();
        const auto choice = AskSaveFileName(prompts, request);
        QVERIFY(choice);
        QCOMPARE(choice->fileName, chosen.toStdString());
        // The path has to change together with the name: for "out" typed, "/nav/out" must become
        // "/nav/out.bgl", or the caller would write a file other than the one it names.
        QCOMPARE(choice->fullPath, "/nav/" + chosen.toStdString());
        // Every row is accepted at the first answer, with no complaint about the extension and no
        // question about replacing a file.
        QVERIFY(prompts.messages.empty());
    }

    void cancelledDialogs()
    {
        ScriptedPrompts prompts;
        prompts.CancelSave();
        // Cancelling gives an empty result at once, with no message and no second dialog.
        QVERIFY(!AskSaveFileName(prompts, kBglRequest));
        QVERIFY(prompts.messages.empty());
    }

    void folderOfAChosenFile()
    {
        // The folder keeps its closing slash, so it can serve as the folder of a later request.
        // For a file in the root, what remains is "/" and not an empty string.
        QCOMPARE(FolderOfPath("/nav/kjfk.ils", "kjfk.ils"), std::string("/nav/"));
        QCOMPARE(FolderOfPath("/kjfk.ils", "kjfk.ils"), std::string("/"));
    }

    void filters_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("filter");
        QTest::newRow("label shows its pattern") << "ILS files (*.ils)"
                                                 << "*.ils"
                                                 << "ILS files (*.ils)";
        // Qt takes the wildcards of a name filter from the parentheses, so a label without them
        // gets its pattern appended, while a label that already shows its pattern must not get it
        // twice.
        QTest::newRow("label without pattern") << "Navaid files"
                                               << "*.bgl"
                                               << "Navaid files (*.bgl)";
    }
    void filters()
    {
        QFETCH(QString, label);
        QFETCH(QString, pattern);
        QFETCH(QString, filter);
        QCOMPARE(DialogFilter({"", "", label.toStdString(), pattern.toStdString(), "", ""}),
                 filter);
    }

    void realOpenDialog()
    {
        QFileDialog dialog;
        // The Prepare functions only set the dialog up and do not run it, so its properties can be
        // read without a user.
        PrepareOpenDialog(dialog, {"Select the ILS database to edit", "/tmp/", "ILS files (*.ils)",
                                   "*.ils", "", ""});
        QCOMPARE(dialog.windowTitle(), QString("Select the ILS database to edit"));
        // QDir gives the path without a closing slash, so "/tmp/" comes back as "/tmp".
        QCOMPARE(dialog.directory().absolutePath(), QString("/tmp"));
        QCOMPARE(dialog.nameFilters(), QStringList{"ILS files (*.ils)"});
        QCOMPARE(dialog.selectedNameFilter(), QString("ILS files (*.ils)"));
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    }

    void realSaveDialog()
    {
        QFileDialog dialog;
        PrepareSaveDialog(
            dialog, {"Save BGL File As", "/tmp/", "BGL files (*.bgl)", "*.bgl", "bgl", "nav.bgl"});
        QCOMPARE(dialog.windowTitle(), QString("Save BGL File As"));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog.defaultSuffix(), QString("bgl"));
        // An ordinary save leaves Qt's own question about overwriting switched on; only a merging
        // request turns it off.
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.nameFilters(), QStringList{"BGL files (*.bgl)"});
        // Qt's own dialog is a widget tree that code can reach into; the test that types a name
        // into the real dialog depends on this.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    }

    // The dialog asked about replacing "trail..ils"; the file written is "trail.ils": when that
    // exists, the question is asked about it, and No goes back to the dialog.
    void aNameEndingInADotAsksBeforeReplacingTheFileWritten()
    {
        QTemporaryDir folder;
        const std::string path = folder.path().toStdString() + "/";
        // Opening for writing creates the empty file, and the temporary QFile closes it at the end
        // of the statement. Only its existence matters here.
        QFile(folder.filePath("trail.ils")).open(QIODevice::WriteOnly);
        const FileRequest request{
            "Save ILS Database As", path, "ILS files (*.ils)", "*.ils", "ils", ""};
        ScriptedPrompts prompts;
        // The script runs in this order: "trail..ils" is chosen, the question about "trail.ils" is
        // answered No, the dialog returns, the same name is chosen again, and Yes ends it. That
        // makes two save requests and two identical questions.
        prompts.ChooseSave("trail..ils", path + "trail..ils");
        prompts.AnswerNext(Answer::No);
        prompts.ChooseSave("trail..ils", path + "trail..ils");
        prompts.AnswerNext(Answer::Yes);
        const auto choice = AskSaveFileName(prompts, request);
        QVERIFY(choice);
        QCOMPARE(choice->fullPath, path + "trail.ils");
        QCOMPARE(prompts.saveRequests.size(), std::size_t(2));
        // The question names the file in capitals and without its folder. No is the preselected
        // answer, so pressing Enter does not replace the file.
        const MessageRequest question{"Tarnwick 2000",
                                      "TRAIL.ILS already exists.\nDo you want to replace it?",
                                      MessageIcon::Question, Buttons::YesNo, Answer::No};
        QCOMPARE(prompts.messages, (std::vector<MessageRequest>{question, question}));
    }

    // What the real save dialog gives for a name typed with a dot at its end.
    void realSaveDialogAfterANameEndingInADot()
    {
        const QString folder = QDir::tempPath() + "/";
        QFileDialog dialog;
        PrepareSaveDialog(dialog, {"Save ILS Database As", folder.toStdString(),
                                   "ILS files (*.ils)", "*.ils", "ils", ""});
        // The timer has to be set before exec, which blocks: it fires inside the dialog's own
        // event loop, once the dialog is running.
        QTimer::singleShot(0, [&dialog] {
            if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->setText("trail.");
            // QFileDialog declares accept as protected, so it is called by name through the
            // meta-object. This takes the same path as the Save button, including the handling of
            // the default suffix.
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // Whichever form the dialog returns, with or without a suffix of its own, is passed on as
        // the scripted answer, so the test checks that the real dialog and AskSaveFileName
        // together give "trail.ils".
        const QString typed = QFileInfo(dialog.selectedFiles().value(0)).fileName();
        ScriptedPrompts prompts;
        prompts.ChooseSave(typed.toStdString(), (folder + typed).toStdString());
        const auto choice = AskSaveFileName(prompts, {"Save ILS Database As", folder.toStdString(),
                                                      "ILS files (*.ils)", "*.ils", "ils", ""});
        QVERIFY(choice);
        QCOMPARE(choice->fileName, std::string("trail.ils"));
    }

    void realSaveDialogThatMergesAsksNothingOfAnExistingFile()
    {
        QFileDialog dialog;
        FileRequest request{
            "Import into VOR Database", "/tmp/", "VOR files (*.vor)", "*.vor", "vor", "lszh.vor"};
        // Merging adds to the chosen file instead of replacing it, so a question about overwriting
        // would mislead. The flag is the only difference in kind from an ordinary save request;
        // the default suffix is still set.
        request.mergeIntoExisting = true;
        PrepareSaveDialog(dialog, request);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.labelText(QFileDialog::Accept), QString("&Import"));
        QCOMPARE(dialog.defaultSuffix(), QString("vor"));
    }

    void realMessageBoxes_data()
    {
        // The enums travel as int, a type Qt's test tables know already, and are cast back when
        // the box is prepared.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expectedButtons");
        QTest::addColumn<int>("expectedDefault");
        QTest::addColumn<int>("expectedIcon");
        QTest::newRow("question Yes/No, No preselected")
            << int(Buttons::YesNo) << int(Answer::No) << int(MessageIcon::Question)
            << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
            << int(QMessageBox::Question);
        QTest::newRow("exclamation OK")
            << int(Buttons::Ok) << int(Answer::Ok) << int(MessageIcon::Exclamation)
            << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Warning);
        QTest::newRow("information OK")
            << int(Buttons::Ok) << int(Answer::Ok) << int(MessageIcon::Information)
            << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Information);
        QTest::newRow("Yes/No/Cancel, Cancel preselected")
            << int(Buttons::YesNoCancel) << int(Answer::Cancel) << int(MessageIcon::Question)
            << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << int(QMessageBox::Cancel) << int(QMessageBox::Question);
    }
    void realMessageBoxes()
    {
        QFETCH(int, buttons);
        QFETCH(int, defaultAnswer);
        QFETCH(int, icon);
        QFETCH(int, expectedButtons);
        QFETCH(int, expectedDefault);
        QFETCH(int, expectedIcon);
        QMessageBox box;
        // The text holds tags on purpose: left to itself, QMessageBox guesses the format and would
        // show this name in bold without its tags. Plain text keeps a message exactly as written.
        PrepareMessageBox(box, {"Tarnwick 2000", "<b>KJFK.ILS</b>", MessageIcon(icon),
                                Buttons(buttons), Answer(defaultAnswer)});
        QCOMPARE(box.windowTitle(), QString("Tarnwick 2000"));
        QCOMPARE(box.text(), QString("<b>KJFK.ILS</b>"));
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(int(box.standardButtons()), expectedButtons);
        QCOMPARE(int(box.icon()), expectedIcon);
        // The default button is a pointer and is mapped back to its standard button; a box without
        // a default would give NoButton and fail here.
        QCOMPARE(int(box.standardButton(box.defaultButton())), expectedDefault);
    }

    void realMessageShowsEachLineOnOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line")
            << "The NAVTEST.BGL file does not contain any ILS data (probably VOR only)";
        QTest::newRow("About box")
            << QString::fromStdString(AboutText(ShellKindOf(NavaidKind::Vor)));
        QTest::newRow("three lines") << "LSZH_ILS_NAVAIDS_OF_THE_WHOLE_REGION.BGL\nFile not "
                                        "found.\nPlease verify the correct file name was given.";
    }
    void realMessageShowsEachLineOnOneLine()
    {
        QFETCH(QString, text);
        // The box belongs to the main window and stands in its middle.
        QWidget mainWindow;
        // The window covers x 20 to 509 and y 20 to 499, so its centre is (264, 259) after
        // rounding down. The position check below allows two pixels in all for such rounding.
        mainWindow.setGeometry(20, 20, 490, 480);
        mainWindow.show();
        QtPrompts prompts;
        prompts.SetMainWindow(&mainWindow);
        QWidget* owner = nullptr;
        QPoint boxCentre;
        int labelHeight = 0;
        int labelWidth = 0;
        QFontMetrics metrics(QApplication::font());
        // Show blocks until the box is closed and returns only the answer, so this timer, set
        // beforehand, copies the measurements out while the box is open and then clicks OK to let
        // Show return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            owner = box->parentWidget();
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            // QFontMetrics has no default constructor, so it starts with the application font; the
            // label's own metrics replace it, since its font may differ.
            metrics = label->fontMetrics();
            labelHeight = label->height();
            labelWidth = label->width();
            boxCentre = box->geometry().center();
            box->button(QMessageBox::Ok)->click();
        });
        const Answer answer = prompts.Show({"Tarnwick 2000", text.toStdString(),
                                            MessageIcon::Information, Buttons::Ok, Answer::Ok});
        QCOMPARE(answer, Answer::Ok);
        QCOMPARE(owner, &mainWindow);
        const QStringList lines = text.split('\n');
        // A wrapped line would make the label at least one line taller. For the text of three
        // lines the height must stay below four line spacings, and for a single line below two.
        QVERIFY2(labelHeight < (lines.size() + 1) * metrics.lineSpacing(),
                 qPrintable(QString::number(labelHeight)));
        for (const QString& line : lines)
            QVERIFY2(labelWidth >= metrics.horizontalAdvance(line), qPrintable(line));
        const QPoint offCentre = boxCentre - mainWindow.geometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    }

    // A box shown before the main window is (the second copy's "This program is already
    // running") stands in the middle of the screen.
    void aBoxBeforeTheMainWindowIsShownStandsInTheScreensMiddle()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(0, 0, 490, 480);
        QtPrompts prompts;
        // The prompts know the main window, but it is never shown. Centring on it regardless would
        // put the box near (244, 239) and not in the middle of the screen.
        prompts.SetMainWindow(&mainWindow);
        QPoint boxCentre;
        QRect screen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxCentre = box->frameGeometry().center();
            screen = box->screen()->geometry();
            box->button(QMessageBox::Ok)->click();
        });
        prompts.Show({"Tarnwick 2000", "This program is already running", MessageIcon::Exclamation,
                      Buttons::Ok, Answer::Ok});
        // This must come before the position check: if the timer found no box, both the point and
        // the rectangle would keep their defaults, whose centres agree, and the check would pass
        // without having measured anything.
        QVERIFY(!screen.isEmpty());
        const QPoint offCentre = boxCentre - screen.center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void escapeAnswers()
    {
        // NoButton stands for a box closed without pressing a button. It maps to the most cautious
        // answer the box offers: No, or Cancel where there is one, and Ok where nothing else
        // exists. It never becomes Yes.
        QCOMPARE(AnswerOf(QMessageBox::NoButton, Buttons::YesNo), Answer::No);
        QCOMPARE(AnswerOf(QMessageBox::NoButton, Buttons::YesNoCancel), Answer::Cancel);
        QCOMPARE(AnswerOf(QMessageBox::NoButton, Buttons::Ok), Answer::Ok);
        QCOMPARE(AnswerOf(QMessageBox::Yes, Buttons::YesNo), Answer::Yes);
    }
};

// The macro supplies main and creates the QApplication that the widgets need. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
