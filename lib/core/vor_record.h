// VorRecord: one VOR, VORDME, VORTAC, TACAN or DME station of a VOR database file (52 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_bytes.h"

namespace trwk {

// VorTypeCode values (the voice bit 4 may be added to each).
inline constexpr std::uint8_t kVorTypeVor = 0;
inline constexpr std::uint8_t kVorTypeVorDme = 1;
inline constexpr std::uint8_t kVorTypeVortac = 3;
inline constexpr std::uint8_t kVorTypeDmeOnly = 9;
inline constexpr std::uint8_t kVorTypeTacan = 11;
inline constexpr std::uint8_t kVorVoice = 4;

struct VorRecord {
    static constexpr std::size_t kSize = 52;
    static constexpr NavaidKind kKind = NavaidKind::Vor;

    FixedText<5> identifier{};
    FixedText<24> name{};
    std::int16_t channel = 0;  // FreqChannel
    std::uint8_t type = 0;     // VorTypeCode
    Lat24 latitude;
    Lon24 longitude;
    std::int16_t elevation = 0;  // metres
    std::int16_t magVar = 0;     // Angle16, West positive
    std::uint8_t range = 0;      // VorRangeCode
    std::uint8_t dmeSeparate = 0;
    Lat24 dmeLat;
    Lon24 dmeLon;
    std::int16_t dmeElev = 0;  // metres

    bool operator==(const VorRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static VorRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of VorRecord: each field at its offset.
// clang-format off
using VorRecordLayout = RecordLayout<VorRecord,
    FieldAt<0, &VorRecord::identifier>,
    FieldAt<5, &VorRecord::name>,
    FieldAt<29, &VorRecord::channel>,
    FieldAt<31, &VorRecord::type>,
    FieldAt<32, &VorRecord::latitude>,
    FieldAt<35, &VorRecord::longitude>,
    FieldAt<38, &VorRecord::elevation>,
    FieldAt<40, &VorRecord::magVar>,
    FieldAt<42, &VorRecord::range>,
    FieldAt<43, &VorRecord::dmeSeparate>,
    FieldAt<44, &VorRecord::dmeLat>,
    FieldAt<47, &VorRecord::dmeLon>,
    FieldAt<50, &VorRecord::dmeElev>>;
// clang-format on

}  // namespace trwk
