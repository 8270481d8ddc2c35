// Bounds-checked little-endian reads from a whole file held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace trwk {

// Positions are 64-bit, so that no sum of two 32-bit offsets from the file can overflow.
// A byte at or past the end of the file reads as 0; a position before the start sets the
// sticky failure (and reads as 0), which the caller tests once after a group of reads.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }
    bool Failed() const { return failed_; }

    std::uint8_t U8(std::int64_t pos)
    {
        if (pos < 0) {
            failed_ = true;
            return 0;
        }
        return pos < Size() ? bytes_[static_cast<std::size_t>(pos)] : 0;
    }
    std::int16_t I16(std::int64_t pos)
    {
        const auto u = static_cast<std::uint16_t>(U8(pos) | (U8(pos + 1) << 8));
        return static_cast<std::int16_t>(u);
    }
    std::int32_t I32(std::int64_t pos)
    {
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | U8(pos + i);
        return static_cast<std::int32_t>(u);
    }

    // True when all length bytes from pos lie inside the file (written so it cannot overflow).
    bool Contains(std::int64_t pos, std::int64_t length) const
    {
        return pos >= 0 && length >= 0 && pos <= Size() && length <= Size() - pos;
    }
    // The length bytes at pos; the caller has made sure that Contains(pos, length).
    std::span<const std::uint8_t> Span(std::int64_t pos, std::size_t length) const
    {
        return bytes_.subspan(static_cast<std::size_t>(pos), length);
    }

private:
    std::span<const std::uint8_t> bytes_;
    bool failed_ = false;
};

}  // namespace trwk
