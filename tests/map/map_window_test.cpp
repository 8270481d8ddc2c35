// The map drawn offscreen: symbols, circles and outlines at their pixels; clicks, keys, the
// findings list, the status bar and the picture; views and data at the edges.
#include "map/map_window.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "coverage/check.h"
#include "map/map_view.h"
#include "tests/support/scripted_prompts.h"

using trwk::testing::ScriptedPrompts;

namespace trwk {
namespace {

// Tests the map window mostly by looking at what it paints. A window is opened on a hand-made set
// of navaids, and the view gets a fixed size and a known centre and scale, so that the place of a
// symbol, circle or line can be worked out as a pixel. Render paints the map into an image, whose
// pixels are compared with the background or with a range of colours. Mouse, wheel and key events
// go to the view itself, and file choices are scripted in the shared prompts before the action
// that asks for them.
constexpr QRgb kBackground = qRgb(250, 250, 244);

// The kind follows from the symbol: Ndb gives an NDB, Ils and Localizer give an ILS, and the
// others, Tacan and Vortac included, count as VOR. Two stations made with the defaults share
// channel 41 and record 0, so a test about conflicts or records must give its own values.
CoverageNavaid Station(const char* identifier, NavaidSymbol symbol, GeoPoint at, int rangeNm,
                       std::int16_t channel = 41, int record = 0)
{
    CoverageNavaid n;
    n.kind = symbol == NavaidSymbol::Ndb                                          ? NavaidKind::Ndb
             : (symbol == NavaidSymbol::Ils || symbol == NavaidSymbol::Localizer) ? NavaidKind::Ils
                                                                                  : NavaidKind::Vor;
    n.symbol = symbol;
    n.identifier = identifier;
    n.channel = channel;
    // The same text whatever the channel, so a message showing it says nothing about the channel
    // passed in.
    n.frequencyText = "110.05";
    n.position = at;
    n.rangeNm = rangeNm;
    n.record = record;
    n.courseDegrees = 140;
    n.beamWidthDegrees = 5;
    // The glide slope is put at the station itself, so it adds no second position to the set.
    n.glideSlope = at;
    return n;
}

// An outline file of one line along a latitude, in arc-minutes.
void WriteLine(const std::string& path, int latMinutes, int fromLonMinutes, int toLonMinutes)
{
    std::ofstream out(path, std::ios::binary);
    // Writes each point as three 16-bit numbers, low byte first, six bytes in all. Latitude 2814
    // is 0x0AFE and goes out as FE, then 0A.
    const auto put = [&out](int header, int lat, int lon) {
        for (int v : {header, lat, lon}) {
            // Going through the signed type first keeps the bit pattern of a negative coordinate,
            // and the shift below then works on an unsigned value.
            const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
            out.put(static_cast<char>(u & 0xFF));
            out.put(static_cast<char>(u >> 8));
        }
    };
    put(1001, latMinutes, fromLonMinutes);
    // The first point is already written, so this starts one step further on: 450 to 540 gives
    // nine more points, 460 to 540. An end that is not a whole number of steps away is not
    // reached.
    for (int lon = fromLonMinutes + 10; lon <= toLonMinutes; lon += 10) put(1, latMinutes, lon);
}

// Calls PaintMap directly instead of grabbing the widget, so the picture does not depend on what
// the screen shows. A new QImage has undefined content, so PaintMap must fill the whole rectangle,
// background included.
QImage Render(MapView& view, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    view.PaintMap(painter, image.rect());
    return image;
}

bool IsBackground(QRgb pixel)
{
    // An exact comparison: a pixel that smoothing has tinted even slightly counts as drawn.
    return pixel == kBackground;
}

class MapWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    ScriptedPrompts prompts;

    MapOptions Options(bool withOutlines)
    {
        MapOptions options;
        options.numberLocale.decimalSeparator = ".";
        // The folder "none" is never created, which is how a test gets a map without outlines.
        options.outlineFolder = (dir.path() + (withOutlines ? "/outlines" : "/none")).toStdString();
        options.folder = dir.path().toStdString() + "/";
        return options;
    }

    // A window of 400 x 300 map pixels centred on 47.3 N 8.3 E, 100 pixels to the degree.
    MapWindow* OpenWindow(std::vector<CoverageNavaid> navaids, bool withOutlines = true)
    {
        // The window has no parent, so each test deletes the one it opened.
        auto* window = new MapWindow(prompts, Options(withOutlines), nullptr);
        window->SetDatabase(NavaidSet{"test.vor", std::move(navaids)});
        window->show();
        window->View()->setFixedSize(400, 300);
        QApplication::processEvents();
        // Set last, after the window has been shown and resized and the events handled, so that
        // none of these can move the view away from the known centre and scale.
        window->View()->SetProjection({47.3, 8.3}, 100);
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The folder must exist before the next step, because opening an ofstream creates no
        // folders and WriteLine does not report a failure.
        QDir(dir.path()).mkdir("outlines");
        // A coast along 46.9 N from 7.5 E to 9.0 E.
        WriteLine((dir.path() + "/outlines/PCOAST.PNT").toStdString(), 2814, 450, 540);
    }

    void symbolCircleAndOutlineAtTheirPixels()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        MapView& view = *window->View();
        // Half of 400 and half of 300: the pixel positions below all count from this point.
        QCOMPARE(view.Projection().ToScreen({47.3, 8.3}), QPointF(200, 150));
        const QImage image = Render(view, view.size());

        // The station's dot at the centre, in the VOR colour.
        const QColor dot = image.pixelColor(200, 150);
        // A range of colours and not one exact value, so that smoothing at the dot's edge does not
        // fail the test.
        QVERIFY2(dot.blue() > 120 && dot.red() < 80, qPrintable(dot.name()));
        // The hexagon's edge 6 pixels east.
        QVERIFY(!IsBackground(image.pixel(206, 150)));
        // The coverage circle's north point: 37 NM = 0.6167 degree = 61.7 pixels up.
        int top = -1;
        for (int y = 84; y < 96 && top < 0; ++y)
            if (!IsBackground(image.pixel(200, y))) top = y;
        // The ring is expected at 150 - 61.7 = 88.3, and one row either way is allowed for the
        // line's width and smoothing.
        QVERIFY2(top >= 87 && top <= 89, qPrintable(QString::number(top)));
        // Inside and outside the circle nothing but the background there.
        QVERIFY(IsBackground(image.pixel(200, 110)));
        // Row 84 is about four pixels outside the ring, while row 110 above is 40 pixels from the
        // centre and well inside it.
        QVERIFY(IsBackground(image.pixel(200, 84)));
        // The coast at 46.9 N: 0.4 degree, 40 pixels below the centre (it runs to 9.0 E).
        int coast = -1;
        for (int y = 186; y < 194 && coast < 0; ++y)
            if (image.pixelColor(230, y) == QColor(125, 105, 70)) coast = y;
        // Searching downwards finds the upper edge of the line, so row 189 is as good as the
        // computed 190.
        QVERIFY2(coast == 189 || coast == 190, qPrintable(QString::number(coast)));
        QVERIFY(IsBackground(image.pixel(230, 186)));

        // Highlighted: the identifier stands clear of the ring, which is drawn in yellow where
        // the label would otherwise begin.
        window->HighlightRecord(0, false);
        const QImage highlighted = Render(view, view.size());
        int labelPixelsOnRing = 0;
        for (int x = 209; x <= 213; ++x)
            for (int y = 139; y <= 151; ++y) {
                const QColor p = highlighted.pixelColor(x, y);
                // Label pixels are told by their blue, which exceeds the red by more than 40.
                // Neither yellow nor the nearly white background does that, so only the label's
                // text would be counted.
                if (p.blue() > p.red() + 40) ++labelPixelsOnRing;
            }
        QCOMPARE(labelPixelsOnRing, 0);
        // Takes the highlight off again, so that the next picture differs from the first one only
        // by the missing circles.
        window->HighlightRecord(-1, false);

        // Circles off: the circle's pixel is background.
        view.SetCirclesShown(false);
        const QImage without = Render(view, view.size());
        for (int y = 84; y < 96; ++y) QVERIFY(IsBackground(without.pixel(200, y)));
        delete window;
    }

    void aNewWindowFitsItsScreen()
    {
        // The offscreen screen (800 x 600) is smaller than the window's usual size.
        auto* window = new MapWindow(prompts, Options(true), nullptr);
        const QRect available = window->screen()->availableGeometry();
        // Width and height leave out the window frame, so the window must be strictly smaller than
        // the screen to leave room for it.
        QVERIFY2(window->width() < available.width() && window->height() < available.height(),
                 qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));
        delete window;
    }

    void withoutOutlinesTheStatusBarNamesThePackage()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)}, false);
        auto* note = window->findChild<QLabel*>("lblOutlines");
        QVERIFY(note);
        QCOMPARE(note->text(), QString("No world outlines: install the marble-qt-data package"));
        const QImage image = Render(*window->View(), window->View()->size());
        // The same column and rows in which the coast is found when the outlines are there.
        for (int y = 186; y < 194; ++y) QVERIFY(IsBackground(image.pixel(230, y)));
        delete window;
    }

    void clickingANavaidSignalsItsRecord()
    {
        // Records 4 and 7 differ from the places 0 and 1 in the set, so the signal is shown to
        // carry the record and not the index.
        MapWindow* window =
            OpenWindow({Station("AAA", NavaidSymbol::Ndb, {47.0, 8.0}, 25, -1, 4),
                        Station("BBB", NavaidSymbol::Vortac, {47.3, 8.3}, 37, 41, 7)});
        QSignalSpy clicked(window, &MapWindow::recordClicked);
        // Three pixels right of the symbol's centre and two above it: a click need not hit the
        // exact point.
        QTest::mouseClick(window->View(), Qt::LeftButton, Qt::NoModifier, QPoint(203, 148));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 7);
        // Away from every symbol: nothing.
        QTest::mouseClick(window->View(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QCOMPARE(clicked.count(), 1);
        // A drag pans and chooses nothing.
        QTest::mousePress(window->View(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QTest::mouseMove(window->View(), QPoint(240, 150));
        QTest::mouseMove(window->View(), QPoint(300, 150));
        QTest::mouseRelease(window->View(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
        QCOMPARE(clicked.count(), 1);
        // The map follows the hand: dragging 100 pixels to the right at 100 pixels to the degree
        // moves the centre west by a degree or more. The limit of 0.9 leaves room for rounding.
        QVERIFY(window->View()->Projection().centre.longitude < 8.3 - 0.9);
        delete window;
    }

    void cursorPositionInTheUsersStyle()
    {
        for (bool seconds : {false, true}) {
            MapOptions options = Options(true);
            // Set before the window is made, since the options are handed over in its constructor.
            options.useSeconds = seconds;
            auto* window = new MapWindow(prompts, options, nullptr);
            window->SetDatabase(
                NavaidSet{"test.vor", {Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)}});
            window->show();
            window->View()->setFixedSize(400, 300);
            QApplication::processEvents();
            window->View()->SetProjection({47.3, 8.3}, 100);
            // Made by hand and sent straight to the view, so that the label is up to date as soon
            // as sendEvent returns.
            QMouseEvent move(QEvent::MouseMove, QPointF(200, 150),
                             window->View()->mapToGlobal(QPointF(200, 150)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window->View(), &move);
            auto* label = window->findChild<QLabel*>("lblPosition");
            // The cursor is on the centre, 47.3 N 8.3 E. The 0.3 degree is 18 minutes, written as
            // 18.000 or, with seconds, as 18 00.0.
            QCOMPARE(label->text(), seconds ? QString("N47 18 00.0  E008 18 00.0")
                                            : QString("N47 18.000  E008 18.000"));
            delete window;
        }
    }

    void keyboardZoomPanAndHome()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::VorDme, {47.3, 8.3}, 37)});
        MapView* view = window->View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Plus);
        // One key press multiplies the scale by 1.5, and the opposite key divides by the same
        // factor, so the pair returns to 100.
        QCOMPARE(view->Projection().scale, 150.0);
        QTest::keyClick(view, Qt::Key_Minus);
        QCOMPARE(view->Projection().scale, 100.0);
        QTest::keyClick(view, Qt::Key_Up);
        QVERIFY(view->Projection().centre.latitude > 47.3);
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(view->Projection().centre.longitude > 8.3);
        QTest::keyClick(view, Qt::Key_Home);
        // Everything: the 37 NM circle fills the view's height but for a margin.
        QCOMPARE(view->Projection().centre.latitude, 47.3);
        // The circle is 74 NM high, or 1.2333 degrees. Nine tenths of 300 pixels is 270, which
        // gives about 218.9 pixels to the degree.
        QVERIFY(std::abs(view->Projection().scale - 0.9 * 300 / (2 * 37 / 60.0)) < 1e-6);
        // The wheel zooms about the cursor: the point under it stays.
        const QPointF at(300, 100);
        // The place under one pixel is read before and after the wheel turns; the two agree only
        // if the centre moves along with the change of scale.
        const GeoPoint before = view->Projection().ToGeo(at);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        const GeoPoint after = view->Projection().ToGeo(at);
        QVERIFY(std::abs(after.latitude - before.latitude) < 1e-9);
        QVERIFY(std::abs(after.longitude - before.longitude) < 1e-3);
        delete window;
    }

    void conflictsInRedListedAndCentredOn()
    {
        // Two VORs of one channel 40 NM apart: their 37 NM circles overlap.
        const GeoPoint a{47.3, 8.3};
        const GeoPoint b = DestinationPoint(a, 90, 40);
        MapWindow* window = OpenWindow({Station("AAA", NavaidSymbol::Vor, a, 37),
                                        Station("BBB", NavaidSymbol::Vor, b, 37),
                                        Station("CCC", NavaidSymbol::Vor, {47.9, 7.6}, 22, 50)});
        window->View()->SetProjection({47.3, 8.3}, 100);
        // CCC is about 46 NM from AAA, less than 37 + 22 = 59, so their circles overlap as well.
        // Its channel 50 differs from their 41, so it brings no second finding.
        QCOMPARE(window->Findings().size(), std::size_t{1});
        auto* list = window->findChild<QListWidget*>("lstFindings");
        QCOMPARE(list->count(), 1);
        // The overlap is 37 + 37 - 40 = 34 NM. Both stations are called #1 because both have the
        // default record 0 and the text counts from one.
        QCOMPARE(list->item(0)->text(),
                 QString("conflict: test.vor #1 AAA 110.05 MHz and test.vor #1 BBB "
                         "110.05 MHz, 40.0 NM apart, overlap 34.0 NM"));
        const QImage image = Render(*window->View(), window->View()->size());
        const QColor dot = image.pixelColor(200, 150);
        // The same pixel that is blue for a station without a conflict.
        QVERIFY2(dot.red() > 150 && dot.blue() < 90, qPrintable(dot.name()));
        list->setCurrentRow(0);
        const GeoPoint centre = window->View()->Projection().centre;
        // Choosing a finding centres the map halfway between its two stations, so each is 20 of
        // the 40 NM away.
        QVERIFY(std::abs(GreatCircleDistanceNm(centre, a) - 20) < 0.01);
        QVERIFY(std::abs(GreatCircleDistanceNm(centre, b) - 20) < 0.01);
        delete window;
    }

    void referenceFilesAndTheirRefusal()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        auto* summary = window->findChild<QLabel*>("lblSummary");
        QCOMPARE(summary->text(), QString("1 navaid, no findings"));
        const int busyBefore = prompts.busyShown;
        // The choice has to be scripted before the action is triggered, because the file is asked
        // for during the trigger.
        prompts.ChooseOpen("lszh.vor", TRWK_SOURCE_DIR "/examples/lszh.vor");
        window->findChild<QAction*>("mnuAddReference")->trigger();
        QCOMPARE(prompts.openRequests.back().filterLabel,
                 std::string("Navaid files (*.ils *.vor *.ndb *.bgl *.dat *.gz)"));
        QVERIFY(prompts.messages.empty());
        // The busy pointer while the reference is read, and not after.
        QCOMPARE(prompts.busyShown, busyBefore + 1);
        // The depth is back at zero, so the busy pointer shown for the reading has also been taken
        // away.
        QCOMPARE(prompts.busyDepth, 0);
        QVERIFY(summary->text() != QString("1 navaid, no findings"));
        QVERIFY(summary->text().contains(" navaids, "));

        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before it is read.
        std::ofstream((dir.path() + "/nav.dat").toStdString()) << "I\n";
        prompts.ChooseOpen("nav.dat", (dir.path() + "/nav.dat").toStdString());
        window->findChild<QAction*>("mnuAddReference")->trigger();
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].title, std::string("Read Error"));
        QCOMPARE(prompts.messages[0].text,
                 std::string("NAV.DAT is not a nav.dat navaid list: it has no version line"));
        // The prompts are shared with the picture test that follows, which expects to find exactly
        // one message.
        prompts.messages.clear();
        delete window;
    }

    void savePictureWritesAPng()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        const std::string path = dir.path().toStdString() + "/map.png";
        prompts.ChooseSave("map.png", path);
        window->findChild<QAction*>("mnuSavePicture")->trigger();
        QCOMPARE(prompts.saveRequests.back().defaultExtension, std::string("png"));
        // The suggested name is that of the database, test.vor, with the extension exchanged.
        QCOMPARE(prompts.saveRequests.back().initialName, std::string("test.png"));
        QImage saved(QString::fromStdString(path));
        QCOMPARE(saved.size(), QSize(400, 300));
        // The hexagon's edge again: the file holds the drawn map and not just an empty picture of
        // the right size.
        QVERIFY(!IsBackground(saved.pixel(206, 150)));

        // The folder "missing" does not exist, so the picture cannot be written there.
        prompts.ChooseSave("map.png", dir.path().toStdString() + "/missing/map.png");
        window->findChild<QAction*>("mnuSavePicture")->trigger();
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].text, std::string("Unable to write the MAP.PNG file"));
        prompts.messages.clear();

        // Escape closes the window.
        QPointer<MapWindow> closing = window;
        QTest::keyClick(window->View(), Qt::Key_Escape);
        QApplication::processEvents();
        // The window may delete itself on closing or only hide; the test accepts both, and
        // deleting a null pointer afterwards does nothing.
        QVERIFY(!closing || !closing->isVisible());
        delete closing.data();
    }

    // Views and data at the edges: all drawn, nothing hangs.
    void edgesAreDrawnSensibly()
    {
        // Five hundred navaids at one place with range 0 span no height and no width, so FitAll
        // has no extent to divide the view by and must still find a finite scale.
        std::vector<CoverageNavaid> same(500, Station("ONE", NavaidSymbol::Ndb, {12, 34}, 0));
        MapWindow* window = OpenWindow(same);
        MapView* view = window->View();
        view->FitAll();
        QVERIFY(std::isfinite(view->Projection().scale));
        QCOMPARE(view->Projection().centre.latitude, 12.0);
        Render(*view, view->size());

        window->SetDatabase(
            NavaidSet{"poles.vor",
                      {Station("NP", NavaidSymbol::Vor, {90, 0}, 195),
                       Station("SP", NavaidSymbol::Tacan, {-89.99, 120}, 255),
                       Station("E", NavaidSymbol::Ils, {-16.5, 179.99}, 27),
                       Station("W", NavaidSymbol::Localizer, {-16.5, -179.99}, 27)}});
        const struct {
            GeoPoint centre;
            double scale;
        } views[] = {{{0, 0}, 0},         {{89.9, 0}, 3}, {{-90, 180}, 40},
                     {{-16.5, 180}, 1e9}, {{90, 0}, 1e9}, {{-16.5, 179.99}, 400}};
        for (const auto& v : views) {
            view->SetProjection(v.centre, v.scale);
            // The scales 0 and 1e9 asked for above must come back inside the limits, above zero
            // and at most kMaxScale.
            QVERIFY(view->Projection().scale <= MapView::kMaxScale);
            QVERIFY(view->Projection().scale > 0);
            const QImage image = Render(*view, view->size());
            QVERIFY(!image.isNull());
        }
        // A circle around the north pole is a line across the whole view, on both sides of
        // the 180th meridian: the view spans 50 W to 10 W of the next turn, the line lies
        // near 87.75 N, 94 pixels down.
        window->SetDatabase(
            NavaidSet{"pole.vor", {Station("NP", NavaidSymbol::Vor, {89.9, 10}, 130)}});
        // At 2 pixels to the degree, 87.75 N is 27.75 degrees or 55.5 pixels above the centre, row
        // 94.5, inside the rows searched. The circle surrounds the pole because 130 NM is 2.17
        // degrees and the station is only 0.1 degree from it.
        view->SetProjection({60, 150}, 2);
        for (const bool circles : {true, false}) {
            view->SetCirclesShown(circles);
            const QImage image = Render(*view, view->size());
            int columns = 0;
            for (int x = 0; x < image.width(); ++x)
                for (int y = 90; y <= 99; ++y)
                    if (!IsBackground(image.pixel(x, y)) && image.pixelColor(x, y).blue() > 150 &&
                        image.pixelColor(x, y).red() < 200) {
                        // Leaving the inner loop here counts a column once, however many of its
                        // pixels match, so the total can be compared with the image's width.
                        ++columns;
                        break;
                    }
            // With circles every column must hold a piece of the line. Without them a few columns
            // may still match, for instance through the station's own symbol, so fewer than a
            // quarter are allowed.
            if (circles)
                QVERIFY2(columns == image.width(), qPrintable(QString::number(columns)));
            else
                QVERIFY2(columns < image.width() / 4, qPrintable(QString::number(columns)));
        }
        view->SetCirclesShown(true);

        // Both sides of the 180th meridian fit in one small view.
        window->SetDatabase(
            NavaidSet{"pacific.ils",
                      {Station("E", NavaidSymbol::Ils, {-16.5, 179.99}, 27),
                       Station("W", NavaidSymbol::Localizer, {-16.5, -179.99}, 27)}});
        view->FitAll();
        // The centre may come out as 180 or -180, which are the same meridian, so only the size of
        // the number is checked.
        QVERIFY(std::abs(std::abs(view->Projection().centre.longitude) - 180) < 0.01);
        // Taken as plain numbers the longitudes lie 359.98 degrees apart, which would give about
        // one pixel to the degree in 400 pixels. A scale above 5 shows that the short way across
        // the meridian was used.
        QVERIFY(view->Projection().scale > 5);
        delete window;
    }
};

}  // namespace
}  // namespace trwk

QTEST_MAIN(trwk::MapWindowTest)
#include "map_window_test.moc"
