// The records of the FS2000 navaid BGL files: the header, the channel index and cell
// entries, the navaid records of the three kinds and the DME record. Each has one encode and one
// decode, field by field at its offset. Every byte of an entry, a navaid or a DME record belongs to
// a field, so a decoded record encodes back to the bytes it came from.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/encodings.h"
#include "core/fixed_text.h"

namespace trwk {

// The 128-byte header of a navaid BGL file. The bytes it does not name are 0.
struct BglHeader {
    static constexpr std::size_t kSize = 128;

    std::int16_t version = 0;         // offset 0: 3 in the files the compiler writes
    std::int32_t north = 0;           // 2, Lat32
    std::int32_t south = 0;           // 6, Lat32
    std::int32_t east = 0;            // 10, Lon32
    std::int32_t west = 0;            // 14, Lon32
    std::int32_t vorIlsSection = 0;   // 18: where the VOR/ILS data start, 0 for none
    std::int16_t firstChannel = 0;    // 22
    std::int16_t lastChannel = 0;     // 24
    std::int32_t ndbSection = 0;      // 78: where the NDB data start, 0 for none
    std::int32_t compressedMark = 0;  // 122: nonzero in a compressed file

    bool operator==(const BglHeader&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The named fields written into out; its other bytes keep what they held.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static BglHeader Decode(std::span<const std::uint8_t, kSize> bytes);
};

// ChannelEntry: one entry of the channel index of a VOR/ILS navaid file (5 bytes), for the
// channel firstChannel + its number.
struct ChannelEntry {
    static constexpr std::size_t kSize = 5;
    static constexpr std::uint8_t kEntryKind = 1;
    static constexpr std::size_t kCellListAt = 1;

    std::uint8_t kind = 0;      // offset 0: 1
    std::int32_t cellList = 0;  // 1: offset from the section start of the channel's cell
                                // list, 0 when no navaid uses the channel

    bool operator==(const ChannelEntry&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static ChannelEntry Decode(std::span<const std::uint8_t, kSize> bytes);
};

// CellEntry: one latitude cell of a cell list (9 bytes).
struct CellEntry {
    static constexpr std::size_t kSize = 9;
    static constexpr std::uint8_t kEntryKind = 21;
    static constexpr std::size_t kRecordListAt = 5;

    std::uint8_t kind = 0;        // offset 0: 21
    std::int16_t southBand = 0;   // 1, LatBand of the southern coverage edge
    std::int16_t northBand = 0;   // 3, LatBand of the northern coverage edge
    std::int32_t recordList = 0;  // 5: offset from the section start of its record list

    bool operator==(const CellEntry&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static CellEntry Decode(std::span<const std::uint8_t, kSize> bytes);
};

// IlsBglRecord: one ILS of a VOR/ILS navaid file (56 bytes). The channel index gives its
// frequency.
struct IlsBglRecord {
    static constexpr std::size_t kSize = 56;
    static constexpr std::uint8_t kRecordKind = 6;

    std::uint8_t kind = 0;       // offset 0: 6
    std::uint8_t range = 0;      // 1, IlsRangeCode
    std::int16_t magVar = 0;     // 2: 0 as the compiler writes it, not used when read
    std::uint8_t flags = 0;      // 4, IlsFlags
    Lat24 locLat;                // 5
    Lon24 locLon;                // 8
    std::int16_t locElev = 0;    // 11, metres
    std::int16_t course = 0;     // 13, Angle16
    FixedText<5> identifier{};   // 15
    FixedText<24> name{};        // 20
    Lat24 gsLat;                 // 44
    Lon24 gsLon;                 // 47
    std::int16_t gsElev = 0;     // 50, metres
    std::int16_t gsAngle = 0;    // 52, GsSine
    std::int16_t beamWidth = 0;  // 54, Angle16

    bool operator==(const IlsBglRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static IlsBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// VorBglRecord: one VOR-family station of a VOR/ILS navaid file (44 bytes).
struct VorBglRecord {
    static constexpr std::size_t kSize = 44;
    static constexpr std::uint8_t kRecordKind = 4;

    std::uint8_t kind = 0;       // offset 0: 4
    std::uint8_t range = 0;      // 1, VorRangeCode
    std::int16_t magVar = 0;     // 2, Angle16, West positive
    std::uint8_t type = 0;       // 4, VorTypeCode
    Lat24 latitude;              // 5
    Lon24 longitude;             // 8
    std::int16_t elevation = 0;  // 11, metres
    std::int16_t unused = 0;     // 13: 0 as the compiler writes it, not used when read
    FixedText<5> identifier{};   // 15
    FixedText<24> name{};        // 20

    bool operator==(const VorBglRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static VorBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// NdbBglRecord: one beacon of an NDB navaid file (42 bytes), with its frequency inside.
struct NdbBglRecord {
    static constexpr std::size_t kSize = 42;
    static constexpr std::uint8_t kRecordKind = 4;

    std::uint8_t kind = 0;       // offset 0: 4
    NdbFreqBcd frequency;        // 1
    Lat24 latitude;              // 4
    Lon24 longitude;             // 7
    std::int16_t elevation = 0;  // 10, metres
    std::uint8_t range = 0;      // 12, NdbRangeCode
    FixedText<5> identifier{};   // 13
    FixedText<24> name{};        // 18

    bool operator==(const NdbBglRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static NdbBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// DmeBglRecord: the DME of an ILS or VOR whose DME antenna stands apart (17 bytes), right
// behind its navaid record. All zeros (kind 0) stands for no DME.
struct DmeBglRecord {
    static constexpr std::size_t kSize = 17;
    static constexpr std::uint8_t kRecordKind = 20;
    static constexpr std::int16_t kMark = 0x1234;
    static constexpr std::int16_t kMarkVersion = 1;

    std::uint8_t kind = 0;     // offset 0: 20
    std::int32_t next = 0;     // 1: offset from the section start of the byte after it
    std::int16_t mark = 0;     // 5: 0x1234
    std::int16_t version = 0;  // 7: 1
    Lat24 dmeLat;              // 9
    Lon24 dmeLon;              // 12
    std::int16_t dmeElev = 0;  // 15, metres

    bool operator==(const DmeBglRecord&) const = default;

    // A DME record for the antenna at this place; its next is filled in when it is placed.
    static DmeBglRecord At(const Lat24& lat, const Lon24& lon, std::int16_t elevation);
    // True for a DME record, false for none.
    bool Present() const { return kind == kRecordKind; }
    // The kind and the two marks that readers take for a DME record.
    bool Marked() const { return kind == kRecordKind && mark == kMark && version == kMarkVersion; }

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static DmeBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

}  // namespace trwk
