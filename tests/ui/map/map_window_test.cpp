// The map drawn offscreen: symbols, circles and outlines at their pixels; clicks, keys, the
// findings list, the status bar and the picture; views and data at the edges.
#include "ui/map/map_window.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <fstream>

#include "lib/coverage/check.h"
#include "tests/support/scripted_prompts.h"
#include "ui/map/map_view.h"

using trwk::testing::ScriptedPrompts;

namespace trwk {
namespace {

constexpr QRgb kBackground = qRgb(250, 250, 244);

CoverageNavaid Station(const char* identifier, NavaidSymbol symbol, GeoPoint at, int rangeNm,
                       std::int16_t channel = 41, int record = 0)
{
    CoverageNavaid n(symbol == NavaidSymbol::Ndb ? NavaidKind::Ndb
                     : (symbol == NavaidSymbol::Ils || symbol == NavaidSymbol::Localizer)
                         ? NavaidKind::Ils
                         : NavaidKind::Vor);
    n.symbol = symbol;
    n.identifier = identifier;
    n.channel = channel;
    n.frequencyText = "110.05";
    n.position = at;
    n.rangeNm = rangeNm;
    n.record = record;
    n.courseDegrees = 140;
    n.beamWidthDegrees = 5;
    n.glideSlope = at;
    return n;
}

// An outline file of one line along a latitude, in arc-minutes.
void WriteLine(const std::string& path, int latMinutes, int fromLonMinutes, int toLonMinutes)
{
    std::ofstream out(path, std::ios::binary);
    const auto put = [&out](int header, int lat, int lon) {
        for (int v : {header, lat, lon}) {
            const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
            out.put(static_cast<char>(u & 0xFF));
            out.put(static_cast<char>(u >> 8));
        }
    };
    put(1001, latMinutes, fromLonMinutes);
    for (int lon = fromLonMinutes + 10; lon <= toLonMinutes; lon += 10) put(1, latMinutes, lon);
}

QImage Render(MapView& view, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    view.PaintMap(painter, image.rect());
    return image;
}

bool IsBackground(QRgb pixel)
{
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
        options.outlineFolder = (dir.path() + (withOutlines ? "/outlines" : "/none")).toStdString();
        options.folder = dir.path().toStdString() + "/";
        return options;
    }

    // A window of 400 x 300 map pixels centred on 47.3 N 8.3 E, 100 pixels to the degree.
    MapWindow* OpenWindow(std::vector<CoverageNavaid> navaids, bool withOutlines = true)
    {
        auto* window = new MapWindow(prompts, Options(withOutlines), nullptr);
        window->SetDatabase(NavaidSet{"test.vor", std::move(navaids)});
        window->show();
        window->View()->setFixedSize(400, 300);
        QApplication::processEvents();
        window->View()->SetProjection({47.3, 8.3}, 100);
        return window;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkdir("outlines");
        // A coast along 46.9 N from 7.5 E to 9.0 E.
        WriteLine((dir.path() + "/outlines/PCOAST.PNT").toStdString(), 2814, 450, 540);
    }

    void symbolCircleAndOutlineAtTheirPixels()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        MapView& view = *window->View();
        QCOMPARE(view.Projection().ToScreen({47.3, 8.3}), QPointF(200, 150));
        const QImage image = Render(view, view.size());

        // The station's dot at the centre, in the VOR colour.
        const QColor dot = image.pixelColor(200, 150);
        QVERIFY2(dot.blue() > 120 && dot.red() < 80, qPrintable(dot.name()));
        // The hexagon's edge 6 pixels east.
        QVERIFY(!IsBackground(image.pixel(206, 150)));
        // The coverage circle's north point: 37 NM = 0.6167 degree = 61.7 pixels up.
        int top = -1;
        for (int y = 84; y < 96 && top < 0; ++y)
            if (!IsBackground(image.pixel(200, y))) top = y;
        QVERIFY2(top >= 87 && top <= 89, qPrintable(QString::number(top)));
        // Inside and outside the circle nothing but the background there.
        QVERIFY(IsBackground(image.pixel(200, 110)));
        QVERIFY(IsBackground(image.pixel(200, 84)));
        // The coast at 46.9 N: 0.4 degree, 40 pixels below the centre (it runs to 9.0 E).
        int coast = -1;
        for (int y = 186; y < 194 && coast < 0; ++y)
            if (image.pixelColor(230, y) == QColor(125, 105, 70)) coast = y;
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
                if (p.blue() > p.red() + 40) ++labelPixelsOnRing;
            }
        QCOMPARE(labelPixelsOnRing, 0);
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
        for (int y = 186; y < 194; ++y) QVERIFY(IsBackground(image.pixel(230, y)));
        delete window;
    }

    void clickingANavaidSignalsItsRecord()
    {
        MapWindow* window =
            OpenWindow({Station("AAA", NavaidSymbol::Ndb, {47.0, 8.0}, 25, -1, 4),
                        Station("BBB", NavaidSymbol::Vortac, {47.3, 8.3}, 37, 41, 7)});
        QSignalSpy clicked(window, &MapWindow::recordClicked);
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
        QVERIFY(window->View()->Projection().centre.longitude < 8.3 - 0.9);
        delete window;
    }

    void cursorPositionInTheUsersStyle()
    {
        for (bool seconds : {false, true}) {
            MapOptions options = Options(true);
            options.useSeconds = seconds;
            auto* window = new MapWindow(prompts, options, nullptr);
            window->SetDatabase(
                NavaidSet{"test.vor", {Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)}});
            window->show();
            window->View()->setFixedSize(400, 300);
            QApplication::processEvents();
            window->View()->SetProjection({47.3, 8.3}, 100);
            QMouseEvent move(QEvent::MouseMove, QPointF(200, 150),
                             window->View()->mapToGlobal(QPointF(200, 150)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window->View(), &move);
            auto* label = window->findChild<QLabel*>("lblPosition");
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
        QVERIFY(std::abs(view->Projection().scale - 0.9 * 300 / (2 * 37 / 60.0)) < 1e-6);
        // The wheel zooms about the cursor: the point under it stays.
        const QPointF at(300, 100);
        const GeoPoint before = view->Projection().ToGeo(at);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        const GeoPoint after = view->Projection().ToGeo(at);
        QVERIFY(std::abs(after.latitude - before.latitude) < 1e-9);
        QVERIFY(std::abs(after.longitude - before.longitude) < 1e-3);
        delete window;
    }

    void conflictsRingedListedAndCentredOn()
    {
        // Two VORs of one channel 40 NM apart: their 37 NM circles overlap.
        const GeoPoint a{47.3, 8.3};
        const GeoPoint b = DestinationPoint(a, 90, 40);
        MapWindow* window = OpenWindow({Station("AAA", NavaidSymbol::Vor, a, 37),
                                        Station("BBB", NavaidSymbol::Vor, b, 37),
                                        Station("CCC", NavaidSymbol::Vor, {47.9, 7.6}, 22, 50)});
        MapView* view = window->View();
        view->SetProjection({47.3, 8.3}, 100);
        QCOMPARE(window->Findings().size(), std::size_t{1});
        auto* list = window->findChild<QListView*>("lstFindings");
        QVERIFY(list);
        QVERIFY(list->uniformItemSizes());
        QVERIFY(!list->wordWrap());
        QCOMPARE(list->model()->rowCount(), 1);
        const QModelIndex first = list->model()->index(0, 0);
        QCOMPARE(first.data().toString(),
                 QString("conflict: test.vor #1 AAA 110.05 MHz and test.vor #1 BBB "
                         "110.05 MHz, 40.0 NM apart, overlap 34.0 NM"));
        QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));

        const QImage image = Render(*view, view->size());
        // The station keeps its colour; a red ring around it marks the conflict.
        const QColor dot = image.pixelColor(200, 150);
        QVERIFY2(dot.blue() > 120 && dot.red() < 80, qPrintable(dot.name()));
        int ringPixels = 0;
        for (int x = 207; x <= 212; ++x)
            if (image.pixelColor(x, 150).red() > 180 && image.pixelColor(x, 150).green() < 90)
                ++ringPixels;
        QVERIFY2(ringPixels > 0, qPrintable(QString::number(ringPixels)));
        // The conflict line between the two, solid: red at every pixel of the way.
        const double xb = view->Projection().ToScreen(b).x();
        const double yb = view->Projection().ToScreen(b).y();
        for (int x = 216; x < xb - 14; ++x) {
            const double y = 150 + (yb - 150) * (x - 200) / (xb - 200);
            bool red = false;
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor p = image.pixelColor(x, static_cast<int>(std::lround(y)) + dy);
                red |= p.red() > 180 && p.green() < 120 && p.blue() < 120;
            }
            QVERIFY2(red, qPrintable(QString("x %1").arg(x)));
        }
        // The circles in conflict in red, and gone with Ctrl+G like the others.
        const auto circleTop = [&](const QImage& picture) {
            for (int y = 84; y < 96; ++y)
                if (!IsBackground(picture.pixel(200, y))) return picture.pixelColor(200, y);
            return QColor();
        };
        const QColor top = circleTop(image);
        QVERIFY2(top.isValid() && top.red() > top.blue() + 40, qPrintable(top.name()));
        window->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(!view->CirclesShown());
        QVERIFY(!circleTop(Render(*view, view->size())).isValid());
        QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(view->CirclesShown());

        // Choosing the finding with a click centres the map between the two and says which
        // record it is about.
        QSignalSpy chosen(window, &MapWindow::recordClicked);
        const QRect row = list->visualRect(first);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(list->currentIndex().row(), 0);
        const GeoPoint centre = view->Projection().centre;
        QVERIFY(std::abs(GreatCircleDistanceNm(centre, a) - 20) < 0.01);
        QVERIFY(std::abs(GreatCircleDistanceNm(centre, b) - 20) < 0.01);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 0);
        QCOMPARE(view->Highlighted(), std::optional<NavaidRef>(NavaidRef{0, 0}));
        delete window;
    }

    // Crowded views go through the line layer: the circles in conflict too, and Ctrl+G hides
    // them like the others; beyond a few thousand conflict lines none is drawn and a note
    // says so.
    void crowdedViewsKeepTheirConflictsVisible()
    {
        // 1,600 navaids on channels of their own in a grid around two in conflict.
        std::vector<CoverageNavaid> navaids;
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 40; ++column)
                navaids.push_back(Station("GRD", NavaidSymbol::Ndb,
                                          {46.0 + row * 0.07, 7.0 + column * 0.07}, 2,
                                          static_cast<std::int16_t>(-1), row * 40 + column));
        for (std::size_t i = 0; i < navaids.size(); ++i) navaids[i].ndbKhz = 200 + 0.5 * i;
        const GeoPoint a{47.3, 8.3};
        const GeoPoint b = DestinationPoint(a, 90, 40);
        navaids.push_back(Station("AAA", NavaidSymbol::Vor, a, 37, 41, 1600));
        navaids.push_back(Station("BBB", NavaidSymbol::Vor, b, 37, 41, 1601));
        MapWindow* window = OpenWindow(navaids);
        MapView* view = window->View();
        QCOMPARE(window->Findings().size(), std::size_t{1});
        // 100 pixels to the degree shows them all: crowded.
        const QImage image = Render(*view, view->size());
        const QColor top = image.pixelColor(200, 88);
        QVERIFY2(top.red() > 180 && top.green() < 100, qPrintable(top.name()));
        view->SetCirclesShown(false);
        const QImage without = Render(*view, view->size());
        const QColor hidden = without.pixelColor(200, 88);
        QVERIFY2(hidden.red() < 180 || hidden.green() > 100, qPrintable(hidden.name()));
        delete window;

        // 600 beacons on frequencies of their own in one group, each in conflict with ten
        // of its frequency in a group 130 pixels away, which are duplicates of each other:
        // 600 conflicts and 600 duplicates, more than 6,000 lines.
        std::vector<CoverageNavaid> crowd;
        for (int c = 0; c < 600; ++c) {
            const double lat = 47.0 + (c % 30) * 0.015;
            const double lon = (c / 30) * 0.0125;
            crowd.push_back(Station("CRW", NavaidSymbol::Ndb, {lat, 6.8 + lon}, 195,
                                    static_cast<std::int16_t>(-1), int(crowd.size())));
            crowd.back().ndbKhz = 200 + 0.5 * c;
            for (int j = 0; j < 10; ++j) {
                crowd.push_back(Station("CRW", NavaidSymbol::Ndb, {lat, 9.5 + lon + j * 0.001}, 190,
                                        static_cast<std::int16_t>(-1), int(crowd.size())));
                crowd.back().ndbKhz = 200 + 0.5 * c;
            }
        }
        window = OpenWindow(crowd);
        QCOMPARE(window->Findings().size(), std::size_t{1200});
        window->View()->SetCirclesShown(false);
        const QImage lines = Render(*window->View(), window->View()->size());
        // No red line between the groups; the note in the bottom left corner.
        int red = 0;
        for (int x = 160; x < 260; ++x)
            for (int y = 100; y < 185; ++y) {
                const QColor p = lines.pixelColor(x, y);
                if (p.red() > 200 && p.green() < 60 && p.blue() < 60) ++red;
            }
        QCOMPARE(red, 0);
        int note = 0;
        for (int x = 4; x < 300; ++x)
            for (int y = 282; y < 296; ++y)
                if (lines.pixelColor(x, y).lightness() < 180) ++note;
        QVERIFY2(note > 100, qPrintable(QString::number(note)));
        delete window;
    }

    void aDuplicateIsRingedButItsCircleKeepsItsColour()
    {
        // One VOR twice, half a NM apart: a duplicate, not a conflict of coverage.
        const GeoPoint a{47.3, 8.3};
        MapWindow* window =
            OpenWindow({Station("AAA", NavaidSymbol::Vor, a, 37),
                        Station("AAA", NavaidSymbol::Vor, DestinationPoint(a, 0, 0.5), 37)});
        QCOMPARE(window->Findings().size(), std::size_t{1});
        QCOMPARE(window->Findings()[0].kind, FindingKind::Duplicate);
        const QImage image = Render(*window->View(), window->View()->size());
        int ringPixels = 0;
        for (int x = 207; x <= 212; ++x)
            if (image.pixelColor(x, 150).red() > 180 && image.pixelColor(x, 150).green() < 90)
                ++ringPixels;
        QVERIFY(ringPixels > 0);
        // The circle's north point, in the VOR colour.
        int blue = 0;
        for (int y = 84; y < 96; ++y) {
            const QColor p = image.pixelColor(200, y);
            QVERIFY2(p.red() < 180 || p.green() > 120, qPrintable(p.name()));
            if (p.blue() > p.red() + 40) ++blue;
        }
        QVERIFY(blue > 0);
        delete window;
    }

    void findByIdentifierOrNameAndAgain()
    {
        std::vector<CoverageNavaid> navaids{
            Station("AAA", NavaidSymbol::Vor, {47.0, 8.0}, 22, 40, 0),
            Station("ZUE", NavaidSymbol::Vor, {47.6, 8.8}, 22, 41, 1),
            Station("KLO", NavaidSymbol::Vor, {46.5, 7.0}, 22, 42, 2),
            Station("ZUE", NavaidSymbol::Ndb, {45.0, 6.0}, 22, -1, 3),
        };
        navaids[0].name = "ZUEGG";
        navaids[2].name = "KLOTEN";
        navaids[3].name = "ZUERICH EAST";
        navaids[3].frequencyText = "341.0";
        MapWindow* window = OpenWindow(navaids);
        MapView* view = window->View();
        auto* field = window->findChild<QLineEdit*>("txtFind");
        auto* result = window->findChild<QLabel*>("lblFound");
        QSignalSpy chosen(window, &MapWindow::recordClicked);
        window->activateWindow();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(field->hasFocus());
        // By identifier, any case, before a part of a name: the first match, then the next
        // ones on repeat, then the first again.
        QTest::keyClicks(field, "zue");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(view->Highlighted(), std::optional<NavaidRef>(NavaidRef{0, 1}));
        QCOMPARE(view->Projection().centre.latitude, 47.6);
        QCOMPARE(chosen.last().at(0).toInt(), 1);
        QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(view->Highlighted(), std::optional<NavaidRef>(NavaidRef{0, 3}));
        QCOMPARE(view->Projection().centre.latitude, 45.0);
        QCOMPARE(result->text(), QString("test.vor #4 ZUE 341.0 kHz ZUERICH EAST (2 of 3)"));
        QTest::keyClick(field, Qt::Key_F3);
        QCOMPARE(view->Highlighted(), std::optional<NavaidRef>(NavaidRef{0, 0}));
        QTest::keyClick(field, Qt::Key_F3);
        QCOMPARE(view->Highlighted(), std::optional<NavaidRef>(NavaidRef{0, 1}));
        // By a part of the name.
        field->clear();
        QTest::keyClicks(field, "loten");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(view->Highlighted(), std::optional<NavaidRef>(NavaidRef{0, 2}));
        QCOMPARE(view->Projection().centre.latitude, 46.5);
        // Nothing of the kind: said, and nothing highlighted.
        field->clear();
        QTest::keyClicks(field, "XYZ");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(view->Highlighted(), std::nullopt);
        QCOMPARE(result->text(), QString("No navaid matches \"XYZ\""));
        delete window;
    }

    void tooltipNamesTheNavaid()
    {
        std::vector<CoverageNavaid> navaids{Station("KLO", NavaidSymbol::VorDme, {47.3, 8.3}, 37)};
        navaids[0].name = "KLOTEN";
        navaids[0].record = 6;
        MapWindow* window = OpenWindow(navaids);
        MapView* view = window->View();
        QHelpEvent over(QEvent::ToolTip, QPoint(202, 151), view->mapToGlobal(QPoint(202, 151)));
        QApplication::sendEvent(view, &over);
        QCOMPARE(QToolTip::text(),
                 QString("KLO  KLOTEN\nVORDME, 110.05 MHz, range 37 NM\ntest.vor #7"));
        QToolTip::hideText();
        // Away from every navaid the event is left to others: no tooltip.
        QHelpEvent away(QEvent::ToolTip, QPoint(20, 20), view->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(view, &away);
        QVERIFY(!away.isAccepted());
        delete window;
    }

    void scaleBarOfRoundNauticalMiles()
    {
        const struct {
            double pixelsPerNm, maxPixels;
            double nm;
            const char* text;
        } cases[] = {
            {100 / 60.0, 120, 50, "50 NM"},    // 100 pixels to a degree
            {1.0, 120, 100, "100 NM"},         // exactly fits
            {0.3, 120, 200, "200 NM"},         // 400 NM would not fit
            {20, 120, 5, "5 NM"},              // 6 NM would be 120 pixels; 5 is the round one
            {2000, 120, 0.05, "0.05 NM"},      // an airport
            {0.0025, 120, 20000, "20000 NM"},  // the world
        };
        for (const auto& c : cases) {
            const auto [nm, pixels] = ScaleBarNm(c.pixelsPerNm, c.maxPixels);
            QVERIFY2(std::abs(nm - c.nm) < 1e-9 * c.nm, c.text);
            QVERIFY(std::abs(pixels - nm * c.pixelsPerNm) < 1e-9);
            QVERIFY(pixels <= c.maxPixels);
            QCOMPARE(ScaleBarText(nm), QString(c.text));
        }
        // Drawn in the bottom right corner: 50 NM at 100 pixels to the degree is 83 pixels.
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        const QImage image = Render(*window->View(), window->View()->size());
        int dark = 0;
        for (int x = 300; x < 390; ++x)
            for (int y = 288; y <= 291; ++y)
                if (image.pixelColor(x, y).lightness() < 120) {
                    ++dark;
                    break;
                }
        QVERIFY2(dark >= 80 && dark <= 86, qPrintable(QString::number(dark)));
        delete window;
    }

    void labelsThatWouldOverlapAreLeftOut()
    {
        // Two navaids in conflict, 10 pixels one above the other: both symbols, one label.
        MapWindow* window = OpenWindow({Station("UPP", NavaidSymbol::Dme, {47.3, 8.3}, 37),
                                        Station("LOW", NavaidSymbol::Dme, {47.2, 8.3}, 37)});
        MapView* view = window->View();
        view->SetCirclesShown(false);
        QCOMPARE(window->Findings().size(), std::size_t{1});
        view->SetProjection({47.3, 8.3}, 100);
        // 0.1 degree at 100 pixels to the degree: 10 pixels apart.
        const QImage image = Render(*view, view->size());
        const auto redIn = [&](int x0, int x1, int y0, int y1) {
            int count = 0;
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) {
                    const QColor p = image.pixelColor(x, y);
                    if (p.red() > 150 && p.green() < 110 && p.blue() < 110) ++count;
                }
            return count;
        };
        // The upper label beside the upper symbol; none beside the lower one, whose label
        // would run over it.
        QVERIFY(redIn(213, 235, 141, 150) > 10);
        QCOMPARE(redIn(213, 240, 153, 162), 0);
        delete window;
    }

    void graticuleOnlyWhereTheWorldIsDrawn()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        MapView* view = window->View();
        // Far north and zoomed out: the world is narrower than the view.
        view->SetProjection({85, 0}, 0);
        const double scale = view->Projection().scale;
        const double worldWidth = 360 * view->Projection().LonFactor() * scale;
        QVERIFY2(worldWidth < 400 - 40, qPrintable(QString::number(worldWidth)));
        const QImage image = Render(*view, view->size());
        const int west = static_cast<int>(200 - worldWidth / 2);
        for (int x = 0; x < west - 1; ++x)
            for (int y = 0; y < 250; ++y)
                QVERIFY2(image.pixelColor(x, y) == QColor(222, 222, 222),
                         qPrintable(QString("%1 %2").arg(x).arg(y)));
        // Inside the world the graticule is drawn.
        int lines = 0;
        for (int x = west + 2; x < 400 - west - 2; ++x)
            if (image.pixelColor(x, 230) == QColor(205, 208, 218)) ++lines;
        QVERIFY(lines > 0);
        delete window;
    }

    void outlineFilesThatCannotBeRead()
    {
        // A folder of four good files; one of them a folder, or empty.
        const QString base = dir.path() + "/damaged";
        struct Case {
            const char* name;
            const char* broken;  // the file made unreadable, or none
            bool emptyFile;
            const char* note;
        } cases[] = {
            {"good", nullptr, false, ""},
            {"folder", "PCOAST.PNT", false, "1 outline file could not be read"},
            {"empty", "PLAKE.PNT", true, "1 outline file could not be read"},
        };
        for (const Case& c : cases) {
            const QString folder = base + "-" + c.name;
            QVERIFY(QDir().mkpath(folder));
            for (const char* file : {"PCOAST.PNT", "PISLAND.PNT", "PLAKE.PNT", "PDIFFBORDER.PNT"})
                WriteLine((folder + "/" + file).toStdString(), 2814, 450, 540);
            if (c.broken) {
                const QString path = folder + "/" + c.broken;
                QFile::remove(path);
                if (c.emptyFile)
                    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
                else
                    QVERIFY(QDir().mkdir(path));
            }
            MapOptions options = Options(true);
            options.outlineFolder = folder.toStdString();
            auto* window = new MapWindow(prompts, options, nullptr);
            QCOMPARE(window->findChild<QLabel*>("lblOutlines")->text(), QString(c.note));
            delete window;
        }
        // Some of the files missing from the folder.
        MapOptions options = Options(true);
        auto* window = new MapWindow(prompts, options, nullptr);
        QCOMPARE(window->findChild<QLabel*>("lblOutlines")->text(),
                 QString("3 outline files could not be read"));
        delete window;
    }

    void referenceFilesAndTheirRefusal()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        auto* summary = window->findChild<QLabel*>("lblSummary");
        auto* reading = window->findChild<QLabel*>("lblReading");
        auto* addReference = window->findChild<QAction*>("mnuAddReference");
        QCOMPARE(summary->text(), QString("1 navaid, no findings"));
        const int busyBefore = prompts.busyShown;
        prompts.ChooseOpen("lszh.vor", TRWK_SOURCE_DIR "/examples/lszh.vor");
        addReference->trigger();
        QCOMPARE(prompts.openRequests.back().filterLabel,
                 std::string("Navaid files (*.ils *.vor *.ndb *.bgl *.dat *.gz)"));
        // Read in a worker thread under the busy pointer; the window says so meanwhile and
        // reads one reference at a time.
        QVERIFY(window->ReadingReference());
        QCOMPARE(prompts.busyDepth, 1);
        QVERIFY(reading->isVisible());
        QVERIFY(!summary->isVisible());
        QCOMPARE(reading->text(), QString("Reading LSZH.VOR..."));
        QVERIFY(window->findChild<QPushButton*>("cmdCancelReading")->isVisible());
        QVERIFY(!addReference->isEnabled());
        QTRY_VERIFY(!window->ReadingReference());
        QVERIFY(prompts.messages.empty());
        QCOMPARE(prompts.busyShown, busyBefore + 1);
        QCOMPARE(prompts.busyDepth, 0);
        QVERIFY(!reading->isVisible());
        QVERIFY(summary->isVisible());
        QVERIFY(addReference->isEnabled());
        QVERIFY(summary->text() != QString("1 navaid, no findings"));
        QVERIFY(summary->text().contains(" navaids, "));

        std::ofstream((dir.path() + "/nav.dat").toStdString()) << "I\n";
        prompts.ChooseOpen("nav.dat", (dir.path() + "/nav.dat").toStdString());
        addReference->trigger();
        QTRY_VERIFY(!window->ReadingReference());
        QCOMPARE(prompts.busyDepth, 0);
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].title, std::string("Read Error"));
        QCOMPARE(prompts.messages[0].text,
                 std::string("NAV.DAT is not a nav.dat navaid list: it has no version line"));
        prompts.messages.clear();
        delete window;
    }

    void readingAReferenceCanBeCancelled()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        auto* summary = window->findChild<QLabel*>("lblSummary");
        auto* cancel = window->findChild<QPushButton*>("cmdCancelReading");
        // Cancelled with the button, and with Escape, which then leaves the window open: the
        // reading's result is dropped whenever it comes.
        for (const bool escape : {false, true}) {
            prompts.ChooseOpen("lszh.vor", TRWK_SOURCE_DIR "/examples/lszh.vor");
            window->findChild<QAction*>("mnuAddReference")->trigger();
            QVERIFY(window->ReadingReference());
            if (escape)
                QTest::keyClick(window->View(), Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(!window->ReadingReference());
            QCOMPARE(prompts.busyDepth, 0);
            QVERIFY(!cancel->isVisible());
            QVERIFY(window->isVisible());
            QTest::qWait(200);
            QCOMPARE(summary->text(), QString("1 navaid, no findings"));
            QVERIFY(prompts.messages.empty());
        }
        // Closed while reading: the busy pointer goes, the result has nowhere to go.
        prompts.ChooseOpen("lszh.vor", TRWK_SOURCE_DIR "/examples/lszh.vor");
        window->findChild<QAction*>("mnuAddReference")->trigger();
        delete window;
        QCOMPARE(prompts.busyDepth, 0);
        QTest::qWait(200);
        QVERIFY(prompts.messages.empty());
    }

    // Run at 96 dpi and again on a screen of 144 dpi (devicePixelRatio 1.5): symbols and the
    // picture in the device's pixels.
    void symbolsAndPictureInDevicePixels()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        MapView* view = window->View();
        const double ratio = view->devicePixelRatioF();
        QImage image(view->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        {
            QPainter painter(&image);
            view->PaintMap(painter, QRect(QPoint(0, 0), view->size()));
        }
        // The hexagon's east corner 6 pixels of the view east of the station.
        const int cx = static_cast<int>(std::lround(200 * ratio));
        const int cy = static_cast<int>(std::lround(150 * ratio));
        int edge = 0;
        for (int x = cx; x <= cx + static_cast<int>(8 * ratio); ++x)
            if (!IsBackground(image.pixel(x, cy))) edge = x - cx;
        QVERIFY2(std::abs(edge - 6 * ratio) <= 1.01, qPrintable(QString::number(edge)));

        const std::string path = dir.path().toStdString() + "/device.png";
        prompts.ChooseSave("device.png", path);
        window->findChild<QAction*>("mnuSavePicture")->trigger();
        const QImage saved(QString::fromStdString(path));
        QCOMPARE(saved.size(), image.size());
        QCOMPARE(saved.pixel(cx, cy), image.pixel(cx, cy));
        delete window;
    }

    void savePictureWritesAPng()
    {
        MapWindow* window = OpenWindow({Station("KLO", NavaidSymbol::Vor, {47.3, 8.3}, 37)});
        const std::string path = dir.path().toStdString() + "/map.png";
        prompts.ChooseSave("map.png", path);
        window->findChild<QAction*>("mnuSavePicture")->trigger();
        QCOMPARE(prompts.saveRequests.back().defaultExtension, std::string("png"));
        QCOMPARE(prompts.saveRequests.back().initialName, std::string("test.png"));
        QImage saved(QString::fromStdString(path));
        QCOMPARE(saved.size(), QSize(400, 300));
        QVERIFY(!IsBackground(saved.pixel(206, 150)));

        prompts.ChooseSave("map.png", dir.path().toStdString() + "/missing/map.png");
        window->findChild<QAction*>("mnuSavePicture")->trigger();
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(prompts.messages[0].text, std::string("Unable to write the MAP.PNG file"));
        prompts.messages.clear();

        // Escape closes the window.
        QPointer<MapWindow> closing = window;
        QTest::keyClick(window->View(), Qt::Key_Escape);
        QApplication::processEvents();
        QVERIFY(!closing || !closing->isVisible());
        delete closing.data();
    }

    // Views and data at the edges: all drawn, nothing hangs.
    void edgesAreDrawnSensibly()
    {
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
        view->SetProjection({60, 150}, 2);
        for (const bool circles : {true, false}) {
            view->SetCirclesShown(circles);
            const QImage image = Render(*view, view->size());
            int columns = 0;
            for (int x = 0; x < image.width(); ++x)
                for (int y = 90; y <= 99; ++y)
                    if (!IsBackground(image.pixel(x, y)) && image.pixelColor(x, y).blue() > 150 &&
                        image.pixelColor(x, y).red() < 200) {
                        ++columns;
                        break;
                    }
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
        QVERIFY(std::abs(std::abs(view->Projection().centre.longitude) - 180) < 0.01);
        QVERIFY(view->Projection().scale > 5);
        delete window;
    }
};

}  // namespace
}  // namespace trwk

QTEST_MAIN(trwk::MapWindowTest)
#include "map_window_test.moc"
