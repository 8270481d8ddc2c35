// A little-endian output buffer with 32-bit slots that are reserved first and filled in later.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/little_endian.h"

namespace trwk {

// Every slot must be patched exactly once: a patch of a slot that was never reserved or is
// already patched, and a file finished with slots still open, make Finish fail, so that a
// wrong offset never reaches a file.
class ByteWriter {
public:
    // Where a 32-bit value goes once it is known.
    struct Slot {
        std::size_t at = 0;
    };

    std::size_t Tell() const { return buffer_.size(); }
    void Reserve(std::size_t bytes) { buffer_.reserve(bytes); }

    void U8(std::uint8_t v) { buffer_.push_back(v); }
    void I16(std::int16_t v) { Put(v); }
    void I32(std::int32_t v) { Put(v); }
    void Bytes(std::span<const std::uint8_t> bytes)
    {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    void Text(std::string_view text)
    {
        for (char c : text) buffer_.push_back(static_cast<std::uint8_t>(c));
    }

    // Writes a placeholder 0 and hands out its slot.
    Slot ReserveI32()
    {
        const Slot slot{Tell()};
        I32(0);
        // Slots are handed out in the order of their places: the list stays sorted.
        slots_.push_back(slot.at);
        patched_.push_back(false);
        ++openSlots_;
        return slot;
    }
    // Fills a slot handed out by ReserveI32 and not yet patched; anything else is a failure.
    void PatchI32(Slot slot, std::int32_t v)
    {
        const auto found = std::lower_bound(slots_.begin(), slots_.end(), slot.at);
        if (found == slots_.end() || *found != slot.at) {
            failed_ = true;
            return;
        }
        const auto k = static_cast<std::size_t>(found - slots_.begin());
        if (patched_[k]) {
            failed_ = true;
            return;
        }
        patched_[k] = true;
        --openSlots_;
        StoreLittleEndian(buffer_.data() + slot.at, v);
    }
    std::size_t OpenSlots() const { return openSlots_; }

    // The bytes written, when every slot was patched exactly once; else nullopt.
    std::optional<std::vector<std::uint8_t>> Finish()
    {
        if (failed_ || openSlots_ != 0) return std::nullopt;
        return std::move(buffer_);
    }

private:
    template <typename T>
    void Put(T v)
    {
        const std::size_t at = buffer_.size();
        buffer_.resize(at + sizeof(T));
        StoreLittleEndian(buffer_.data() + at, v);
    }

    std::vector<std::uint8_t> buffer_;
    std::vector<std::size_t> slots_;
    std::vector<bool> patched_;
    std::size_t openSlots_ = 0;
    bool failed_ = false;
};

}  // namespace trwk
