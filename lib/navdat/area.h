// The area of an import: a box, a circle, or for ILS the localizers of one airport.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/core/geodesy.h"
#include "lib/navdat/navdat.h"
#include "lib/navdat/navdat_kinds.h"

namespace trwk {

struct NavDatArea {
    enum class Shape { Box, Circle, Airport };
    Shape shape = Shape::Circle;
    // Box, in degrees. A west edge east of the east edge crosses the 180th meridian.
    double south = 0, west = 0, north = 0, east = 0;
    // Circle: the centre and the great-circle radius in NM.
    GeoPoint centre;
    double radiusNm = 0;
    // Airport: the ICAO code of the localizer rows, in any letter case.
    std::string airport;

    static NavDatArea Box(double south, double west, double north, double east);
    static NavDatArea Circle(GeoPoint centre, double radiusNm);
    static NavDatArea Airport(std::string_view icao);
};

// True when the navaid at position (of airport, for ILS) lies in the area. A box takes both
// of its edges; a circle its rim.
bool InArea(const NavDatArea& area, const GeoPoint& position, const std::string& airport);

// The airport of a database record, for an area of an airport: that of a localizer is the
// first word of its name ("LSZH 14 ILS-cat-I"), in upper case; the other kinds name none.
template <typename Record>
std::string AirportOf(const Record& record)
{
    return NavDatKind<Record>::Airport(record);
}

// The report of the lines in an area: only the skipped lines whose navaid lies in the area
// are listed and counted. A line whose position could not be read (no navaid row, a
// coordinate that is no number) may lie anywhere and is kept, as are the skips beyond the
// listed ones, whose place is not kept.
NavDatReport ReportForArea(const NavDatReport& report, const NavDatArea& area);

// The indexes of the navaids of the area, in file order.
template <typename Record>
std::vector<std::size_t> SelectArea(const std::vector<ImportedNavaid<Record>>& navaids,
                                    const NavDatArea& area)
{
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < navaids.size(); ++i)
        if (InArea(area, navaids[i].position, navaids[i].airport)) selected.push_back(i);
    return selected;
}

}  // namespace trwk
