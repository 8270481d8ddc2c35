// The BGL records to and from their bytes, each by its layout.
#include "lib/core/bgl_records.h"

namespace trwk {

std::array<std::uint8_t, BglHeader::kSize> BglHeader::Encode() const
{
    return EncodeRecord(*this);
}

// The fixed extent of out puts the size on the caller: a larger buffer must be cut to exactly 128
// bytes first.
void BglHeader::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    BglHeaderLayout::EncodeInto(*this, out);
}

// The struct has no field for bytes 26 to 77, 82 to 121 and 126 to 127, so whatever a file holds
// there is dropped and does not come back on encoding.
BglHeader BglHeader::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return BglHeaderLayout::Decode(bytes);
}

std::array<std::uint8_t, ChannelEntry::kSize> ChannelEntry::Encode() const
{
    return EncodeRecord(*this);
}

void ChannelEntry::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    ChannelEntryLayout::EncodeInto(*this, out);
}

// Callers test kind themselves: an entry past the end of the file reads as zeros, so its kind is 0
// and not 1.
ChannelEntry ChannelEntry::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return ChannelEntryLayout::Decode(bytes);
}

std::array<std::uint8_t, CellEntry::kSize> CellEntry::Encode() const
{
    return EncodeRecord(*this);
}

void CellEntry::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    // The fields are packed, 1 + 2 + 2 + 4 = 9 bytes with recordList at the odd offset 5, so the
    // struct's own memory, which may be padded, cannot stand in for them.
    CellEntryLayout::EncodeInto(*this, out);
}

CellEntry CellEntry::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return CellEntryLayout::Decode(bytes);
}

std::array<std::uint8_t, IlsBglRecord::kSize> IlsBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

void IlsBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    IlsBglLayout::EncodeInto(*this, out);
}

// WalkRecords decodes before it looks at kind, so these may be another record's bytes; the fields
// mean something only when kind is 6.
IlsBglRecord IlsBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return IlsBglLayout::Decode(bytes);
}

std::array<std::uint8_t, VorBglRecord::kSize> VorBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

void VorBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    VorBglLayout::EncodeInto(*this, out);
}

VorBglRecord VorBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return VorBglLayout::Decode(bytes);
}

std::array<std::uint8_t, NdbBglRecord::kSize> NdbBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

void NdbBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    NdbBglLayout::EncodeInto(*this, out);
}

// Kind 4 is also the VOR record's, so only the section being read tells the two apart.
NdbBglRecord NdbBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return NdbBglLayout::Decode(bytes);
}

DmeBglRecord DmeBglRecord::At(const Lat24& lat, const Lon24& lon, std::int16_t elevation)
{
    DmeBglRecord d;
    // Kind, mark and version are all needed for Marked(); without them WalkRecords would not step
    // over the record, and its kind 20 would end the list.
    d.kind = kRecordKind;
    d.mark = kMark;
    d.version = kMarkVersion;
    d.dmeLat = lat;
    d.dmeLon = lon;
    d.dmeElev = elevation;
    return d;
}

std::array<std::uint8_t, DmeBglRecord::kSize> DmeBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

void DmeBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    DmeBglLayout::EncodeInto(*this, out);
}

// WalkRecords tries this on the bytes behind a VOR or ILS record: after a VOR at p, the next
// navaid is at p + 44, or at p + 61 when the result is Marked().
DmeBglRecord DmeBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return DmeBglLayout::Decode(bytes);
}

}  // namespace trwk
