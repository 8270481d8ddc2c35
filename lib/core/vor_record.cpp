// VorRecord to and from its 52 bytes.
#include "lib/core/vor_record.h"

namespace trwk {

// Forwards to the shared record templates: EncodeInto and Decode go through VorRecordLayout, so a
// field's offset is changed there, not here.
std::array<std::uint8_t, VorRecord::kSize> VorRecord::Encode() const
{
    return EncodeRecord(*this);
}

void VorRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    VorRecordLayout::EncodeInto(*this, out);
}

VorRecord VorRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    return VorRecordLayout::Decode(bytes);
}

}  // namespace trwk
