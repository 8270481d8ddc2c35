// The rows of the import window's table: every navaid of a list read, as texts, made once
// per list, and which of them a database already holds. No Qt.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lib/editor/number_locale.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"

namespace trwk {

// One navaid; texts are Windows-1252 bytes.
struct AreaRow {
    std::string identifier;
    std::string name;
    std::string type;       // "VORTAC", "ILSDME", "LOC", or the beacon's class "HM"
    std::string frequency;  // "109.50" MHz, or "415.5" kHz for a beacon
    std::string latitude;   // in the user's style: "N47 27.543" or "N47 27 32.6"
    std::string longitude;
    // The values the table sorts by.
    double frequencyValue = 0;  // MHz or kHz
    double latitudeDegrees = 0;
    double longitudeDegrees = 0;
};

// The rows of the navaids, in their order.
template <typename Record>
std::vector<AreaRow> NavaidRows(const std::vector<ImportedNavaid<Record>>& navaids, bool useSeconds,
                                const NumberLocale& locale);

// For each navaid, whether the database of the index already holds it.
template <typename Record>
std::vector<bool> PresentNavaids(const std::vector<ImportedNavaid<Record>>& navaids,
                                 const PresenceIndex<Record>& present);

}  // namespace trwk
