/*
 * Solves great-circle distance, bearing and destination on a sphere. Points come in as degrees,
 * are worked on in radians and go back out as degrees or NM. The functions keep no state, and sums
 * that rounding could push out of range are clamped before a root or arcsine.
 */
#include "lib/core/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trwk {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double Radians(double degrees)
{
    return degrees * kRadiansPerDegree;
}
double Degrees(double radians)
{
    return radians / kRadiansPerDegree;
}

}  // namespace

double NormalizedLongitude(double longitude)
{
    // fmod keeps the sign of its dividend, hence the added turn below: -190 gives -10, then 350,
    // then 170. An input of 180 comes out as -180.
    double lon = std::fmod(longitude + 180.0, 360.0);
    if (lon < 0) lon += 360.0;
    return lon - 180.0;
}

double GreatCircleDistanceNm(const GeoPoint& from, const GeoPoint& to)
{
    const double phi1 = Radians(from.latitude);
    const double phi2 = Radians(to.latitude);
    const double dPhi = phi2 - phi1;
    // The difference needs no normalizing, since the squared half-angle sine repeats every turn:
    // 358 degrees counts as 2.
    const double dLambda = Radians(to.longitude - from.longitude);
    const double s1 = std::sin(dPhi / 2);
    const double s2 = std::sin(dLambda / 2);
    // Rounding could lift the sum above 1 near antipodes, and asin would then return NaN.
    const double h = std::clamp(s1 * s1 + std::cos(phi1) * std::cos(phi2) * s2 * s2, 0.0, 1.0);
    return 2 * kEarthRadiusNm * std::asin(std::sqrt(h));
}

double InitialBearingDegrees(const GeoPoint& from, const GeoPoint& to)
{
    const double phi1 = Radians(from.latitude);
    const double phi2 = Radians(to.latitude);
    const double dLambda = Radians(to.longitude - from.longitude);
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x =
        std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    // With both components vanishing the direction is undefined, and atan2 would only return the
    // angle of rounding noise.
    if (std::abs(x) < 1e-15 && std::abs(y) < 1e-15) return 0;
    double bearing = std::fmod(Degrees(std::atan2(y, x)) + 360.0, 360.0);
    if (bearing >= 360.0) bearing = 0;
    return bearing;
}

GeoPoint DestinationPoint(const GeoPoint& start, double bearingDegrees, double distanceNm)
{
    const double delta = distanceNm / kEarthRadiusNm;
    const double theta = Radians(bearingDegrees);
    const double phi1 = Radians(start.latitude);
    const double lambda1 = Radians(start.longitude);
    const double sinPhi2 = std::clamp(
        std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta), -1.0,
        1.0);
    const double phi2 = std::asin(sinPhi2);
    const double y = std::sin(theta) * std::sin(delta) * std::cos(phi1);
    // Reuses the sine of the new latitude. From 0, 0 on bearing 90, 60 NM gives y = sin 1° and x =
    // cos 1°, so longitude 1.
    const double x = std::cos(delta) - std::sin(phi1) * sinPhi2;
    const double lambda2 = lambda1 + std::atan2(y, x);
    return GeoPoint{Degrees(phi2), NormalizedLongitude(Degrees(lambda2))};
}

}  // namespace trwk
