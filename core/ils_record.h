// IlsRecord: one instrument landing system of an ILS database file (64 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/encodings.h"
#include "core/fixed_text.h"
#include "core/navaid_kind.h"

namespace trwk {

// IlsFlags bits.
inline constexpr std::uint8_t kIlsAlwaysSet = 0x80;
inline constexpr std::uint8_t kIlsGlideSlope = 0x40;
inline constexpr std::uint8_t kIlsNoBackCourse = 0x20;
inline constexpr std::uint8_t kIlsDmeAtGlideSlope = 0x10;
inline constexpr std::uint8_t kIlsDme = 0x01;

struct IlsRecord {
    static constexpr std::size_t kSize = 64;
    static constexpr NavaidKind kKind = NavaidKind::Ils;

    FixedText<5> identifier{};     // offset 0; all blanks marks a deleted record
    FixedText<24> name{};          // 5
    std::int16_t channel = 0;      // 29, FreqChannel
    std::uint8_t flags = 0;        // 31, IlsFlags
    Lat24 locLat;                  // 32
    Lon24 locLon;                  // 35
    std::int16_t locElev = 0;      // 38, metres
    std::int16_t course = 0;       // 40, Angle16
    std::uint8_t range = 0;        // 42, IlsRangeCode
    Lat24 gsLat;                   // 43
    Lon24 gsLon;                   // 46
    std::int16_t gsElev = 0;       // 49, metres
    std::int16_t gsAngle = 0;      // 51, GsSine
    std::int16_t beamWidth = 0;    // 53, Angle16
    std::uint8_t dmeSeparate = 0;  // 55
    Lat24 dmeLat;                  // 56
    Lon24 dmeLon;                  // 59
    std::int16_t dmeElev = 0;      // 62, metres

    bool operator==(const IlsRecord&) const = default;

    // Field by field at its offset, little-endian.
    std::array<std::uint8_t, kSize> Encode() const;
    // The same bytes written into out, every byte of it.
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static IlsRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

}  // namespace trwk
