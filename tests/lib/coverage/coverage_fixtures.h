// Navaids placed by hand for the check's tests.
#pragma once

#include <string>

#include "lib/core/geodesy.h"
#include "lib/coverage/navaids.h"

namespace trwk::testing {

// Builds navaids and navaid sets in memory, so a coverage test needs no database file. The VOR
// builder fills the parts the kinds share, and the ILS and NDB builders start from its result and
// overwrite what differs, so a change to it reaches all three. The set builder takes finished
// navaids and numbers them.
inline CoverageNavaid Vor(const std::string& identifier, std::int16_t channel, GeoPoint at,
                          int rangeNm, int record = 0)
{
    CoverageNavaid n(NavaidKind::Vor);
    n.symbol = NavaidSymbol::VorDme;
    n.record = record;
    n.identifier = identifier;
    n.channel = channel;
    n.frequencyText = "110.05";
    n.position = at;
    n.rangeNm = rangeNm;
    return n;
}

inline CoverageNavaid Ils(const std::string& identifier, std::int16_t channel, GeoPoint at,
                          double course, int record = 0)
{
    CoverageNavaid n = Vor(identifier, channel, at, 27, record);
    n.kind = NavaidKind::Ils;
    n.symbol = NavaidSymbol::Localizer;
    n.courseDegrees = course;
    n.beamWidthDegrees = 5;
    n.glideSlope = at;
    return n;
}

inline CoverageNavaid Ndb(const std::string& identifier, double khz, GeoPoint at, int rangeNm,
                          int record = 0)
{
    CoverageNavaid n = Vor(identifier, -1, at, rangeNm, record);
    n.kind = NavaidKind::Ndb;
    n.symbol = NavaidSymbol::Ndb;
    n.ndbKhz = khz;
    // The cast drops the fraction: 415 gives "415.0". Pass whole kilohertz, or this text and
    // ndbKhz disagree.
    n.frequencyText = std::to_string(static_cast<int>(khz)) + ".0";
    return n;
}

inline NavaidSet SetOfNavaids(const std::string& name, std::vector<CoverageNavaid> navaids)
{
    // Renumbers from 0 by place, so a record number given to the builders is lost here.
    for (std::size_t i = 0; i < navaids.size(); ++i) navaids[i].record = static_cast<int>(i);
    return NavaidSet{name, std::move(navaids)};
}

}  // namespace trwk::testing
