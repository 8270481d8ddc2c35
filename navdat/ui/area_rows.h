// The rows of the import window's table: the navaids of an area as texts, the ones already
// in the chosen database marked. No Qt.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/number_locale.h"
#include "navdat/area.h"
#include "navdat/merge.h"
#include "navdat/navdat.h"

namespace trwk {

// One navaid of the area; texts are Windows-1252 bytes.
struct AreaRow {
    std::string identifier;
    std::string name;
    std::string frequency;  // "109.50" MHz, or "415.5" kHz for a beacon
    std::string latitude;   // in the user's style: "N47 27.543" or "N47 27 32.6"
    std::string longitude;
    bool present = false;  // already in the database
    // The values the table sorts by.
    double frequencyValue = 0;  // MHz or kHz
    double latitudeDegrees = 0;
    double longitudeDegrees = 0;
};

struct AreaTable {
    std::vector<std::size_t> selected;  // indexes into the imported navaids, in file order
    std::vector<AreaRow> rows;          // one per selected navaid
    std::size_t presentCount = 0;
};

// The navaids of the area as table rows; present marks them against a database (none when
// null).
template <typename Record>
AreaTable BuildAreaTable(const std::vector<ImportedNavaid<Record>>& navaids, const NavDatArea& area,
                         const PresenceIndex<Record>* present, bool useSeconds,
                         const NumberLocale& locale);

}  // namespace trwk
