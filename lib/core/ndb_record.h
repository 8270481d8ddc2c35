// NdbRecord: one non-directional beacon of an NDB database file (41 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_bytes.h"

namespace trwk {

struct NdbRecord {
    static constexpr std::size_t kSize = 41;
    static constexpr NavaidKind kKind = NavaidKind::Ndb;

    FixedText<5> identifier{};
    FixedText<24> name{};
    NdbFreqBcd frequency;
    Lat24 latitude;
    Lon24 longitude;
    std::int16_t elevation = 0;  // metres
    std::uint8_t range = 0;      // NdbRangeCode

    bool operator==(const NdbRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static NdbRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of NdbRecord: each field at its offset.
// clang-format off
using NdbRecordLayout = RecordLayout<NdbRecord,
    FieldAt<0, &NdbRecord::identifier>,
    FieldAt<5, &NdbRecord::name>,
    FieldAt<29, &NdbRecord::frequency>,
    FieldAt<32, &NdbRecord::latitude>,
    FieldAt<35, &NdbRecord::longitude>,
    FieldAt<38, &NdbRecord::elevation>,
    FieldAt<40, &NdbRecord::range>>;
// clang-format on

}  // namespace trwk
