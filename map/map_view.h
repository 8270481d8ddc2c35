// The map: world outlines, a graticule, the navaids with their symbols, coverage circles and
// ILS feathers, the check's conflicts in red. Zoom with the wheel about the cursor, pan by
// dragging, or with +, -, the arrows and Home (everything in view).
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/geodesy.h"
#include "coverage/check.h"
#include "coverage/navaids.h"
#include "coverage/outlines.h"
#include "map/map_differences.h"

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

class MapView : public QWidget {
    Q_OBJECT

public:
    // Pixels to a degree: a view of the whole world at least, a metre or so at most.
    static constexpr double kMaxScale = 200000;

    explicit MapView(QWidget* parent = nullptr);

    // The outlines to draw; null or empty: the graticule alone.
    void SetOutlines(std::shared_ptr<const WorldOutlines> outlines);
    // Set 0 is the database, drawn in colour; the others are references, in grey.
    void SetSets(const NavaidSet* database, const std::vector<NavaidSet>* references);
    void SetFindings(const std::vector<Finding>* findings);
    // The differences of the database with a list, drawn over everything; null for none.
    void SetDifferences(const std::vector<MapDifference>* differences);
    // The navaids of the sets changed: what was kept of them is dropped.
    void NavaidsChanged();
    // A navaid of the database drawn highlighted; nullopt for none.
    void SetHighlight(std::optional<int> databaseNavaid);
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
    double MinScale() const;
    // The navaid's symbol in its colour, drawn once and kept.
    const QImage& Sprite(const CoverageNavaid& n, const QColor& colour) const;
    void ClampView();

    MapProjection projection;
    std::shared_ptr<const WorldOutlines> outlines;
    const NavaidSet* database = nullptr;
    const std::vector<NavaidSet>* references = nullptr;
    const std::vector<Finding>* findings = nullptr;
    const std::vector<MapDifference>* differences = nullptr;
    std::optional<int> highlight;
    bool circlesShown = true;
    bool fitted = false;
    // Asked for before the view had its size: done again when it is first shown.
    bool fitPending = false;
    std::optional<GeoPoint> pendingCentre;

    mutable std::unordered_map<std::uint64_t, QImage> sprites;
    // The points of each navaid's coverage circle, by set, computed when first drawn.
    std::vector<std::vector<std::vector<GeoPoint>>> circleCache;
    std::size_t circlesCached = 0;
    std::optional<QPointF> pressAt;
    QPointF lastDragAt;
    bool dragged = false;
};

}  // namespace trwk
