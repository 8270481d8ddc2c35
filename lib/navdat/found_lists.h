// The nav.dat lists that the flight simulators installed on this machine bring with them:
// where they are looked for, and what their header says of them. No Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trwk {

// The folders the lists are looked for in, each with its trailing "/", or empty when unset.
// Taken from the process by NavDatPlacesOfEnvironment; tests point them at their own folders.
struct NavDatPlaces {
    std::string flightGearRoot;  // $FG_ROOT
    std::string flightGearPackage =
        "/usr/share/games/flightgear/";  // Debian's flightgear-data-base
    std::string homeFolder;              // ~, where X-Plane 11 and 12 are installed
};

// $FG_ROOT and $HOME (else the password database).
NavDatPlaces NavDatPlacesOfEnvironment();

// One place a list may be: the simulator it comes with and its path.
struct NavDatPlace {
    std::string source;  // "FlightGear", "X-Plane 12 custom data", "X-Plane 12"
    std::string path;
};

// The places in the order they are offered: FlightGear's under $FG_ROOT, then Debian's, then
// X-Plane 11's and X-Plane 12's, each with its Custom Data (the user's newer navigation data)
// before its Resources/default data.
std::vector<NavDatPlace> NavDatPlacesToLook(const NavDatPlaces& places);

// What the first lines of a list say: its version and its data cycle.
struct NavDatHeader {
    int version = 0;    // the first number of the version line: 810, 1100, 1150, 1200
    std::string cycle;  // "2013.10", "2401"; empty when the line names none

    bool operator==(const NavDatHeader&) const = default;
};

// The header of the list at path (plain or gzip-compressed), from its first few lines
// only; nullopt when the file cannot be read or they hold no version line.
std::optional<NavDatHeader> ReadNavDatHeader(const std::string& path);

// A list found on this machine.
struct FoundNavDat {
    NavDatPlace place;
    std::optional<NavDatHeader> header;
};

// The lists that exist at the places, in the order of NavDatPlacesToLook; a file reached by
// two places ($FG_ROOT naming Debian's folder) is listed once.
std::vector<FoundNavDat> FindNavDatLists(const NavDatPlaces& places);

// "FlightGear, version 810, data cycle 2013.10" (what the header does not say left out).
std::string FoundNavDatTitle(const FoundNavDat& found);

}  // namespace trwk
