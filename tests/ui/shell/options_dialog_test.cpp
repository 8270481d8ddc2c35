// The options dialog of the three programs, through its real check boxes and buttons.
#include "ui/shell/options_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/support/scripted_prompts.h"
#include "tests/ui/shell/shell_fixture.h"
#include "ui/shell/main_window.h"

using namespace trwk;
using trwk::testing::ScriptedPrompts;
using trwk::testing::WindowTestMachine;

// Checks the options dialog by working its real widgets and comparing the settings in the program
// context before and after. Most tests build the dialog directly on a bare context; the last one
// opens it from the menu of a full main window. The common thread is that the boxes are filled
// from the settings on opening and written back only on OK. Rows are found by number, and since
// VOR has one row more than ILS and NDB, the same number can mean a different option.
Q_DECLARE_METATYPE(trwk::NavaidKind)

namespace {

// Rows count from 0, and the number is part of the object name, as in Chkopt0. The result is null
// when the dialog has no such row, which one test uses to prove that there are no extra rows.
QCheckBox* Box(QWidget& dialog, int row)
{
    return dialog.findChild<QCheckBox*>(QString("Chkopt%1").arg(row));
}

QLabel* Label(QWidget& dialog, int row)
{
    return dialog.findChild<QLabel*>(QString("lblOpt%1").arg(row));
}

QPushButton* Button(QWidget& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

// The options of a program in the dialog's row order.
std::vector<bool> Options(const Settings& s, NavaidKind kind)
{
    // VOR has the magnetic variation option in row 1, which moves the later ones down: UseSeconds
    // is row 3 here but row 2 in the other two programs.
    if (kind == NavaidKind::Vor)
        return {s.DisableMessages, s.ComputeMagVar, s.UseStandardRange, s.UseSeconds};
    return {s.DisableMessages, s.UseStandardRange, s.UseSeconds};
}

// With magVarFile false the path stays empty, which for VOR disables the magnetic variation row.
// With true only a path is set; the file itself is not created here.
ProgramContext ContextOf(NavaidKind kind, bool magVarFile)
{
    // The dialog shows no message.
    static testing::ScriptedPrompts prompts;
    // The prompts above are static, so they outlive the contexts built on them and returned from
    // here.
    ProgramContext context(kind, prompts);
    if (magVarFile) context.magVarFilePath = "/fs2000/Scenery/MAGDEC.BGL";
    return context;
}

}  // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    void rowsOfEachProgram_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::addColumn<QStringList>("labels");
        // Twips are 1440 to the inch, so the expected size in pixels depends on the screen.
        QTest::addColumn<int>("heightTwips");
        QTest::newRow("ILS") << NavaidKind::Ils
                             << QStringList{"Disable non critical messages and warnings",
                                            "Only use \"standard\" FS2000 ILS range",
                                            "Display Lat/Lon using seconds"}
                             << 2115;
        QTest::newRow("VOR") << NavaidKind::Vor
                             << QStringList{"Disable non critical messages and warnings",
                                            "Always compute FS magnetic variation",
                                            "Only use \"standard\" FS2000 VOR ranges",
                                            "Displat Lat/Lon using seconds"}
                             << 2520;
        QTest::newRow("NDB") << NavaidKind::Ndb
                             << QStringList{"Disable non critical messages and warnings",
                                            "Only use \"standard\" FS2000 NDB range",
                                            "Display Lat/Lon using seconds"}
                             << 2115;
    }
    void rowsOfEachProgram()
    {
        QFETCH(NavaidKind, kind);
        QFETCH(QStringList, labels);
        QFETCH(int, heightTwips);
        // The path is set so that the VOR row for magnetic variation is enabled like the others;
        // without it the loop below would fail on that row.
        ProgramContext context = ContextOf(kind, true);
        OptionsDialog dialog(context, ShellKindOf(kind));
        QCOMPARE(dialog.objectName(), QString("frmOptions"));
        QCOMPARE(dialog.windowTitle(), QString("Tarnwick 2000 [Options]"));
        QCOMPARE(Button(dialog, "cmdOK")->text(), QString("&OK"));
        QCOMPARE(Button(dialog, "cmdCancel")->text(), QString("&Cancel"));
        // Without a close button in the title bar, the ways out tested here are OK, Cancel and
        // Escape.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        for (int row = 0; row < labels.size(); ++row) {
            QCOMPARE(Label(dialog, row)->text(), labels[row]);
            QVERIFY(Box(dialog, row)->isEnabled());
            QVERIFY(!Box(dialog, row)->isChecked());
        }
        // The row after the last must not exist, so a row too many fails as surely as a missing
        // one.
        QVERIFY(!Box(dialog, int(labels.size())));
        // 6105 twips wide, fixed; grown only when the font needs more room.
        const double dpi = dialog.screen()->logicalDotsPerInchX();
        // Equal minimum and maximum sizes are how a widget is fixed in Qt.
        QVERIFY(dialog.minimumSize() == dialog.maximumSize());
        QVERIFY(dialog.width() >= qRound(6105 * dpi / 1440));
        QVERIFY(dialog.height() >= qRound(heightTwips * dpi / 1440));
    }

    void okSetsEveryOptionFromItsBox_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::newRow("ILS") << NavaidKind::Ils;
        QTest::newRow("VOR") << NavaidKind::Vor;
        QTest::newRow("NDB") << NavaidKind::Ndb;
    }
    void okSetsEveryOptionFromItsBox()
    {
        QFETCH(NavaidKind, kind);
        ProgramContext context = ContextOf(kind, true);
        // One option starts on, so the test covers switching off as well as switching on.
        context.settings.DisableMessages = true;
        OptionsDialog dialog(context, ShellKindOf(kind));
        // Shown rather than executed, so the call returns and the test can go on to click.
        dialog.show();
        QVERIFY(Box(dialog, 0)->isChecked());
        QTest::mouseClick(Box(dialog, 0), Qt::LeftButton);
        QTest::mouseClick(Box(dialog, 1), Qt::LeftButton);
        // The space bar toggles the box that has the key event, so the keyboard is covered along
        // with the mouse.
        QTest::keyClick(Box(dialog, 2), Qt::Key_Space);
        // Nothing changes before OK.
        QVERIFY(context.settings.DisableMessages);
        // Only this click copies the boxes to the settings.
        QTest::mouseClick(Button(dialog, "cmdOK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // Row 0 went from on to off, rows 1 and 2 from off to on. For VOR the untouched row 3 is
        // added as false. Row 1 is UseStandardRange for ILS and NDB but ComputeMagVar for VOR.
        std::vector<bool> expected{false, true, true};
        if (kind == NavaidKind::Vor) expected.push_back(false);
        QCOMPARE(Options(context.settings, kind), expected);
    }

    void cancelAndEscapeChangeNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelAndEscapeChangeNothing()
    {
        QFETCH(bool, escape);
        ProgramContext context = ContextOf(NavaidKind::Vor, true);
        context.settings.UseSeconds = true;
        // A full copy, so a change to any compared setting would show, not only to the four in the
        // dialog.
        const Settings before = context.settings;
        {
            // The inner block destroys this dialog before the second is opened, so the second can
            // only take its values from the context.
            OptionsDialog dialog(context, ShellKindOf(NavaidKind::Vor));
            dialog.show();
            // Each row is flipped, giving on, on, on, off; a leak of any single box into the
            // settings would be noticed.
            for (int row = 0; row < 4; ++row) QTest::mouseClick(Box(dialog, row), Qt::LeftButton);
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(Button(dialog, "cmdCancel"), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
        }
        QVERIFY(context.settings == before);
        // Opened again, it shows the old values.
        OptionsDialog again(context, ShellKindOf(NavaidKind::Vor));
        // The old values are back: only UseSeconds, in row 3, is on.
        QCOMPARE((std::vector<bool>{Box(again, 0)->isChecked(), Box(again, 1)->isChecked(),
                                    Box(again, 2)->isChecked(), Box(again, 3)->isChecked()}),
                 (std::vector<bool>{false, false, false, true}));
    }

    void okWithoutChangeKeepsEverything()
    {
        // ILS has no magnetic variation row, so the empty path makes no difference here.
        ProgramContext context = ContextOf(NavaidKind::Ils, false);
        context.settings.UseStandardRange = true;
        const Settings before = context.settings;
        OptionsDialog dialog(context, ShellKindOf(NavaidKind::Ils));
        dialog.show();
        // Pressed with the space bar, OK writes the boxes back as they were loaded; the round trip
        // must not alter a setting.
        QTest::keyClick(Button(dialog, "cmdOK"), Qt::Key_Space);
        QVERIFY(context.settings == before);
    }

    void vorRowGreyedWithoutMagneticVariationFile()
    {
        ProgramContext context = ContextOf(NavaidKind::Vor, false);
        OptionsDialog dialog(context, ShellKindOf(NavaidKind::Vor));
        dialog.show();
        // Label and box are both disabled, while the neighbouring rows stay usable.
        QVERIFY(!Label(dialog, 1)->isEnabled());
        QVERIFY(!Box(dialog, 1)->isEnabled());
        QVERIFY(!Box(dialog, 1)->isChecked());
        QVERIFY(Box(dialog, 0)->isEnabled() && Box(dialog, 2)->isEnabled());
        // A disabled widget ignores the click, so the box stays clear and OK then stores false.
        QTest::mouseClick(Box(dialog, 1), Qt::LeftButton);
        QTest::mouseClick(Button(dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(!context.settings.ComputeMagVar);
    }

    void openedFromTheMenuModally()
    {
        WindowTestMachine machine;
        machine.InstallSimulator(false);
        ScriptedPrompts prompts;
        MainWindow window(NavaidKind::Ndb, machine.paths, prompts);
        // The window must be loaded first, so that the context handed to the dialog is that of a
        // running program.
        QVERIFY(window.Load());
        window.show();
        window.findChild<QAction*>("mnuOptions")->trigger();
        // The trigger has returned with the dialog still open, so it can be looked up and worked
        // like any child of the window. The QPointer turns null when the dialog is destroyed,
        // which the last wait relies on; a plain pointer would dangle.
        QPointer<OptionsDialog> dialog = window.findChild<OptionsDialog*>("frmOptions");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // Modal over the whole program, not over the main window alone.
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), dialog.data());
        // For NDB row 2 is UseSeconds, checked below in the settings of the window itself.
        QTest::mouseClick(Box(*dialog, 2), Qt::LeftButton);
        QTest::mouseClick(Button(*dialog, "cmdOK"), Qt::LeftButton);
        QVERIFY(window.Context().settings.UseSeconds);
        // The dialog keeps no state between openings.
        QTRY_VERIFY(!dialog);
        QVERIFY(prompts.messages.empty());
    }
};

// Creates the application object before any test slot runs; without it no widget could be built.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
