// IlsRecord to and from its 64 bytes.
#include "core/ils_record.h"

#include "core/record_bytes.h"

namespace trwk {

// EncodeRecord hands a zeroed array back to EncodeInto, so the layout stays in one place.
std::array<std::uint8_t, IlsRecord::kSize> IlsRecord::Encode() const
{
    return EncodeRecord(*this);
}

// The fields abut from offset 0 up to 64, so even uninitialised memory, as WriteDatabaseFile
// passes, ends up fully set; a field dropped here would leave stray bytes in the file.
void IlsRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetText<0, 5>(identifier);
    w.SetText<5, 24>(name);
    w.SetI16<29>(channel);
    w.SetU8<31>(flags);
    w.SetB3<32>(locLat.bytes);
    w.SetB3<35>(locLon.bytes);
    w.SetI16<38>(locElev);
    w.SetI16<40>(course);
    w.SetU8<42>(range);
    w.SetB3<43>(gsLat.bytes);
    w.SetB3<46>(gsLon.bytes);
    w.SetI16<49>(gsElev);
    w.SetI16<51>(gsAngle);
    w.SetI16<53>(beamWidth);
    w.SetU8<55>(dmeSeparate);
    w.SetB3<56>(dmeLat.bytes);
    w.SetB3<59>(dmeLon.bytes);
    w.SetI16<62>(dmeElev);
}

// Must mirror EncodeInto offset for offset. No value is checked: any 64 bytes give a record, and
// encoding that record gives the same bytes back.
IlsRecord IlsRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    IlsRecord r;
    r.identifier = b.Text<0, 5>();
    r.name = b.Text<5, 24>();
    r.channel = b.I16<29>();
    r.flags = b.U8<31>();
    r.locLat.bytes = b.B3<32>();
    r.locLon.bytes = b.B3<35>();
    r.locElev = b.I16<38>();
    r.course = b.I16<40>();
    r.range = b.U8<42>();
    r.gsLat.bytes = b.B3<43>();
    r.gsLon.bytes = b.B3<46>();
    r.gsElev = b.I16<49>();
    r.gsAngle = b.I16<51>();
    r.beamWidth = b.I16<53>();
    r.dmeSeparate = b.U8<55>();
    r.dmeLat.bytes = b.B3<56>();
    r.dmeLon.bytes = b.B3<59>();
    r.dmeElev = b.I16<62>();
    return r;
}

}  // namespace trwk
