// Little-endian integers in byte buffers, whatever the host: every file of the system stores
// its numbers low byte first.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace trwk {

// The integer of sizeof(T) bytes at bytes, low byte first.
template <std::integral T>
constexpr T LoadLittleEndian(const std::uint8_t* bytes)
{
    using U = std::make_unsigned_t<T>;
    U value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<U>((value << 8) | bytes[i]);
    return static_cast<T>(value);
}

// Writes value as sizeof(T) bytes at bytes, low byte first.
template <std::integral T>
constexpr void StoreLittleEndian(std::uint8_t* bytes, T value)
{
    using U = std::make_unsigned_t<T>;
    auto u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<std::uint8_t>(u & 0xFF);
        if constexpr (sizeof(T) > 1) u = static_cast<U>(u >> 8);
    }
}

// The unsigned 24-bit number of the three bytes at bytes, low byte first (the packed
// coordinates).
constexpr std::uint32_t LoadLittleEndian24(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16);
}

}  // namespace trwk
