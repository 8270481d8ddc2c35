// Reads of a navaid file in memory or block by block.
#include "bgl/byte_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace trwk {

// Serves bytes by position through one window: the whole file when it is in memory, or one cached
// block when it is read from a descriptor. Reads outside the window go to LoadBlock, which moves
// the window. Positions past the end give 0 without failure, while a negative position or a read
// error sets failed_, which nothing here clears.
ByteReader::ByteReader(std::span<const std::uint8_t> bytes)
    : window_(bytes.data()),
      windowEnd_(static_cast<std::int64_t>(bytes.size())),
      size_(static_cast<std::int64_t>(bytes.size()))
{
}

ByteReader::ByteReader(int fd, std::int64_t size) : size_(size < 0 ? 0 : size), fd_(fd) {}

std::uint8_t ByteReader::SlowU8(std::int64_t pos)
{
    if (pos < 0) {
        failed_ = true;
        return 0;
    }
    if (pos >= size_ || fd_ < 0 || !LoadBlock(pos)) return 0;
    return window_[pos - windowBegin_];
}

void ByteReader::Read(std::int64_t pos, std::span<std::uint8_t> out)
{
    std::size_t done = 0;
    while (done < out.size()) {
        const std::int64_t at = pos + static_cast<std::int64_t>(done);
        // Bytes outside the file go one at a time through U8, which applies the rules for them: 5
        // bytes from -2 give two zeros and the failure, then three bytes from offset 0.
        if (at < 0 || at >= size_) {
            out[done++] = U8(at);
            continue;
        }
        if (!(at >= windowBegin_ && at < windowEnd_) && (fd_ < 0 || !LoadBlock(at))) {
            out[done++] = 0;
            continue;
        }
        // Copies up to the window's end at most; with 10 bytes left there and 25 wanted, the next
        // turn loads the following block.
        const auto n = static_cast<std::size_t>(
            std::min<std::int64_t>(windowEnd_ - at, static_cast<std::int64_t>(out.size() - done)));
        std::copy_n(window_ + (at - windowBegin_), n, out.begin() + static_cast<long>(done));
        done += n;
    }
}

// Needs 0 <= pos < size_, which both callers check first; otherwise length could be zero or
// negative.
bool ByteReader::LoadBlock(std::int64_t pos)
{
    const std::int64_t index = pos / kBlockSize;
    Block* block = nullptr;
    for (Block& b : blocks_)
        if (b.index == index) block = &b;
    if (!block) {
        if (blocks_.size() < kCachedBlocks) {
            block = &blocks_.emplace_back();
        } else {
            block = &*std::min_element(blocks_.begin(), blocks_.end(),
                                       [](const Block& a, const Block& b) {
                                           return a.lastUse < b.lastUse;
                                       });
        }
        const std::int64_t begin = index * kBlockSize;
        const auto length = static_cast<std::size_t>(std::min(kBlockSize, size_ - begin));
        // The block matches no position until its read succeeds, so a failed read is never found
        // later as cached data.
        block->index = -1;
        block->bytes.assign(length, 0);
        std::size_t got = 0;
        while (got < length) {
            const ssize_t n = ::pread(fd_, block->bytes.data() + got, length - got,
                                      static_cast<off_t>(begin + static_cast<std::int64_t>(got)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed_ = true;
                // The block just overwritten may be the one the window showed, so the window is
                // emptied.
                windowBegin_ = windowEnd_ = 0;
                return false;
            }
            // A file that shrank meanwhile reads as zeros past its new end.
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        block->index = index;
    }
    block->lastUse = ++uses_;
    window_ = block->bytes.data();
    windowBegin_ = index * kBlockSize;
    windowEnd_ = windowBegin_ + static_cast<std::int64_t>(block->bytes.size());
    return true;
}

}  // namespace trwk
