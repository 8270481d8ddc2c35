// The windows outside the editor are whole at 96, 120 and 144 dpi and at a scale factor of
// 2: no caption, frame or control cut off or reaching beyond its window. Each setting is a
// program of its own, as the user starts it.
#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cmath>

#include "tests/ui/editor/vor_ndb_fixture.h"
#include "tests/ui/extraction/extraction_fixture.h"
#include "ui/shell/main_window.h"
#include "ui/shell/options_dialog.h"
#include "ui/support/qt_prompts.h"

using namespace trwk;
using namespace trwk::testing;

Q_DECLARE_METATYPE(trwk::NavaidKind)

class WindowSizesTest : public QObject {
    Q_OBJECT

private slots:
    void windowsAreWhole_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::newRow("ILS") << NavaidKind::Ils;
        QTest::newRow("VOR") << NavaidKind::Vor;
        QTest::newRow("NDB") << NavaidKind::Ndb;
    }

    void windowsAreWhole()
    {
        QFETCH(NavaidKind, kind);
        ScriptedPrompts prompts;
        MainWindow window(kind, PlatformPaths{}, prompts);
        window.Context().magVarFilePath = "MAGDEC.BGL";
        window.show();
        QVERIFY(window.menuBar()->sizeHint().width() <= window.width());
        QCOMPARE(ClippedControls(&window), QStringList());

        OptionsDialog options(window.Context(), ShellKindOf(kind), &window);
        options.show();
        QCOMPARE(ClippedControls(&options), QStringList());

        ExtractionFixture f(kind);
        BglNavaid longest;
        longest.ident = "WWWWW";
        longest.name = "WWWWWWWWWWWWWWWWWWWWWWWW";
        ExtractionWindow* extraction = f.Extract({longest, BglNavaid{}});
        QVERIFY(extraction);
        // Laid out again for the texts set after it was built, as the event loop does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(ClippedControls(extraction), QStringList());
    }

    void fileDialogShowsItsColumnsWhole()
    {
        if (QGuiApplication::primaryScreen()->availableGeometry().width() < 640)
            QSKIP(
                "a screen narrower than 640 pixels (offscreen at a scale factor of 2) has no "
                "room for the columns");
        QTemporaryDir dir;
        QFile file(dir.filePath("lszh.vor"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(364, '\0'));
        file.close();
        QFileDialog dialog;
        PrepareOpenDialog(dialog,
                          {"Select the VOR database to edit", dir.path().toStdString() + "/",
                           "VOR files (*.vor)", "*.vor", "", ""});
        dialog.show();
        // A dialog that the screen holds to less than its designed width (large fonts on the
        // offscreen platform's 800 pixels) has no room for every column, whatever the time
        // of day makes of the date column's width.
        if (dialog.width() < QFontMetrics(dialog.font()).averageCharWidth() * 115)
            QSKIP("the screen is too narrow for the dialog's designed width in this font");
        auto* view = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(view);
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
        QHeaderView* header = view->header();
        // Name, size, type and date as wide as their texts, and nothing beyond the view.
        QStyleOptionViewItem option;
        option.initFrom(view);
        for (int column = 0; column < 4; ++column) {
            const QModelIndex index = view->model()->index(0, column, view->rootIndex());
            const int needed = view->itemDelegate()->sizeHint(option, index).width();
            QTRY_VERIFY2(header->sectionSize(column) >= needed,
                         qPrintable(index.data().toString()));
        }
        QVERIFY(header->length() <= view->viewport()->width());
        QVERIFY(dialog.frameGeometry().width() <= dialog.screen()->availableGeometry().width());
    }

    void messageBoxesShowTheirLinesAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("About") << QString::fromStdString(AboutText(ShellKindOf(NavaidKind::Vor)));
        QTest::newRow("result 3")
            << "The NAVTEST.BGL file does not contain any ILS data (probably VOR only)";
    }

    void messageBoxesShowTheirLinesAsWritten()
    {
        QFETCH(QString, text);
        QWidget mainWindow;
        QtPrompts prompts;
        prompts.SetMainWindow(&mainWindow);
        int labelHeight = 0;
        int lineSpacing = 0;
        bool inside = false;
        bool linesFit = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            labelHeight = label->height();
            lineSpacing = label->fontMetrics().lineSpacing();
            // A line wider than the screen may wrap (the offscreen screen is small).
            for (const QString& line : text.split('\n'))
                linesFit = linesFit && label->fontMetrics().horizontalAdvance(line) + 100 <
                                           box->screen()->availableGeometry().width();
            inside = box->screen()->availableGeometry().width() >= box->width();
            box->button(QMessageBox::Ok)->click();
        });
        prompts.Show({"Tarnwick 2000", text.toStdString(), MessageIcon::Information, Buttons::Ok,
                      Answer::Ok});
        const int lines = int(text.count('\n')) + 1;
        if (linesFit)
            QVERIFY2(labelHeight < (lines + 1) * lineSpacing,
                     qPrintable(QString::number(labelHeight)));
        QVERIFY(inside);
    }
};

int main(int argc, char** argv)
{
    int failures = 0;
    const std::pair<const char*, const char*> settings[] = {{"QT_FONT_DPI", "96"},
                                                            {"QT_FONT_DPI", "120"},
                                                            {"QT_FONT_DPI", "144"},
                                                            {"QT_SCALE_FACTOR", "2"}};
    for (const auto& [name, value] : settings) {
        qputenv(name, value);
        {
            QApplication app(argc, argv);
            // A platform that does not take the font dpi from the environment (offscreen)
            // gets fonts of that size all the same, while its windows keep 96 dpi: stricter.
            const double dpi = QByteArray(name) == "QT_FONT_DPI" ? QByteArray(value).toDouble() : 0;
            const double screenDpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
            if (dpi > 0 && std::abs(screenDpi - dpi) > 1) {
                QFont font = QApplication::font();
                font.setPointSizeF(font.pointSizeF() * dpi / screenDpi);
                QApplication::setFont(font);
            }
            WindowSizesTest test;
            qInfo("%s=%s font %d px", name, value, QFontInfo(QApplication::font()).pixelSize());
            failures += QTest::qExec(&test, argc, argv);
        }
        qunsetenv(name);
    }
    return failures;
}

#include "window_sizes_test.moc"
