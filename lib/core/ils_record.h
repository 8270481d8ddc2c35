// IlsRecord: one instrument landing system of an ILS database file (64 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_bytes.h"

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

    FixedText<5> identifier{};  // all blanks marks a deleted record
    FixedText<24> name{};
    std::int16_t channel = 0;  // FreqChannel
    std::uint8_t flags = 0;    // IlsFlags
    Lat24 locLat;
    Lon24 locLon;
    std::int16_t locElev = 0;  // metres
    std::int16_t course = 0;   // Angle16
    std::uint8_t range = 0;    // IlsRangeCode
    Lat24 gsLat;
    Lon24 gsLon;
    std::int16_t gsElev = 0;     // metres
    std::int16_t gsAngle = 0;    // GsSine
    std::int16_t beamWidth = 0;  // Angle16
    std::uint8_t dmeSeparate = 0;
    Lat24 dmeLat;
    Lon24 dmeLon;
    std::int16_t dmeElev = 0;  // metres

    bool operator==(const IlsRecord&) const = default;

    // Field by field at its offset, little-endian.
    std::array<std::uint8_t, kSize> Encode() const;
    // The same bytes written into out, every byte of it.
    void EncodeInto(std::span<std::uint8_t, kSize> out) const;
    static IlsRecord Decode(std::span<const std::uint8_t, kSize> bytes);
};

// The layout of IlsRecord: each field at its offset.
// clang-format off
using IlsRecordLayout = RecordLayout<IlsRecord,
    FieldAt<0, &IlsRecord::identifier>,
    FieldAt<5, &IlsRecord::name>,
    FieldAt<29, &IlsRecord::channel>,
    FieldAt<31, &IlsRecord::flags>,
    FieldAt<32, &IlsRecord::locLat>,
    FieldAt<35, &IlsRecord::locLon>,
    FieldAt<38, &IlsRecord::locElev>,
    FieldAt<40, &IlsRecord::course>,
    FieldAt<42, &IlsRecord::range>,
    FieldAt<43, &IlsRecord::gsLat>,
    FieldAt<46, &IlsRecord::gsLon>,
    FieldAt<49, &IlsRecord::gsElev>,
    FieldAt<51, &IlsRecord::gsAngle>,
    FieldAt<53, &IlsRecord::beamWidth>,
    FieldAt<55, &IlsRecord::dmeSeparate>,
    FieldAt<56, &IlsRecord::dmeLat>,
    FieldAt<59, &IlsRecord::dmeLon>,
    FieldAt<62, &IlsRecord::dmeElev>>;
// clang-format on

}  // namespace trwk
