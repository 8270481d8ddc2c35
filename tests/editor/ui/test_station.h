// A valid VOR record for the editor's window tests: a VORDME at N47 30 W122 15.
#pragma once

#include <string>

#include "core/fixed_text.h"
#include "core/vor_record.h"

namespace trwk::testing {

inline VorRecord TestStation(const char* ident)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string(ident) + " STATION");
    r.channel = 107;  // 113.35
    r.type = kVorTypeVorDme;
    r.latitude = *Lat24Of(47.5);
    r.longitude = *Lon24Of(-122.25);
    r.elevation = 30;
    r.magVar = 965;
    r.range = 36;
    return r;
}

}  // namespace trwk::testing
