// Bounds-checked little-endian reads from a navaid file: either bytes already in memory, or
// a file read with positioned reads of the blocks that the reads reach, a few of them kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "lib/core/little_endian.h"

namespace trwk {

// Positions are 64-bit, so that no sum of two 32-bit offsets from the file can overflow.
// A byte at or past the end of the file reads as 0; a position before the start, or a
// failing read of the file, sets the sticky failure (and reads as 0), which the caller tests
// once after a group of reads.
class ByteReader {
public:
    // The bytes of a whole file held in memory.
    explicit ByteReader(std::span<const std::uint8_t> bytes);
    // An open file of size bytes (the descriptor stays the caller's). Memory stays bounded
    // by kCachedBlocks blocks of kBlockSize bytes, whatever the size of the file.
    ByteReader(int fd, std::int64_t size);

    static constexpr std::int64_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kCachedBlocks = 8;

    std::int64_t Size() const { return size_; }
    bool Failed() const { return failed_; }

    std::uint8_t U8(std::int64_t pos)
    {
        if (pos >= windowBegin_ && pos < windowEnd_) return window_[pos - windowBegin_];
        return SlowU8(pos);
    }
    std::int16_t I16(std::int64_t pos) { return Load<std::int16_t>(pos); }
    std::int32_t I32(std::int64_t pos) { return Load<std::int32_t>(pos); }

    // Copies the out.size() bytes at pos into out; those past the end of the file are 0.
    void Read(std::int64_t pos, std::span<std::uint8_t> out)
    {
        if (pos >= windowBegin_ && windowEnd_ - pos >= static_cast<std::int64_t>(out.size())) {
            std::memcpy(out.data(), window_ + (pos - windowBegin_), out.size());
            return;
        }
        SlowRead(pos, out);
    }

    // True when all length bytes from pos lie inside the file (written so it cannot overflow).
    bool Contains(std::int64_t pos, std::int64_t length) const
    {
        return pos >= 0 && length >= 0 && pos <= size_ && length <= size_ - pos;
    }

private:
    template <typename T>
    T Load(std::int64_t pos)
    {
        if (pos >= windowBegin_ && windowEnd_ - pos >= static_cast<std::int64_t>(sizeof(T)))
            return LoadLittleEndian<T>(window_ + (pos - windowBegin_));
        std::uint8_t bytes[sizeof(T)];
        Read(pos, bytes);
        return LoadLittleEndian<T>(bytes);
    }
    std::uint8_t SlowU8(std::int64_t pos);
    void SlowRead(std::int64_t pos, std::span<std::uint8_t> out);
    // Makes the block holding pos (inside the file) the window; false after a read error.
    bool LoadBlock(std::int64_t pos);

    struct Block {
        std::int64_t index = -1;
        std::uint64_t lastUse = 0;
        std::size_t length = 0;                 // the bytes of the file in it
        std::unique_ptr<std::uint8_t[]> bytes;  // kBlockSize, filled as far as length
    };
    // The block holding the block number index, loaded when it is not kept; null after a
    // read error.
    Block* FindBlock(std::int64_t index);

    const std::uint8_t* window_ = nullptr;
    std::int64_t windowBegin_ = 0;
    std::int64_t windowEnd_ = 0;  // the window is [windowBegin_, windowEnd_)
    std::int64_t size_ = 0;
    int fd_ = -1;  // -1: the bytes are all in memory
    std::vector<Block> blocks_;
    Block* recent_[2] = {nullptr, nullptr};  // the two blocks used last, looked at first
    std::uint64_t uses_ = 0;
    bool failed_ = false;
};

}  // namespace trwk
