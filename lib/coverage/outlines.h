// World outlines for the map: the point files of coasts, islands, lakes and borders
// (/usr/share/marble/data/mwdbii/*.PNT). No Qt.
//
// A file is a sequence of 6-byte points, three 16-bit little-endian integers: header,
// latitude and longitude in arc-minutes. A header above 5 starts a polyline, 1 to 5
// continues it with that detail rank (1 kept at every scale).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace trwk {

enum class OutlineKind { Coast, Island, Lake, Border };

struct OutlinePoint {
    float latitude = 0;     // degrees
    float longitude = 0;    // degrees
    std::uint8_t rank = 1;  // 1 at every scale, up to 5 only when zoomed in
};

struct Outline {
    OutlineKind kind = OutlineKind::Coast;
    std::vector<OutlinePoint> points;
    // The extent, for culling.
    float south = 0, north = 0, west = 0, east = 0;
};

struct OutlineFileResult {
    std::vector<Outline> outlines;
    std::size_t damagedPoints = 0;  // points skipped, a trailing part of a point included
};

// The polylines of a file's bytes. A point with a header of 0 or below, or outside
// -5400..5400 / -10800..10800 arc-minutes, is skipped and the line goes on anew after it;
// lines of fewer than two points are dropped.
OutlineFileResult DecodeOutlines(std::span<const std::uint8_t> bytes, OutlineKind kind);

struct WorldOutlines {
    std::vector<Outline> outlines;
    std::vector<std::string> missingFiles;  // the names of the files not found or unreadable
    std::size_t damagedPoints = 0;
    bool Empty() const { return outlines.empty(); }
};

// The folder the package installs the files to.
inline constexpr const char* kOutlineFolder = "/usr/share/marble/data/mwdbii";
// The package that holds them.
inline constexpr const char* kOutlinePackage = "marble-qt-data";

// Reads PCOAST, PISLAND, PLAKE and PDIFFBORDER from folder.
WorldOutlines ReadWorldOutlines(const std::string& folder);

}  // namespace trwk
