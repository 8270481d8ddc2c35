// One description per navaid kind, keyed by its database record: everything that tells the
// kinds apart in the core and in the BGL files. The other tables (KindWord, the record
// sizes, the BGL formats, the extraction entries) derive from it; VisitKind turns a
// NavaidKind into its description with a switch that the compiler checks for every kind.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "lib/core/bgl_records.h"
#include "lib/core/ils_record.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/ndb_record.h"
#include "lib/core/vor_record.h"

namespace trwk {

// What tells the BGL file of one kind from the others.
struct BglFormat {
    std::size_t recordSize;   // of the kind's navaid record
    std::uint8_t recordKind;  // the kind byte that starts it
    // The VOR/ILS navaid file: header section pointer at offset 18, a channel index, DME
    // records behind the navaid records. Else the NDB navaid file: its pointer at offset
    // 78, one cell list, no DME records.
    bool vorIlsFile;
};

template <typename Record>
struct KindTraits;

template <>
struct KindTraits<IlsRecord> {
    using Record = IlsRecord;
    using BglRecord = IlsBglRecord;
    static constexpr NavaidKind kKind = IlsRecord::kKind;
    // The kind word of captions, filters and messages.
    static constexpr std::string_view kWord = "ILS";
    static constexpr std::string_view kExtension = ".ils";
    static constexpr std::size_t kRecordSize = IlsRecord::kSize;
    // The navaid's own place: the localizer's.
    static constexpr auto kLatitude = &IlsRecord::locLat;
    static constexpr auto kLongitude = &IlsRecord::locLon;
    static constexpr auto kElevation = &IlsRecord::locElev;
    static constexpr BglFormat kBglFormat{
        .recordSize = IlsBglRecord::kSize,
        .recordKind = IlsBglRecord::kRecordKind,
        .vorIlsFile = true,
    };
    // The extraction messages: the kind of navaid file read, and the hint of result 3.
    static constexpr std::string_view kNavaidFileWords = "VOR/ILS navaids file";
    static constexpr std::string_view kNoNavaidHint = " (probably VOR only)";
    // The unit of the kind's frequencies.
    static constexpr std::string_view kFrequencyUnit = "MHz";
    // The frequencies are VHF channels (FreqChannel), which the VHF kinds share; else kHz of
    // a band of the kind's own.
    static constexpr bool kVhfChannels = true;
    // The stations carry a magnetic variation of their own, which extraction may compute.
    static constexpr bool kHasMagVar = false;
    // The navaids are localizers: a course along a runway, a beam, perhaps a glide slope.
    static constexpr bool kLocalizer = true;
    // The coverage radius in NM of a range code: 16 is the standard range.
    static int RangeNm(std::uint8_t code) { return code == 16 ? 27 : code; }
};

template <>
struct KindTraits<VorRecord> {
    using Record = VorRecord;
    using BglRecord = VorBglRecord;
    static constexpr NavaidKind kKind = VorRecord::kKind;
    static constexpr std::string_view kWord = "VOR";
    static constexpr std::string_view kExtension = ".vor";
    static constexpr std::size_t kRecordSize = VorRecord::kSize;
    static constexpr auto kLatitude = &VorRecord::latitude;
    static constexpr auto kLongitude = &VorRecord::longitude;
    static constexpr auto kElevation = &VorRecord::elevation;
    static constexpr BglFormat kBglFormat{
        .recordSize = VorBglRecord::kSize,
        .recordKind = VorBglRecord::kRecordKind,
        .vorIlsFile = true,
    };
    static constexpr std::string_view kNavaidFileWords = "VOR/ILS navaids file";
    static constexpr std::string_view kNoNavaidHint = " (probably ILS only)";
    static constexpr std::string_view kFrequencyUnit = "MHz";
    static constexpr bool kVhfChannels = true;
    static constexpr bool kHasMagVar = true;
    static constexpr bool kLocalizer = false;
    // Terminal, low and high altitude classes; any other code is the range in NM.
    static int RangeNm(std::uint8_t code)
    {
        switch (code) {
            case 22:
                return 37;
            case 36:
                return 60;
            case 85:
                return 195;
            default:
                return code;
        }
    }
};

template <>
struct KindTraits<NdbRecord> {
    using Record = NdbRecord;
    using BglRecord = NdbBglRecord;
    static constexpr NavaidKind kKind = NdbRecord::kKind;
    static constexpr std::string_view kWord = "NDB";
    static constexpr std::string_view kExtension = ".ndb";
    static constexpr std::size_t kRecordSize = NdbRecord::kSize;
    static constexpr auto kLatitude = &NdbRecord::latitude;
    static constexpr auto kLongitude = &NdbRecord::longitude;
    static constexpr auto kElevation = &NdbRecord::elevation;
    static constexpr BglFormat kBglFormat{
        .recordSize = NdbBglRecord::kSize,
        .recordKind = NdbBglRecord::kRecordKind,
        .vorIlsFile = false,
    };
    static constexpr std::string_view kNavaidFileWords = "NDB navaids file";
    static constexpr std::string_view kNoNavaidHint = "";
    static constexpr std::string_view kFrequencyUnit = "kHz";
    static constexpr bool kVhfChannels = false;
    static constexpr bool kHasMagVar = false;
    static constexpr bool kLocalizer = false;
    // The classes HL, HM, H and HH; any other code is the range in units of 2048 m.
    static int RangeNm(std::uint8_t code)
    {
        switch (code) {
            case 1:
                return 23;
            case 2:
                return 38;
            case 3:
                return 50;
            case 4:
                return 75;
            default:
                return static_cast<int>(RoundHalfEven(code * 2048.0 / 1852.0));
        }
    }
};

// The navaid's own place in a record of any kind (an ILS's: its localizer's).
template <typename Record>
const Lat24& LatitudeOf(const Record& r)
{
    return r.*KindTraits<Record>::kLatitude;
}
template <typename Record>
const Lon24& LongitudeOf(const Record& r)
{
    return r.*KindTraits<Record>::kLongitude;
}
template <typename Record>
std::int16_t ElevationOf(const Record& r)
{
    return r.*KindTraits<Record>::kElevation;
}

// A type over the record types of every kind, in the order of NavaidKind: OfEveryKind<
// std::variant, RecordTable> is std::variant<RecordTable<IlsRecord>, ...>. The lists of the
// kinds' types (records, tables, imports) follow from it.
template <template <typename...> class List, template <typename> class Of = std::type_identity_t>
using OfEveryKind = List<Of<IlsRecord>, Of<VorRecord>, Of<NdbRecord>>;

// M(Record) for the record type of every kind, in the order of NavaidKind: the explicit
// instantiations of the routines written once for every kind, so that a new kind gets
// them with the others.
#define TRWK_FOR_EVERY_KIND(M) M(IlsRecord) M(VorRecord) M(NdbRecord)

// f(KindTraits<Record>{}) for the record type of kind. Every kind has its case: a new kind
// without one does not compile cleanly (-Wswitch), and a value outside the enumeration
// stops the program rather than standing in for another kind.
template <typename F>
decltype(auto) VisitKind(NavaidKind kind, F&& f)
{
    switch (kind) {
        case NavaidKind::Ils:
            return f(KindTraits<IlsRecord>{});
        case NavaidKind::Vor:
            return f(KindTraits<VorRecord>{});
        case NavaidKind::Ndb:
            return f(KindTraits<NdbRecord>{});
    }
    std::abort();
}

}  // namespace trwk
