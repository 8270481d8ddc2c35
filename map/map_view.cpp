/*
 * Paints navaids over world outlines in a flat projection, where a degree of latitude is scale
 * pixels and a degree of longitude is narrowed by one factor for the whole view. The setters keep
 * the caller's pointers and ask for a repaint; navaids edited in place need NavaidsChanged, which
 * drops the circle points kept by index. PaintMap draws from back to front: outlines, graticule,
 * coverage circles, conflict lines, ILS feathers, symbols, then differences. Mouse, wheel and key
 * handlers change only the projection, and ClampView brings it back within its limits before the
 * next frame.
 */
#include "map/map_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace trwk {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

const QColor kBackground(250, 250, 244);
const QColor kOffTheWorld(222, 222, 222);
const QColor kCoast(125, 105, 70);
const QColor kLake(70, 120, 200);
const QColor kBorder(175, 120, 175);
const QColor kGraticule(205, 208, 218);
const QColor kGraticuleText(110, 110, 130);
const QColor kVorColour(0, 60, 170);
const QColor kNdbColour(135, 40, 135);
const QColor kIlsColour(0, 125, 60);
const QColor kReferenceColour(150, 150, 150);
const QColor kConflictColour(220, 0, 0);
const QColor kHighlightColour(255, 196, 0);

// Beyond these scales (pixels to a degree) the map shows more.
constexpr double kFrequencyScale = 120;  // about 2 pixels to a NM
constexpr double kAntennaScale = 1500;   // 25 pixels to a NM
constexpr double kSymbolRadius = 6;
constexpr int kSpriteHalf = 12;
// The most coverage circles drawn at once.
constexpr std::size_t kCircleBudget = 4000;
// The most circles whose points are kept between frames.
constexpr std::size_t kCirclesKept = 8000;

// Degrees of the graticule, widest first.
constexpr double kGraticuleSteps[] = {90,         45,        30,        10,        5,
                                      2,          1,         0.5,       15 / 60.,  10 / 60.,
                                      5 / 60.,    2 / 60.,   1 / 60.,   0.5 / 60., 15 / 3600.,
                                      10 / 3600., 5 / 3600., 2 / 3600., 1 / 3600.};

// Vor leaves the switch and shares the final return with a value outside the enumeration, so a
// colour comes back either way.
QColor KindColour(NavaidKind kind)
{
    switch (kind) {
        case NavaidKind::Ndb:
            return kNdbColour;
        case NavaidKind::Ils:
            return kIlsColour;
        case NavaidKind::Vor:
            break;
    }
    return kVorColour;
}

// "47°N", "8°30'E", "8°30'15"E" as the step needs; the equator, the prime meridian and the
// 180th meridian without a side: "0°", "180°".
QString DegreeLabel(double value, bool latitude, double step)
{
    // Counted in whole seconds, so that the small errors of a repeatedly added step do not show:
    // 8.5041667 becomes 30615 seconds, which the divisions below split into 8, 30 and 15.
    const long total = std::lround(std::abs(value) * 3600);
    const bool sideless = total == 0 || (!latitude && total == 180 * 3600);
    const QString hemisphere = sideless   ? QString()
                               : latitude ? QString(value < 0 ? 'S' : 'N')
                                          : QString(value < 0 ? 'W' : 'E');
    const long degrees = total / 3600;
    const long minutes = total / 60 % 60;
    const long seconds = total % 60;
    QString text = QString::number(degrees) + QChar(0x00B0);
    // A step below one degree shows the minutes even when they are zero, so that neighbouring
    // labels look alike: 8°00'E beside 8°15'E.
    if (step < 1 || minutes || seconds) text += QString("%1'").arg(minutes, 2, 10, QChar('0'));
    if (step < 1 / 60. || seconds) text += QString("%1\"").arg(seconds, 2, 10, QChar('0'));
    return text + hemisphere;
}

// Marks which cells of the view already hold something, so that crowded symbols and labels
// are drawn once rather than over each other.
class Occupancy {
public:
    // The extra column and row take the pixels left over by the division: 803 pixels in cells of 5
    // give 161 columns, the last for pixels 800 to 802.
    Occupancy(int width, int height, int cellSize)
        : cell(cellSize),
          columns(width / cellSize + 1),
          rows(height / cellSize + 1),
          taken(static_cast<std::size_t>(columns * rows), false)
    {
    }
    // True, and marks the cells, when every cell of the rectangle is free.
    bool Claim(const QRectF& r)
    {
        // Clipped to the grid: a rectangle partly outside claims its visible cells, and one far
        // outside gets an empty range, marks nothing and succeeds.
        const int x0 = std::max(0, static_cast<int>(r.left()) / cell);
        const int x1 = std::min(columns - 1, static_cast<int>(r.right()) / cell);
        const int y0 = std::max(0, static_cast<int>(r.top()) / cell);
        const int y1 = std::min(rows - 1, static_cast<int>(r.bottom()) / cell);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (taken[Index(x, y)]) return false;
        // Marked only after the whole rectangle was found free, so a refused claim leaves no cells
        // behind.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) taken[Index(x, y)] = true;
        return true;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * columns + x); }
    // Declared before taken, because members are initialised in this order and the size of taken
    // is computed from columns and rows.
    int cell, columns, rows;
    std::vector<bool> taken;
};

// The points of a circle of radius 1, the first repeated at the end.
const std::vector<QPointF>& UnitCircle(int points)
{
    // Kept by number of points for the life of the program. References into an unordered_map stay
    // valid when it grows, so a caller may hold one while other sizes are added.
    static std::unordered_map<int, std::vector<QPointF>> circles;
    auto& circle = circles[points];
    if (circle.empty())
        for (int p = 0; p <= points; ++p) {
            const double a = 2 * std::numbers::pi * p / points;
            circle.emplace_back(std::cos(a), std::sin(a));
        }
    return circle;
}

// A layer of one-pixel lines written straight into an image of one byte a pixel: a crowded
// view holds thousands of coverage circles, more than the painter strokes in a frame.
class LineLayer {
public:
    LineLayer(int imageWidth, int imageHeight)
        : image(imageWidth, imageHeight, QImage::Format_Indexed8),
          width(imageWidth),
          height(imageHeight)
    {
        // Index 0 is transparent and fills the image, so pixels without a line let the map beneath
        // show through. IndexOf therefore searches from 1.
        image.setColorCount(1);
        image.setColor(0, qRgba(0, 0, 0, 0));
        image.fill(0);
        bits = image.bits();
        stride = image.bytesPerLine();
    }
    // The colour's index, added to the image's table when new.
    std::uint8_t IndexOf(QRgb colour)
    {
        for (int i = 1; i < image.colorCount(); ++i)
            if (image.color(i) == colour) return static_cast<std::uint8_t>(i);
        // A byte can address 256 entries; once the table is full, further colours share the last
        // one.
        if (image.colorCount() == 256) return 255;
        image.setColorCount(image.colorCount() + 1);
        image.setColor(image.colorCount() - 1, colour);
        // Changing the table can detach a QImage from shared data, so the pixel pointer is fetched
        // again.
        bits = image.bits();
        return static_cast<std::uint8_t>(image.colorCount() - 1);
    }
    void Polyline(const QPolygonF& points, QRgb colour)
    {
        // Looked up once for the whole line, since the search runs through the table.
        const std::uint8_t index = IndexOf(colour);
        for (qsizetype i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], index);
    }
    void Line(const QPointF& from, const QPointF& to, std::uint8_t index)
    {
        // Both ends beyond one edge: nothing to draw.
        if ((from.x() < 0 && to.x() < 0) || (from.y() < 0 && to.y() < 0) ||
            (from.x() >= width && to.x() >= width) || (from.y() >= height && to.y() >= height))
            return;
        // Floor, not a plain cast: a cast would put both -0.5 and 0.5 in pixel 0 and bend lines at
        // the left and top edges.
        int x0 = static_cast<int>(std::floor(from.x())),
            y0 = static_cast<int>(std::floor(from.y()));
        const int x1 = static_cast<int>(std::floor(to.x())),
                  y1 = static_cast<int>(std::floor(to.y()));
        // Bresenham's line with dy negative, so that one error term serves both axes. From (0,0)
        // to (4,2) dx is 4, dy is -2 and the error starts at 2; the pixels set are (0,0), (1,1),
        // (2,1), (3,2) and (4,2).
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        // The loop walks the pixels outside the image too, so very long segments are dropped to
        // bound its time: over 5600 pixels along either axis for an image of 800 by 600.
        if (dx > 4 * (width + height) || -dy > 4 * (width + height)) return;
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            // As unsigned, a negative coordinate becomes a huge one, so one comparison checks both
            // bounds. The test is needed at each step because a segment may start, end or pass
            // outside.
            if (static_cast<unsigned>(x0) < static_cast<unsigned>(width) &&
                static_cast<unsigned>(y0) < static_cast<unsigned>(height))
                bits[y0 * stride + x0] = index;
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    QImage image;

private:
    int width, height;
    std::uint8_t* bits = nullptr;
    qsizetype stride = 0;
};

// The corners start due right of the centre, which gives a flat top and bottom at 0.87 of the
// radius.
QPolygonF Hexagon(const QPointF& c, double r)
{
    QPolygonF p;
    for (int i = 0; i < 6; ++i) {
        const double a = (60.0 * i) * kRadiansPerDegree;
        p << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

// The three blocks of a TACAN antenna around the centre.
void DrawTacanBlocks(QPainter& painter, const QPointF& c, double r, const QColor& colour)
{
    painter.setBrush(colour);
    for (int i = 0; i < 3; ++i) {
        // Screen y grows downwards, so 90, 210 and 330 degrees lie below, upper left and upper
        // right: the middles of alternate sides of the hexagon, where the blocks begin at 0.85 of
        // the radius.
        const double a = (90.0 + 120.0 * i) * kRadiansPerDegree;
        const QPointF out(std::cos(a), std::sin(a));
        const QPointF side(-out.y(), out.x());
        QPolygonF block;
        block << c + out * (r * 0.85) + side * (r * 0.5) << c + out * (r * 1.35) + side * (r * 0.5)
              << c + out * (r * 1.35) - side * (r * 0.5) << c + out * (r * 0.85) - side * (r * 0.5);
        painter.drawPolygon(block);
    }
    painter.setBrush(Qt::NoBrush);
}

// Draws around c with the painter's pen and brush changed freely; callers must set their own
// afterwards. The course matters only to the two ILS arrows.
void DrawSymbol(QPainter& painter, const QPointF& c, const CoverageNavaid& n, const QColor& colour,
                double screenCourse)
{
    const double r = kSymbolRadius;
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(Qt::NoBrush);
    switch (n.symbol) {
        case NavaidSymbol::Vor:
            painter.drawPolygon(Hexagon(c, r));
            break;
        case NavaidSymbol::VorDme:
            painter.drawPolygon(Hexagon(c, r));
            // The box touches the hexagon's left and right corners and its flat sides: with a
            // radius of 6 it is 12 wide and 10.44 high.
            painter.drawRect(QRectF(c.x() - r, c.y() - r * 0.87, 2 * r, 2 * r * 0.87));
            break;
        case NavaidSymbol::Vortac:
            painter.drawPolygon(Hexagon(c, r));
            DrawTacanBlocks(painter, c, r, colour);
            break;
        case NavaidSymbol::Tacan:
            DrawTacanBlocks(painter, c, r, colour);
            break;
        case NavaidSymbol::Dme:
            painter.drawRect(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, 1.6 * r, 1.6 * r));
            break;
        case NavaidSymbol::Ndb:
            painter.setBrush(colour);
            painter.drawEllipse(c, 2.2, 2.2);
            for (int i = 0; i < 10; ++i) {
                const double a = 36.0 * i * kRadiansPerDegree;
                painter.drawEllipse(c + QPointF(r * std::cos(a), r * std::sin(a)), 0.9, 0.9);
            }
            painter.setBrush(Qt::NoBrush);
            break;
        case NavaidSymbol::Ils:
        case NavaidSymbol::Localizer: {
            // An arrow along the course, filled when the ILS has a glide slope.
            const double a = (screenCourse - 90.0) * kRadiansPerDegree;
            const QPointF ahead(std::cos(a), std::sin(a));
            const QPointF side(-ahead.y(), ahead.x());
            QPolygonF arrow;
            arrow << c + ahead * r << c - ahead * r * 0.8 + side * r * 0.75 << c - ahead * r * 0.35
                  << c - ahead * r * 0.8 - side * r * 0.75;
            if (n.symbol == NavaidSymbol::Ils) painter.setBrush(colour);
            painter.drawPolygon(arrow);
            painter.setBrush(Qt::NoBrush);
            break;
        }
    }
    // The station itself, a dot.
    if (n.symbol != NavaidSymbol::Ndb && n.symbol != NavaidSymbol::Ils &&
        n.symbol != NavaidSymbol::Localizer) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(c, 1.5, 1.5);
        painter.setBrush(Qt::NoBrush);
    }
}

}  // namespace

double MapProjection::LonFactor() const
{
    if (centre.latitude != factorLatitude) {
        factorLatitude = centre.latitude;
        factor =
            std::max(std::cos(std::clamp(centre.latitude, -90.0, 90.0) * kRadiansPerDegree), 0.2);
    }
    return factor;
}

// With the centre at 50°N 10°E, scale 100 and a view of 800 by 600, the point 51°N 12°E lands at x
// = 400 + 2 * 0.643 * 100, about 529, and y = 300 - 100 = 200.
QPointF MapProjection::ToScreen(const GeoPoint& p) const
{
    return {width / 2 + NormalizedLongitude(p.longitude - centre.longitude) * LonFactor() * scale,
            height / 2 - (p.latitude - centre.latitude) * scale};
}

// Places a longitude relative to a point already on screen instead of the view's centre. A shape
// crossing the meridian opposite the centre thus stays in one piece, where ToScreen would throw
// some of its points to the other side.
double MapProjection::XNear(double lon, double lon0, double x0) const
{
    return x0 + NormalizedLongitude(lon - lon0) * LonFactor() * scale;
}

// The inverse of ToScreen. The latitude is not limited, so a pixel beyond a pole yields more than
// 90 degrees, which mouseMoveEvent relies on to tell that the cursor is off the world.
GeoPoint MapProjection::ToGeo(const QPointF& p) const
{
    return {centre.latitude - (p.y() - height / 2) / scale,
            NormalizedLongitude(centre.longitude + (p.x() - width / 2) / (LonFactor() * scale))};
}

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    setObjectName("mapView");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held, and cursorMoved would
    // fall silent.
    setMouseTracking(true);
    // Qt then leaves the old pixels in place, so PaintMap must cover the whole widget; it fills
    // the rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    projection.width = width();
    projection.height = height();
}

void MapView::SetOutlines(std::shared_ptr<const WorldOutlines> world)
{
    outlines = std::move(world);
    update();
}

// Either pointer may be null. Both are kept, not copied, so the sets must outlive their use here
// or be replaced by another call.
void MapView::SetSets(const NavaidSet* db, const std::vector<NavaidSet>* refs)
{
    database = db;
    references = refs;
    NavaidsChanged();
}

// The kept circle points are found by set and index alone. PaintMap notices a changed number of
// navaids but not a moved one or a new range, so an edit in place must come through here.
void MapView::NavaidsChanged()
{
    circleCache.clear();
    circlesCached = 0;
    update();
}

// The findings refer to navaids by set and index, with set 0 the database and set i the reference
// i - 1. They must match the sets in use, since PaintMap indexes with them directly.
void MapView::SetFindings(const std::vector<Finding>* list)
{
    findings = list;
    update();
}

void MapView::SetDifferences(const std::vector<MapDifference>* list)
{
    differences = list;
    update();
}

void MapView::SetHighlight(std::optional<int> databaseNavaid)
{
    highlight = databaseNavaid;
    update();
}

void MapView::SetCirclesShown(bool shown)
{
    circlesShown = shown;
    update();
}

void MapView::CentreOn(const GeoPoint& p)
{
    // A pending fit would replace this centre when the widget is shown, so it is remembered for
    // showEvent to apply afterwards.
    if (fitPending) pendingCentre = p;
    projection.centre = p;
    ClampView();
    update();
}

void MapView::SetProjection(const GeoPoint& centre, double scale)
{
    projection.centre = centre;
    projection.scale = scale;
    ClampView();
    update();
}

// The scale at which the whole world takes nine tenths of the tighter side: 800 by 600 gives the
// smaller of 2.22 and 3.33, times 0.9, which is 2 pixels to a degree.
double MapView::MinScale() const
{
    return std::min(projection.width / 360.0, projection.height / 180.0) * 0.9;
}

void MapView::ClampView()
{
    projection.centre.latitude = std::clamp(projection.centre.latitude, -90.0, 90.0);
    projection.centre.longitude = NormalizedLongitude(projection.centre.longitude);
    // The floor of 0.001 keeps the scale above zero, since the projection divides by it.
    projection.scale = std::clamp(projection.scale, std::max(MinScale(), 1e-3), kMaxScale);
}

void MapView::FitAll()
{
    fitted = true;
    // Before the widget is shown its size may still change, so the fit is done now and repeated by
    // showEvent. A centre asked for earlier is forgotten; a later CentreOn sets it anew.
    if (!isVisible()) {
        fitPending = true;
        pendingCentre.reset();
    }
    std::vector<const CoverageNavaid*> all;
    if (database)
        for (const auto& n : database->navaids) all.push_back(&n);
    if (references)
        for (const auto& set : *references)
            for (const auto& n : set.navaids) all.push_back(&n);
    // With nothing to fit, a scale of zero is raised by ClampView to the smallest allowed, which
    // shows the whole world.
    if (all.empty()) {
        projection.centre = {20, 0};
        projection.scale = 0;
        ClampView();
        update();
        return;
    }
    double south = 90, north = -90, widest = 0;
    std::vector<double> longitudes;
    longitudes.reserve(all.size());
    for (const CoverageNavaid* n : all) {
        // Sixty nautical miles make a degree of latitude, so a range of 120 reaches 2 degrees
        // north and south.
        const double r = n->rangeNm / 60.0;
        south = std::min(south, n->position.latitude - r);
        north = std::max(north, n->position.latitude + r);
        widest = std::max(widest, r);
        longitudes.push_back(NormalizedLongitude(n->position.longitude));
    }
    south = std::max(south, -90.0);
    north = std::min(north, 90.0);
    // The shortest arc that holds every longitude: the world less its widest gap.
    std::sort(longitudes.begin(), longitudes.end());
    // The search starts with the gap across the 180th meridian. For -170, 170 and 175 that is 15
    // degrees; the gap of 340 between -170 and 170 beats it, so west becomes 170, the arc 20
    // degrees and the centre longitude 180. A single navaid has a gap of 360 and an arc of 0.
    double gap = longitudes.front() + 360 - longitudes.back();
    double west = longitudes.front();
    for (std::size_t i = 1; i < longitudes.size(); ++i) {
        if (longitudes[i] - longitudes[i - 1] > gap) {
            gap = longitudes[i] - longitudes[i - 1];
            west = longitudes[i];
        }
    }
    const double arc = 360 - gap;
    projection.centre = {(south + north) / 2, NormalizedLongitude(west + arc / 2)};
    // Read after the centre is set, because the factor depends on its latitude.
    const double k = projection.LonFactor();
    // The widest range is added on both sides, turned into degrees of longitude by k. The least
    // span of 0.02 prevents a division by zero when the navaids share one place and have no range.
    const double lonSpan = std::max(arc + 2 * widest / k, 0.02);
    const double latSpan = std::max(north - south, 0.02);
    projection.scale =
        0.9 * std::min(projection.height / latSpan, projection.width / (lonSpan * k));
    ClampView();
    update();
}

// Keeps the place under the given pixel where it is. At scale 100 with the centre at latitude 50,
// a pixel 100 below the middle shows 49; zooming by 1.25 moves the centre to 49 + 100 / 125 =
// 49.8, and the pixel still shows 49.
void MapView::ZoomBy(double factor, const QPointF& about)
{
    const GeoPoint fixed = projection.ToGeo(about);
    const double fixedLat =
        projection.centre.latitude - (about.y() - projection.height / 2) / projection.scale;
    projection.scale = std::clamp(projection.scale * factor, std::max(MinScale(), 1e-3), kMaxScale);
    projection.centre.latitude = fixedLat + (about.y() - projection.height / 2) / projection.scale;
    projection.centre.latitude = std::clamp(projection.centre.latitude, -90.0, 90.0);
    // The longitude comes last, since LonFactor must already reflect the new latitude of the
    // centre.
    projection.centre.longitude = fixed.longitude - (about.x() - projection.width / 2) /
                                                        (projection.LonFactor() * projection.scale);
    ClampView();
    update();
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintMap(painter, rect());
}

void MapView::showEvent(QShowEvent*)
{
    if (!fitPending) return;
    // Copied first, because FitAll may reset it. The flag is cleared after FitAll, which may set
    // it, and before CentreOn, which would otherwise store the centre as pending again.
    const std::optional<GeoPoint> centre = pendingCentre;
    FitAll();
    fitPending = false;
    if (centre) CentreOn(*centre);
}

void MapView::resizeEvent(QResizeEvent*)
{
    // At least one pixel, so that the scales derived from the size stay positive.
    projection.width = std::max(width(), 1);
    projection.height = std::max(height(), 1);
    // Until the first fit a resize fits everything; after that the user's centre and scale are
    // kept and only brought within the limits of the new size.
    if (!fitted)
        FitAll();
    else
        ClampView();
}

// Positions come from the projection's own width and height, while clipping uses rect, so rect
// must start at 0, 0 and have the projection's size.
void MapView::PaintMap(QPainter& painter, const QRect& rect)
{
    const MapProjection& pr = projection;
    const double w = rect.width();
    const double h = rect.height();
    const double s = pr.scale;
    const double k = pr.LonFactor();
    painter.fillRect(rect, kBackground);
    const double yNorthPole = pr.ToScreen({90, pr.centre.longitude}).y();
    const double ySouthPole = pr.ToScreen({-90, pr.centre.longitude}).y();
    // Only the centre is kept within the poles, so the view can reach past them; those strips are
    // greyed.
    if (yNorthPole > 0) painter.fillRect(QRectF(0, 0, w, yNorthPole), kOffTheWorld);
    if (ySouthPole < h) painter.fillRect(QRectF(0, ySouthPole, w, h - ySouthPole), kOffTheWorld);
    const double latTop = pr.centre.latitude + h / 2 / s;
    const double latBottom = pr.centre.latitude - h / 2 / s;
    // Half the view's width in degrees of longitude: 800 pixels at scale 100 and factor 0.5 give
    // 8. It exceeds 180 when the view is wider than the world.
    const double halfLon = w / 2 / (k * s);
    const double worldWidth = 360 * k * s;
    // A crowded view is drawn with plainer strokes, so that it keeps up with the user.
    const bool crowded = [&] {
        std::size_t count = 0;
        const QRectF view(-20, -20, w + 40, h + 40);
        const auto countIn = [&](const NavaidSet& set) {
            for (const CoverageNavaid& n : set.navaids)
                if (view.contains(pr.ToScreen(n.position))) ++count;
        };
        if (database) countIn(*database);
        if (references)
            for (const auto& set : *references) countIn(set);
        // Database and references count together. The result also decides whether circles go to
        // the line layer and when feathers are filled or left out.
        return count > 1500;
    }();

    // Outlines: culled by their extent, points by detail rank and by the pixel.
    if (outlines) {
        // Points ranked above this are skipped: at scale 100 the limit is 3, so ranks 4 and up
        // wait for a closer view.
        const int maxRank = s < 8 ? 1 : s < 30 ? 2 : s < 120 ? 3 : 5;
        const QRectF margin(-50, -50, w + 100, h + 100);
        // One bit for each edge the point lies beyond. Two points sharing a bit are beyond the
        // same edge, so the segment between them cannot cross the view.
        const auto outcode = [&margin](const QPointF& p) {
            return (p.x() < margin.left() ? 1 : 0) | (p.x() > margin.right() ? 2 : 0) |
                   (p.y() < margin.top() ? 4 : 0) | (p.y() > margin.bottom() ? 8 : 0);
        };
        QPolygonF line;
        for (const Outline& outline : outlines->outlines) {
            if (outline.north < latBottom || outline.south > latTop) continue;
            // An outline half the world wide or more is not culled by longitude. Otherwise the
            // distance between the middles decides: an outline from 10 to 30 and a view centred on
            // 50 reaching 15 each way are 30 apart, more than 15 + 10, so it is skipped.
            if (halfLon < 180 && outline.east - outline.west < 180) {
                const double mid = (outline.east + outline.west) / 2;
                const double half = (outline.east - outline.west) / 2;
                if (std::abs(NormalizedLongitude(mid - pr.centre.longitude)) > halfLon + half)
                    continue;
            }
            QColor colour = kCoast;
            Qt::PenStyle style = Qt::SolidLine;
            if (outline.kind == OutlineKind::Lake) colour = kLake;
            if (outline.kind == OutlineKind::Border) {
                colour = kBorder;
                style = Qt::DashLine;
            }
            painter.setPen(QPen(colour, 1, style));
            line.clear();
            QPointF last;
            int lastCode = 0;
            const std::size_t count = outline.points.size();
            for (std::size_t i = 0; i < count; ++i) {
                const OutlinePoint& op = outline.points[i];
                // The last point is kept whatever its rank, so that the outline reaches its end
                // and closed shapes stay closed.
                if (op.rank > maxRank && i + 1 != count) continue;
                const QPointF p = pr.ToScreen({op.latitude, op.longitude});
                const int code = outcode(p);
                if (!line.isEmpty()) {
                    // Neighbouring points over half a world apart on screen lie on either side of
                    // the map's cut opposite the centre; joining them would draw a stroke across
                    // the whole view.
                    const bool jump = std::abs(p.x() - last.x()) > worldWidth / 2;
                    if (jump || (code & lastCode)) {
                        if (line.size() > 1) painter.drawPolyline(line);
                        // The current point is still added below, so the next stretch starts from
                        // it and a line that re-enters the view has its first segment.
                        line.clear();
                    } else if (std::abs(p.x() - last.x()) < 1 && std::abs(p.y() - last.y()) < 1 &&
                               i + 1 != count) {
                        // Leaves last at the last point kept, so that many tiny steps add up to a
                        // pixel and are not all dropped.
                        continue;
                    }
                }
                line << p;
                last = p;
                lastCode = code;
            }
            if (line.size() > 1) painter.drawPolyline(line);
        }
    }

    // Graticule with degree labels at the left and top edges.
    double step = kGraticuleSteps[2];
    // The list runs from wide to narrow, so the last match is the finest step at least 90 pixels
    // apart. At scale 100 that is 1 degree, as half a degree makes only 50 pixels; if none fits,
    // 30 remains.
    for (double candidate : kGraticuleSteps)
        if (candidate <= 30 && candidate * s >= 90) step = candidate;
    painter.setPen(QPen(kGraticule, 1));
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    const double yTop = std::max(0.0, yNorthPole);
    const double yBottom = std::min(h, ySouthPole);
    {
        // Starts on a multiple of the step, so the lines stay on round degrees while the map
        // moves: a bottom of 47.3 with a step of 0.5 starts at 47.5. The small tolerance below
        // saves the last line from rounding errors.
        const double first = std::ceil(std::max(latBottom, -90.0) / step) * step;
        for (double lat = first; lat <= std::min(latTop, 90.0) + 1e-9; lat += step) {
            const double y = pr.ToScreen({lat, pr.centre.longitude}).y();
            painter.setPen(QPen(kGraticule, 1));
            painter.drawLine(QPointF(0, y), QPointF(w, y));
            // Clear of the longitude labels along the top edge.
            painter.setPen(kGraticuleText);
            if (y > yTop + 26) painter.drawText(QPointF(3, y - 2), DegreeLabel(lat, true, step));
        }
        // Meridians close together near the poles: a wider step of the same list, or 90.
        double lonStep = 90;
        // A degree of longitude is only k * s pixels wide. At scale 100 and factor 0.2, 2 degrees
        // make 40 pixels and 5 make 100, so the meridians go every 5 degrees while the parallels
        // keep 1.
        for (double candidate : kGraticuleSteps)
            if (candidate >= step && candidate * k * s >= 60) lonStep = candidate;
        const double west = pr.centre.longitude - halfLon;
        const double firstLon = std::ceil(west / lonStep) * lonStep;
        const int lines = static_cast<int>(std::min(2 * halfLon / lonStep + 2, 2000.0));
        for (int i = 0; i < lines; ++i) {
            const double lon = firstLon + i * lonStep;
            // The longitude is left unwrapped so that lines run on past the 180th meridian; only
            // the label is normalised.
            const double x = w / 2 + (lon - pr.centre.longitude) * k * s;
            if (x > w) break;
            painter.setPen(QPen(kGraticule, 1));
            painter.drawLine(QPointF(x, yTop), QPointF(x, yBottom));
            painter.setPen(kGraticuleText);
            if (x > 0)
                painter.drawText(QPointF(x + 3, yTop + 11),
                                 DegreeLabel(NormalizedLongitude(lon), false, lonStep));
        }
    }

    // What the check found: navaids in conflict drawn in red, joined by a dashed line.
    std::vector<std::vector<bool>> inConflict;
    // Set 0 is the database, which may be missing and then has an empty list; references follow
    // from 1. The loops below all use this numbering.
    const auto setCount = 1 + (references ? references->size() : 0);
    const auto setAt = [this](std::size_t i) -> const NavaidSet* {
        if (i == 0) return database;
        return &(*references)[i - 1];
    };
    for (std::size_t i = 0; i < setCount; ++i)
        inConflict.emplace_back(setAt(i) ? setAt(i)->navaids.size() : 0, false);
    if (findings && database) {
        for (const Finding& f : *findings) {
            if (!IsSameFrequency(f.kind)) continue;
            inConflict[static_cast<std::size_t>(f.first.set)]
                      [static_cast<std::size_t>(f.first.navaid)] = true;
            for (const NavaidRef& other : f.others)
                inConflict[static_cast<std::size_t>(other.set)]
                          [static_cast<std::size_t>(other.navaid)] = true;
        }
    }

    const auto onScreen = [&](const QPointF& p, double rx, double ry) {
        return p.x() + rx >= 0 && p.x() - rx <= w && p.y() + ry >= 0 && p.y() - ry <= h;
    };
    const auto colourOf = [&](std::size_t set, std::size_t i, const CoverageNavaid& n) {
        if (inConflict[set][i]) return kConflictColour;
        return set == 0 ? KindColour(n.kind) : kReferenceColour;
    };
    // A degree of longitude shrinks with the cosine of the navaid's own latitude, but the map
    // draws it with the centre's factor. A circle of 100 pixels at latitude 60, on a map centred
    // on the equator, is thus 200 wide to each side. Close to a pole the width of the view stands
    // in.
    const auto eastWestRadius = [&](const CoverageNavaid& n, double ry) {
        const double c = std::cos(n.position.latitude * kRadiansPerDegree);
        return c < 0.01 ? w : std::min(ry * k / c, w);
    };

    // Coverage circles (those in conflict always), references under the database. A circle
    // that holds the whole view or lies outside it is left out.
    const auto circleInView = [&](const CoverageNavaid& n, const QPointF& c, double ry) {
        const double rx = eastWestRadius(n, ry);
        if (!onScreen(c, rx, ry)) return false;
        // Near a pole the circle no longer resembles an ellipse, so the corner test below would
        // mislead and the circle is kept.
        if (std::abs(n.position.latitude) + n.rangeNm / 60.0 >= 89) return true;
        // The view's farthest corner, measured in radii: inside the circle, no edge shows.
        const double fx = std::max(std::abs(c.x()), std::abs(c.x() - w)) / rx;
        const double fy = std::max(std::abs(c.y()), std::abs(c.y() - h)) / ry;
        // Below 1 to allow for the circle not being an exact ellipse. In a view of 800 by 600, a
        // centred circle of radius 600 gives 0.44 + 0.25 = 0.69 and is left out.
        return fx * fx + fy * fy > 0.9;
    };
    // Counted before anything is drawn, because the number decides both how the circles are drawn
    // and whether they are drawn at all.
    std::size_t circlesInView = 0;
    for (std::size_t set = 0; set < setCount; ++set)
        if (setAt(set) && circlesShown)
            for (const CoverageNavaid& n : setAt(set)->navaids) {
                const double ry = n.rangeNm / 60.0 * s;
                if (ry >= 2 && circleInView(n, pr.ToScreen(n.position), ry)) ++circlesInView;
            }
    // More circles than a user can tell apart are left out but those in conflict; a note says so.
    const bool circlesThinned = circlesInView > kCircleBudget;
    painter.setRenderHint(QPainter::Antialiasing, !crowded && circlesInView < 300);
    std::optional<LineLayer> layer;
    if (crowded || circlesInView >= 300) layer.emplace(static_cast<int>(w), static_cast<int>(h));
    // One list for each set and one entry for each navaid, in the same order. A changed count
    // makes the indices meaningless, so that part starts empty.
    if (circleCache.size() != setCount) circleCache.assign(setCount, {});
    for (std::size_t order = 0; order < setCount; ++order) {
        const std::size_t set = (order + 1) % setCount;  // references first, database last
        const NavaidSet* navaids = setAt(set);
        if (!navaids) continue;
        auto& cache = circleCache[set];
        if (cache.size() != navaids->navaids.size()) cache.assign(navaids->navaids.size(), {});
        for (std::size_t i = 0; i < navaids->navaids.size(); ++i) {
            const CoverageNavaid& n = navaids->navaids[i];
            const bool conflict = inConflict[set][i];
            // Circles in conflict pass even when circles are switched off or thinned.
            if ((!circlesShown || circlesThinned) && !conflict) continue;
            const double ry = n.rangeNm / 60.0 * s;
            if (ry < 2) continue;
            const QPointF c = pr.ToScreen(n.position);
            if (!circleInView(n, c, ry)) continue;
            QColor colour = colourOf(set, i, n);
            colour.setAlpha(conflict || layer ? 220 : 140);
            const double theta = n.rangeNm / 60.0;
            const bool aroundPole = std::abs(n.position.latitude) + theta >= 90;
            QPolygonF circle;
            const double tanLat = std::abs(std::tan(n.position.latitude * kRadiansPerDegree));
            // The second test estimates how far the true circle strays from an ellipse. At
            // latitude 45 and scale 100, a range of 60 NM gives 1.75 pixels and needs computed
            // points; 30 NM gives 0.44 and takes the ellipse.
            if (std::abs(n.position.latitude) + theta < 80 &&
                s * theta * theta * 0.0175 * tanLat < 0.5 && ry < 400) {
                // The circle is an ellipse on this map to within half a pixel.
                const double rx = eastWestRadius(n, ry);
                const int points = ry < 8 ? 12 : ry < 20 ? 20 : ry < 60 ? 32 : 64;
                const std::vector<QPointF>& unit = UnitCircle(points);
                circle.reserve(points + 1);
                for (const QPointF& u : unit)
                    circle << QPointF(c.x() + rx * u.x(), c.y() + ry * u.y());
            } else {
                // Sixty-four points kept for the navaid hold the circle to half a pixel up to
                // 400 pixels; beyond that, as many as its size needs.
                const int points =
                    ry < 400 ? 64 : std::clamp(static_cast<int>(3.2 * std::sqrt(ry)), 64, 1440);
                std::vector<GeoPoint> computed;
                // Only the 64-point circles are kept. They are geographic, so they survive panning
                // and zooming, while larger counts change with the scale.
                std::vector<GeoPoint>& geo = points == 64 ? cache[i] : computed;
                if (geo.empty()) {
                    // Kept for a few thousand navaids at a time, a megabyte or so.
                    if (points == 64 && ++circlesCached > kCirclesKept) {
                        // Swapping with an empty vector frees the memory, which clear would keep.
                        // The outer lists are untouched, so the reference geo stays valid, and the
                        // count restarts at 1 for the circle about to be filled.
                        for (auto& kept : circleCache)
                            for (auto& stale : kept) std::vector<GeoPoint>().swap(stale);
                        circlesCached = 1;
                    }
                    geo.reserve(static_cast<std::size_t>(points) + 1);
                    for (int p = 0; p <= points; ++p)
                        geo.push_back(DestinationPoint(n.position, 360.0 * p / points, n.rangeNm));
                }
                circle.reserve(points + 3);
                double lastLon = n.position.longitude;
                double lastX = c.x();
                for (const GeoPoint& q : geo) {
                    // Each point is placed from the one before it, so the line crosses the 180th
                    // meridian without a jump and, around a pole, runs on for a full turn.
                    lastX = pr.XNear(q.longitude, lastLon, lastX);
                    lastLon = q.longitude;
                    circle << QPointF(lastX, pr.ToScreen(q).y());
                }
            }
            // Must cover the same cases as the branches below that draw with the painter; the line
            // layer needs no pen.
            if (!layer || conflict || aroundPole) {
                QPen pen(colour, conflict ? 1.6 : 1);
                pen.setCosmetic(true);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
            }
            if (aroundPole) {
                // The circle holds a pole: a line around the world, a full turn of longitude
                // that may start anywhere; drawn again a turn further for every turn the view
                // shows.
                const QRectF bounds = circle.boundingRect();
                // With a world 720 pixels wide, a line from x 100 to 820 and a view of 800, first
                // is -1 and last is 0: the copy shifted left covers the strip from 0 to 100.
                const int first = static_cast<int>(std::ceil(-bounds.right() / worldWidth));
                const int last = static_cast<int>(std::floor((w - bounds.left()) / worldWidth));
                for (int turn = first; turn <= last; ++turn)
                    painter.drawPolyline(circle.translated(turn * worldWidth, 0));
            } else if (layer && !conflict) {
                layer->Polyline(circle, colour.rgba());
            } else {
                painter.drawPolyline(circle);
            }
        }
    }
    painter.setBrush(Qt::NoBrush);
    if (layer) painter.drawImage(QPointF(0, 0), layer->image);
    if (circlesThinned) {
        painter.setPen(kGraticuleText);
        painter.drawText(
            QPointF(6, h - 6),
            QString("%1 coverage circles in view: zoom in to see them").arg(circlesInView));
    }

    // Conflict lines.
    if (findings && database) {
        for (const Finding& f : *findings) {
            if (f.kind != FindingKind::Conflict && f.kind != FindingKind::Duplicate) continue;
            const CoverageNavaid& a = setAt(0)->navaids[static_cast<std::size_t>(f.first.navaid)];
            const QPointF pa = pr.ToScreen(a.position);
            for (const NavaidRef& other : f.others) {
                const CoverageNavaid& b = setAt(static_cast<std::size_t>(other.set))
                                              ->navaids[static_cast<std::size_t>(other.navaid)];
                // Measured from the first navaid, so that a pair at 179.5°E and 179.5°W is joined
                // by a short line, not by one across the map.
                const QPointF pb(pr.XNear(b.position.longitude, a.position.longitude, pa.x()),
                                 pr.ToScreen(b.position).y());
                // Widened by a pixel, because QRectF reports no intersection for a rectangle
                // without width or height, which an exactly level or upright line would have.
                if (!QRectF(0, 0, w, h)
                         .intersects(QRectF(pa, pb).normalized().adjusted(-1, -1, 1, 1)))
                    continue;
                painter.setPen(QPen(kConflictColour, 1.2, Qt::DashLine));
                painter.drawLine(pa, pb);
            }
        }
    }

    // ILS feathers: along the approach, as long as the range and as wide as the beam.
    for (std::size_t order = 0; order < setCount; ++order) {
        const std::size_t set = (order + 1) % setCount;
        const NavaidSet* navaids = setAt(set);
        if (!navaids) continue;
        for (std::size_t i = 0; i < navaids->navaids.size(); ++i) {
            const CoverageNavaid& n = navaids->navaids[i];
            if (n.kind != NavaidKind::Ils) continue;
            const double ry = n.rangeNm / 60.0 * s;
            if (ry < (crowded ? 30 : 12)) continue;  // the symbol's arrow shows the course
            const QPointF c = pr.ToScreen(n.position);
            if (!onScreen(c, eastWestRadius(n, ry), ry)) continue;
            // The feather lies where aircraft come from, opposite the course: a course of 90
            // degrees puts it to the west.
            const double back = n.courseDegrees + 180;
            // A beam of 5 degrees opens 2.5 to each side. The limits keep a zero width visible and
            // an excessive one from folding over.
            const double half = std::clamp(n.beamWidthDegrees / 2, 0.25, 45.0);
            const auto at = [&](double bearing, double nm) {
                const GeoPoint q = DestinationPoint(n.position, bearing, nm);
                return QPointF(pr.XNear(q.longitude, n.position.longitude, c.x()),
                               pr.ToScreen(q).y());
            };
            QPolygonF feather;
            // The middle point lies at 0.88 of the range, which cuts the notch in the feather's
            // far end.
            feather << c << at(back - half, n.rangeNm) << at(back, n.rangeNm * 0.88)
                    << at(back + half, n.rangeNm);
            QColor colour = colourOf(set, i, n);
            painter.setPen(QPen(colour, 1));
            QColor fill = colour;
            fill.setAlpha(70);
            // The fill marks a glide slope, as in the arrow symbol, but is left out of crowded
            // views and very large feathers. An unfilled one is closed by repeating its first
            // point.
            if (n.hasGlideSlope && !crowded && ry < 800) {
                painter.setBrush(fill);
                painter.drawPolygon(feather);
            } else {
                feather << feather.front();
                painter.drawPolyline(feather);
            }
            painter.setBrush(Qt::NoBrush);
            // Closer in, the separate antennas stand clear of the localizer's symbol and are
            // joined to it by dotted lines.
            if (s >= kAntennaScale) {
                const auto antenna = [&](const GeoPoint& g) {
                    return QPointF(pr.XNear(g.longitude, n.position.longitude, c.x()),
                                   pr.ToScreen(g).y());
                };
                if (n.hasGlideSlope) {
                    const QPointF g = antenna(n.glideSlope);
                    painter.setPen(QPen(colour, 1, Qt::DotLine));
                    painter.drawLine(c, g);
                    painter.setPen(QPen(colour, 1.2));
                    painter.setBrush(colour);
                    painter.drawPolygon(QPolygonF() << g + QPointF(0, -4) << g + QPointF(4, 3)
                                                    << g + QPointF(-4, 3));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawText(g + QPointF(6, 4), "GS");
                }
                if (n.hasSeparateDme) {
                    const QPointF d = antenna(n.dme);
                    painter.setPen(QPen(colour, 1, Qt::DotLine));
                    painter.drawLine(c, d);
                    painter.setPen(QPen(colour, 1.2));
                    painter.drawRect(QRectF(d.x() - 3.5, d.y() - 3.5, 7, 7));
                    painter.drawText(d + QPointF(6, 4), "DME");
                }
            }
        }
    }

    // Symbols and labels: what matters most first, so that crowding hides the rest.
    painter.setRenderHint(QPainter::Antialiasing, true);
    Occupancy symbols(static_cast<int>(w), static_cast<int>(h), 5);
    Occupancy labels(static_cast<int>(w), static_cast<int>(h), 4);
    QFont labelFont = painter.font();
    labelFont.setPixelSize(11);
    painter.setFont(labelFont);
    const bool withFrequency = s >= kFrequencyScale;
    const auto drawNavaid = [&](std::size_t set, std::size_t i, bool always) {
        const CoverageNavaid& n = setAt(set)->navaids[i];
        const QPointF c = pr.ToScreen(n.position);
        if (!onScreen(c, 12, 12)) return;
        const QRectF box(c.x() - 4, c.y() - 4, 8, 8);
        // Claim is called first even for a navaid that must be drawn, so that it reserves free
        // cells against those that follow.
        if (!symbols.Claim(box) && !always) return;
        const QColor colour = colourOf(set, i, n);
        const bool highlighted = set == 0 && highlight && static_cast<std::size_t>(*highlight) == i;
        if (highlighted) {
            painter.setPen(QPen(kHighlightColour, 4));
            painter.drawEllipse(c, 11, 11);
        }
        // Rounded to whole pixels, so that the image is copied as it is and not blurred between
        // pixels.
        painter.drawImage(QPointF(std::round(c.x()) - kSpriteHalf, std::round(c.y()) - kSpriteHalf),
                          Sprite(n, colour));
        const QString ident = QString::fromStdString(n.identifier);
        const QString freq = QString::fromStdString(n.frequencyText);
        // An estimate of 7 pixels to a character of the longer line: a three-letter identifier
        // above a six-character frequency gives 6 * 7 + 2 = 44.
        const int chars = static_cast<int>(std::max(ident.size(), withFrequency ? freq.size() : 0));
        // Beside the symbol, or beside the highlight's ring, which would cover its first letter.
        const QRectF label(c.x() + (highlighted ? 15 : 9), c.y() - 11, 7 * chars + 2,
                           withFrequency ? 24 : 13);
        // A refused label leaves the symbol without its text.
        if (labels.Claim(label) || always) {
            painter.setPen(colour);
            painter.drawText(QPointF(label.left(), c.y() + 1), ident);
            if (withFrequency) {
                painter.setPen(colour.darker(120));
                painter.drawText(QPointF(label.left(), c.y() + 13), freq);
            }
        }
    };
    // The highlighted navaid goes first and takes its space before the others. The cast turns a
    // negative index into a huge one, so the comparison rejects it too.
    if (highlight && database && static_cast<std::size_t>(*highlight) < database->navaids.size())
        drawNavaid(0, static_cast<std::size_t>(*highlight), true);
    for (std::size_t set = 0; set < setCount; ++set)
        if (setAt(set))
            for (std::size_t i = 0; i < inConflict[set].size(); ++i)
                if (inConflict[set][i]) drawNavaid(set, i, true);
    // Set 0 comes first here, unlike with the circles: whoever claims the space first is seen, so
    // the database wins over the references.
    for (std::size_t set = 0; set < setCount; ++set)
        if (setAt(set))
            for (std::size_t i = 0; i < setAt(set)->navaids.size(); ++i)
                if (!inConflict[set][i]) drawNavaid(set, i, false);
    if (differences) PaintDifferences(painter, pr, *differences, w, h);
}

const QImage& MapView::Sprite(const CoverageNavaid& n, const QColor& colour) const
{
    // The ILS arrows turn in steps of 5 degrees.
    const bool turns = n.symbol == NavaidSymbol::Ils || n.symbol == NavaidSymbol::Localizer;
    // The remainder joins the two ends of the circle: 358 degrees rounds to step 72, which becomes
    // 0, and 272 rounds to 54, drawn as 270.
    const int course = turns ? static_cast<int>(std::lround(n.courseDegrees / 5)) % 72 : 0;
    // The parts do not overlap: the course, below 72, fits the lowest byte, the symbol has the
    // next, and the 32 bits of colour start at bit 16.
    const std::uint64_t key = (static_cast<std::uint64_t>(colour.rgb()) << 16) |
                              (static_cast<std::uint64_t>(n.symbol) << 8) |
                              static_cast<std::uint64_t>(course);
    auto it = sprites.find(key);
    if (it != sprites.end()) return it->second;
    QImage image(2 * kSpriteHalf, 2 * kSpriteHalf, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is moved into the cache; a paint
        // device must not go away under an active painter.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // The course on screen: north is up, east to the right.
        DrawSymbol(painter, QPointF(kSpriteHalf, kSpriteHalf), n, colour, course * 5.0);
    }
    return sprites.emplace(key, std::move(image)).first->second;
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of a common wheel, and finer devices send fractions. The power
    // makes steps combine evenly: two notches zoom by 1.5625, and two back undo them.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus();
    // A set pressAt means that a left press began here; the release decides by dragged whether it
    // was a click.
    pressAt = event->position();
    lastDragAt = event->position();
    dragged = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const GeoPoint g = projection.ToGeo(at);
    emit cursorMoved(std::abs(g.latitude) <= 90 ? std::optional<GeoPoint>(g) : std::nullopt);
    if (!pressAt || !(event->buttons() & Qt::LeftButton)) return;
    // Until the pointer has moved 4 pixels the press still counts as a click. The last drag
    // position is not touched meanwhile, so the first step includes those pixels and the map does
    // not lag behind the pointer.
    if (!dragged && (at - *pressAt).manhattanLength() < 4) return;
    dragged = true;
    const QPointF delta = at - lastDragAt;
    lastDragAt = at;
    // Screen y grows downwards, so dragging down moves the centre north, and the place that was
    // gripped follows the pointer.
    projection.centre.latitude += delta.y() / projection.scale;
    projection.centre.longitude -= delta.x() / (projection.LonFactor() * projection.scale);
    ClampView();
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressAt) return;
    pressAt.reset();
    if (dragged || !database) return;
    // The database's navaid nearest the click, within reach of its symbol.
    const QPointF at = event->position();
    int nearest = -1;
    // Distances are compared as squares, so 100 means within 10 pixels. Each find narrows the
    // limit, and of two equally near navaids the later one wins.
    double best = 10 * 10;
    for (std::size_t i = 0; i < database->navaids.size(); ++i) {
        const QPointF p = projection.ToScreen(database->navaids[i].position) - at;
        const double d = p.x() * p.x() + p.y() * p.y();
        if (d <= best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    if (nearest >= 0) emit navaidClicked(nearest);
}

void MapView::leaveEvent(QEvent*)
{
    // Tells listeners that there is no position any more, the same signal as for a cursor beyond
    // the poles.
    emit cursorMoved(std::nullopt);
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(projection.width / 2, projection.height / 2);
    // A key press moves the view by an eighth of its size, 100 pixels in a view 800 wide, whatever
    // the scale.
    const double panX = projection.width / 8 / (projection.LonFactor() * projection.scale);
    const double panY = projection.height / 8 / projection.scale;
    switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards this is the plus key without Shift.
        case Qt::Key_Equal:
            ZoomBy(1.5, middle);
            break;
        case Qt::Key_Minus:
            ZoomBy(1 / 1.5, middle);
            break;
        case Qt::Key_Left:
            projection.centre.longitude -= panX;
            break;
        case Qt::Key_Right:
            projection.centre.longitude += panX;
            break;
        case Qt::Key_Up:
            projection.centre.latitude += panY;
            break;
        case Qt::Key_Down:
            projection.centre.latitude -= panY;
            break;
        case Qt::Key_Home:
            FitAll();
            break;
        default:
            // Other keys go to the base class, which ignores most of them so that the parent can
            // handle them; returning here avoids the accept below.
            QWidget::keyPressEvent(event);
            return;
    }
    // Needed by the arrow keys, which change the centre without any limit; the zoom and fit cases
    // have already been through it.
    ClampView();
    update();
    event->accept();
}

}  // namespace trwk
