// What tells the kinds apart in a nav.dat list: the rows each kind is made from, the skipped
// lines its report takes, its frequency band, and the import options that are its own. One
// description per kind, keyed by its record as KindTraits is: a kind without one does not
// compile where the lists are read or imported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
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

// Each kind's description below also gives, for the import, the merge and the comparison:
//  - Frequency(r): the frequency in the kind's unit (MHz; kHz for beacons);
//  - SameFrequency(a, b), and FrequencyKey(r), the text the presence index keys it by;
//  - kHasCourse: the records carry a course (a localizer's) that tells two navaids apart;
//  - Airport(r): the airport a record names, for an area of an airport (none: empty).
template <>
struct NavDatKind<IlsRecord> {
    static double Frequency(const IlsRecord& r) { return ChannelToMhz(r.channel); }
    static bool SameFrequency(const IlsRecord& a, const IlsRecord& b)
    {
        return a.channel == b.channel;
    }
    static std::string FrequencyKey(const IlsRecord& r) { return std::to_string(r.channel); }
    static constexpr bool kHasCourse = true;
    // The first word of a localizer's name ("LSZH 14 ILS-cat-I"), in upper case.
    static std::string Airport(const IlsRecord& r)
    {
        const std::string_view name = TrimRight(View(r.name));
        return UpperCase1252(name.substr(0, name.find(' ')));
    }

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
    static double Frequency(const VorRecord& r) { return ChannelToMhz(r.channel); }
    static bool SameFrequency(const VorRecord& a, const VorRecord& b)
    {
        return a.channel == b.channel;
    }
    static std::string FrequencyKey(const VorRecord& r) { return std::to_string(r.channel); }
    static constexpr bool kHasCourse = false;
    static std::string Airport(const VorRecord&) { return {}; }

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
    static double Frequency(const NdbRecord& r) { return NdbFreqKhz(r.frequency); }
    static bool SameFrequency(const NdbRecord& a, const NdbRecord& b)
    {
        return a.frequency == b.frequency;
    }
    static std::string FrequencyKey(const NdbRecord& r)
    {
        return std::string(r.frequency.bytes.begin(), r.frequency.bytes.end());
    }
    static constexpr bool kHasCourse = false;
    static std::string Airport(const NdbRecord&) { return {}; }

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
