// The map: world outlines, a graticule, the navaids with their symbols, coverage circles and
// ILS feathers, the check's conflicts in red, a scale bar. Zoom with the wheel about the
// cursor, pan by dragging, or with +, -, the arrows and Home (everything in view); a tooltip
// names the navaid under the cursor.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/core/geodesy.h"
#include "lib/coverage/check.h"
#include "lib/coverage/navaids.h"
#include "lib/coverage/outlines.h"
#include "ui/map/map_differences.h"

namespace trwk {

// The view's projection: longitudes relative to the centre's, scaled by the cosine of the
// centre's latitude, so that the map is true to shape about its centre.
struct MapProjection {
    GeoPoint centre;
    double scale = 4;  // pixels to a degree of latitude
    double width = 1;
    double height = 1;

    double LonFactor() const;
    QPointF ToScreen(const GeoPoint& p) const;
    // The x of a longitude lon placed next to another already at x0 of longitude lon0, so that
    // a line or a circle does not jump at the 180th meridian.
    double XNear(double lon, double lon0, double x0) const;
    // Latitude unclamped (beyond the poles when y is), longitude in -180 up to 180.
    GeoPoint ToGeo(const QPointF& p) const;

private:
    // LonFactor of the latitude it was last worked out for.
    mutable double factorLatitude = 1000;
    mutable double factor = 1;
};

// The scale bar's length: the longest of 1, 2 and 5 times a power of ten NM that fits in
// maxPixels at pixelsPerNm; its pixels beside it.
std::pair<double, double> ScaleBarNm(double pixelsPerNm, double maxPixels);
// "50 NM", "2 NM", "0.5 NM".
QString ScaleBarText(double nm);
// A navaid's tooltip: identifier and name, type, frequency and range, and the file it is in.
QString NavaidToolTip(const NavaidSet& set, const CoverageNavaid& navaid);

class MapView : public QWidget {
    Q_OBJECT

public:
    // Pixels to a degree: a view of the whole world at least, a metre or so at most.
    static constexpr double kMaxScale = 200000;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    // The outlines to draw; null or empty: the graticule alone.
    void SetOutlines(std::shared_ptr<const WorldOutlines> outlines);
    // Set 0 is the database, drawn in colour; the others are references, in grey.
    void SetSets(const NavaidSet* database, const std::vector<NavaidSet>* references);
    void SetFindings(const std::vector<Finding>* findings);
    // The differences of the database with a list, drawn over everything; null for none.
    void SetDifferences(const std::vector<MapDifference>* differences);
    // The navaids of the sets or the findings changed: what was kept of them is dropped.
    void NavaidsChanged();
    // A navaid of the database drawn highlighted; nullopt for none.
    void SetHighlight(std::optional<int> databaseNavaid);
    // A navaid of any set drawn highlighted; nullopt for none.
    void HighlightNavaid(std::optional<NavaidRef> navaid);
    std::optional<NavaidRef> Highlighted() const { return highlight; }
    void SetCirclesShown(bool shown);
    bool CirclesShown() const { return circlesShown; }

    void CentreOn(const GeoPoint& p);
    // Every navaid in view with its coverage; the world when there are none.
    void FitAll();
    void ZoomBy(double factor, const QPointF& about);
    const MapProjection& Projection() const { return projection; }
    void SetProjection(const GeoPoint& centre, double scale);

    // Draws the whole map into rect (a widget, a picture, a benchmark's image).
    void PaintMap(QPainter& painter, const QRect& rect);

signals:
    // A navaid of the database chosen with a click (its index in the database's navaids).
    void navaidClicked(int databaseNavaid);
    // The position under the cursor; nullopt when the cursor is off the map.
    void cursorMoved(std::optional<GeoPoint> position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Frame;

    double MinScale() const;
    void ClampView();
    const NavaidSet* SetAt(std::size_t set) const;
    std::size_t SetCount() const;
    // The navaid nearest to a point of the view within reach of its symbol, of the database
    // alone or of every set.
    std::optional<NavaidRef> NavaidAt(const QPointF& at, bool databaseOnly) const;
    // Each navaid's geometry; which navaids are in conflict, and the lines between them,
    // from the findings.
    void UpdateNavaidCaches();
    // The navaid's symbol in its colour, ringed in red when it is in conflict, drawn once and
    // kept.
    const QImage& Sprite(const CoverageNavaid& n, const QColor& colour, bool ringed,
                         const Frame& frame) const;

    // A label's text, laid out once and kept.
    const QStaticText& LabelText(const std::string& text) const;

    // The steps of a frame, in the order they are drawn.
    void PlaceNavaids(Frame& frame);
    void PaintBackground(Frame& frame) const;
    void PaintOutlines(Frame& frame) const;
    // Whether an outline's extent meets the view.
    static bool OutlineInView(const Frame& frame, const Outline& outline);
    // An outline's points up to maxRank on screen: drawn as lines, or a border's added to
    // borders. Points beyond a margin, and those within a pixel of the one before, are left
    // out; a line breaks where it jumps across the world.
    static void TraceOutline(Frame& frame, const Outline& outline, int maxRank, QPolygonF& line,
                             QPainterPath& borders);
    void PaintGraticule(Frame& frame) const;
    // A coverage circle in view: the navaid of a set, its radius in pixels north to south.
    struct ShownCircle {
        std::size_t set, navaid;
        double ry;
    };
    std::vector<ShownCircle> CirclesInView(const Frame& frame, std::size_t& conflictsInView) const;
    const std::vector<GeoPoint>& CirclePoints(const CoverageNavaid& n, std::vector<GeoPoint>& kept,
                                              int points, std::vector<GeoPoint>& computed);
    void CirclePolygon(const Frame& frame, const ShownCircle& shown, QPolygonF& circle);
    void PaintCircles(Frame& frame);
    void PaintConflictLines(Frame& frame) const;
    // The ILS of every set whose feather is in view and long enough to show, by set and
    // index: the references' first, the database's last.
    std::vector<std::pair<std::size_t, std::size_t>> FeathersInView(const Frame& frame) const;
    // A feather, plain (its outline through the line layer) or filled, with the antennas
    // when the scale shows them.
    void DrawFeather(Frame& frame, std::size_t set, std::size_t i, bool plain) const;
    void PaintFeathers(Frame& frame) const;
    void PaintThinningNote(Frame& frame) const;
    void PaintNavaids(Frame& frame) const;
    // A navaid's symbol and label (the navaid on screen), each left out where it would cover
    // one drawn before, unless highlighted.
    struct NavaidPen;
    NavaidPen NavaidPenFor(Frame& frame) const;
    void DrawNavaid(NavaidPen& pen, std::size_t set, std::size_t i, bool highlighted) const;
    void DrawNavaidLabel(NavaidPen& pen, const CoverageNavaid& n, const QPointF& c,
                         const QColor& text, bool highlighted) const;
    void PaintScaleBar(Frame& frame) const;

    MapProjection projection;
    std::shared_ptr<const WorldOutlines> outlines;
    const NavaidSet* database = nullptr;
    const std::vector<NavaidSet>* references = nullptr;
    const std::vector<Finding>* findings = nullptr;
    const std::vector<MapDifference>* differences = nullptr;
    std::optional<NavaidRef> highlight;
    bool circlesShown = true;
    bool fitted = false;
    // Asked for before the view had its size: done again when it is first shown.
    bool fitPending = false;
    std::optional<GeoPoint> pendingCentre;

    // What every frame needs of each navaid, worked out when the navaids change, by set: a
    // small record, so that a frame over many navaids reads little memory.
    struct NavaidGeometry {
        GeoPoint position;
        double rangeDegrees = 0;  // the coverage radius in degrees of latitude
        float cosLatitude = 1;
        float tanLatitude = 0;      // its absolute value
        std::uint32_t feather = 0;  // ILS: its feather in feathers
        bool ils = false;
    };
    std::vector<std::vector<NavaidGeometry>> geometry;
    // The ILS feathers' outer points, by set.
    std::vector<std::vector<std::array<GeoPoint, 3>>> feathers;
    // Of the findings, by set and navaid: 0 for none, else bits for a navaid in a duplicate (1)
    // and in a conflict (2).
    std::vector<std::vector<std::uint8_t>> inConflict;
    // The same navaids in a list, by set and index.
    std::vector<std::pair<std::size_t, std::size_t>> inConflictList;
    // The pairs of navaids joined by a conflict line, by their places in screenPoints.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> conflictLinks;
    bool cachesStale = true;
    // Each navaid's place on screen in the frame being drawn: of all the sets, and by set.
    std::vector<QPointF> screenPoints;
    std::vector<std::span<QPointF>> screen;

    mutable std::unordered_map<std::uint64_t, QImage> sprites;
    mutable std::unordered_map<std::string, QStaticText> labelTexts;
    mutable int labelTextSize = 0;  // the pixel size of the font they were laid out in
    // The points of each navaid's coverage circle, by set, computed when first drawn.
    std::vector<std::vector<std::vector<GeoPoint>>> circleCache;
    std::size_t pointsCached = 0;
    std::optional<QPointF> pressAt;
    QPointF lastDragAt;
    bool dragged = false;
};

}  // namespace trwk
