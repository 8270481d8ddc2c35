// A valid VOR record for the editor's window tests: a station at N47 30 W122 15, on 113.35,
// a VORDME of the low altitude class unless the test names another type and range.
#pragma once

#include <cstdint>
#include <string>

#include "lib/core/fixed_text.h"
#include "lib/core/vor_record.h"

namespace trwk::testing {

inline VorRecord TestStation(const char* ident, std::uint8_t type = kVorTypeVorDme,
                             std::uint8_t range = 36)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " STATION");
    r.channel = 107;  // 113.35
    r.type = type;
    r.latitude = *Lat24Of(47.5);
    r.longitude = *Lon24Of(-122.25);
    r.elevation = 30;
    r.magVar = 965;
    r.range = range;
    return r;
}

}  // namespace trwk::testing
