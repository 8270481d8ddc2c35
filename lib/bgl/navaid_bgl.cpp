// The compiler's steps: database records to the bytes of a navaid BGL file.
#include "lib/bgl/navaid_bgl.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "lib/bgl/byte_writer.h"
#include "lib/core/encodings.h"

namespace trwk {
namespace {

// The coverage edges of a navaid, kept within the poles.
double SouthEdge(double latitude, int rangeNm)
{
    return std::max(latitude - rangeNm / 60.0, -90.0);
}
double NorthEdge(double latitude, int rangeNm)
{
    return std::min(latitude + rangeNm / 60.0, 90.0);
}

// A latitude within -90..90 always has a band (at most 19535 in magnitude).
std::int16_t BandOf(double latitude)
{
    return LatBandOf(latitude).value_or(0);
}

// The offset from the section start of a position in the file.
std::int32_t Relative(std::size_t position)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(position) - kBglSectionStart);
}

// Hands each cell of the group, in order, to take (what GroupCells returns, one by one).
template <typename Take>
void ForEachCell(std::span<const SortEntry> group, Take&& take)
{
    if (group.empty()) return;
    auto addCell = [&](std::size_t a, std::size_t b, bool last) {
        take(Cell{a, b, BandOf(SouthEdge(group[a].latitude, group[a].rangeNm)),
                  BandOf(NorthEdge(group[b].latitude, group[b].rangeNm)), last});
    };
    const std::size_t e = group.size() - 1;
    if (e == 0) {
        addCell(0, 0, true);
        return;
    }
    // Each navaid is compared with the first navaid j of the current cell.
    std::size_t j = 0;
    std::size_t i = 1;
    for (;;) {
        const double reach = (group[i].rangeNm + group[j].rangeNm + 50) / 60.0;
        if (group[i].latitude - group[j].latitude > reach) {
            addCell(j, i - 1, false);
            if (i == e) {
                addCell(e, e, true);
                return;
            }
            j = i;
            i = j + 1;
        } else {
            if (i == e) {
                addCell(j, e, true);
                return;
            }
            ++i;
        }
    }
}

// Writes the cells of one group, and remembers for each its slot and its absolute entries.
struct PlacedCell {
    std::size_t first = 0;  // into the sorted entries
    std::size_t last = 0;
    ByteWriter::Slot slot;
};

void WriteCells(ByteWriter& out, std::span<const SortEntry> group, std::size_t groupStart,
                std::vector<PlacedCell>& placed)
{
    ForEachCell(group, [&](const Cell& cell) {
        const std::size_t at = out.Tell();
        CellEntry{.kind = CellEntry::kEntryKind,
                  .southBand = cell.southBand,
                  .northBand = cell.northBand,
                  .recordList = 0}
            .EncodeInto(out.Append<CellEntry::kSize>());
        // The record list's offset is known once the cells are written.
        placed.push_back({groupStart + cell.first, groupStart + cell.last,
                          out.SlotAt(at + CellEntry::kRecordListAt)});
        if (cell.lastOfGroup) out.U8(0);
    });
}

// The DME record behind a navaid record: ILS and VOR only.
template <typename Record>
DmeBglRecord DmeOf(const Record& record)
{
    if constexpr (KindTraits<Record>::kBglFormat.vorIlsFile)
        return DmeRecordOf(record);
    else
        return DmeBglRecord{};
}

constexpr std::size_t kPrefetchAhead = 8;

// Writes each cell's record list and points the cell at it. Each record is encoded right
// into the file's bytes.
template <typename Record>
void WriteRecordLists(ByteWriter& out, std::span<const Record> records,
                      std::span<const SortEntry> entries, const std::vector<PlacedCell>& cells)
{
    using BglRecord = typename KindTraits<Record>::BglRecord;
    for (const PlacedCell& cell : cells) {
        out.PatchI32(cell.slot, Relative(out.Tell()));
        for (std::size_t k = cell.first; k <= cell.last; ++k) {
            // The records are taken in sorted order, scattered over the table: ask for the
            // ones a little ahead before they are needed.
            if (k + kPrefetchAhead < entries.size()) {
                const auto ahead = static_cast<std::size_t>(entries[k + kPrefetchAhead].index);
                __builtin_prefetch(&records[ahead]);
            }
            const Record& record = records[static_cast<std::size_t>(entries[k].index)];
            BglRecordOf(record).EncodeInto(out.Append<BglRecord::kSize>());
            // The navaid's DME record, when it has one.
            if (DmeBglRecord dme = DmeOf(record); dme.Present()) {
                // The DME record's Long points at the first byte after it.
                dme.next = Relative(out.Tell() + DmeBglRecord::kSize);
                dme.EncodeInto(out.Append<DmeBglRecord::kSize>());
            }
        }
        out.U8(0);
    }
}
}  // namespace

IlsBglRecord BglRecordOf(const IlsRecord& r)
{
    return {.kind = IlsBglRecord::kRecordKind,
            .range = r.range,
            .magVar = 0,
            .flags = r.flags,
            .locLat = r.locLat,
            .locLon = r.locLon,
            .locElev = r.locElev,
            .course = r.course,
            .identifier = r.identifier,
            .name = r.name,
            .gsLat = r.gsLat,
            .gsLon = r.gsLon,
            .gsElev = r.gsElev,
            .gsAngle = r.gsAngle,
            .beamWidth = r.beamWidth};
}

VorBglRecord BglRecordOf(const VorRecord& r)
{
    return {.kind = VorBglRecord::kRecordKind,
            .range = r.range,
            .magVar = r.magVar,
            .type = r.type,
            .latitude = r.latitude,
            .longitude = r.longitude,
            .elevation = r.elevation,
            .unused = 0,
            .identifier = r.identifier,
            .name = r.name};
}

NdbBglRecord BglRecordOf(const NdbRecord& r)
{
    return {.kind = NdbBglRecord::kRecordKind,
            .frequency = r.frequency,
            .latitude = r.latitude,
            .longitude = r.longitude,
            .elevation = r.elevation,
            .range = r.range,
            .identifier = r.identifier,
            .name = r.name};
}

template <typename Record>
requires requires(const Record& r)
{
    r.dmeSeparate;
}
DmeBglRecord DmeRecordOf(const Record& r)
{
    return r.dmeSeparate == 1 ? DmeBglRecord::At(r.dmeLat, r.dmeLon, r.dmeElev) : DmeBglRecord{};
}
template DmeBglRecord DmeRecordOf(const IlsRecord&);
template DmeBglRecord DmeRecordOf(const VorRecord&);

namespace {

// What the placement needs of a navaid at this place.
template <typename Record>
PreparedNavaid Prepared(const Record& record)
{
    const Lat24& lat = LatitudeOf(record);
    const Lon24& lon = LongitudeOf(record);
    PreparedNavaid navaid;
    if constexpr (KindTraits<Record>::kBglFormat.vorIlsFile) {
        navaid.channel = record.channel;
        navaid.hasDme = DmeRecordOf(record).Present();
    }
    navaid.latitude = Lat24ToDegrees(lat);
    navaid.longitude = Lon24ToDegrees(lon);
    navaid.rangeNm = KindTraits<Record>::RangeNm(record.range);
    return navaid;
}

}  // namespace

template <typename Record>
PreparedNavaid PrepareNavaid(const Record& r)
{
    return Prepared(r);
}

namespace {

SortEntry SortEntryOf(std::size_t index, const PreparedNavaid& navaid)
{
    return {static_cast<std::int32_t>(index), navaid.channel,
            static_cast<std::int16_t>(navaid.rangeNm), navaid.latitude};
}

// The bounding box of the navaids added one by one (at least one before Box).
class Bounds {
public:
    void Add(const PreparedNavaid& navaid)
    {
        const double south = SouthEdge(navaid.latitude, navaid.rangeNm);
        const double north = NorthEdge(navaid.latitude, navaid.rangeNm);
        if (empty_) {
            box_ = {north, south, navaid.longitude, navaid.longitude};
            empty_ = false;
            return;
        }
        if (north > box_.north) box_.north = north;
        if (south < box_.south) box_.south = south;
        if (navaid.longitude > box_.east) box_.east = navaid.longitude;
        if (navaid.longitude < box_.west) box_.west = navaid.longitude;
    }

    BoundingBox Box() const
    {
        BoundingBox box = box_;
        // One degree of margin east and west, without regard to the ranges.
        box.east += 1;
        if (box.east >= 180) box.east -= 360;
        box.west -= 1;
        if (box.west < -180) box.west += 360;
        return box;
    }

private:
    BoundingBox box_;
    bool empty_ = true;
};

// An unsigned key that orders as the latitude does: equal latitudes (0 and -0 among them)
// give equal keys.
std::uint64_t LatitudeKey(const SortEntry& entry)
{
    const auto bits = std::bit_cast<std::uint64_t>(entry.latitude + 0.0);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) != 0 ? ~bits : bits | kSign;
}

std::uint64_t ChannelKey(const SortEntry& entry)
{
    return static_cast<std::uint16_t>(entry.channel) ^ 0x8000u;
}

// A stable sort by the low Digits x 11 bits of key, one counting pass per 11-bit digit from
// the lowest; a digit that is the same in every entry needs no pass.
template <std::size_t Digits>
void RadixSort(std::vector<SortEntry>& entries, std::vector<SortEntry>& buffer,
               std::uint64_t (*key)(const SortEntry&))
{
    constexpr unsigned kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<std::array<std::size_t, kBuckets>> counts(Digits);
    for (const SortEntry& entry : entries) {
        const std::uint64_t k = key(entry);
        for (std::size_t d = 0; d < Digits; ++d) ++counts[d][(k >> (kBits * d)) & (kBuckets - 1)];
    }
    buffer.resize(entries.size());
    for (std::size_t d = 0; d < Digits; ++d) {
        auto& count = counts[d];
        if (std::find(count.begin(), count.end(), entries.size()) != count.end()) continue;
        std::size_t next = 0;
        for (std::size_t& c : count) next += std::exchange(c, next);
        for (const SortEntry& entry : entries)
            buffer[count[(key(entry) >> (kBits * d)) & (kBuckets - 1)]++] = entry;
        entries.swap(buffer);
    }
}

}  // namespace

void SortNavaids(std::vector<SortEntry>& entries, bool byChannel)
{
    // By latitude first, then (stably) by channel: channel order, south to north within a
    // channel, database order among equals.
    // A few navaids are ordered faster by comparisons than by counting.
    constexpr std::size_t kRadixFrom = 512;
    if (entries.size() < kRadixFrom) {
        std::stable_sort(entries.begin(), entries.end(),
                         [byChannel](const SortEntry& a, const SortEntry& b) {
                             if (byChannel && a.channel != b.channel) return a.channel < b.channel;
                             return a.latitude < b.latitude;
                         });
        return;
    }
    std::vector<SortEntry> buffer;
    RadixSort<6>(entries, buffer, LatitudeKey);
    if (byChannel) RadixSort<2>(entries, buffer, ChannelKey);
}

std::vector<Cell> GroupCells(std::span<const SortEntry> group)
{
    std::vector<Cell> cells;
    ForEachCell(group, [&cells](const Cell& cell) { cells.push_back(cell); });
    return cells;
}

namespace {

// Each navaid prepared once, for the box and its sort entry; the list is written from the
// records themselves.
template <typename Record>
std::vector<SortEntry> PrepareEntries(std::span<const Record> records, Bounds& bounds)
{
    std::vector<SortEntry> entries;
    entries.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PreparedNavaid navaid = PrepareNavaid(records[i]);
        bounds.Add(navaid);
        entries.push_back(SortEntryOf(i, navaid));
    }
    return entries;
}

// The file's header for the box and the sorted entries; none when the box or the channels
// do not fit it.
std::optional<BglHeader> HeaderOf(const BoundingBox& box, std::span<const SortEntry> entries,
                                  bool vorIlsFile)
{
    const auto north = LatToUnits(box.north, 1.0);
    const auto south = LatToUnits(box.south, 1.0);
    const auto east = LonToUnits(box.east, true);
    const auto west = LonToUnits(box.west, true);
    if (!north || !south || !east || !west) return std::nullopt;

    constexpr auto kSection = static_cast<std::int32_t>(kBglSectionStart);
    const BglHeader header{
        .version = 3,
        .north = *north,
        .south = *south,
        .east = *east,
        .west = *west,
        .vorIlsSection = vorIlsFile ? kSection : 0,
        .firstChannel = vorIlsFile ? entries.front().channel : std::int16_t{0},
        .lastChannel = vorIlsFile ? entries.back().channel : std::int16_t{0},
        .ndbSection = vorIlsFile ? 0 : kSection,
        .compressedMark = 0,
    };
    if (header.firstChannel < 0 || header.lastChannel > 255) return std::nullopt;
    return header;
}

// The channel table of a VOR/ILS file from the header's first to its last channel, each
// channel followed by the cells of its navaids.
void WriteChannels(ByteWriter& out, const BglHeader& header, std::span<const SortEntry> entries,
                   std::vector<PlacedCell>& cells)
{
    const std::int16_t firstChannel = header.firstChannel;
    const std::int16_t lastChannel = header.lastChannel;

    std::vector<ByteWriter::Slot> channelSlots;
    for (int c = firstChannel; c <= lastChannel; ++c) {
        const std::size_t at = out.Tell();
        ChannelEntry{.kind = ChannelEntry::kEntryKind, .cellList = 0}.EncodeInto(
            out.Append<ChannelEntry::kSize>());
        channelSlots.push_back(out.SlotAt(at + ChannelEntry::kCellListAt));
    }
    std::size_t s = 0;
    for (int c = firstChannel; c <= lastChannel; ++c) {
        std::size_t n = 0;
        while (s + n < entries.size() && entries[s + n].channel == c) ++n;
        const ByteWriter::Slot slot = channelSlots[static_cast<std::size_t>(c - firstChannel)];
        // An unused channel keeps the offset 0.
        out.PatchI32(slot, n == 0 ? 0 : Relative(out.Tell()));
        if (n == 0) continue;
        WriteCells(out, entries.subspan(s, n), s, cells);
        s += n;
    }
}

}  // namespace

template <typename Record>
std::optional<std::vector<std::uint8_t>> WriteNavaidBgl(std::span<const Record> records)
{
    constexpr BglFormat format = KindTraits<Record>::kBglFormat;
    if (records.empty()) return std::nullopt;
    // Every offset in the file must fit its Long: a generous bound on the length.
    const std::size_t recordSpace = format.recordSize + DmeBglRecord::kSize + CellEntry::kSize + 2;
    if (records.size() > (std::numeric_limits<std::int32_t>::max() - 4096) / recordSpace)
        return std::nullopt;
    Bounds bounds;
    std::vector<SortEntry> entries = PrepareEntries(records, bounds);
    SortNavaids(entries, format.vorIlsFile);
    const std::optional<BglHeader> header = HeaderOf(bounds.Box(), entries, format.vorIlsFile);
    if (!header) return std::nullopt;

    ByteWriter out;
    out.Reserve(BglHeader::kSize + ChannelEntry::kSize * 256 + records.size() * recordSpace +
                kBglEndMarker.size());
    out.Bytes(header->Encode());

    // At most one cell per navaid, and one slot per cell and channel.
    std::vector<PlacedCell> cells;
    cells.reserve(entries.size());
    out.ReserveSlots(entries.size() + 256);
    if (format.vorIlsFile)
        WriteChannels(out, *header, entries, cells);
    else
        WriteCells(out, entries, 0, cells);
    WriteRecordLists(out, records, std::span<const SortEntry>(entries), cells);
    out.Text(kBglEndMarker);
    return out.Finish();
}

#define TRWK_NAVAID_BGL(Record)                                                                \
    template std::optional<std::vector<std::uint8_t>> WriteNavaidBgl(std::span<const Record>); \
    template PreparedNavaid PrepareNavaid(const Record&);
TRWK_FOR_EVERY_KIND(TRWK_NAVAID_BGL)
#undef TRWK_NAVAID_BGL

}  // namespace trwk
