// The BGL files' byte writer and reader: slots patched exactly once, reads in memory and by
// blocks of a file alike, past the end as zeros, before the start as a failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <numeric>

#include "lib/bgl/byte_reader.h"
#include "lib/bgl/byte_writer.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

TEST(ByteWriter, EverySlotPatchedOnceGivesTheBytes)
{
    ByteWriter out;
    out.U8(1);
    const ByteWriter::Slot a = out.ReserveI32();
    out.I16(-2);
    const ByteWriter::Slot b = out.ReserveI32();
    EXPECT_EQ(out.OpenSlots(), 2u);
    out.PatchI32(b, 0x01020304);
    out.PatchI32(a, -1);
    // An entry written whole, its placeholder filled later.
    const std::size_t at = out.Tell();
    out.U8(9);
    out.I32(0);
    const ByteWriter::Slot c = out.SlotAt(at + 1);
    out.PatchI32(c, 0x7F);
    const auto bytes = out.Finish();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 4, 3, 2, 1,
                                                 9, 0x7F, 0, 0, 0}));
}

TEST(ByteWriter, AWrongPatchOrAnOpenSlotFailsTheFile)
{
    struct Case {
        const char* name;
        void (*misuse)(ByteWriter&, ByteWriter::Slot);
    };
    const Case cases[] = {
        {"slot left open", [](ByteWriter&, ByteWriter::Slot) {}},
        // As many patches as slots, but one slot twice and the other never.
        {"a slot patched twice while another stays open",
         [](ByteWriter& out, ByteWriter::Slot s) {
             out.ReserveI32();
             out.PatchI32(s, 1);
             out.PatchI32(s, 2);
         }},
        {"a slot never reserved",
         [](ByteWriter& out, ByteWriter::Slot s) {
             out.PatchI32(s, 1);
             out.PatchI32(ByteWriter::Slot{s.at + 1}, 2);
         }},
        {"a slot past the end",
         [](ByteWriter& out, ByteWriter::Slot s) {
             out.PatchI32(s, 1);
             out.PatchI32(ByteWriter::Slot{1000}, 2);
         }},
        {"a slot over bytes not yet written",
         [](ByteWriter& out, ByteWriter::Slot s) {
             out.PatchI32(s, 1);
             out.PatchI32(out.SlotAt(out.Tell() - 2), 2);
         }},
        {"a slot overlapping the last one",
         [](ByteWriter& out, ByteWriter::Slot s) {
             out.PatchI32(s, 1);
             out.PatchI32(out.SlotAt(s.at + 2), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter out;
        out.U8(7);
        const ByteWriter::Slot slot = out.ReserveI32();
        out.U8(8);
        c.misuse(out, slot);
        EXPECT_FALSE(out.Finish().has_value());
    }
}

// A file of n bytes, each the top byte of a multiplicative hash of its position, so that no
// two blocks hold the same bytes and a block read for another one shows.
std::vector<std::uint8_t> Pattern(std::size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(i) * 2654435761u) >> 24);
    return bytes;
}

TEST(ByteReader, AFileReadsByBlocksAsTheSameBytesInMemory)
{
    // More blocks than the reader keeps, and a part, so that reads cross block boundaries
    // and the cache turns over: the first blocks are read again after the last ones.
    const std::int64_t block = ByteReader::kBlockSize;
    const auto blocks = static_cast<std::int64_t>(ByteReader::kCachedBlocks) + 3;
    const auto bytes = Pattern(static_cast<std::size_t>(blocks * block + 100));
    testing::TempFolder folder;
    const std::string path = folder.File("blocks.bin");
    testing::WriteBytes(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ByteReader file(fd, static_cast<std::int64_t>(bytes.size()));
    ByteReader memory{std::span<const std::uint8_t>(bytes)};

    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    std::vector<std::int64_t> positions = {
        0, 1, block - 3, block - 1, block, 2 * block - 2, 3 * block + 96, size - 1, size, size + 5};
    // Every block once, then the first ones again, which the reader no longer holds.
    for (std::int64_t b = 0; b <= blocks; ++b) positions.push_back(b * block + 17);
    for (const std::int64_t pos : {std::int64_t{7}, block - 2, 2 * block + 11})
        positions.push_back(pos);
    for (const std::int64_t pos : positions) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(file.U8(pos), memory.U8(pos));
        EXPECT_EQ(file.I16(pos), memory.I16(pos));
        EXPECT_EQ(file.I32(pos), memory.I32(pos));
        std::array<std::uint8_t, 56> a{}, b{};
        file.Read(pos, a);
        memory.Read(pos, b);
        EXPECT_EQ(a, b);
    }
    // Past the end reads zeros; a Long cut by the end keeps the bytes it has.
    EXPECT_EQ(file.I32(size - 2),
              static_cast<std::int32_t>(bytes[bytes.size() - 2] | (bytes[bytes.size() - 1] << 8)));
    EXPECT_EQ(file.U8(size + 1000000), 0);
    EXPECT_FALSE(file.Failed());
    EXPECT_FALSE(memory.Failed());
    EXPECT_EQ(file.U8(-1), 0);
    EXPECT_TRUE(file.Failed());
    ::close(fd);
}

TEST(ByteReader, AFailingReadOfTheFileIsAFailure)
{
    // A descriptor that cannot be read: a write-only file.
    testing::TempFolder folder;
    const std::string path = folder.File("w.bin");
    testing::WriteBytes(path, Pattern(100));
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ByteReader in(fd, 100);
    EXPECT_EQ(in.U8(5), 0);
    EXPECT_TRUE(in.Failed());
    ::close(fd);
}

}  // namespace
}  // namespace trwk
