// A little-endian output buffer with 32-bit slots that are reserved first and filled in later.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace trwk {

class ByteWriter {
public:
    // Where a 32-bit value goes once it is known.
    struct Slot {
        std::size_t at = 0;
    };

    std::size_t Tell() const { return buffer_.size(); }
    void Reserve(std::size_t bytes) { buffer_.reserve(bytes); }

    void U8(std::uint8_t v) { buffer_.push_back(v); }
    void I16(std::int16_t v)
    {
        const auto u = static_cast<std::uint16_t>(v);
        buffer_.push_back(static_cast<std::uint8_t>(u & 0xFF));
        buffer_.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    void I32(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            buffer_.push_back(static_cast<std::uint8_t>((u >> shift) & 0xFF));
    }
    void Bytes(std::span<const std::uint8_t> bytes)
    {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    void Text(std::string_view text)
    {
        for (char c : text) buffer_.push_back(static_cast<std::uint8_t>(c));
    }
    void Zeros(std::size_t count) { buffer_.insert(buffer_.end(), count, 0); }

    // Overwrites bytes already written at a fixed offset (the header's fields).
    void SetI16At(std::size_t at, std::int16_t v)
    {
        assert(at + 2 <= buffer_.size());
        const auto u = static_cast<std::uint16_t>(v);
        buffer_[at] = static_cast<std::uint8_t>(u & 0xFF);
        buffer_[at + 1] = static_cast<std::uint8_t>(u >> 8);
    }
    void SetI32At(std::size_t at, std::int32_t v)
    {
        assert(at + 4 <= buffer_.size());
        const auto u = static_cast<std::uint32_t>(v);
        for (std::size_t i = 0; i < 4; ++i)
            buffer_[at + i] = static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF);
    }

    // Writes a placeholder 0 and hands out its slot; every slot must be patched exactly once.
    Slot ReserveI32()
    {
        const Slot slot{Tell()};
        I32(0);
        ++openSlots_;
        return slot;
    }
    void PatchI32(Slot slot, std::int32_t v)
    {
        assert(openSlots_ > 0);
        SetI32At(slot.at, v);
        --openSlots_;
    }
    bool AllPatched() const { return openSlots_ == 0; }

    const std::vector<std::uint8_t>& Bytes() const { return buffer_; }
    std::vector<std::uint8_t> Take() { return std::move(buffer_); }

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t openSlots_ = 0;
};

}  // namespace trwk
