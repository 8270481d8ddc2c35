// The records of the FS2000 navaid BGL files: the header, the channel index and cell
// entries, the navaid records of the three kinds and the DME record. Each record's layout is
// the table that follows it (the offset of every field), from which its encode and decode
// both follow. Every byte of an entry, a navaid or a DME record belongs to a field, so a
// decoded record encodes back to the bytes it came from.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/record_bytes.h"

namespace trwk {

// The 128-byte header of a navaid BGL file. The bytes it does not name are 0.
struct BglHeader {
    static constexpr std::size_t kSize = 128;

    std::int16_t version = 0;        // 3 in the files the compiler writes
    std::int32_t north = 0;          // Lat32
    std::int32_t south = 0;          // Lat32
    std::int32_t east = 0;           // Lon32
    std::int32_t west = 0;           // Lon32
    std::int32_t vorIlsSection = 0;  // where the VOR/ILS data start, 0 for none
    std::int16_t firstChannel = 0;
    std::int16_t lastChannel = 0;
    std::int32_t ndbSection = 0;      // where the NDB data start, 0 for none
    std::int32_t compressedMark = 0;  // nonzero in a compressed file

    bool operator==(const BglHeader&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    // The same bytes written into out, every byte of it.
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static BglHeader Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of BglHeader: each field at its offset.
// clang-format off
using BglHeaderLayout = RecordLayout<BglHeader,
    FieldAt<0, &BglHeader::version>,
    FieldAt<2, &BglHeader::north>,
    FieldAt<6, &BglHeader::south>,
    FieldAt<10, &BglHeader::east>,
    FieldAt<14, &BglHeader::west>,
    FieldAt<18, &BglHeader::vorIlsSection>,
    FieldAt<22, &BglHeader::firstChannel>,
    FieldAt<24, &BglHeader::lastChannel>,
    ZerosAt<26, 52>,
    FieldAt<78, &BglHeader::ndbSection>,
    ZerosAt<82, 40>,
    FieldAt<122, &BglHeader::compressedMark>,
    ZerosAt<126, 2>>;
// clang-format on

// ChannelEntry: one entry of the channel index of a VOR/ILS navaid file (5 bytes), for the
// channel firstChannel + its number.
struct ChannelEntry {
    static constexpr std::size_t kSize = 5;
    static constexpr std::uint8_t kEntryKind = 1;
    static constexpr std::size_t kCellListAt = 1;

    std::uint8_t kind = 0;      // 1
    std::int32_t cellList = 0;  // offset from the section start of the channel's cell list,
                                // 0 when no navaid uses the channel

    bool operator==(const ChannelEntry&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static ChannelEntry Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of ChannelEntry: each field at its offset.
// clang-format off
using ChannelEntryLayout = RecordLayout<ChannelEntry,
    FieldAt<0, &ChannelEntry::kind>,
    FieldAt<ChannelEntry::kCellListAt, &ChannelEntry::cellList>>;
// clang-format on

// CellEntry: one latitude cell of a cell list (9 bytes).
struct CellEntry {
    static constexpr std::size_t kSize = 9;
    static constexpr std::uint8_t kEntryKind = 21;
    static constexpr std::size_t kRecordListAt = 5;

    std::uint8_t kind = 0;        // 21
    std::int16_t southBand = 0;   // LatBand of the southern coverage edge
    std::int16_t northBand = 0;   // LatBand of the northern coverage edge
    std::int32_t recordList = 0;  // offset from the section start of its record list

    bool operator==(const CellEntry&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static CellEntry Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of CellEntry: each field at its offset.
// clang-format off
using CellEntryLayout = RecordLayout<CellEntry,
    FieldAt<0, &CellEntry::kind>,
    FieldAt<1, &CellEntry::southBand>,
    FieldAt<3, &CellEntry::northBand>,
    FieldAt<CellEntry::kRecordListAt, &CellEntry::recordList>>;
// clang-format on

// IlsBglRecord: one ILS of a VOR/ILS navaid file (56 bytes). The channel index gives its
// frequency.
struct IlsBglRecord {
    static constexpr std::size_t kSize = 56;
    static constexpr std::uint8_t kRecordKind = 6;

    std::uint8_t kind = 0;    // 6
    std::uint8_t range = 0;   // IlsRangeCode
    std::int16_t magVar = 0;  // 0 as the compiler writes it, not used when read
    std::uint8_t flags = 0;   // IlsFlags
    Lat24 locLat;
    Lon24 locLon;
    std::int16_t locElev = 0;  // metres
    std::int16_t course = 0;   // Angle16
    FixedText<5> identifier{};
    FixedText<24> name{};
    Lat24 gsLat;
    Lon24 gsLon;
    std::int16_t gsElev = 0;     // metres
    std::int16_t gsAngle = 0;    // GsSine
    std::int16_t beamWidth = 0;  // Angle16

    bool operator==(const IlsBglRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    // The same bytes written into out, every byte of it.
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static IlsBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of IlsBglRecord: each field at its offset.
// clang-format off
using IlsBglLayout = RecordLayout<IlsBglRecord,
    FieldAt<0, &IlsBglRecord::kind>,
    FieldAt<1, &IlsBglRecord::range>,
    FieldAt<2, &IlsBglRecord::magVar>,
    FieldAt<4, &IlsBglRecord::flags>,
    FieldAt<5, &IlsBglRecord::locLat>,
    FieldAt<8, &IlsBglRecord::locLon>,
    FieldAt<11, &IlsBglRecord::locElev>,
    FieldAt<13, &IlsBglRecord::course>,
    FieldAt<15, &IlsBglRecord::identifier>,
    FieldAt<20, &IlsBglRecord::name>,
    FieldAt<44, &IlsBglRecord::gsLat>,
    FieldAt<47, &IlsBglRecord::gsLon>,
    FieldAt<50, &IlsBglRecord::gsElev>,
    FieldAt<52, &IlsBglRecord::gsAngle>,
    FieldAt<54, &IlsBglRecord::beamWidth>>;
// clang-format on

// VorBglRecord: one VOR-family station of a VOR/ILS navaid file (44 bytes).
struct VorBglRecord {
    static constexpr std::size_t kSize = 44;
    static constexpr std::uint8_t kRecordKind = 4;

    std::uint8_t kind = 0;    // 4
    std::uint8_t range = 0;   // VorRangeCode
    std::int16_t magVar = 0;  // Angle16, West positive
    std::uint8_t type = 0;    // VorTypeCode
    Lat24 latitude;
    Lon24 longitude;
    std::int16_t elevation = 0;  // metres
    std::int16_t unused = 0;     // 0 as the compiler writes it, not used when read
    FixedText<5> identifier{};
    FixedText<24> name{};

    bool operator==(const VorBglRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    // The same bytes written into out, every byte of it.
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static VorBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of VorBglRecord: each field at its offset.
// clang-format off
using VorBglLayout = RecordLayout<VorBglRecord,
    FieldAt<0, &VorBglRecord::kind>,
    FieldAt<1, &VorBglRecord::range>,
    FieldAt<2, &VorBglRecord::magVar>,
    FieldAt<4, &VorBglRecord::type>,
    FieldAt<5, &VorBglRecord::latitude>,
    FieldAt<8, &VorBglRecord::longitude>,
    FieldAt<11, &VorBglRecord::elevation>,
    FieldAt<13, &VorBglRecord::unused>,
    FieldAt<15, &VorBglRecord::identifier>,
    FieldAt<20, &VorBglRecord::name>>;
// clang-format on

// NdbBglRecord: one beacon of an NDB navaid file (42 bytes), with its frequency inside.
struct NdbBglRecord {
    static constexpr std::size_t kSize = 42;
    static constexpr std::uint8_t kRecordKind = 4;

    std::uint8_t kind = 0;  // 4
    NdbFreqBcd frequency;
    Lat24 latitude;
    Lon24 longitude;
    std::int16_t elevation = 0;  // metres
    std::uint8_t range = 0;      // NdbRangeCode
    FixedText<5> identifier{};
    FixedText<24> name{};

    bool operator==(const NdbBglRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;
    // The same bytes written into out, every byte of it.
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static NdbBglRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of NdbBglRecord: each field at its offset.
// clang-format off
using NdbBglLayout = RecordLayout<NdbBglRecord,
    FieldAt<0, &NdbBglRecord::kind>,
    FieldAt<1, &NdbBglRecord::frequency>,
    FieldAt<4, &NdbBglRecord::latitude>,
    FieldAt<7, &NdbBglRecord::longitude>,
    FieldAt<10, &NdbBglRecord::elevation>,
    FieldAt<12, &NdbBglRecord::range>,
    FieldAt<13, &NdbBglRecord::identifier>,
    FieldAt<18, &NdbBglRecord::name>>;
// clang-format on

// DmeBglRecord: the DME of an ILS or VOR whose DME antenna stands apart (17 bytes), right
// behind its navaid record. All zeros (kind 0) stands for no DME.
struct DmeBglRecord {
    static constexpr std::size_t kSize = 17;
    static constexpr std::uint8_t kRecordKind = 20;
    static constexpr std::int16_t kMark = 0x1234;
    static constexpr std::int16_t kMarkVersion = 1;

    std::uint8_t kind = 0;     // 20
    std::int32_t next = 0;     // offset from the section start of the byte after it
    std::int16_t mark = 0;     // 0x1234
    std::int16_t version = 0;  // 1
    Lat24 dmeLat;
    Lon24 dmeLon;
    std::int16_t dmeElev = 0;  // metres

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

// The layout of DmeBglRecord: each field at its offset.
// clang-format off
using DmeBglLayout = RecordLayout<DmeBglRecord,
    FieldAt<0, &DmeBglRecord::kind>,
    FieldAt<1, &DmeBglRecord::next>,
    FieldAt<5, &DmeBglRecord::mark>,
    FieldAt<7, &DmeBglRecord::version>,
    FieldAt<9, &DmeBglRecord::dmeLat>,
    FieldAt<12, &DmeBglRecord::dmeLon>,
    FieldAt<15, &DmeBglRecord::dmeElev>>;
// clang-format on

}  // namespace trwk
