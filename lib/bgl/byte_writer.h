// A little-endian output buffer with 32-bit slots that are reserved first and filled in later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/core/little_endian.h"

namespace trwk {

// Every slot must be patched exactly once: a patch of a slot that was never reserved or is
// already patched, and a file finished with slots still open, make Finish fail, so that a
// wrong offset never reaches a file.
class ByteWriter {
public:
    // Where a 32-bit value goes once it is known.
    struct Slot {
        std::size_t at = 0;
        std::size_t id = 0;  // the number of the slot, in the order handed out
    };

    std::size_t Tell() const { return buffer_.size(); }
    void Reserve(std::size_t bytes) { buffer_.reserve(bytes); }
    void ReserveSlots(std::size_t slots)
    {
        slots_.reserve(slots);
        patched_.reserve(slots);
    }

    void U8(std::uint8_t v) { buffer_.push_back(v); }
    void I16(std::int16_t v) { Put(v); }
    void I32(std::int32_t v) { Put(v); }
    void Bytes(std::span<const std::uint8_t> bytes)
    {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    // The next N bytes of the buffer, 0 until the caller fills them.
    template <std::size_t N>
    std::span<std::uint8_t, N> Append()
    {
        const std::size_t at = buffer_.size();
        buffer_.resize(at + N);
        return std::span<std::uint8_t, N>(buffer_.data() + at, N);
    }
    void Text(std::string_view text)
    {
        for (char c : text) buffer_.push_back(static_cast<std::uint8_t>(c));
    }

    // Writes a placeholder 0 and hands out its slot.
    Slot ReserveI32()
    {
        const std::size_t at = Tell();
        I32(0);
        return SlotAt(at);
    }
    // Hands out the slot of the 4 bytes at `at`, already written: an entry written whole
    // with a placeholder in it. Slots are handed out in the order of their places; one that
    // overlaps the last slot or lies past what is written fails the file.
    Slot SlotAt(std::size_t at)
    {
        if (at + 4 > Tell() || (!slots_.empty() && at < slots_.back() + 4)) failed_ = true;
        const Slot slot{at, slots_.size()};
        slots_.push_back(at);
        patched_.push_back(failed_);
        if (!failed_) ++openSlots_;
        return slot;
    }
    // Fills a slot handed out and not yet patched; anything else is a failure.
    void PatchI32(Slot slot, std::int32_t v)
    {
        if (slot.id >= slots_.size() || slots_[slot.id] != slot.at || patched_[slot.id]) {
            failed_ = true;
            return;
        }
        patched_[slot.id] = true;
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
