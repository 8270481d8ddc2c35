// A generated nav.dat of world size for the benchmarks: 40,000 navaids, of which 4,000 ILS
// (with glide slopes and DMEs), 4,800 VOR-family stations and 31,200 beacons, in version
// 1100 columns, spread over the whole earth.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace trwk::bench {

// Builds the text of a nav.dat in memory, the same on every run because no random source is used.
// WorldNavDat takes each station's place from WorldPoint and derives ident, frequency and course
// from the loop index by remainders. WorldPoint holds no state, so other benchmarks can place
// their own points with it.
inline constexpr int kWorldIls = 4000;
inline constexpr int kWorldVor = 4000;
inline constexpr int kWorldDme = 800;
inline constexpr int kWorldNdb = 31200;

// A point of a Fibonacci lattice: n points spread evenly over the sphere.
inline void WorldPoint(int i, int n, double& lat, double& lon)
{
    const double golden = 2.399963229728653;
    // The half step in 2i + 1 keeps the sine off -1 and 1, so no point falls on a pole: for n =
    // 4000 it climbs from -0.99975 to 0.99975, south to north.
    lat = std::asin(-1.0 + (2.0 * i + 1.0) / n) * 180.0 / 3.141592653589793;
    // remainder folds into -180 to 180, where fmod would not: i = 2 gives about 275.02 degrees,
    // hence -84.98.
    lon = std::remainder(i * golden * 180.0 / 3.141592653589793, 360.0);
}

inline std::string WorldNavDat()
{
    std::string text = "I\n1100 Version - generated for the benchmarks\n";
    text.reserve(5'000'000);
    char line[200];
    // The letters count in base 26, the first fastest: 27 with 'I' gives IBBA. They repeat after
    // 17,576, so only beacons share idents.
    auto ident = [](int i, char first) {
        std::string s(1, first);
        s += char('A' + i % 26);
        s += char('A' + (i / 26) % 26);
        s += char('A' + (i / 676) % 26);
        return s;
    };
    for (int i = 0; i < kWorldIls; ++i) {
        double lat, lon;
        WorldPoint(i, kWorldIls, lat, lon);
        const int freq = 10810 + 20 * ((i * 7) % 19) + (i % 2) * 5;  // odd tenths
        const std::string id = ident(i, 'I');
        std::snprintf(line, sizeof line, "4 %.8f %.8f 1200 %d 18 %.3f %s XXXX LS 09 ILS-cat-I\n",
                      lat, lon, freq, std::fmod(i * 13.7, 360.0), id.c_str());
        text += line;
        // Nine in ten get a glide slope and, below, three in four a DME; i = 19 gets neither.
        if (i % 10 != 9) {
            std::snprintf(line, sizeof line, "6 %.8f %.8f 1200 %d 10 300090.000 %s XXXX LS 09 GS\n",
                          lat + 0.003, lon, freq, id.c_str());
            text += line;
        }
        if (i % 4 != 3) {
            std::snprintf(line, sizeof line, "12 %.8f %.8f 1200 %d 18 0.000 %s XXXX LS DME-ILS\n",
                          lat + 0.003, lon, freq, id.c_str());
            text += line;
        }
    }
    for (int i = 0; i < kWorldVor + kWorldDme; ++i) {
        double lat, lon;
        WorldPoint(i, kWorldVor + kWorldDme, lat, lon);
        const int freq = 10800 + 5 * ((i * 11) % 200);
        const std::string id = ident(i, 'V');
        // A VOR appends its own row here and leaves its DME row in the buffer for the append after
        // the branches.
        if (i < kWorldVor) {
            std::snprintf(line, sizeof line,
                          "3 %.8f %.8f 1500 %d 130 1.0 %s ENRT LS STATION VOR-DME\n", lat, lon,
                          freq, id.c_str());
            text += line;
            std::snprintf(line, sizeof line,
                          "12 %.8f %.8f 1500 %d 130 0.0 %s ENRT LS STATION VOR-DME\n", lat, lon,
                          freq, id.c_str());
        } else {
            std::snprintf(line, sizeof line, "13 %.8f %.8f 1500 %d 40 0.0 %s ENRT LS STATION DME\n",
                          lat, lon, freq, id.c_str());
        }
        text += line;
    }
    for (int i = 0; i < kWorldNdb; ++i) {
        double lat, lon;
        WorldPoint(i, kWorldNdb, lat, lon);
        const std::string id = ident(i, 'N');
        std::snprintf(line, sizeof line, "2 %.8f %.8f 300 %d 25 0.0 %s ENRT LS BEACON NDB\n", lat,
                      lon, 200 + (i % 1500), id.c_str());
        text += line;
    }
    return text + "99\n";
}

}  // namespace trwk::bench
