// Reads of a navaid file in memory or block by block.
#include "lib/bgl/byte_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace trwk {

// Serves reads from a window of contiguous bytes and moves the window when a read falls outside
// it. Bytes in memory form one window over the whole input, so nothing is loaded; a descriptor
// starts with an empty window, which LoadBlock points at a cached block. FindBlock returns a kept
// block or refills the least recently used one. A read error sets failed_ and gives zeros, and
// later reads try the file again.
ByteReader::ByteReader(std::span<const std::uint8_t> bytes)
    : window_(bytes.data()),
      windowEnd_(static_cast<std::int64_t>(bytes.size())),
      size_(static_cast<std::int64_t>(bytes.size()))
{
}

ByteReader::ByteReader(int fd, std::int64_t size) : size_(size < 0 ? 0 : size), fd_(fd)
{
    // Never moved once made, so that the window and the recent blocks may point into them.
    blocks_.reserve(kCachedBlocks);
}

std::uint8_t ByteReader::SlowU8(std::int64_t pos)
{
    if (pos < 0) {
        failed_ = true;
        return 0;
    }
    if (pos >= size_ || fd_ < 0 || !LoadBlock(pos)) return 0;
    return window_[pos - windowBegin_];
}

void ByteReader::SlowRead(std::int64_t pos, std::span<std::uint8_t> out)
{
    std::size_t done = 0;
    while (done < out.size()) {
        const std::int64_t at = pos + static_cast<std::int64_t>(done);
        if (at >= size_) {
            std::fill(out.begin() + static_cast<long>(done), out.end(), 0);
            return;
        }
        // U8 records the failure for a position before the start, and the read goes on: 4 bytes at
        // -2 give two zeros, then bytes 0 and 1 of the file.
        if (at < 0) {
            out[done++] = U8(at);
            continue;
        }
        if (!(at >= windowBegin_ && at < windowEnd_) && (fd_ < 0 || !LoadBlock(at))) {
            out[done++] = 0;
            continue;
        }
        // A read across blocks takes one round for each: 4 bytes at 65534 come as two from block 0
        // and two from block 1.
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(windowEnd_ - at, static_cast<std::int64_t>(out.size() - done)));
        std::copy_n(window_ + (at - windowBegin_), n, out.begin() + static_cast<long>(done));
        done += n;
    }
}

bool ByteReader::LoadBlock(std::int64_t pos)
{
    const std::int64_t index = pos / kBlockSize;
    Block* block = FindBlock(index);
    if (!block) {
        // The failed load may have overwritten the very block the window points into, so the
        // window is emptied.
        failed_ = true;
        windowBegin_ = windowEnd_ = 0;
        return false;
    }
    block->lastUse = ++uses_;
    // Without this test, repeated use of one block would fill both entries with it and push out
    // the other.
    if (recent_[0] != block) {
        recent_[1] = recent_[0];
        recent_[0] = block;
    }
    window_ = block->bytes.get();
    windowBegin_ = index * kBlockSize;
    windowEnd_ = windowBegin_ + static_cast<std::int64_t>(block->length);
    return true;
}

ByteReader::Block* ByteReader::FindBlock(std::int64_t index)
{
    for (Block* b : recent_)
        if (b && b->index == index) return b;
    for (Block& b : blocks_)
        if (b.index == index) return &b;

    Block* block = nullptr;
    if (blocks_.size() < kCachedBlocks) {
        block = &blocks_.emplace_back();
        block->bytes =
            std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(kBlockSize));
    } else {
        block = &*std::min_element(
            blocks_.begin(), blocks_.end(),
            [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
    }
    const std::int64_t begin = index * kBlockSize;
    const auto length = static_cast<std::size_t>(std::min(kBlockSize, size_ - begin));
    // Until the load is complete the block matches no index, so a half-filled one is never found
    // as cached data.
    block->index = -1;
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd_, block->bytes.get() + got, length - got,
                                  static_cast<off_t>(begin + static_cast<std::int64_t>(got)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return nullptr;
        // A file that shrank meanwhile reads as zeros past its new end.
        if (n == 0) {
            std::fill(block->bytes.get() + got, block->bytes.get() + length, 0);
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    block->index = index;
    block->length = length;
    return block;
}

}  // namespace trwk
