// What tells the kinds apart in a nav.dat list: the rows each kind is made from, the skipped
// lines its report takes, its frequency band, and the import options that are its own. One
// description per kind, keyed by its record as KindTraits is: a kind without one does not
// compile where the lists are read or imported.
#pragma once

#include <cstdint>

#include "lib/core/ils_record.h"
#include "lib/core/ndb_record.h"
#include "lib/core/vor_record.h"

namespace trwk {

namespace navdat {

// Row codes.
inline constexpr int kRowNdb = 2;
inline constexpr int kRowVor = 3;
inline constexpr int kRowLocalizer = 4;
inline constexpr int kRowLocalizerOnly = 5;
inline constexpr int kRowGlideSlope = 6;
inline constexpr int kRowPairedDme = 12;
inline constexpr int kRowStandAloneDme = 13;
inline constexpr int kRowEnd = 99;
// A skipped line of no row the kinds are made from: it goes into every kind's report.
inline constexpr int kRowNone = 0;

inline bool IsDmeRow(int code)
{
    return code == kRowPairedDme || code == kRowStandAloneDme;
}

// The VHF band of a kind's frequencies, in hundredths of MHz, and the reason of a skip of a
// frequency outside it.
struct VhfBand {
    long lowest = 0;
    long highest = 0;
    bool oddTenths = false;  // only the odd tenths of the band (108.10, 108.15, 108.30, ...)
    const char* outside = "";
};

}  // namespace navdat

template <typename Record>
struct NavDatKind;

template <>
struct NavDatKind<IlsRecord> {
    // The rows the kind is read from: its own and those it needs beside them.
    static bool ReadsRow(int code)
    {
        return (code >= navdat::kRowLocalizer && code <= navdat::kRowGlideSlope) ||
               navdat::IsDmeRow(code);
    }
    // A skipped line of a row of that code goes into the kind's report (skips of no row,
    // kRowNone, go into every report).
    static bool SkipConcerns(int code)
    {
        return code != navdat::kRowNdb && code != navdat::kRowVor;
    }
    static constexpr navdat::VhfBand kBand{
        10810, 11195, true, " is outside the ILS band (108.10 to 111.95 MHz, odd tenths)"};
    // The report counts the rows of satellite approaches passed over.
    static constexpr bool kReportsSatelliteRows = true;
    // The rows carry their airport's ICAO code: an area may be an airport.
    static constexpr bool kAirportArea = true;
    // The import's back course option: every localizer with a back course, or none.
    static constexpr bool kBackCourseOption = true;
};

template <>
struct NavDatKind<VorRecord> {
    // A VOR import reads the localizers too, to leave their DMEs to them.
    static bool ReadsRow(int code)
    {
        return code == navdat::kRowVor || code == navdat::kRowLocalizer ||
               code == navdat::kRowLocalizerOnly || navdat::IsDmeRow(code);
    }
    static bool SkipConcerns(int code)
    {
        return code == navdat::kRowNone || code == navdat::kRowVor || navdat::IsDmeRow(code);
    }
    static constexpr navdat::VhfBand kBand{10800, 11795, false,
                                           " is outside the VOR band (108.00 to 117.95 MHz)"};
    static constexpr bool kReportsSatelliteRows = false;
    static constexpr bool kAirportArea = false;
    static constexpr bool kBackCourseOption = false;
};

template <>
struct NavDatKind<NdbRecord> {
    static bool ReadsRow(int code) { return code == navdat::kRowNdb; }
    static bool SkipConcerns(int code)
    {
        return code == navdat::kRowNone || code == navdat::kRowNdb;
    }
    static constexpr bool kReportsSatelliteRows = false;
    static constexpr bool kAirportArea = false;
    static constexpr bool kBackCourseOption = false;
};

}  // namespace trwk
