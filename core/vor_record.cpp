// VorRecord to and from its 52 bytes.
#include "core/vor_record.h"

#include "core/record_bytes.h"

namespace trwk {

std::array<std::uint8_t, VorRecord::kSize> VorRecord::Encode() const
{
    return EncodeRecord(*this);
}

// The first 32 bytes are split as in an ILS record, but the layouts part after offset 42: here
// dmeSeparate follows range directly. The fields leave no gap up to 52, so out needs no clearing
// first.
void VorRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetText<0, 5>(identifier);
    w.SetText<5, 24>(name);
    w.SetI16<29>(channel);
    w.SetU8<31>(type);
    w.SetB3<32>(latitude.bytes);
    w.SetB3<35>(longitude.bytes);
    w.SetI16<38>(elevation);
    w.SetI16<40>(magVar);
    w.SetU8<42>(range);
    w.SetU8<43>(dmeSeparate);
    w.SetB3<44>(dmeLat.bytes);
    w.SetB3<47>(dmeLon.bytes);
    w.SetI16<50>(dmeElev);
}

// Reads the offsets EncodeInto writes; change both together. Nothing is validated, so an unknown
// type code is kept as it stands.
VorRecord VorRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    VorRecord r;
    r.identifier = b.Text<0, 5>();
    r.name = b.Text<5, 24>();
    r.channel = b.I16<29>();
    r.type = b.U8<31>();
    r.latitude.bytes = b.B3<32>();
    r.longitude.bytes = b.B3<35>();
    r.elevation = b.I16<38>();
    r.magVar = b.I16<40>();
    r.range = b.U8<42>();
    r.dmeSeparate = b.U8<43>();
    r.dmeLat.bytes = b.B3<44>();
    r.dmeLon.bytes = b.B3<47>();
    r.dmeElev = b.I16<50>();
    return r;
}

}  // namespace trwk
