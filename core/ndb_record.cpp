// NdbRecord to and from its 41 bytes.
#include "core/ndb_record.h"

#include "core/record_bytes.h"

namespace trwk {

std::array<std::uint8_t, NdbRecord::kSize> NdbRecord::Encode() const
{
    return EncodeRecord(*this);
}

// Fields abut from offset 0 up to 41 with no padding, so nothing of out's former content survives.
void NdbRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    RecordWriter<kSize> w(out);
    w.SetText<0, 5>(identifier);
    w.SetText<5, 24>(name);
    w.SetB3<29>(frequency.bytes);
    w.SetB3<32>(latitude.bytes);
    w.SetB3<35>(longitude.bytes);
    w.SetI16<38>(elevation);
    w.SetU8<40>(range);
}

// Keep its offsets in step with EncodeInto. Values are taken unchecked, so a range byte with no
// known meaning still survives a read and a write.
NdbRecord NdbRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    const RecordReader<kSize> b(bytes);
    NdbRecord r;
    r.identifier = b.Text<0, 5>();
    r.name = b.Text<5, 24>();
    r.frequency.bytes = b.B3<29>();
    r.latitude.bytes = b.B3<32>();
    r.longitude.bytes = b.B3<35>();
    r.elevation = b.I16<38>();
    r.range = b.U8<40>();
    return r;
}

}  // namespace trwk
