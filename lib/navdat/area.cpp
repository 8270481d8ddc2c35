/*
 * Decides whether a navaid lies in an import area and narrows an import report to that area. The
 * three factories fill only the members their shape needs, InArea switches on the shape and reads
 * just those, and ReportForArea runs InArea over the skipped lines that have a position.
 */
#include "lib/navdat/area.h"

#include <utility>

#include "lib/core/cp1252.h"

namespace trwk {

NavDatArea NavDatArea::Box(double south, double west, double north, double east)
{
    NavDatArea area;
    area.shape = Shape::Box;
    area.south = south;
    area.west = west;
    area.north = north;
    area.east = east;
    return area;
}

NavDatArea NavDatArea::Circle(GeoPoint centre, double radiusNm)
{
    NavDatArea area;
    area.shape = Shape::Circle;
    area.centre = centre;
    area.radiusNm = radiusNm;
    return area;
}

NavDatArea NavDatArea::Airport(std::string_view icao)
{
    NavDatArea area;
    area.shape = Shape::Airport;
    // Folded once here, since InArea compares the codes exactly.
    area.airport = UpperCase1252(icao);
    return area;
}

bool InArea(const NavDatArea& area, const GeoPoint& position, const std::string& airport)
{
    switch (area.shape) {
        case NavDatArea::Shape::Box: {
            if (position.latitude < area.south || position.latitude > area.north) return false;
            // Edges and positions in -180 to 180; the meridian 180 is also -180.
            auto within = [&area](double lon) {
                // With west 170 and east -170 the box wraps: 175 passes by the first test and -175
                // by the second.
                return area.west <= area.east ? lon >= area.west && lon <= area.east
                                              : lon >= area.west || lon <= area.east;
            };
            const double lon = position.longitude;
            return within(lon) || (lon == 180 && within(-180)) || (lon == -180 && within(180));
        }
        case NavDatArea::Shape::Circle:
            return GreatCircleDistanceNm(area.centre, position) <= area.radiusNm;
        case NavDatArea::Shape::Airport:
            return !airport.empty() && airport == area.airport;
    }
    return false;
}

NavDatReport ReportForArea(const NavDatReport& report, const NavDatArea& area)
{
    NavDatReport inArea = report;
    inArea.skipped.clear();
    for (const SkippedLine& skip : report.skipped)
        if (!skip.position || InArea(area, *skip.position, skip.airport))
            inArea.skipped.push_back(skip);
    // Skips beyond the listed ones stay counted: of 120 with 100 listed, 30 of those in the area,
    // 30 + 20 = 50 remain.
    inArea.skippedCount = inArea.skipped.size() + (report.skippedCount - report.skipped.size());
    return inArea;
}

}  // namespace trwk
