// Every editor window whole, in both coordinate styles, at the screen density the test runs
// with: 96 dpi, and (registered again with QT_FONT_DPI or QT_SCALE_FACTOR set) 120 and
// 144 dpi and a scale factor of 2. No control clipped or outside the window, the list with
// its whole frame beside the buttons.
#include <QLayout>
#include <QtTest>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_words.h"
#include "tests/ui/editor/vor_ndb_fixture.h"
#include "ui/editor/editor_window.h"

namespace trwk {
namespace {

using testing::ClippedControls;
using testing::EditorFixture;

template <typename Record>
std::vector<Record> Records()
{
    std::vector<Record> records(2);
    records[0].identifier = MakeFixedText<5>("AAAAA");
    records[1].identifier = MakeFixedText<5>("BBB");
    for (Record& r : records) r.name = MakeFixedText<24>("WWWWWWWWWWWWWWWWWWWWWWWW");
    return records;
}

void Open(EditorFixture& f, NavaidKind kind)
{
    switch (kind) {
        case NavaidKind::Ils:
            f.Open(kind, Records<IlsRecord>(), "test.ils");
            break;
        case NavaidKind::Vor:
            f.Open(kind, Records<VorRecord>(), "test.vor");
            break;
        case NavaidKind::Ndb:
            f.Open(kind, Records<NdbRecord>(), "test.ndb");
            break;
    }
}

}  // namespace

class ScreenDensityTest : public QObject {
    Q_OBJECT

private slots:
    void windowsAreWhole_data();
    void windowsAreWhole();
};

void ScreenDensityTest::windowsAreWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("useSeconds");
    for (const NavaidKind kind : {NavaidKind::Ils, NavaidKind::Vor, NavaidKind::Ndb})
        for (const bool seconds : {false, true})
            QTest::addRow("%s %s", std::string(KindWord(kind)).c_str(),
                          seconds ? "seconds" : "minutes")
                << int(kind) << seconds;
}

void ScreenDensityTest::windowsAreWhole()
{
    QFETCH(int, kind);
    QFETCH(bool, useSeconds);
    EditorFixture f;
    f.context.settings.UseSeconds = useSeconds;
    Open(f, static_cast<NavaidKind>(kind));
    QVERIFY(f.window);
    // The density the test was started with is the window's (Qt scales a forced font
    // density as a device pixel ratio).
    if (const QByteArray dpi = qgetenv("QT_FONT_DPI"); !dpi.isEmpty())
        QCOMPARE(f.window->devicePixelRatioF(), dpi.toDouble() / 96.0);
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty())
        QCOMPARE(f.window->devicePixelRatioF(), factor.toDouble());
    QVERIFY(f.window->layout()->minimumSize().width() <= f.window->width());
    QVERIFY(f.window->layout()->minimumSize().height() <= f.window->height());
    QCOMPARE(ClippedControls(f.window), QStringList());
    // The list's frame, right and bottom borders included, stands inside the window and
    // clear of the buttons, and shows every entry.
    auto* list = f.window->findChild<QListView*>();
    const QRect listBox(list->mapTo(f.window, QPoint(0, 0)), list->size());
    QVERIFY(f.window->rect().contains(listBox));
    // Neither the list nor a widget holding it reaches beyond the one that holds it, where its
    // borders would be cut off.
    for (QWidget* w = list; w != f.window.data(); w = w->parentWidget())
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
    for (const char* name : {"cmdEdit", "cmdNew", "cmdDelete", "cmdSave", "cmdQuit"}) {
        auto* button = f.Find<QPushButton>(name);
        const QRect buttonBox(button->mapTo(f.window, QPoint(0, 0)), button->size());
        QVERIFY2(!listBox.intersects(buttonBox), name);
        QVERIFY2(f.window->rect().contains(buttonBox), name);
    }
    // Its frame drawn on every side: going in from each edge of the window's picture of the
    // list, past the window's own background, the first pixel is the frame, not the list's
    // background.
    const QImage picture = f.window->grab(QRect(listBox)).toImage();
    const QColor background = list->palette().color(QPalette::Base);
    const QColor windowColour = f.window->palette().color(QPalette::Window);
    const auto edge = [&](QPoint from, QPoint step) {
        QPoint at = from;
        while (picture.rect().contains(at) && picture.pixelColor(at) == windowColour) at += step;
        return picture.rect().contains(at) ? picture.pixelColor(at) : windowColour;
    };
    const int w = picture.width(), h = picture.height();
    QVERIFY2(edge({w - 1, h / 2}, {-1, 0}) != background, "right border");
    QVERIFY2(edge({w / 2, h - 1}, {0, -1}) != background, "bottom border");
    QVERIFY2(edge({0, h / 2}, {1, 0}) != background, "left border");
    QVERIFY2(edge({w / 2, 0}, {0, 1}) != background, "top border");
    QVERIFY(list->visualRect(testing::RowAt(list, 1)).bottom() < list->viewport()->height());
    QVERIFY(list->width() >= list->sizeHintForColumn(0) + 2 * list->frameWidth());
    // The map's button, below Quit, fits the button column too.
    QVERIFY(f.Find<QPushButton>("cmdMap"));
    QVERIFY(f.window->rect().contains(
        QRect(f.Find<QPushButton>("cmdMap")->mapTo(f.window, QPoint(0, 0)),
              f.Find<QPushButton>("cmdMap")->size())));
    QCOMPARE(ClippedControls(f.window), QStringList());
}

}  // namespace trwk

QTEST_MAIN(trwk::ScreenDensityTest)
#include "screen_density_test.moc"
