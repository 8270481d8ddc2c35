// The windows outside the editor are whole at 96, 120 and 144 dpi and at a scale factor of
// 2: no caption, frame or control cut off or reaching beyond its window. Each setting is a
// program of its own, as the user starts it.
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "tests/bgl/ui/extraction_fixture.h"
#include "tests/editor/ui/vor_ndb_fixture.h"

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
};

int main(int argc, char** argv)
{
    int failures = 0;
    const std::pair<const char*, const char*> settings[] = {
        {"QT_FONT_DPI", "96"}, {"QT_FONT_DPI", "120"}, {"QT_FONT_DPI", "144"},
        {"QT_SCALE_FACTOR", "2"}};
    for (const auto& [name, value] : settings) {
        qputenv(name, value);
        {
            QApplication app(argc, argv);
            WindowSizesTest test;
            qInfo("%s=%s", name, value);
            failures += QTest::qExec(&test, argc, argv);
        }
        qunsetenv(name);
    }
    return failures;
}

#include "window_sizes_test.moc"
