// The BGL records to and from their bytes.
#include "core/bgl_records.h"

#include "core/record_bytes.h"

namespace trwk {

std::array<std::uint8_t, BglHeader::kSize> BglHeader::Encode() const
{
    return EncodeRecord(*this);
}

// The fields cover bytes 0 to 25, 78 to 81 and 122 to 125. The gaps between them and the last two
// bytes are not touched, so a caller who needs zeros there must supply a zeroed buffer.
void BglHeader::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetI16<0>(version);
    w.SetI32<2>(north);
    w.SetI32<6>(south);
    w.SetI32<10>(east);
    w.SetI32<14>(west);
    w.SetI32<18>(vorIlsSection);
    w.SetI16<22>(firstChannel);
    w.SetI16<24>(lastChannel);
    w.SetI32<78>(ndbSection);
    w.SetI32<122>(compressedMark);
}

// Bytes outside the named fields are dropped, so unlike the entries and navaid records, a header
// read from a file that holds data there does not encode back to the same 128 bytes. No value is
// checked, neither the version nor the section offsets.
BglHeader BglHeader::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    BglHeader h;
    h.version = b.I16<0>();
    h.north = b.I32<2>();
    h.south = b.I32<6>();
    h.east = b.I32<10>();
    h.west = b.I32<14>();
    h.vorIlsSection = b.I32<18>();
    h.firstChannel = b.I16<22>();
    h.lastChannel = b.I16<24>();
    h.ndbSection = b.I32<78>();
    h.compressedMark = b.I32<122>();
    return h;
}

std::array<std::uint8_t, ChannelEntry::kSize> ChannelEntry::Encode() const
{
    return EncodeRecord(*this);
}

// One byte of kind and four of offset fill the 5 bytes exactly. The channel number is not stored:
// it follows from the entry's place in the index.
void ChannelEntry::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetU8<0>(kind);
    w.SetI32<kCellListAt>(cellList);
}

ChannelEntry ChannelEntry::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    ChannelEntry e;
    e.kind = b.U8<0>();
    e.cellList = b.I32<kCellListAt>();
    return e;
}

std::array<std::uint8_t, CellEntry::kSize> CellEntry::Encode() const
{
    return EncodeRecord(*this);
}

// The fields are packed without alignment: the kind at 0, the bands at 1 and 3, and the list
// offset at 5 to 8, which completes the 9 bytes. This is why they are written one by one and the
// struct is not copied whole.
void CellEntry::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetU8<0>(kind);
    w.SetI16<1>(southBand);
    w.SetI16<3>(northBand);
    w.SetI32<kRecordListAt>(recordList);
}

CellEntry CellEntry::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    CellEntry e;
    e.kind = b.U8<0>();
    e.southBand = b.I16<1>();
    e.northBand = b.I16<3>();
    e.recordList = b.I32<kRecordListAt>();
    return e;
}

std::array<std::uint8_t, IlsBglRecord::kSize> IlsBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

// Each offset is the one before plus that field's width, with no gaps: the identifier at 15 takes
// 5 bytes, the name at 20 takes 24, and so gsLat starts at 44. The last field, at 54, ends the
// record at 56. Changing a width moves everything behind it, here and in Decode.
void IlsBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetU8<0>(kind);
    w.SetU8<1>(range);
    w.SetI16<2>(magVar);
    w.SetU8<4>(flags);
    // Positions travel as their three stored bytes, not as degrees, so reading and writing a
    // record again cannot round them.
    w.SetB3<5>(locLat.bytes);
    w.SetB3<8>(locLon.bytes);
    w.SetI16<11>(locElev);
    w.SetI16<13>(course);
    w.SetText<15>(identifier);
    w.SetText<20>(name);
    w.SetB3<44>(gsLat.bytes);
    w.SetB3<47>(gsLon.bytes);
    w.SetI16<50>(gsElev);
    w.SetI16<52>(gsAngle);
    w.SetI16<54>(beamWidth);
}

IlsBglRecord IlsBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    IlsBglRecord r;
    r.kind = b.U8<0>();
    r.range = b.U8<1>();
    r.magVar = b.I16<2>();
    r.flags = b.U8<4>();
    r.locLat.bytes = b.B3<5>();
    r.locLon.bytes = b.B3<8>();
    r.locElev = b.I16<11>();
    r.course = b.I16<13>();
    // Reading needs the text's length as well as its offset; the 5 and 24 must agree with the
    // FixedText sizes of the fields.
    r.identifier = b.Text<15, 5>();
    r.name = b.Text<20, 24>();
    r.gsLat.bytes = b.B3<44>();
    r.gsLon.bytes = b.B3<47>();
    r.gsElev = b.I16<50>();
    r.gsAngle = b.I16<52>();
    r.beamWidth = b.I16<54>();
    return r;
}

std::array<std::uint8_t, VorBglRecord::kSize> VorBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

// Up to byte 43 this is the layout of an ILS record, with type in the place of flags and unused in
// the place of course. The record ends there, at 44 bytes, where the ILS goes on with its glide
// slope.
void VorBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetU8<0>(kind);
    w.SetU8<1>(range);
    w.SetI16<2>(magVar);
    w.SetU8<4>(type);
    w.SetB3<5>(latitude.bytes);
    w.SetB3<8>(longitude.bytes);
    w.SetI16<11>(elevation);
    w.SetI16<13>(unused);
    w.SetText<15>(identifier);
    w.SetText<20>(name);
}

VorBglRecord VorBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    VorBglRecord r;
    r.kind = b.U8<0>();
    r.range = b.U8<1>();
    r.magVar = b.I16<2>();
    r.type = b.U8<4>();
    r.latitude.bytes = b.B3<5>();
    r.longitude.bytes = b.B3<8>();
    r.elevation = b.I16<11>();
    // Kept although nothing reads a meaning from it, so that a nonzero value in a file survives
    // decoding and encoding.
    r.unused = b.I16<13>();
    r.identifier = b.Text<15, 5>();
    r.name = b.Text<20, 24>();
    return r;
}

std::array<std::uint8_t, NdbBglRecord::kSize> NdbBglRecord::Encode() const
{
    return EncodeRecord(*this);
}

// The frequency takes bytes 1 to 3, which puts the position at 4 and 7 rather than at 5 and 8 as
// in a VOR record.
void NdbBglRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetU8<0>(kind);
    w.SetB3<1>(frequency.bytes);
    w.SetB3<4>(latitude.bytes);
    w.SetB3<7>(longitude.bytes);
    w.SetI16<10>(elevation);
    w.SetU8<12>(range);
    w.SetText<13>(identifier);
    w.SetText<18>(name);
}

// The kind byte cannot tell this record from a VOR, since both use 4. The caller must know from
// the section it is reading which Decode applies.
NdbBglRecord NdbBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    NdbBglRecord r;
    r.kind = b.U8<0>();
    r.frequency.bytes = b.B3<1>();
    r.latitude.bytes = b.B3<4>();
    r.longitude.bytes = b.B3<7>();
    r.elevation = b.I16<10>();
    r.range = b.U8<12>();
    r.identifier = b.Text<13, 5>();
    r.name = b.Text<18, 24>();
    return r;
}

// Sets all that Present and Marked test, but leaves next at 0, because the offset depends on where
// the record ends up in the section.
DmeBglRecord DmeBglRecord::At(const Lat24& lat, const Lon24& lon, std::int16_t elevation)
{
    DmeBglRecord d;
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
    RecordWriter<kSize> w(out);
    w.SetU8<0>(kind);
    w.SetI32<1>(next);
    w.SetI16<5>(mark);
    w.SetI16<7>(version);
    w.SetB3<9>(dmeLat.bytes);
    w.SetB3<12>(dmeLon.bytes);
    w.SetI16<15>(dmeElev);
}

// Accepts whatever the bytes hold, so the bytes of another record decode without complaint.
// Callers test Marked on the result before relying on the position or on next.
DmeBglRecord DmeBglRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    DmeBglRecord d;
    d.kind = b.U8<0>();
    d.next = b.I32<1>();
    d.mark = b.I16<5>();
    d.version = b.I16<7>();
    d.dmeLat.bytes = b.B3<9>();
    d.dmeLon.bytes = b.B3<12>();
    d.dmeElev = b.I16<15>();
    return d;
}

}  // namespace trwk
