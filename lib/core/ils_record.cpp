// IlsRecord to and from its 64 bytes.
#include "lib/core/ils_record.h"

namespace trwk {

// Goes through EncodeInto on a zeroed array, so both ways give the same bytes.
std::array<std::uint8_t, IlsRecord::kSize> IlsRecord::Encode() const
{
    return EncodeRecord(*this);
}

void IlsRecord::EncodeInto(std::span<std::uint8_t, kSize> out) const
{
    IlsRecordLayout::EncodeInto(*this, out);
}

IlsRecord IlsRecord::Decode(std::span<const std::uint8_t, kSize> bytes)
{
    // Field values are taken as stored, without a check.
    return IlsRecordLayout::Decode(bytes);
}

}  // namespace trwk
