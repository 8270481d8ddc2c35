// The differences of a database with a list drawn over the map: an added navaid ringed in
// green at its place, a removed one crossed out in red at its place, a changed one ringed in
// orange, and a moved one joined by a line from where the database has it to where the list
// has it.
#pragma once

#include <QPainter>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/geodesy.h"

namespace trwk {

struct MapProjection;

struct MapDifference {
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    std::string identifier;
    std::optional<GeoPoint> from;  // the database's position; none for an added navaid
    std::optional<GeoPoint> to;    // the list's; none for a removed one
};

// Draws the differences that lie in the view of width w and height h.
void PaintDifferences(QPainter& painter, const MapProjection& projection,
                      const std::vector<MapDifference>& differences, double w, double h);

}  // namespace trwk
