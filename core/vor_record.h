// VorRecord: one VOR, VORDME, VORTAC, TACAN or DME station of a VOR database file (52 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/encodings.h"
#include "core/fixed_text.h"
#include "core/navaid_kind.h"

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

    FixedText<5> identifier{};     // offset 0
    FixedText<24> name{};          // 5
    std::int16_t channel = 0;      // 29, FreqChannel
    std::uint8_t type = 0;         // 31, VorTypeCode
    Lat24 latitude;                // 32
    Lon24 longitude;               // 35
    std::int16_t elevation = 0;    // 38, metres
    std::int16_t magVar = 0;       // 40, Angle16, West positive
    std::uint8_t range = 0;        // 42, VorRangeCode
    std::uint8_t dmeSeparate = 0;  // 43
    Lat24 dmeLat;                  // 44
    Lon24 dmeLon;                  // 47
    std::int16_t dmeElev = 0;      // 50, metres

    bool operator==(const VorRecord&) const = default;

    std::array<std::uint8_t, kSize> Encode() const;

    // The same bytes written into out, every byte of it.

    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static VorRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

}  // namespace trwk
