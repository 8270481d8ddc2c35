// Great-circle geometry on a sphere whose arc-minute of a great circle is one nautical mile,
// the same measure as the 60 NM to a degree of latitude that the BGL cells use.
#pragma once

namespace trwk {

// The sphere's radius in NM: 10800 / pi, so that one degree of arc is 60 NM.
inline constexpr double kEarthRadiusNm = 3437.746770784939;

struct GeoPoint {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
};

// The shorter great-circle distance between two points in NM (haversine, exact for
// antipodes and for points a metre apart). Longitudes may lie in any turn.
double GreatCircleDistanceNm(const GeoPoint& from, const GeoPoint& to);

// The initial true bearing from one point towards the other, in degrees 0 up to 360;
// 0 when the points coincide or from a pole towards anywhere but the meridian.
double InitialBearingDegrees(const GeoPoint& from, const GeoPoint& to);

// The point reached from start along a great circle with the initial true bearing, after
// distanceNm. The longitude is given in -180 up to 180.
GeoPoint DestinationPoint(const GeoPoint& start, double bearingDegrees, double distanceNm);

// The longitude in -180 up to 180.
double NormalizedLongitude(double longitude);

}  // namespace trwk
