// NdbRecord: one non-directional beacon of an NDB database file (41 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/encodings.h"
#include "core/fixed_text.h"
#include "core/navaid_kind.h"

namespace trwk {

struct NdbRecord {
    static constexpr std::size_t kSize = 41;
    static constexpr NavaidKind kKind = NavaidKind::Ndb;

    FixedText<5> identifier{};   // offset 0
    FixedText<24> name{};        // 5
    NdbFreqBcd frequency;        // 29
    Lat24 latitude;              // 32
    Lon24 longitude;             // 35
    std::int16_t elevation = 0;  // 38, metres
    std::uint8_t range = 0;      // 40, NdbRangeCode

    bool operator==(const NdbRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static NdbRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

}  // namespace trwk
