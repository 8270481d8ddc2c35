// The windows at a screen of 120 or 144 dpi (QT_FONT_DPI, 144 when unset), with the screen
// scaling the programs choose before they make their application object: fonts and window
// sizes at that dpi on whole pixels, every list and frame with its four borders, and the
// file dialog's places shown whole.
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <array>

#include "lib/platform/shell_kind.h"
#include "tests/ui/extraction/extraction_fixture.h"
#include "ui/shell/options_dialog.h"
#include "ui/shell/program.h"
#include "ui/support/qt_prompts.h"

using namespace trwk;
using namespace trwk::testing;

namespace {

// The colours of the four borders of a framed widget, in the middle of each side:
// left, top, right, bottom.
std::array<QRgb, 4> Borders(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    const int w = image.width();
    const int h = image.height();
    return {image.pixel(0, h / 2), image.pixel(w / 2, 0), image.pixel(w - 1, h / 2),
            image.pixel(w / 2, h - 1)};
}

void VerifyFourBorders(QWidget& widget)
{
    const std::array<QRgb, 4> borders = Borders(widget);
    QCOMPARE(QColor(borders[2]).name(), QColor(borders[0]).name());
    QCOMPARE(QColor(borders[3]).name(), QColor(borders[1]).name());
    // A border, not the widget's background.
    const QImage image = widget.grab().toImage();
    QVERIFY(borders[0] != image.pixel(image.width() / 2, image.height() / 2));
}

}  // namespace

class ScreenScalingTest : public QObject {
    Q_OBJECT

private slots:
    void fontsAtTheScreensDpiOnWholePixels()
    {
        const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
        QWidget window;
        window.show();
        QCOMPARE(window.devicePixelRatioF(), 1.0);
        QCOMPARE(window.logicalDpiY(), dpi);
    }

    void optionsFrameHasFourBorders()
    {
        ScriptedPrompts prompts;
        ProgramContext context(NavaidKind::Vor, prompts);
        OptionsDialog dialog(context, ShellKindOf(NavaidKind::Vor));
        dialog.show();
        auto* frame = dialog.findChild<QFrame*>("fraOptions");
        QVERIFY(frame);
        VerifyFourBorders(*frame);
    }

    void extractionListHasFourBorders()
    {
        ExtractionFixture f(NavaidKind::Ils);
        BglNavaid second;
        second.ident = "IXYZ";
        ExtractionWindow* window = f.Extract({BglNavaid{}, second});
        QVERIFY(window);
        auto* list = Control<QListWidget>(window, "listNAV");
        QVERIFY(list);
        VerifyFourBorders(*list);
        window->close();
    }

    void fileDialogShowsThePlacesWhole()
    {
        QFileDialog dialog;
        PrepareOpenDialog(dialog, {"Select the VOR database to edit", "/tmp/", "VOR files (*.vor)",
                                   "*.vor", "", ""});
        dialog.show();
        auto* sidebar = dialog.findChild<QListView*>("sidebar");
        QVERIFY(sidebar);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(sidebar->model()->rowCount() > 0);
        QVERIFY2(sidebar->viewport()->width() >= sidebar->sizeHintForColumn(0),
                 qPrintable(QString("%1 < %2")
                                .arg(sidebar->viewport()->width())
                                .arg(sidebar->sizeHintForColumn(0))));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "144");
    PrepareScreenScaling();
    QApplication app(argc, argv);
    ScreenScalingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_scaling_test.moc"
