#include "ui/map/map_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QStaticText>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "ui/support/qt_text.h"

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
const QColor kScaleBar(60, 60, 60);

// Beyond these scales (pixels to a degree) the map shows more.
constexpr double kFrequencyScale = 120;  // about 2 pixels to a NM
constexpr double kAntennaScale = 1500;   // 25 pixels to a NM
// Sizes in pixels of a screen of 96 dots per inch; larger on a denser screen.
constexpr double kSymbolRadius = 6;
constexpr double kSpriteHalf = 9;
constexpr double kRingedSpriteHalf = 11;
constexpr double kReach = 10;  // of a click or a tooltip from a symbol
// The most coverage circles and conflict lines drawn at once.
constexpr std::size_t kCircleBudget = 4000;
constexpr std::size_t kLineBudget = 5000;
// The points of circles kept between frames, some ten megabytes; a circle of more is not kept.
constexpr std::size_t kPointsKept = 600000;
constexpr int kMostPointsKept = 256;
// Beyond this many lines or circles in view they go through the line layer.
constexpr std::size_t kPainterLines = 300;
// Beyond this many ILS feathers in view they are drawn as outlines.
constexpr std::size_t kFilledFeathers = 60;

// Degrees of the graticule, widest first.
constexpr double kGraticuleSteps[] = {90,         45,        30,        10,        5,
                                      2,          1,         0.5,       15 / 60.,  10 / 60.,
                                      5 / 60.,    2 / 60.,   1 / 60.,   0.5 / 60., 15 / 3600.,
                                      10 / 3600., 5 / 3600., 2 / 3600., 1 / 3600.};

// A longitude difference in -180 up to 180; most are already.
inline double Wrapped(double longitude)
{
    return longitude >= -180 && longitude < 180 ? longitude : NormalizedLongitude(longitude);
}

// The colour of the navaids of each kind.
const QColor& KindColour(KindTraits<IlsRecord>)
{
    return kIlsColour;
}
const QColor& KindColour(KindTraits<VorRecord>)
{
    return kVorColour;
}
const QColor& KindColour(KindTraits<NdbRecord>)
{
    return kNdbColour;
}
QColor KindColour(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) { return KindColour(traits); });
}

const char* TypeWord(NavaidSymbol symbol)
{
    switch (symbol) {
        case NavaidSymbol::Vor:
            return "VOR";
        case NavaidSymbol::VorDme:
            return "VORDME";
        case NavaidSymbol::Vortac:
            return "VORTAC";
        case NavaidSymbol::Tacan:
            return "TACAN";
        case NavaidSymbol::Dme:
            return "DME only";
        case NavaidSymbol::Ndb:
            return "NDB";
        case NavaidSymbol::Ils:
            return "ILS";
        case NavaidSymbol::Localizer:
            return "Localizer";
    }
    return "";
}

// "47°N", "8°30'E", "8°30'15"E" as the step needs; the equator, the prime meridian and the
// 180th meridian without a side: "0°", "180°".
QString DegreeLabel(double value, bool latitude, double step)
{
    const long total = std::lround(std::abs(value) * 3600);
    const bool sideless = total == 0 || (!latitude && total == 180L * 3600);
    const QString hemisphere = sideless   ? QString()
                               : latitude ? QString(value < 0 ? 'S' : 'N')
                                          : QString(value < 0 ? 'W' : 'E');
    const long degrees = total / 3600;
    const long minutes = total / 60 % 60;
    const long seconds = total % 60;
    QString text = QString::number(degrees) + QChar(0x00B0);
    if (step < 1 || minutes || seconds) text += QString("%1'").arg(minutes, 2, 10, QChar('0'));
    if (step < 1 / 60. || seconds) text += QString("%1\"").arg(seconds, 2, 10, QChar('0'));
    return text + hemisphere;
}

// Marks which cells of the view already hold something, so that crowded symbols and labels
// are drawn once rather than over each other.
class Occupancy {
public:
    Occupancy(double width, double height, double cellSize)
        : cell(std::max(cellSize, 1.0)),
          columns(static_cast<int>(width / cell) + 1),
          rows(static_cast<int>(height / cell) + 1),
          taken(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0)
    {
    }
    // True, and marks the cells, when every cell of the rectangle is free.
    bool Claim(const QRectF& r)
    {
        const int x0 = std::max(0, static_cast<int>(r.left() / cell));
        const int x1 = std::min(columns - 1, static_cast<int>(r.right() / cell));
        const int y0 = std::max(0, static_cast<int>(r.top() / cell));
        const int y1 = std::min(rows - 1, static_cast<int>(r.bottom() / cell));
        if (x0 > x1 || y0 > y1) return true;
        // In a crowd most are refused: the middle cell first.
        if (taken[Index((x0 + x1) / 2, (y0 + y1) / 2)]) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (taken[Index(x, y)]) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) taken[Index(x, y)] = 1;
        return true;
    }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(x);
    }
    double cell;
    int columns, rows;
    std::vector<std::uint8_t> taken;
};

// The points of a circle of radius 1, the first repeated at the end.
const std::vector<QPointF>& UnitCircle(int points)
{
    static std::unordered_map<int, std::vector<QPointF>> circles;
    auto& circle = circles[points];
    if (circle.empty())
        for (int p = 0; p <= points; ++p) {
            const double a = 2 * std::numbers::pi * p / points;
            circle.emplace_back(std::cos(a), std::sin(a));
        }
    return circle;
}

// A layer of one-pixel lines written straight into an image: a crowded view holds thousands
// of coverage circles and conflict lines, more than the painter strokes in a frame. Points are
// given in the view's pixels and drawn in the device's.
class LineLayer {
public:
    LineLayer(double viewWidth, double viewHeight, double devicePixelRatio)
        : image(std::max(1, static_cast<int>(std::ceil(viewWidth * devicePixelRatio))),
                std::max(1, static_cast<int>(std::ceil(viewHeight * devicePixelRatio))),
                QImage::Format_ARGB32_Premultiplied),
          ratio(devicePixelRatio)
    {
        width = image.width();
        height = image.height();
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        bits = reinterpret_cast<QRgb*>(image.bits());
        stride = image.bytesPerLine() / 4;
    }
    // The colour as the image holds it.
    static QRgb PixelOf(QRgb colour) { return qPremultiply(colour); }
    void Polyline(const QPolygonF& points, QRgb colour)
    {
        const QRgb pixel = PixelOf(colour);
        for (qsizetype i = 1; i < points.size(); ++i) Line(points[i - 1], points[i], pixel);
    }
    void Line(const QPointF& viewFrom, const QPointF& viewTo, QRgb pixel)
    {
        const QPointF from = viewFrom * ratio;
        const QPointF to = viewTo * ratio;
        // Both ends beyond one edge: nothing to draw.
        if ((from.x() < 0 && to.x() < 0) || (from.y() < 0 && to.y() < 0) ||
            (from.x() >= width && to.x() >= width) || (from.y() >= height && to.y() >= height))
            return;
        // Reaching beyond the view, a line is cut to it first, so that its steps stay few.
        QPointF a = from, b = to;
        const bool inside = from.x() >= 0 && from.y() >= 0 && to.x() >= 0 && to.y() >= 0 &&
                            from.x() < width && from.y() < height && to.x() < width &&
                            to.y() < height;
        if (!inside && !Clip(a, b)) return;
        int x0 = static_cast<int>(std::floor(a.x())), y0 = static_cast<int>(std::floor(a.y()));
        const int x1 = static_cast<int>(std::floor(b.x())),
                  y1 = static_cast<int>(std::floor(b.y()));
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            if (static_cast<unsigned>(x0) < static_cast<unsigned>(width) &&
                static_cast<unsigned>(y0) < static_cast<unsigned>(height))
                bits[y0 * stride + x0] = pixel;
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
    // Liang-Barsky against the image less a pixel's margin; false when nothing is left.
    bool Clip(QPointF& a, QPointF& b) const
    {
        const double x0 = -1, y0 = -1, x1 = width, y1 = height;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        double t0 = 0, t1 = 1;
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {a.x() - x0, x1 - a.x(), a.y() - y0, y1 - a.y()};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
        const QPointF start = a;
        a = start + QPointF(dx, dy) * t0;
        b = start + QPointF(dx, dy) * t1;
        return true;
    }

    double ratio;
    int width = 1, height = 1;
    QRgb* bits = nullptr;
    qsizetype stride = 0;
};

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

// The symbol of a navaid about c, of radius r.
void DrawSymbol(QPainter& painter, const QPointF& c, const CoverageNavaid& n, const QColor& colour,
                double screenCourse, double r)
{
    const double line = 1.5 * r / kSymbolRadius;
    painter.setPen(QPen(colour, line));
    painter.setBrush(Qt::NoBrush);
    switch (n.symbol) {
        case NavaidSymbol::Vor:
            painter.drawPolygon(Hexagon(c, r));
            break;
        case NavaidSymbol::VorDme:
            painter.drawPolygon(Hexagon(c, r));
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
        case NavaidSymbol::Ndb: {
            const double dot = r / kSymbolRadius;
            painter.setBrush(colour);
            painter.drawEllipse(c, 2.2 * dot, 2.2 * dot);
            for (int i = 0; i < 10; ++i) {
                const double a = 36.0 * i * kRadiansPerDegree;
                painter.drawEllipse(c + QPointF(r * std::cos(a), r * std::sin(a)), 0.9 * dot,
                                    0.9 * dot);
            }
            painter.setBrush(Qt::NoBrush);
            break;
        }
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
        const double dot = 1.5 * r / kSymbolRadius;
        painter.drawEllipse(c, dot, dot);
        painter.setBrush(Qt::NoBrush);
    }
}

// How a navaid stands in the findings: bits of MapView's inConflict.
constexpr std::uint8_t kDuplicated = 1;
constexpr std::uint8_t kOverlapping = 2;

// Two navaids that a finding joins with a line.
struct ConflictLink {
    NavaidRef first, second;
    bool overlap = false;  // coverage overlapping (a conflict), not the same navaid twice
};

// The links of a finding of one frequency: its navaid to each of the others it names (those
// at one point overlap, with lines of no length).
void AddConflictLinks(const Finding& f, std::vector<ConflictLink>& links)
{
    if (!IsSameFrequency(f.kind)) return;
    for (const NavaidRef& other : f.others)
        links.push_back({f.first, other, f.kind != FindingKind::Duplicate});
}

}  // namespace

std::pair<double, double> ScaleBarNm(double pixelsPerNm, double maxPixels)
{
    double best = 0;
    if (pixelsPerNm > 0 && std::isfinite(pixelsPerNm)) {
        const double longest = maxPixels / pixelsPerNm;
        const double power = std::pow(10.0, std::floor(std::log10(longest)));
        for (const double m : {5.0, 2.0, 1.0})
            if (m * power <= longest) {
                best = m * power;
                break;
            }
    }
    return {best, best * pixelsPerNm};
}

QString ScaleBarText(double nm)
{
    return QString::number(nm, 'g', 6) + " NM";
}

QString NavaidToolTip(const NavaidSet& set, const CoverageNavaid& navaid)
{
    QString first = FromUtf8(navaid.identifier);
    if (!navaid.name.empty()) first += "  " + FromUtf8(navaid.name);
    return first + "\n" +
           QString("%1, %2, range %3 NM")
               .arg(TypeWord(navaid.symbol), FromUtf8(navaid.FrequencyWithUnit()))
               .arg(navaid.rangeNm) +
           "\n" + FromUtf8(set.fileName) + QString(" #%1").arg(navaid.record + 1);
}

// What every step of a frame shares.
struct MapView::Frame {
    Frame(QPainter& framePainter, const MapProjection& frameProjection)
        : painter(framePainter), pr(frameProjection)
    {
    }
    QPainter& painter;
    const MapProjection& pr;
    double w = 1, h = 1;
    double s = 1;  // pixels to a degree of latitude
    double k = 1;  // the projection's longitude factor
    double latTop = 0, latBottom = 0;
    double halfLon = 0;     // degrees of longitude from the centre to either edge
    double worldWidth = 1;  // pixels of a full turn of longitude
    // The poles on screen, within the view.
    double yTop = 0, yBottom = 1;
    // The world's west and east ends on screen (beyond the view when the world is wider).
    double xWest = 0, xEast = 1;
    double ui = 1;   // the screen's dots per inch over 96
    double dpr = 1;  // device pixels to a pixel of the view
    // Many navaids in view: plainer strokes, so that the map keeps up with the user.
    bool crowded = false;
    std::size_t circlesInView = 0;
    bool circlesThinned = false;
    std::size_t linesInView = 0;
    std::optional<LineLayer> layer;

    LineLayer& Layer()
    {
        if (!layer) layer.emplace(w, h, dpr);
        return *layer;
    }
    bool OnScreen(const QPointF& p, double rx, double ry) const
    {
        return p.x() + rx >= 0 && p.x() - rx <= w && p.y() + ry >= 0 && p.y() - ry <= h;
    }
    // The east-west radius on screen of a circle of ry pixels north-south.
    double EastWestRadius(double cosLatitude, double ry) const
    {
        return cosLatitude < 0.01 ? w : std::min(ry * k / cosLatitude, w);
    }
};

double MapProjection::LonFactor() const
{
    if (centre.latitude != factorLatitude) {
        factorLatitude = centre.latitude;
        factor =
            std::max(std::cos(std::clamp(centre.latitude, -90.0, 90.0) * kRadiansPerDegree), 0.2);
    }
    return factor;
}

QPointF MapProjection::ToScreen(const GeoPoint& p) const
{
    return {width / 2 + Wrapped(p.longitude - centre.longitude) * LonFactor() * scale,
            height / 2 - (p.latitude - centre.latitude) * scale};
}

double MapProjection::XNear(double lon, double lon0, double x0) const
{
    return x0 + Wrapped(lon - lon0) * LonFactor() * scale;
}

GeoPoint MapProjection::ToGeo(const QPointF& p) const
{
    return {centre.latitude - (p.y() - height / 2) / scale,
            NormalizedLongitude(centre.longitude + (p.x() - width / 2) / (LonFactor() * scale))};
}

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    setObjectName("mapView");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    projection.width = width();
    projection.height = height();
}

MapView::~MapView() = default;

void MapView::SetOutlines(std::shared_ptr<const WorldOutlines> world)
{
    outlines = std::move(world);
    update();
}

void MapView::SetSets(const NavaidSet* db, const std::vector<NavaidSet>* refs)
{
    database = db;
    references = refs;
    NavaidsChanged();
}

void MapView::NavaidsChanged()
{
    circleCache.clear();
    pointsCached = 0;
    cachesStale = true;
    update();
}

void MapView::SetFindings(const std::vector<Finding>* list)
{
    findings = list;
    cachesStale = true;
    update();
}

void MapView::SetDifferences(const std::vector<MapDifference>* list)
{
    differences = list;
    update();
}

void MapView::SetHighlight(std::optional<int> databaseNavaid)
{
    HighlightNavaid(databaseNavaid ? std::optional<NavaidRef>(NavaidRef{0, *databaseNavaid})
                                   : std::nullopt);
}

void MapView::HighlightNavaid(std::optional<NavaidRef> navaid)
{
    highlight = navaid;
    update();
}

void MapView::SetCirclesShown(bool shown)
{
    circlesShown = shown;
    update();
}

void MapView::CentreOn(const GeoPoint& p)
{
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

double MapView::MinScale() const
{
    return std::min(projection.width / 360.0, projection.height / 180.0) * 0.9;
}

void MapView::ClampView()
{
    projection.centre.latitude = std::clamp(projection.centre.latitude, -90.0, 90.0);
    projection.centre.longitude = NormalizedLongitude(projection.centre.longitude);
    projection.scale = std::clamp(projection.scale, std::max(MinScale(), 1e-3), kMaxScale);
}

const NavaidSet* MapView::SetAt(std::size_t set) const
{
    if (set == 0) return database;
    if (!references || set > references->size()) return nullptr;
    return &(*references)[set - 1];
}

std::size_t MapView::SetCount() const
{
    return 1 + (references ? references->size() : 0);
}

void MapView::FitAll()
{
    fitted = true;
    if (!isVisible()) {
        fitPending = true;
        pendingCentre.reset();
    }
    std::vector<const CoverageNavaid*> all;
    for (std::size_t set = 0; set < SetCount(); ++set)
        if (const NavaidSet* navaids = SetAt(set))
            for (const auto& n : navaids->navaids) all.push_back(&n);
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
    const double k = projection.LonFactor();
    const double lonSpan = std::max(arc + 2 * widest / k, 0.02);
    const double latSpan = std::max(north - south, 0.02);
    projection.scale =
        0.9 * std::min(projection.height / latSpan, projection.width / (lonSpan * k));
    ClampView();
    update();
}

void MapView::ZoomBy(double factor, const QPointF& about)
{
    const GeoPoint fixed = projection.ToGeo(about);
    const double fixedLat =
        projection.centre.latitude - (about.y() - projection.height / 2) / projection.scale;
    projection.scale = std::clamp(projection.scale * factor, std::max(MinScale(), 1e-3), kMaxScale);
    projection.centre.latitude = fixedLat + (about.y() - projection.height / 2) / projection.scale;
    projection.centre.latitude = std::clamp(projection.centre.latitude, -90.0, 90.0);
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
    const std::optional<GeoPoint> centre = pendingCentre;
    FitAll();
    fitPending = false;
    if (centre) CentreOn(*centre);
}

void MapView::resizeEvent(QResizeEvent*)
{
    projection.width = std::max(width(), 1);
    projection.height = std::max(height(), 1);
    if (!fitted)
        FitAll();
    else
        ClampView();
}

void MapView::UpdateNavaidCaches()
{
    cachesStale = false;
    const std::size_t setCount = SetCount();
    inConflict.assign(setCount, {});
    geometry.assign(setCount, {});
    feathers.assign(setCount, {});
    for (std::size_t set = 0; set < setCount; ++set) {
        const NavaidSet* navaids = SetAt(set);
        if (!navaids) continue;
        inConflict[set].assign(navaids->navaids.size(), 0);
        geometry[set].resize(navaids->navaids.size());
        for (std::size_t i = 0; i < navaids->navaids.size(); ++i) {
            const CoverageNavaid& n = navaids->navaids[i];
            NavaidGeometry& g = geometry[set][i];
            g.position = n.position;
            g.rangeDegrees = n.rangeNm / 60.0;
            g.cosLatitude = static_cast<float>(std::cos(n.position.latitude * kRadiansPerDegree));
            g.tanLatitude =
                static_cast<float>(std::abs(std::tan(n.position.latitude * kRadiansPerDegree)));
            g.ils = KindIsLocalizer(n.kind);
            if (!g.ils) continue;
            const double back = n.courseDegrees + 180;
            const double half = std::clamp(n.beamWidthDegrees / 2, 0.25, 45.0);
            feathers[set].push_back({DestinationPoint(n.position, back - half, n.rangeNm),
                                     DestinationPoint(n.position, back, n.rangeNm * 0.88),
                                     DestinationPoint(n.position, back + half, n.rangeNm)});
            g.feather = static_cast<std::uint32_t>(feathers[set].size() - 1);
        }
    }
    conflictLinks.clear();
    inConflictList.clear();
    if (!findings || !database) return;
    std::vector<ConflictLink> links;
    for (const Finding& f : *findings) AddConflictLinks(f, links);
    const auto known = [&](const NavaidRef& r) {
        return r.set >= 0 && static_cast<std::size_t>(r.set) < setCount && r.navaid >= 0 &&
               static_cast<std::size_t>(r.navaid) <
                   inConflict[static_cast<std::size_t>(r.set)].size();
    };
    // The links by the navaids' places in the frame's one list of screen points.
    std::vector<std::uint32_t> start(setCount, 0);
    for (std::size_t set = 1; set < setCount; ++set)
        start[set] = start[set - 1] + static_cast<std::uint32_t>(inConflict[set - 1].size());
    const auto flat = [&](const NavaidRef& r) {
        return start[static_cast<std::size_t>(r.set)] + static_cast<std::uint32_t>(r.navaid);
    };
    conflictLinks.reserve(links.size());
    for (const auto& [a, b, overlap] : links) {
        if (!known(a) || !known(b)) continue;
        const std::uint8_t mark = overlap ? kOverlapping : kDuplicated;
        inConflict[static_cast<std::size_t>(a.set)][static_cast<std::size_t>(a.navaid)] |= mark;
        inConflict[static_cast<std::size_t>(b.set)][static_cast<std::size_t>(b.navaid)] |= mark;
        conflictLinks.emplace_back(flat(a), flat(b));
    }
    inConflictList.clear();
    for (std::size_t set = 0; set < setCount; ++set)
        for (std::size_t i = 0; i < inConflict[set].size(); ++i)
            if (inConflict[set][i]) inConflictList.emplace_back(set, i);
}

void MapView::PaintMap(QPainter& painter, const QRect& rect)
{
    const MapProjection& pr = projection;
    const std::size_t setCount = SetCount();
    if (cachesStale || inConflict.size() != setCount) UpdateNavaidCaches();
    for (std::size_t set = 0; set < setCount; ++set) {
        const NavaidSet* navaids = SetAt(set);
        if (navaids && inConflict[set].size() != navaids->navaids.size()) UpdateNavaidCaches();
    }

    Frame frame(painter, pr);
    frame.w = rect.width();
    frame.h = rect.height();
    frame.s = pr.scale;
    frame.k = pr.LonFactor();
    frame.latTop = pr.centre.latitude + frame.h / 2 / frame.s;
    frame.latBottom = pr.centre.latitude - frame.h / 2 / frame.s;
    frame.halfLon = frame.w / 2 / (frame.k * frame.s);
    frame.worldWidth = 360 * frame.k * frame.s;
    frame.yTop = std::max(0.0, pr.ToScreen({90, pr.centre.longitude}).y());
    frame.yBottom = std::min(frame.h, pr.ToScreen({-90, pr.centre.longitude}).y());
    frame.xWest = frame.w / 2 - frame.worldWidth / 2;
    frame.xEast = frame.w / 2 + frame.worldWidth / 2;
    frame.ui = std::max(1.0, logicalDpiY() / 96.0);
    frame.dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    PlaceNavaids(frame);

    PaintBackground(frame);
    PaintOutlines(frame);
    PaintGraticule(frame);
    PaintCircles(frame);
    PaintFeathers(frame);
    PaintConflictLines(frame);
    if (frame.layer) painter.drawImage(QRectF(0, 0, frame.w, frame.h), frame.layer->image);
    PaintThinningNote(frame);
    PaintNavaids(frame);
    if (differences) PaintDifferences(painter, pr, *differences, frame.w, frame.h);
    PaintScaleBar(frame);
}

void MapView::PlaceNavaids(Frame& frame)
{
    // Every navaid's place on screen, once for the frame, in one list for all the sets; many
    // in view make the frame a crowded one.
    const MapProjection& pr = frame.pr;
    const std::size_t setCount = SetCount();
    std::size_t total = 0;
    for (std::size_t set = 0; set < setCount; ++set) total += inConflict[set].size();
    screenPoints.resize(total);
    screen.resize(setCount);
    std::size_t inView = 0;
    const double xScale = frame.k * frame.s;
    std::size_t first = 0;
    for (std::size_t set = 0; set < setCount; ++set) {
        const std::span<QPointF> at(screenPoints.data() + first, inConflict[set].size());
        screen[set] = at;
        first += at.size();
        for (std::size_t i = 0; i < at.size(); ++i) {
            // As MapProjection::ToScreen, for every navaid of every frame.
            const GeoPoint& p = geometry[set][i].position;
            const double x = frame.w / 2 + Wrapped(p.longitude - pr.centre.longitude) * xScale;
            const double y = frame.h / 2 - (p.latitude - pr.centre.latitude) * frame.s;
            at[i] = QPointF(x, y);
            if (x >= -20 && x <= frame.w + 20 && y >= -20 && y <= frame.h + 20) ++inView;
        }
    }
    frame.crowded = inView > 1500;
}

void MapView::PaintThinningNote(Frame& frame) const
{
    // What was left out for crowding, in the bottom left corner.
    QStringList left;
    if (frame.circlesThinned) left << QString("%1 coverage circles").arg(frame.circlesInView);
    if (frame.linesInView > kLineBudget)
        left << QString("%1 conflict lines").arg(frame.linesInView);
    if (left.isEmpty()) return;
    QFont small = frame.painter.font();
    small.setPixelSize(static_cast<int>(std::lround(11 * frame.ui)));
    frame.painter.setFont(small);
    frame.painter.setPen(kGraticuleText);
    frame.painter.drawText(QPointF(6, frame.h - 6),
                           left.join(" and ") + " in view: zoom in to see them");
}

void MapView::PaintBackground(Frame& frame) const
{
    QPainter& painter = frame.painter;
    painter.fillRect(QRectF(0, 0, frame.w, frame.h), kBackground);
    // Beyond the poles, and east and west of the world when it is narrower than the view.
    if (frame.yTop > 0) painter.fillRect(QRectF(0, 0, frame.w, frame.yTop), kOffTheWorld);
    if (frame.yBottom < frame.h)
        painter.fillRect(QRectF(0, frame.yBottom, frame.w, frame.h - frame.yBottom), kOffTheWorld);
    if (frame.xWest > 0) painter.fillRect(QRectF(0, 0, frame.xWest, frame.h), kOffTheWorld);
    if (frame.xEast < frame.w)
        painter.fillRect(QRectF(frame.xEast, 0, frame.w - frame.xEast, frame.h), kOffTheWorld);
}

bool MapView::OutlineInView(const Frame& frame, const Outline& outline)
{
    if (outline.north < frame.latBottom || outline.south > frame.latTop) return false;
    if (frame.halfLon < 180 && outline.east - outline.west < 180) {
        const double mid = (outline.east + outline.west) / 2;
        const double half = (outline.east - outline.west) / 2;
        if (std::abs(NormalizedLongitude(mid - frame.pr.centre.longitude)) > frame.halfLon + half)
            return false;
    }
    return true;
}

void MapView::TraceOutline(Frame& frame, const Outline& outline, int maxRank, QPolygonF& line,
                           QPainterPath& borders)
{
    const MapProjection& pr = frame.pr;
    const double s = frame.s;
    const double xScale = frame.k * s;
    const QRectF margin(-50, -50, frame.w + 100, frame.h + 100);
    const auto outcode = [&margin](const QPointF& p) {
        return (p.x() < margin.left() ? 1 : 0) | (p.x() > margin.right() ? 2 : 0) |
               (p.y() < margin.top() ? 4 : 0) | (p.y() > margin.bottom() ? 8 : 0);
    };
    const auto flush = [&]() {
        if (line.size() < 2) return;
        if (outline.kind == OutlineKind::Border)
            borders.addPolygon(line);
        else
            frame.painter.drawPolyline(line);
    };
    line.clear();
    QPointF last;
    int lastCode = 0;
    const std::size_t count = outline.points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const OutlinePoint& op = outline.points[i];
        if (op.rank > maxRank && i + 1 != count) continue;
        // As MapProjection::ToScreen, for every point drawn.
        const QPointF p(frame.w / 2 + Wrapped(op.longitude - pr.centre.longitude) * xScale,
                        frame.h / 2 - (op.latitude - pr.centre.latitude) * s);
        const int code = outcode(p);
        if (!line.isEmpty()) {
            const bool jump = std::abs(p.x() - last.x()) > frame.worldWidth / 2;
            if (jump || (code & lastCode)) {
                flush();
                line.clear();
            } else if (std::abs(p.x() - last.x()) < 1 && std::abs(p.y() - last.y()) < 1 &&
                       i + 1 != count) {
                continue;
            }
        }
        line << p;
        last = p;
        lastCode = code;
    }
    flush();
}

void MapView::PaintOutlines(Frame& frame) const
{
    // Culled by their extent, points by detail rank and by the pixel.
    if (!outlines) return;
    QPainter& painter = frame.painter;
    const double s = frame.s;
    const int maxRank = s < 8 ? 1 : s < 30 ? 2 : s < 120 ? 3 : 5;
    // The borders in one dashed path: a dash pattern restarts at every line otherwise, and
    // each stroke is costly.
    QPainterPath borders;
    QPolygonF line;
    for (const Outline& outline : outlines->outlines) {
        if (!OutlineInView(frame, outline)) continue;
        if (outline.kind != OutlineKind::Border)
            painter.setPen(QPen(outline.kind == OutlineKind::Lake ? kLake : kCoast, 1));
        TraceOutline(frame, outline, maxRank, line, borders);
    }
    if (!borders.isEmpty()) {
        painter.setPen(QPen(kBorder, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(borders);
    }
}

void MapView::PaintGraticule(Frame& frame) const
{
    // Lines of latitude and longitude where the world is drawn, with degree labels at the left
    // and top edges of the world.
    QPainter& painter = frame.painter;
    const MapProjection& pr = frame.pr;
    const double s = frame.s;
    double step = kGraticuleSteps[2];
    for (double candidate : kGraticuleSteps)
        if (candidate <= 30 && candidate * s >= 90) step = candidate;
    QFont small = painter.font();
    small.setPixelSize(static_cast<int>(std::lround(10 * frame.ui)));
    painter.setFont(small);
    const double left = std::max(0.0, frame.xWest);
    const double right = std::min(frame.w, frame.xEast);
    const double first = std::ceil(std::max(frame.latBottom, -90.0) / step) * step;
    for (double lat = first; lat <= std::min(frame.latTop, 90.0) + 1e-9; lat += step) {
        const double y = pr.ToScreen({lat, pr.centre.longitude}).y();
        painter.setPen(QPen(kGraticule, 1));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        // Clear of the longitude labels along the top edge.
        painter.setPen(kGraticuleText);
        if (y > frame.yTop + 26 * frame.ui)
            painter.drawText(QPointF(left + 3, y - 2), DegreeLabel(lat, true, step));
    }
    // Meridians close together near the poles: a wider step of the same list, or 90.
    double lonStep = 90;
    for (double candidate : kGraticuleSteps)
        if (candidate >= step && candidate * frame.k * s >= 60) lonStep = candidate;
    // One turn of longitude at most: the world is drawn once.
    const double west = pr.centre.longitude - std::min(frame.halfLon, 180.0);
    const double east = pr.centre.longitude + std::min(frame.halfLon, 180.0);
    const double firstLon = std::ceil(west / lonStep) * lonStep;
    const int lines = static_cast<int>(std::min((east - firstLon) / lonStep + 1, 2000.0));
    for (int i = 0; i < lines; ++i) {
        const double lon = firstLon + i * lonStep;
        if (lon > east + 1e-9) break;
        const double x = frame.w / 2 + (lon - pr.centre.longitude) * frame.k * s;
        // The world's east end is its west end again.
        if (lon >= pr.centre.longitude + 180 - 1e-9 && frame.xWest > 0) break;
        painter.setPen(QPen(kGraticule, 1));
        painter.drawLine(QPointF(x, frame.yTop), QPointF(x, frame.yBottom));
        painter.setPen(kGraticuleText);
        if (x > 0 && x < frame.w)
            painter.drawText(QPointF(x + 3, frame.yTop + 11 * frame.ui),
                             DegreeLabel(NormalizedLongitude(lon), false, lonStep));
    }
}

// The circles in view, references first and the database last. A circle that holds the
// whole view or lies outside it is left out. conflictsInView counts those in conflict.
std::vector<MapView::ShownCircle> MapView::CirclesInView(const Frame& frame,
                                                         std::size_t& conflictsInView) const
{
    const double s = frame.s;
    const double w = frame.w;
    const std::size_t setCount = SetCount();
    std::vector<ShownCircle> shown;
    conflictsInView = 0;
    for (std::size_t order = 0; order < setCount; ++order) {
        const std::size_t set = (order + 1) % setCount;
        const NavaidSet* navaids = SetAt(set);
        if (!navaids) continue;
        for (std::size_t i = 0; i < navaids->navaids.size(); ++i) {
            const NavaidGeometry& g = geometry[set][i];
            const double ry = g.rangeDegrees * s;
            if (ry < 2) continue;
            const QPointF c = screen[set][i];
            if (c.y() + ry < 0 || c.y() - ry > frame.h) continue;
            const double rx = frame.EastWestRadius(g.cosLatitude, ry);
            if (!frame.OnScreen(c, rx, ry)) continue;
            if (std::abs(g.position.latitude) + g.rangeDegrees < 89) {
                // The view's farthest corner, measured in radii: inside the circle, no edge
                // shows.
                const double fx = std::max(std::abs(c.x()), std::abs(c.x() - w)) / rx;
                const double fy = std::max(std::abs(c.y()), std::abs(c.y() - frame.h)) / ry;
                if (fx * fx + fy * fy <= 0.9) continue;
            }
            shown.push_back({set, i, ry});
            if (inConflict[set][i] & kOverlapping) ++conflictsInView;
        }
    }
    return shown;
}

// The points of a navaid's circle on the globe, points + 1 of them: kept in kept up to
// kMostPointsKept points, else computed into computed.
const std::vector<GeoPoint>& MapView::CirclePoints(const CoverageNavaid& n,
                                                   std::vector<GeoPoint>& kept, int points,
                                                   std::vector<GeoPoint>& computed)
{
    const bool keep = points <= kMostPointsKept;
    std::vector<GeoPoint>& geo = keep ? kept : computed;
    const auto wanted = static_cast<std::size_t>(points) + 1;
    if (geo.size() == wanted) return geo;
    if (keep) {
        pointsCached += wanted - geo.size();
        if (pointsCached > kPointsKept) {
            for (auto& setKept : circleCache)
                for (auto& stale : setKept) std::vector<GeoPoint>().swap(stale);
            pointsCached = wanted;
        }
    }
    geo.clear();
    geo.reserve(static_cast<std::size_t>(points) + 1);
    for (int p = 0; p <= points; ++p)
        geo.push_back(DestinationPoint(n.position, 360.0 * p / points, n.rangeNm));
    return geo;
}

// The screen outline of a circle in view into circle.
void MapView::CirclePolygon(const Frame& frame, const ShownCircle& shown, QPolygonF& circle)
{
    const MapProjection& pr = frame.pr;
    const std::size_t set = shown.set, i = shown.navaid;
    const double ry = shown.ry;
    const CoverageNavaid& n = SetAt(set)->navaids[i];
    auto& cache = circleCache[set];
    if (cache.size() != screen[set].size()) cache.assign(screen[set].size(), {});
    const QPointF c = screen[set][i];
    const double theta = n.rangeNm / 60.0;
    circle.clear();
    if (std::abs(n.position.latitude) + theta < 80 &&
        frame.s * theta * theta * 0.0175 * geometry[set][i].tanLatitude < 0.5 && ry < 400) {
        // The circle is an ellipse on this map to within half a pixel.
        const double rx = frame.EastWestRadius(geometry[set][i].cosLatitude, ry);
        const int points = ry < 8 ? 12 : ry < 20 ? 20 : ry < 60 ? 32 : 64;
        for (const QPointF& u : UnitCircle(points))
            circle << QPointF(c.x() + rx * u.x(), c.y() + ry * u.y());
        return;
    }
    // Sixty-four points hold the circle to half a pixel up to 400 pixels; beyond that, as
    // many as its size needs. Kept for the navaid up to a few hundred.
    const int points = ry < 400 ? 64 : std::clamp(static_cast<int>(3.2 * std::sqrt(ry)), 64, 1440);
    std::vector<GeoPoint> computed;
    const std::vector<GeoPoint>& geo = CirclePoints(n, cache[i], points, computed);
    double lastLon = n.position.longitude;
    double lastX = c.x();
    for (const GeoPoint& q : geo) {
        lastX = pr.XNear(q.longitude, lastLon, lastX);
        lastLon = q.longitude;
        circle << QPointF(lastX, pr.ToScreen(q).y());
    }
}

void MapView::PaintCircles(Frame& frame)
{
    // Coverage circles, references under the database.
    if (!circlesShown) return;
    QPainter& painter = frame.painter;
    const double w = frame.w;
    const std::size_t setCount = SetCount();
    std::size_t conflictsInView = 0;
    const std::vector<ShownCircle> shown = CirclesInView(frame, conflictsInView);
    frame.circlesInView = shown.size();
    // More circles than a user can tell apart: those in conflict alone, when they are few
    // enough; a note says so.
    frame.circlesThinned = frame.circlesInView > kCircleBudget;
    const bool conflictsOnly = frame.circlesThinned;
    if (conflictsOnly && conflictsInView > kCircleBudget) return;
    const std::size_t drawn = conflictsOnly ? conflictsInView : frame.circlesInView;
    const bool useLayer = frame.crowded || drawn >= kPainterLines;
    painter.setRenderHint(QPainter::Antialiasing, !useLayer);
    painter.setBrush(Qt::NoBrush);
    if (circleCache.size() != setCount) circleCache.assign(setCount, {});
    std::optional<QRgb> penColour;
    QPolygonF circle;
    for (const ShownCircle& shownCircle : shown) {
        const std::size_t set = shownCircle.set, i = shownCircle.navaid;
        const CoverageNavaid& n = SetAt(set)->navaids[i];
        // Red for overlapping coverage; a duplicate's circle is the navaid's own.
        const bool conflict = (inConflict[set][i] & kOverlapping) != 0;
        if (conflictsOnly && !conflict) continue;
        QColor colour = conflict   ? kConflictColour
                        : set == 0 ? KindColour(n.kind)
                                   : kReferenceColour;
        colour.setAlpha(conflict || useLayer ? 220 : 140);
        const bool aroundPole = std::abs(n.position.latitude) + n.rangeNm / 60.0 >= 90;
        CirclePolygon(frame, shownCircle, circle);
        if ((aroundPole || !useLayer) && penColour != colour.rgba()) {
            QPen pen(colour, 1);
            pen.setCosmetic(true);
            painter.setPen(pen);
            penColour = colour.rgba();
        }
        if (aroundPole) {
            // The circle holds a pole: a line around the world, a full turn of longitude that
            // may start anywhere; drawn again a turn further for every turn the view shows.
            const QRectF bounds = circle.boundingRect();
            const int first = static_cast<int>(std::ceil(-bounds.right() / frame.worldWidth));
            const int last = static_cast<int>(std::floor((w - bounds.left()) / frame.worldWidth));
            for (int turn = first; turn <= last; ++turn)
                painter.drawPolyline(circle.translated(turn * frame.worldWidth, 0));
        } else if (useLayer) {
            frame.Layer().Polyline(circle, colour.rgba());
        } else {
            painter.drawPolyline(circle);
        }
    }
}

void MapView::PaintConflictLines(Frame& frame) const
{
    // Solid lines between the navaids of each conflict and duplicate: one batch for the
    // painter, or through the line layer when they are many.
    if (conflictLinks.empty()) return;
    const double w = frame.w, h = frame.h;
    const double half = frame.worldWidth / 2;
    QList<QLineF> lines;
    for (const auto& [a, b] : conflictLinks) {
        const QPointF pa = screenPoints[a];
        QPointF pb = screenPoints[b];
        // The short way round, across the 180th meridian when that is shorter.
        if (pb.x() - pa.x() > half)
            pb.rx() -= frame.worldWidth;
        else if (pa.x() - pb.x() > half)
            pb.rx() += frame.worldWidth;
        if ((pa.x() < 0 && pb.x() < 0) || (pa.x() > w && pb.x() > w) ||
            (pa.y() < 0 && pb.y() < 0) || (pa.y() > h && pb.y() > h))
            continue;
        lines.append(QLineF(pa, pb));
    }
    if (lines.isEmpty()) return;
    frame.linesInView = static_cast<std::size_t>(lines.size());
    // More than a user can follow: the rings on the symbols show who is in conflict.
    if (frame.linesInView > kLineBudget) return;
    if (frame.layer || frame.linesInView >= kPainterLines) {
        LineLayer& layer = frame.Layer();
        const QRgb pixel = LineLayer::PixelOf(kConflictColour.rgba());
        for (const QLineF& line : lines) layer.Line(line.p1(), line.p2(), pixel);
        return;
    }
    frame.painter.setRenderHint(QPainter::Antialiasing, true);
    frame.painter.setPen(QPen(kConflictColour, 1.2 * frame.ui));
    frame.painter.drawLines(lines);
}

namespace {

// The glide slope and a separate DME of an ILS, each on a dotted line from the localizer at
// c; at gives a position's place on the screen.
template <typename At>
void DrawIlsAntennas(QPainter& painter, const QPointF& c, const CoverageNavaid& n,
                     const QColor& colour, const At& at)
{
    if (n.hasGlideSlope) {
        const QPointF g = at(n.glideSlope);
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.drawLine(c, g);
        painter.setPen(QPen(colour, 1.2));
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF()
                            << g + QPointF(0, -4) << g + QPointF(4, 3) << g + QPointF(-4, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawText(g + QPointF(6, 4), "GS");
    }
    if (n.hasSeparateDme) {
        const QPointF d = at(n.dme);
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        painter.drawLine(c, d);
        painter.setPen(QPen(colour, 1.2));
        painter.drawRect(QRectF(d.x() - 3.5, d.y() - 3.5, 7, 7));
        painter.drawText(d + QPointF(6, 4), "DME");
    }
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> MapView::FeathersInView(const Frame& frame) const
{
    const std::size_t setCount = SetCount();
    std::vector<std::pair<std::size_t, std::size_t>> shown;
    for (std::size_t order = 0; order < setCount; ++order) {
        const std::size_t set = (order + 1) % setCount;
        const NavaidSet* navaids = SetAt(set);
        if (!navaids) continue;
        for (std::size_t i = 0; i < navaids->navaids.size(); ++i) {
            const NavaidGeometry& g = geometry[set][i];
            if (!g.ils) continue;
            const double ry = g.rangeDegrees * frame.s;
            // Too short to tell from the symbol's arrow, which shows the course.
            if (ry < (frame.crowded ? 60 : 12)) continue;
            if (frame.OnScreen(screen[set][i], frame.EastWestRadius(g.cosLatitude, ry), ry))
                shown.emplace_back(set, i);
        }
    }
    return shown;
}

void MapView::DrawFeather(Frame& frame, std::size_t set, std::size_t i, bool plain) const
{
    QPainter& painter = frame.painter;
    const MapProjection& pr = frame.pr;
    const double s = frame.s;
    const CoverageNavaid& n = SetAt(set)->navaids[i];
    const double ry = n.rangeNm / 60.0 * s;
    const QPointF c = screen[set][i];
    const auto at = [&](const GeoPoint& q) {
        return QPointF(pr.XNear(q.longitude, n.position.longitude, c.x()), pr.ToScreen(q).y());
    };
    const std::array<GeoPoint, 3>& ends = feathers[set][geometry[set][i].feather];
    QPolygonF feather;
    feather << c << at(ends[0]) << at(ends[1]) << at(ends[2]);
    const QColor colour = (inConflict[set][i] & kOverlapping) ? kConflictColour
                          : set == 0                          ? KindColour(n.kind)
                                                              : kReferenceColour;
    if (plain) {
        feather << feather.front();
        frame.Layer().Polyline(feather, colour.rgba());
        return;
    }
    painter.setPen(QPen(colour, 1));
    QColor fill = colour;
    fill.setAlpha(70);
    if (n.hasGlideSlope && ry < 800) {
        painter.setBrush(fill);
        painter.drawPolygon(feather);
    } else {
        feather << feather.front();
        painter.drawPolyline(feather);
    }
    painter.setBrush(Qt::NoBrush);
    if (s < kAntennaScale) return;
    DrawIlsAntennas(painter, c, n, colour, at);
}

void MapView::PaintFeathers(Frame& frame) const
{
    // ILS feathers: along the approach, as long as the range and as wide as the beam; filled
    // when there are few.
    const std::vector<std::pair<std::size_t, std::size_t>> shown = FeathersInView(frame);
    // Many feathers: their outlines alone, through the line layer.
    const bool plain = frame.crowded || shown.size() > kFilledFeathers;
    frame.painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [set, i] : shown) DrawFeather(frame, set, i, plain);
}

// What drawing the navaids of a frame keeps from one navaid to the next: the squares that
// symbols and labels took, and the label font's measures.
struct MapView::NavaidPen {
    NavaidPen(Frame& penFrame, double ui)
        : frame(penFrame), symbols(frame.w, frame.h, 4 * ui), labels(frame.w, frame.h, 4 * ui)
    {
    }
    Frame& frame;
    Occupancy symbols;
    Occupancy labels;
    bool withFrequency = false;
    double ascent = 0;
    double spriteHalf = 0;
    double spacing = 0;
};

MapView::NavaidPen MapView::NavaidPenFor(Frame& frame) const
{
    QPainter& painter = frame.painter;
    const double ui = frame.ui;
    painter.setRenderHint(QPainter::Antialiasing, true);
    NavaidPen pen(frame, ui);
    QFont labelFont = painter.font();
    labelFont.setPixelSize(static_cast<int>(std::lround(11 * ui)));
    painter.setFont(labelFont);
    pen.withFrequency = frame.s >= kFrequencyScale;
    pen.ascent = QFontMetricsF(labelFont).ascent();
    if (labelTextSize != labelFont.pixelSize()) {
        labelTexts.clear();
        labelTextSize = labelFont.pixelSize();
    }
    pen.spriteHalf = kRingedSpriteHalf * ui;
    pen.spacing = (frame.crowded ? 10 : kSymbolRadius) * ui;
    return pen;
}

void MapView::DrawNavaid(NavaidPen& pen, std::size_t set, std::size_t i, bool highlighted) const
{
    QPainter& painter = pen.frame.painter;
    const double ui = pen.frame.ui;
    const CoverageNavaid& n = SetAt(set)->navaids[i];
    const QPointF c = screen[set][i];
    // The symbol's own square, wider in a crowd: symbols that would cover each other are
    // left out.
    const double spacing = pen.spacing;
    const QRectF box(c.x() - spacing, c.y() - spacing, 2 * spacing, 2 * spacing);
    if (!pen.symbols.Claim(box) && !highlighted) return;
    const bool conflict = inConflict[set][i] != 0;
    const QColor colour = set == 0 ? KindColour(n.kind) : kReferenceColour;
    if (highlighted) {
        painter.setPen(QPen(kHighlightColour, 4 * ui));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, 11 * ui, 11 * ui);
    }
    const QImage& sprite = Sprite(n, colour, conflict, pen.frame);
    const QSizeF size = sprite.deviceIndependentSize();
    painter.drawImage(
        QPointF(std::round(c.x() - size.width() / 2), std::round(c.y() - size.height() / 2)),
        sprite);
    DrawNavaidLabel(pen, n, c, conflict ? kConflictColour : colour, highlighted);
}

void MapView::DrawNavaidLabel(NavaidPen& pen, const CoverageNavaid& n, const QPointF& c,
                              const QColor& text, bool highlighted) const
{
    QPainter& painter = pen.frame.painter;
    const double ui = pen.frame.ui;
    const bool withFrequency = pen.withFrequency;
    // Identifiers and frequencies are short and plain: a character's width each.
    const auto chars = static_cast<double>(
        std::max(n.identifier.size(), withFrequency ? n.frequencyText.size() : 0));
    // Beside the symbol, or beside the highlight's ring, which would cover its first letter.
    const QRectF label(c.x() + (highlighted ? 15 : 9) * ui, c.y() - 11 * ui, 7 * ui * chars + 2,
                       (withFrequency ? 24 : 13) * ui);
    if (!pen.labels.Claim(label) && !highlighted) return;
    painter.setPen(text);
    painter.drawStaticText(QPointF(label.left(), c.y() + 1 * ui - pen.ascent),
                           LabelText(n.identifier));
    if (withFrequency) {
        painter.setPen(text.darker(120));
        painter.drawStaticText(QPointF(label.left(), c.y() + 13 * ui - pen.ascent),
                               LabelText(n.frequencyText));
    }
}

void MapView::PaintNavaids(Frame& frame) const
{
    // Symbols and labels: what matters most first (the highlight, then the navaids in
    // conflict), so that crowding hides the rest; a label that would overlap another is left
    // out.
    NavaidPen pen = NavaidPenFor(frame);
    // Most navaids are out of view when zoomed in: they are passed over here, without a call.
    const auto draw = [&](std::size_t set, std::size_t i, bool highlighted) {
        if (frame.OnScreen(screen[set][i], pen.spriteHalf, pen.spriteHalf))
            DrawNavaid(pen, set, i, highlighted);
    };
    const std::size_t setCount = SetCount();
    const auto isHighlight = [&](std::size_t set, std::size_t i) {
        return highlight && static_cast<std::size_t>(highlight->set) == set &&
               static_cast<std::size_t>(highlight->navaid) == i;
    };
    if (highlight && SetAt(static_cast<std::size_t>(highlight->set)) &&
        static_cast<std::size_t>(highlight->navaid) <
            screen[static_cast<std::size_t>(highlight->set)].size())
        draw(static_cast<std::size_t>(highlight->set), static_cast<std::size_t>(highlight->navaid),
             true);
    for (const auto& [set, i] : inConflictList)
        if (!isHighlight(set, i)) draw(set, i, false);
    for (std::size_t set = 0; set < setCount; ++set)
        if (SetAt(set))
            for (std::size_t i = 0; i < screen[set].size(); ++i)
                if (!inConflict[set][i] && !isHighlight(set, i)) draw(set, i, false);
}

void MapView::PaintScaleBar(Frame& frame) const
{
    // In the bottom right corner: north is up, and a bar of a round number of NM, true
    // north-south anywhere and east-west at the centre's latitude.
    QPainter& painter = frame.painter;
    const double ui = frame.ui;
    const auto [nm, pixels] = ScaleBarNm(frame.s / 60, 120 * ui);
    if (nm <= 0) return;
    QFont small = painter.font();
    small.setPixelSize(static_cast<int>(std::lround(10 * ui)));
    painter.setFont(small);
    const double x1 = frame.w - 12 * ui;
    const double x0 = x1 - pixels;
    const double y = frame.h - 10 * ui;
    const QRectF box(x0 - 6 * ui, y - 30 * ui, pixels + 12 * ui, 34 * ui);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, QColor(255, 255, 255, 190));
    painter.setPen(QPen(kScaleBar, std::max(1.0, std::round(1.5 * ui))));
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    painter.drawLine(QPointF(x0, y), QPointF(x0, y - 4 * ui));
    painter.drawLine(QPointF(x1, y), QPointF(x1, y - 4 * ui));
    painter.drawText(QRectF(x0 - 40 * ui, y - 16 * ui, pixels + 80 * ui, 12 * ui),
                     Qt::AlignHCenter | Qt::AlignBottom, ScaleBarText(nm));
    painter.drawText(
        QRectF(box.left() - 40 * ui, box.top() + 1 * ui, box.width() + 40 * ui - 4 * ui, 12 * ui),
        Qt::AlignRight | Qt::AlignTop, "North up");
}

const QStaticText& MapView::LabelText(const std::string& text) const
{
    auto it = labelTexts.find(text);
    if (it != labelTexts.end()) return it->second;
    // Laid out once: the texts of a database and its references, some ten thousand.
    if (labelTexts.size() > 100000) labelTexts.clear();
    QStaticText laidOut(FromUtf8(text));
    laidOut.setTextFormat(Qt::PlainText);
    return labelTexts.emplace(text, std::move(laidOut)).first->second;
}

const QImage& MapView::Sprite(const CoverageNavaid& n, const QColor& colour, bool ringed,
                              const Frame& frame) const
{
    // The ILS arrows turn in steps of 5 degrees.
    const bool turns = n.symbol == NavaidSymbol::Ils || n.symbol == NavaidSymbol::Localizer;
    const int course = turns ? static_cast<int>(std::lround(n.courseDegrees / 5)) % 72 : 0;
    const auto scaleKey =
        static_cast<std::uint64_t>(std::lround(frame.ui * frame.dpr * 16)) & 0xFFF;
    const std::uint64_t key =
        (scaleKey << 44) | (static_cast<std::uint64_t>(colour.rgb() & 0xFFFFFF) << 20) |
        (static_cast<std::uint64_t>(ringed) << 19) | (static_cast<std::uint64_t>(n.symbol) << 8) |
        static_cast<std::uint64_t>(course < 0 ? course + 72 : course);
    auto it = sprites.find(key);
    if (it != sprites.end()) return it->second;
    // Just large enough for the symbol, and for its ring.
    const double half = (ringed ? kRingedSpriteHalf : kSpriteHalf) * frame.ui;
    const int side = static_cast<int>(std::ceil(2 * half * frame.dpr));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(frame.dpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QPointF centre(half, half);
        // The course on screen: north is up, east to the right.
        DrawSymbol(painter, centre, n, colour, course * 5.0, kSymbolRadius * frame.ui);
        if (ringed) {
            // In conflict: a red ring around the symbol, which keeps its own colour.
            painter.setPen(QPen(kConflictColour, 2 * frame.ui));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, 9.5 * frame.ui, 9.5 * frame.ui);
        }
    }
    return sprites.emplace(key, std::move(image)).first->second;
}

std::optional<NavaidRef> MapView::NavaidAt(const QPointF& at, bool databaseOnly) const
{
    const double reach = kReach * std::max(1.0, logicalDpiY() / 96.0);
    std::optional<NavaidRef> nearest;
    double best = reach * reach;
    const std::size_t sets = databaseOnly ? 1 : SetCount();
    for (std::size_t set = 0; set < sets; ++set) {
        const NavaidSet* navaids = SetAt(set);
        if (!navaids) continue;
        for (std::size_t i = 0; i < navaids->navaids.size(); ++i) {
            const QPointF p = projection.ToScreen(navaids->navaids[i].position) - at;
            const double d = p.x() * p.x() + p.y() * p.y();
            // Of a crowd at one point: the database's last.
            if (d < best || (d == best && set == 0)) {
                best = d;
                nearest = NavaidRef{static_cast<int>(set), static_cast<int>(i)};
            }
        }
    }
    return nearest;
}

bool MapView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<NavaidRef> navaid = NavaidAt(help->pos(), false);
    if (!navaid) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const NavaidSet& set = *SetAt(static_cast<std::size_t>(navaid->set));
    QToolTip::showText(help->globalPos(),
                       NavaidToolTip(set, set.navaids[static_cast<std::size_t>(navaid->navaid)]),
                       this);
    return true;
}

void MapView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) ZoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus();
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
    if (!dragged && (at - *pressAt).manhattanLength() < 4) return;
    dragged = true;
    const QPointF delta = at - lastDragAt;
    lastDragAt = at;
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
    if (const std::optional<NavaidRef> nearest = NavaidAt(event->position(), true))
        emit navaidClicked(nearest->navaid);
}

void MapView::leaveEvent(QEvent*)
{
    emit cursorMoved(std::nullopt);
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(projection.width / 2, projection.height / 2);
    const double panX = projection.width / 8 / (projection.LonFactor() * projection.scale);
    const double panY = projection.height / 8 / projection.scale;
    switch (event->key()) {
        case Qt::Key_Plus:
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
            QWidget::keyPressEvent(event);
            return;
    }
    ClampView();
    update();
    event->accept();
}

}  // namespace trwk
