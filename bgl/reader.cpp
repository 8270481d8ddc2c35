// ReadNavaidBgl: walking a navaid BGL file into the extraction table.
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <unordered_map>

#include "bgl/byte_reader.h"
#include "bgl/extraction.h"
#include "bgl/navaid_bgl.h"

namespace trwk {
namespace {

// Where the walk found one navaid record (and the DME record behind it, -1 for none).
struct Found {
    std::int64_t record = 0;
    std::int64_t dme = -1;
    std::int16_t channel = 0;
};

// The walk of one file, for one kind of record. Stops at the first read error.
class Walk {
public:
    Walk(std::span<const std::uint8_t> file, const BglFormat& format) : in_(file), format_(format)
    {
    }

    ExtractResult Run()
    {
        const std::int64_t start = in_.I32(static_cast<std::int64_t>(format_.sectionPointerAt));
        if (start == 0) return ExtractResult::NotNavaidFile;
        if (in_.I32(kBglCompressedMarkAt) != 0) return ExtractResult::Compressed;
        start_ = start;
        if (format_.channelIndex) {
            const std::int16_t first = in_.I16(kBglFirstChannelAt);
            const std::int16_t last = in_.I16(kBglLastChannelAt);
            if (first >= kChannelLimit || last >= kChannelLimit || last < first)
                return ExtractResult::ReadError;
            for (std::int32_t c = first; c <= last && !stopped_; ++c) {
                const std::int64_t entry = start_ + std::int64_t{5} * (c - first);
                if (in_.U8(entry) != kChannelEntryKind) continue;
                const std::int64_t cells = in_.I32(entry + 1);
                if (cells != 0) WalkCells(start_ + cells, static_cast<std::int16_t>(c));
                stopped_ = stopped_ || in_.Failed();
            }
        } else {
            // The NDB navaid file: one cell list, at the section start itself.
            WalkCells(start_, 0);
        }
        if (stopped_ || in_.Failed()) return ExtractResult::ReadError;
        return found_.empty() ? ExtractResult::NoNavaidOfKind : ExtractResult::Navaids;
    }

    const std::vector<Found>& found() const { return found_; }
    const ByteReader& in() const { return in_; }

private:
    // Cells advance by 9 bytes and the list ends at the first byte that is not 21, at the
    // latest at the end of the file. Runs of cells that yield no record are remembered, so
    // that channels sharing a damaged cell list do not walk it again.
    void WalkCells(std::int64_t cell, std::int16_t channel)
    {
        std::vector<std::int64_t> emptyRun;
        while (!stopped_ && in_.U8(cell) == kCellEntryKind) {
            if (const auto skip = emptyRunEnd_.find(cell); skip != emptyRunEnd_.end()) {
                cell = skip->second;
                continue;
            }
            const std::int64_t records = in_.I32(cell + 5);
            const std::size_t before = found_.size();
            WalkRecords(start_ + records, channel);
            if (found_.size() == before) {
                emptyRun.push_back(cell);
            } else {
                for (std::int64_t c : emptyRun) emptyRunEnd_[c] = cell;
                emptyRun.clear();
            }
            cell += kCellEntrySize;
        }
        for (std::int64_t c : emptyRun) emptyRunEnd_[c] = cell;
        if (in_.Failed()) stopped_ = true;
    }

    // A record list ends at the first record of another kind, or one cut by the end of file.
    void WalkRecords(std::int64_t p, std::int16_t channel)
    {
        const auto size = static_cast<std::int64_t>(format_.recordSize);
        while (!stopped_ && in_.U8(p) == format_.recordKind) {
            if (!in_.Contains(p, size)) return;
            if (found_.size() >= kMaxExtractedNavaids) {
                stopped_ = true;
                return;
            }
            Found f{p, -1, channel};
            const std::int64_t dme = p + size;
            if (format_.channelIndex && in_.U8(dme) == kDmeRecordKind &&
                in_.I32(dme + 5) == kDmeRecordMark &&
                in_.Contains(dme, static_cast<std::int64_t>(kDmeBglRecordSize))) {
                f.dme = dme;
                p = dme + static_cast<std::int64_t>(kDmeBglRecordSize);
            } else {
                p = dme;
            }
            found_.push_back(f);
        }
        if (in_.Failed()) stopped_ = true;
    }

    ByteReader in_;
    const BglFormat& format_;
    std::int64_t start_ = 0;
    bool stopped_ = false;
    std::vector<Found> found_;
    std::unordered_map<std::int64_t, std::int64_t> emptyRunEnd_;
};

template <std::size_t N>
void CopyBytes(const ByteReader& in, std::int64_t pos, std::array<std::uint8_t, N>& out)
{
    const auto bytes = in.Span(pos, N);
    std::copy(bytes.begin(), bytes.end(), out.begin());
}

void Fill(const Walk& walk, ExtractionTable<ExtractedIls>& table)
{
    for (const Found& f : walk.found()) {
        ExtractedIls& e = table.emplace_back();
        CopyBytes(walk.in(), f.record, e.navaid);
        if (f.dme >= 0) CopyBytes(walk.in(), f.dme, e.dme);
        e.channel = f.channel;
    }
}

void Fill(const Walk& walk, ExtractionTable<ExtractedVor>& table)
{
    for (const Found& f : walk.found()) {
        ExtractedVor& e = table.emplace_back();
        CopyBytes(walk.in(), f.record, e.navaid);
        if (f.dme >= 0) CopyBytes(walk.in(), f.dme, e.dme);
        e.channel = f.channel;
    }
}

void Fill(const Walk& walk, ExtractionTable<ExtractedNdb>& table)
{
    for (const Found& f : walk.found()) CopyBytes(walk.in(), f.record, table.emplace_back().navaid);
}

template <typename Entry>
constexpr NavaidKind KindOfEntry()
{
    if constexpr (std::is_same_v<Entry, ExtractedIls>)
        return NavaidKind::Ils;
    else if constexpr (std::is_same_v<Entry, ExtractedVor>)
        return NavaidKind::Vor;
    else
        return NavaidKind::Ndb;
}

template <typename Entry>
ExtractResult ReadBytes(std::span<const std::uint8_t> file, ExtractionTable<Entry>& table)
{
    table.clear();
    try {
        Walk walk(file, BglFormatOf(KindOfEntry<Entry>()));
        const ExtractResult result = walk.Run();
        if (result == ExtractResult::Navaids) {
            table.reserve(walk.found().size());
            Fill(walk, table);
        }
        return result;
    } catch (const std::exception&) {
        table.clear();
        return ExtractResult::ReadError;
    }
}

// The whole file, read once; false for a folder or anything else that cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return false;
    // A file that shrank meanwhile is read as far as it goes.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}

template <typename Entry>
ExtractResult ReadPath(const std::string& path, ExtractionTable<Entry>& table)
{
    table.clear();
    std::vector<std::uint8_t> bytes;
    try {
        if (!ReadWholeFile(path, bytes)) return ExtractResult::ReadError;
    } catch (const std::exception&) {
        return ExtractResult::ReadError;
    }
    return ReadBytes(std::span<const std::uint8_t>(bytes), table);
}

}  // namespace

ExtractResult ReadNavaidBgl(const std::string& path, ExtractionTable<ExtractedIls>& table)
{
    return ReadPath(path, table);
}
ExtractResult ReadNavaidBgl(const std::string& path, ExtractionTable<ExtractedVor>& table)
{
    return ReadPath(path, table);
}
ExtractResult ReadNavaidBgl(const std::string& path, ExtractionTable<ExtractedNdb>& table)
{
    return ReadPath(path, table);
}
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedIls>& table)
{
    return ReadBytes(file, table);
}
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedVor>& table)
{
    return ReadBytes(file, table);
}
ExtractResult ReadNavaidBgl(std::span<const std::uint8_t> file,
                            ExtractionTable<ExtractedNdb>& table)
{
    return ReadBytes(file, table);
}

}  // namespace trwk
