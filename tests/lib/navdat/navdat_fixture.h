// A small nav.dat of every row the importer reads, written in any of the four versions.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace trwk::testing {

struct FixtureRow {
    int code;
    double lat, lon;
    int elev;
    std::string freq;  // as written in the file
    int range;
    std::string extra;
    std::string ident;
    std::string airport;  // terminal or airport column (1100 on); ILS parts: airport
    std::string runway;   // ILS parts
    std::string name;     // 810 ILS parts: the type word only
};

// One line of the row in the version's columns.
inline std::string FixtureLine(const FixtureRow& r, int version)
{
    char head[160];
    std::snprintf(head, sizeof head, "%d  %.8f  %012.8f %6d %5s %3d %11s %-4s ", r.code, r.lat,
                  r.lon, r.elev, r.freq.c_str(), r.range, r.extra.c_str(), r.ident.c_str());
    const bool ilsPart = r.code >= 4 && r.code <= 9;
    std::string line = head;
    if (version >= 1100)
        line += r.airport + " LS " + (ilsPart ? r.runway + " " : std::string());
    else if (ilsPart)
        line += r.airport + " " + r.runway + "  ";
    return line + r.name;
}

// The localizer course column: from 1150 on it also carries a magnetic course (x 360).
inline std::string CourseColumn(const std::string& trueCourse, int version)
{
    if (version < 1150) return trueCourse;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", 135 * 360 + std::stod(trueCourse));
    return text;
}

// The navaid rows of the fixture, in file order (line 3 is the first).
inline std::vector<FixtureRow> FixtureRows(int version)
{
    return {
        // A full ILS with its DME at the glide slope antenna (7 m from it).
        {4, 47.459056, 8.5675, 1460, "10830", 18, CourseColumn("137.331", version), "IKL", "LSZH",
         "14", "ILS-cat-III"},
        {6, 47.480528, 8.540389, 1376, "10830", 10, "300137.311", "IKL", "LSZH", "14", "GS"},
        {12, 47.480472, 8.540444, 1460, "10830", 18, "0.200", "IKL", "LSZH", "", "LSZH 14 DME-ILS"},
        // A full ILS whose DME stands 600 m from the glide slope; angle 3.30; custom range 25.
        {4, 47.43, 8.56, 1400, "10850", 25, CourseColumn("154.000", version), "IZW", "LSZH", "16",
         "ILS-cat-I"},
        {6, 47.44, 8.55, 1410, "10850", 10, "330154.000", "IZW", "LSZH", "16", "GS"},
        {12, 47.4454, 8.55, 1420, "10850", 18, "0.000", "IZW", "LSZH", "", "LSZH 16 DME-ILS"},
        // A localizer alone, range 0 (the standard one).
        {5, 47.46, 8.53, 1390, "11175", 0, CourseColumn("280.000", version), "ILC", "LSZH", "28",
         "LOC"},
        // A VOR alone, 1 degree East, high altitude.
        {3, 47.67, 8.43, 1300, "11420", 130, "1.0", "TRA", "ENRT", "", "TRASADINGEN VOR"},
        // A VOR-DME with its DME 300 m north, low altitude.
        {3, 47.59, 8.82, 2300, "11070", 40, "0.0", "ZUE", "ENRT", "", "ZURICH EAST VOR-DME"},
        {12, 47.59269784, 8.82, 2310, "11070", 40, "0.0", "ZUE", "ENRT", "", "ZURICH EAST VOR-DME"},
        // A VORTAC, its DME at the same place, 5 degrees West, terminal.
        {3, 39.70, -89.60, 600, "11680", 25, "-5.0", "SPI", "ENRT", "", "SPRINGFIELD VORTAC"},
        {12, 39.70, -89.60, 600, "11680", 25, "0.0", "SPI", "ENRT", "", "SPRINGFIELD VORTAC"},
        // A TACAN and a DME alone (custom range 60).
        {13, 46.24, 6.11, 1400, "11400", 130, "0.0", "GVA", "ENRT", "", "GENEVA TACAN"},
        {13, 47.50, 8.00, 1900, "11650", 60, "0.0", "HOC", "ENRT", "", "HOCHWALD DME"},
        // Beacons on 415.5 and 1750 kHz.
        {2, 30.866667, 20.083333, 0, "415.5", 25, "0.0", "ZUE", "ENRT", "", "ZUETINA NDB"},
        {2, -33.946111, 151.177, 20, "1750", 75, "0.0", "SY", "ENRT", "", "SYDNEY NDB"},
        // A marker, which no kind reads.
        {7, 47.40, 8.60, 1400, "0", 0, "137.331", "IKL", "LSZH", "14", "OM"},
    };
}

// Lines of the fixture that are skipped, in file order after the navaid rows.
inline std::vector<std::string> FixtureBadLines()
{
    return {
        "4  47.0 8.0 1000 11230 18 90.0 IBD LSZH 10 ILS-cat-I",  // ILS: frequency outside
        "3  47.0 8.0 1000 11400 40 0.0 TOOLONG SOME VOR",        // VOR: identifier too long
        "2  95.0 20.0 0 400 25 0.0 XX BAD NDB",                  // NDB: position outside
        "2  30.8 20.0",                                          // NDB: cut short
        "3  47.0 8.5x 1000 11400 40 0.0 BAD BAD VOR",            // VOR: not a number
        "2  30.8 20.0 0 90 25 0.0 LOW LOW NDB",                  // NDB: frequency outside
        "17 47.0 8.0 1000 11400 40 0.0 ZZZ WHAT",                // every kind: unknown code
    };
}

inline std::string FixtureText(int version)
{
    std::string text = "I\n" + std::to_string(version) + " Version - test data, written by hand.\n";
    for (const FixtureRow& row : FixtureRows(version)) {
        text += FixtureLine(row, version) + "\r\n";
    }
    text += "\n";  // a blank line
    std::string bad;
    for (const std::string& line : FixtureBadLines()) {
        std::string l = line;
        // 1100 on: the terminal and region columns after the identifier.
        if (version >= 1100) {
            std::size_t pos = 0;
            for (int i = 0; i < 8 && pos != std::string::npos; ++i) {
                pos = l.find_first_not_of(' ', pos);
                pos = pos == std::string::npos ? pos : l.find(' ', pos);
            }
            if (pos != std::string::npos) l.insert(pos, l[0] == '4' ? " LSZH LS" : " ENRT LS");
        }
        text += l + "\n";
    }
    return text + "99\n";
}

}  // namespace trwk::testing
