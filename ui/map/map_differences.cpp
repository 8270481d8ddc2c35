/*
 * Draws one mark for each difference, in list order, so later marks cover earlier ones. Both
 * positions become screen points first, then the kind picks the mark; a missing position leaves
 * out what depends on it. The painter's state is saved and restored around the loop.
 */
#include "ui/map/map_differences.h"

#include "ui/map/map_view.h"

namespace trwk {

namespace {
const QColor kAddedColour(0, 150, 60);
const QColor kRemovedColour(200, 30, 30);
const QColor kChangedColour(230, 120, 0);
constexpr double kRing = 9;
}  // namespace

void PaintDifferences(QPainter& painter, const MapProjection& projection,
                      const std::vector<MapDifference>& differences, double w, double h)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // Wider by a ring's radius, so a mark centred just outside still shows its inner part: with w
    // = 800, x from -9 to 809 passes.
    const QRectF view(-kRing, -kRing, w + 2 * kRing, h + 2 * kRing);
    for (const MapDifference& d : differences) {
        const std::optional<QPointF> from =
            d.from ? std::optional<QPointF>(projection.ToScreen(*d.from)) : std::nullopt;
        std::optional<QPointF> to;
        if (d.to) {
            to = projection.ToScreen(*d.to);
            // Beside the old place, not a turn of the world away from it.
            if (from) to->setX(projection.XNear(d.to->longitude, d.from->longitude, from->x()));
        }
        switch (d.kind) {
            case MapDifference::Kind::Added:
                if (!to || !view.contains(*to)) break;
                painter.setPen(QPen(kAddedColour, 2.5));
                painter.drawEllipse(*to, kRing, kRing);
                break;
            case MapDifference::Kind::Removed:
                if (!from || !view.contains(*from)) break;
                painter.setPen(QPen(kRemovedColour, 2.5));
                painter.drawLine(*from + QPointF(-kRing, -kRing), *from + QPointF(kRing, kRing));
                painter.drawLine(*from + QPointF(-kRing, kRing), *from + QPointF(kRing, -kRing));
                break;
            case MapDifference::Kind::Changed:
                // A navaid changed without moving has equal points and gets the ring alone.
                if (from && to && *from != *to) {
                    // Grown by a pixel because a due north-south or east-west line has a box of no
                    // width or height, which QRectF never counts as intersecting.
                    if (!view.intersects(QRectF(*from, *to).normalized().adjusted(-1, -1, 1, 1)))
                        break;
                    painter.setPen(QPen(kChangedColour, 2));
                    painter.drawLine(*from, *to);
                    painter.drawEllipse(*from, 3, 3);
                }
                if (to && view.contains(*to)) {
                    painter.setPen(QPen(kChangedColour, 2.5));
                    painter.drawEllipse(*to, kRing, kRing);
                }
                break;
        }
    }
    painter.restore();
}

}  // namespace trwk
