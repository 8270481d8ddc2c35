// ReadNavaidBgl: walking a navaid BGL file into the extraction table.
#include <algorithm>
#include <exception>
#include <unordered_map>

#include "lib/bgl/byte_reader.h"
#include "lib/bgl/extraction.h"
#include "lib/bgl/navaid_bgl.h"
#include "lib/core/regular_file.h"

namespace trwk {
namespace {

// The walk of one file for the records of one kind, straight into the extraction table.
// Stops at the first read error.
template <typename Record>
class Walk {
public:
    using Entry = ExtractedNavaid<Record>;
    using BglRecord = typename KindTraits<Record>::BglRecord;
    static constexpr BglFormat kFormat = KindTraits<Record>::kBglFormat;

    Walk(ByteReader& in, ExtractionTable<Entry>& table) : in_(in), table_(table) {}

    ExtractResult Run()
    {
        std::array<std::uint8_t, BglHeader::kSize> headerBytes{};
        in_.Read(0, headerBytes);
        const BglHeader header = BglHeader::Decode(headerBytes);
        const std::int64_t start = kFormat.vorIlsFile ? header.vorIlsSection : header.ndbSection;
        if (start == 0) return ExtractResult::NotNavaidFile;
        if (header.compressedMark != 0) return ExtractResult::Compressed;
        start_ = start;
        // Room for as many records as the file could hold, within the most that are read.
        table_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(
            kMaxExtractedNavaids, in_.Size() / static_cast<std::int64_t>(BglRecord::kSize))));
        if (kFormat.vorIlsFile) {
            const std::int16_t first = header.firstChannel;
            const std::int16_t last = header.lastChannel;
            if (first >= kChannelLimit || last >= kChannelLimit || last < first)
                return ExtractResult::ReadError;
            for (std::int32_t c = first; c <= last && !stopped_; ++c) {
                const std::int64_t at =
                    start_ + static_cast<std::int64_t>(ChannelEntry::kSize) * (c - first);
                // Past the end of the file every entry reads as zeros: no more channels.
                if (at >= in_.Size()) break;
                const auto entry = Read<ChannelEntry>(at);
                if (entry.kind != ChannelEntry::kEntryKind) continue;
                if (entry.cellList != 0)
                    WalkCells(start_ + entry.cellList, static_cast<std::int16_t>(c));
                stopped_ = stopped_ || in_.Failed();
            }
        } else {
            // The NDB navaid file: one cell list, at the section start itself.
            WalkCells(start_, 0);
        }
        if (stopped_ || in_.Failed()) return ExtractResult::ReadError;
        return table_.empty() ? ExtractResult::NoNavaidOfKind : ExtractResult::Navaids;
    }

private:
    // The entry at pos; the bytes past the end of the file read as 0.
    template <typename Piece>
    Piece Read(std::int64_t pos)
    {
        std::array<std::uint8_t, Piece::kSize> bytes;
        in_.Read(pos, bytes);
        return Piece::Decode(bytes);
    }

    // Cells advance by 9 bytes and the list ends at the first byte that is not 21, at the
    // latest at the end of the file. Runs of cells that yield no record are remembered, so
    // that channels sharing a damaged cell list do not walk it again.
    void WalkCells(std::int64_t cell, std::int16_t channel)
    {
        std::vector<std::int64_t> emptyRun;
        while (!stopped_) {
            const auto entry = Read<CellEntry>(cell);
            if (entry.kind != CellEntry::kEntryKind) break;
            if (const auto skip = emptyRunEnd_.find(cell); skip != emptyRunEnd_.end()) {
                cell = skip->second;
                continue;
            }
            const std::size_t before = table_.size();
            WalkRecords(start_ + entry.recordList, channel);
            if (table_.size() == before) {
                emptyRun.push_back(cell);
            } else {
                for (std::int64_t c : emptyRun) emptyRunEnd_[c] = cell;
                emptyRun.clear();
            }
            cell += static_cast<std::int64_t>(CellEntry::kSize);
        }
        for (std::int64_t c : emptyRun) emptyRunEnd_[c] = cell;
        if (in_.Failed()) stopped_ = true;
    }

    // A record list ends at the first record of another kind, or one cut by the end of file.
    void WalkRecords(std::int64_t p, std::int16_t channel)
    {
        constexpr auto size = static_cast<std::int64_t>(BglRecord::kSize);
        constexpr auto dmeSize = static_cast<std::int64_t>(DmeBglRecord::kSize);
        std::array<std::uint8_t, BglRecord::kSize> bytes;
        std::array<std::uint8_t, DmeBglRecord::kSize> dmeBytes;
        while (!stopped_) {
            if (p < 0) {
                stopped_ = true;
                return;
            }
            if (!in_.Contains(p, size)) return;
            in_.Read(p, bytes);
            const BglRecord record = BglRecord::Decode(bytes);
            if (record.kind != BglRecord::kRecordKind) return;
            if (table_.size() >= kMaxExtractedNavaids) {
                stopped_ = true;
                return;
            }
            Entry& entry = table_.emplace_back();
            entry.navaid = record;
            entry.channel = channel;
            p += size;
            if (kFormat.vorIlsFile && in_.Contains(p, dmeSize)) {
                in_.Read(p, dmeBytes);
                const DmeBglRecord dme = DmeBglRecord::Decode(dmeBytes);
                if (dme.Marked()) {
                    entry.dme = dme;
                    p += dmeSize;
                }
            }
        }
        if (in_.Failed()) stopped_ = true;
    }

    ByteReader& in_;
    ExtractionTable<Entry>& table_;
    std::int64_t start_ = 0;
    bool stopped_ = false;
    std::unordered_map<std::int64_t, std::int64_t> emptyRunEnd_;
};

template <typename Record>
ExtractResult ReadFrom(ByteReader& in, ExtractionTable<ExtractedNavaid<Record>>& table)
{
    table.clear();
    try {
        const ExtractResult result = Walk<Record>(in, table).Run();
        if (result != ExtractResult::Navaids) table.clear();
        return result;
    } catch (const std::exception&) {
        table.clear();
        return ExtractResult::ReadError;
    }
}

}  // namespace

template <typename Record>
ExtractResult ReadNavaidBgl(const std::string& path,
                            ExtractionTable<ExtractedNavaid<Record>>& table)
{
    table.clear();
    // Non-blocking, so that a pipe at the path cannot hold the caller up; only a regular
    // file is read.
    const ReadableFile file(path);
    if (!file.ok()) return ExtractResult::ReadError;
    ByteReader in(file.fd(), static_cast<std::int64_t>(file.size()));
    return ReadFrom<Record>(in, table);
}

template <typename Record>
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedNavaid<Record>>& table)
{
    ByteReader in(file);
    return ReadFrom<Record>(in, table);
}

#define TRWK_INSTANTIATE_READER(Record)                                                      \
    template ExtractResult ReadNavaidBgl<Record>(const std::string&,                         \
                                                 ExtractionTable<ExtractedNavaid<Record>>&); \
    template ExtractResult ReadNavaidBgl<Record>(std::span<const std::uint8_t>,              \
                                                 ExtractionTable<ExtractedNavaid<Record>>&);

TRWK_FOR_EVERY_KIND(TRWK_INSTANTIATE_READER)

}  // namespace trwk
