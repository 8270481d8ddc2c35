// The navaids as the map and the check see them: position, coverage, frequency and the
// parts of an ILS, from the records of any of the three kinds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/core/geodesy.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_table.h"

namespace trwk {

// What the map draws for a navaid.
enum class NavaidSymbol { Vor, VorDme, Vortac, Tacan, Dme, Ndb, Ils, Localizer };

struct CoverageNavaid {
    explicit CoverageNavaid(NavaidKind navaidKind) : kind(navaidKind) {}

    NavaidKind kind;
    NavaidSymbol symbol = NavaidSymbol::Vor;
    int record = 0;             // index of the record in its file or table, from 0;
                                // a nav.dat list's navaid: its line number, from 1
    std::string identifier;     // UTF-8, without trailing blanks
    std::string name;           // UTF-8, trimmed
    std::int16_t channel = -1;  // ILS and VOR: the FreqChannel; -1 for an NDB
    double ndbKhz = 0;          // NDB: the frequency in kHz
    std::string frequencyText;  // "110.50" MHz, "341.5" kHz
    GeoPoint position;          // the localizer's, the station's, the beacon's
    int rangeNm = 0;            // the coverage radius, the BGL compiler's
    // ILS.
    double courseDegrees = 0;  // true course of the approach
    double beamWidthDegrees = 0;
    bool hasGlideSlope = false;
    GeoPoint glideSlope;
    // ILS and VOR: a DME whose antenna stands apart from the navaid.
    bool hasSeparateDme = false;
    GeoPoint dme;
    // VOR: the stored magnetic variation (Angle16, West positive).
    std::int16_t storedMagVar = 0;

    // The frequency that decides a same-frequency conflict: the kinds on VHF channels share
    // them (ILS and VOR), the others count in tenths of kHz on a band of their own (NDB).
    std::int32_t FrequencyKey() const;
    // "110.50 MHz", "341.5 kHz".
    std::string FrequencyWithUnit() const;
};

// The navaids of one file: a database, or the navaids found in a BGL file.
struct NavaidSet {
    std::string fileName;  // the name alone, as it stands in the findings
    std::vector<CoverageNavaid> navaids;
};

// One navaid per record that is not deleted (a blank identifier), in table order. The
// position and coverage radius are those the BGL compiler writes.
CoverageNavaid CoverageNavaidOf(const IlsRecord& record, int index);
CoverageNavaid CoverageNavaidOf(const VorRecord& record, int index);
CoverageNavaid CoverageNavaidOf(const NdbRecord& record, int index);
std::vector<CoverageNavaid> CoverageNavaidsOf(const AnyRecordTable& table);
template <typename Record>
std::vector<CoverageNavaid> CoverageNavaidsOf(const RecordTable<Record>& table);

}  // namespace trwk
