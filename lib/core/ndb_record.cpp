// NdbRecord to and from its 41 bytes.
#include "lib/core/ndb_record.h"

namespace trwk {

// Goes through EncodeInto on a zeroed array, so the layout is walked in one place.
std::array<std::uint8_t, NdbRecord::kSize> NdbRecord::Encode() const
{
    return EncodeRecord(*this);
}

void NdbRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    NdbRecordLayout::EncodeInto(*this, out);
}

NdbRecord NdbRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    // Bytes are copied into the fields without checking their values.
    return NdbRecordLayout::Decode(bytes);
}

}  // namespace trwk
