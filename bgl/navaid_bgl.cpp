// The compiler's steps: database records to the bytes of a navaid BGL file.
#include "bgl/navaid_bgl.h"

#include <algorithm>
#include <limits>

#include "bgl/byte_writer.h"
#include "core/encodings.h"
#include "core/record_bytes.h"

namespace trwk {
namespace {

// Lays out a navaid BGL file in memory. PrepareNavaid turns a database record into its BGL bytes
// plus the channel, position and range that decide its place. WriteNavaidBgl then sorts small
// index entries instead of the records, splits them by channel where the format has a channel
// list, and lets GroupCells cut each group into latitude cells. Channel entries point forward to
// cells and cells to record lists, so their offsets are reserved first and patched once the
// target's position is known. These offsets count from kBglSectionStart, not from the start of the
// file.
constexpr BglFormat kIlsFormat{NavaidKind::Ils, 56, 6, true, kBglSectionPointerVorIls};
constexpr BglFormat kVorFormat{NavaidKind::Vor, 44, 4, true, kBglSectionPointerVorIls};
// VOR and NDB records both start with kind 4; the section pointer tells their files apart. Size
// and kind in these formats must agree with what PrepareNavaid writes, because the reader steps
// through record lists by them.
constexpr BglFormat kNdbFormat{NavaidKind::Ndb, 42, 4, false, kBglSectionPointerNdb};

template <std::size_t Size>
void CopyRecord(const RecordWriter<Size>& w, PreparedNavaid& navaid)
{
    static_assert(Size <= kMaxBglRecordSize);
    // A shorter record leaves the rest of the array at its initial value; WriteRecordLists writes
    // only the first recordSize bytes.
    std::copy(w.bytes.begin(), w.bytes.end(), navaid.record.begin());
}

// The DmeBglRecord of a navaid whose DME stands apart from it.
std::array<std::uint8_t, kDmeBglRecordSize> DmeRecordOf(const Lat24& lat, const Lon24& lon,
                                                        std::int16_t elevation)
{
    RecordWriter<kDmeBglRecordSize> w;
    w.SetU8<0>(kDmeRecordKind);
    // The Long at offset 1 is filled in when the record is placed.
    w.SetI16<5>(0x1234);
    // With the word before it this forms the Long at offset 5, 0x00011234 in little-endian order,
    // which the reader compares with its DME mark before it accepts the record.
    w.SetI16<7>(1);
    w.SetB3<9>(lat.bytes);
    w.SetB3<12>(lon.bytes);
    w.SetI16<15>(elevation);
    return w.bytes;
}

// The coverage edges of a navaid, kept within the poles.
double SouthEdge(double latitude, int rangeNm)
{
    return std::max(latitude - rangeNm / 60.0, -90.0);
}
double NorthEdge(double latitude, int rangeNm)
{
    // Sixty nautical miles are one degree of latitude. A navaid at 89.5 with a range of 60 would
    // reach 90.5 and is held at 90, which keeps the value within what BandOf expects.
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
    // The subtraction is done in signed 64 bits so that it cannot wrap as an unsigned one could.
    // The size limit in WriteNavaidBgl keeps the result within 32 bits.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(position) - kBglSectionStart);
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
    // GroupCells counts from the start of the group, so groupStart is added: in a group starting
    // at entry 7, a cell of 0 to 2 is remembered as 7 to 9.
    for (const Cell& cell : GroupCells(group)) {
        out.U8(kCellEntryKind);
        out.I16(cell.southBand);
        out.I16(cell.northBand);
        placed.push_back({groupStart + cell.first, groupStart + cell.last, out.ReserveI32()});
        // The reader goes on until a byte that is not a cell kind. Without this 0 it would run on
        // into the cells of the next channel.
        if (cell.lastOfGroup) out.U8(0);
    }
}

// Writes each cell's record list and points the cell at it.
void WriteRecordLists(ByteWriter& out, const BglFormat& format,
                      std::span<const PreparedNavaid> navaids, std::span<const SortEntry> entries,
                      const std::vector<PlacedCell>& cells)
{
    for (const PlacedCell& cell : cells) {
        out.PatchI32(cell.slot, Relative(out.Tell()));
        // Both ends belong to the cell, hence the <=.
        for (std::size_t k = cell.first; k <= cell.last; ++k) {
            // The entries are sorted but the navaids are not; index leads back to the navaid.
            const PreparedNavaid& navaid = navaids[static_cast<std::size_t>(entries[k].index)];
            out.Bytes(std::span(navaid.record).first(format.recordSize));
            if (format.channelIndex && navaid.HasDme()) {
                // A copy, because the Long depends on where the record lands and the prepared
                // navaids are not to change.
                auto dme = navaid.dme;
                // The DME record's Long points at the first byte after it.
                const std::int32_t next = Relative(out.Tell() + kDmeBglRecordSize);
                // Low byte first, into bytes 1 to 4: an offset of 0x1234 is stored as 34 12 00 00.
                for (std::size_t i = 0; i < 4; ++i)
                    dme[1 + i] = static_cast<std::uint8_t>(
                        (static_cast<std::uint32_t>(next) >> (8 * i)) & 0xFF);
                out.Bytes(dme);
            }
        }
        // Ends the record list, which the reader follows until the kind byte changes; the next
        // cell's list comes directly after it.
        out.U8(0);
    }
}

}  // namespace

// The reference is to a constant that lives as long as the program, so the reader's Walk can keep
// it.
const BglFormat& BglFormatOf(NavaidKind kind)
{
    switch (kind) {
        case NavaidKind::Ils:
            return kIlsFormat;
        case NavaidKind::Vor:
            return kVorFormat;
        case NavaidKind::Ndb:
            break;
    }
    return kNdbFormat;
}

PreparedNavaid PrepareNavaid(const IlsRecord& r)
{
    RecordWriter<56> w;
    w.SetU8<0>(6);
    w.SetU8<1>(r.range);
    // A VOR record holds its magnetic variation here.
    w.SetI16<2>(0);
    w.SetU8<4>(r.flags);
    w.SetB3<5>(r.locLat.bytes);
    w.SetB3<8>(r.locLon.bytes);
    w.SetI16<11>(r.locElev);
    w.SetI16<13>(r.course);
    w.SetText<15>(r.identifier);
    w.SetText<20>(r.name);
    w.SetB3<44>(r.gsLat.bytes);
    w.SetB3<47>(r.gsLon.bytes);
    w.SetI16<50>(r.gsElev);
    w.SetI16<52>(r.gsAngle);
    w.SetI16<54>(r.beamWidth);

    PreparedNavaid navaid;
    CopyRecord(w, navaid);
    // For other values of dmeSeparate no DME record is built and navaid.dme keeps its initial
    // bytes.
    if (r.dmeSeparate == 1) navaid.dme = DmeRecordOf(r.dmeLat, r.dmeLon, r.dmeElev);
    navaid.channel = r.channel;
    // The localizer, not the glide slope, gives the position used for sorting, cells and the
    // bounding box.
    navaid.latitude = Lat24ToDegrees(r.locLat);
    navaid.longitude = Lon24ToDegrees(r.locLon);
    navaid.rangeNm = RangeNm(NavaidKind::Ils, r.range);
    return navaid;
}

PreparedNavaid PrepareNavaid(const VorRecord& r)
{
    RecordWriter<44> w;
    w.SetU8<0>(4);
    w.SetU8<1>(r.range);
    w.SetI16<2>(r.magVar);
    w.SetU8<4>(r.type);
    w.SetB3<5>(r.latitude.bytes);
    w.SetB3<8>(r.longitude.bytes);
    w.SetI16<11>(r.elevation);
    // An ILS record holds its course here.
    w.SetI16<13>(0);
    w.SetText<15>(r.identifier);
    w.SetText<20>(r.name);

    PreparedNavaid navaid;
    CopyRecord(w, navaid);
    if (r.dmeSeparate == 1) navaid.dme = DmeRecordOf(r.dmeLat, r.dmeLon, r.dmeElev);
    navaid.channel = r.channel;
    navaid.latitude = Lat24ToDegrees(r.latitude);
    navaid.longitude = Lon24ToDegrees(r.longitude);
    navaid.rangeNm = RangeNm(NavaidKind::Vor, r.range);
    return navaid;
}

PreparedNavaid PrepareNavaid(const NdbRecord& r)
{
    RecordWriter<42> w;
    w.SetU8<0>(4);
    w.SetB3<1>(r.frequency.bytes);
    w.SetB3<4>(r.latitude.bytes);
    w.SetB3<7>(r.longitude.bytes);
    w.SetI16<10>(r.elevation);
    w.SetU8<12>(r.range);
    w.SetText<13>(r.identifier);
    w.SetText<18>(r.name);

    // The channel keeps its initial value: the NDB format has no channel list and is sorted by
    // latitude alone.
    PreparedNavaid navaid;
    CopyRecord(w, navaid);
    navaid.latitude = Lat24ToDegrees(r.latitude);
    navaid.longitude = Lon24ToDegrees(r.longitude);
    navaid.rangeNm = RangeNm(NavaidKind::Ndb, r.range);
    return navaid;
}

std::vector<SortEntry> SortEntriesOf(std::span<const PreparedNavaid> navaids)
{
    std::vector<SortEntry> entries;
    entries.reserve(navaids.size());
    for (std::size_t i = 0; i < navaids.size(); ++i)
        entries.push_back({static_cast<std::int32_t>(i), navaids[i].channel,
                           static_cast<std::int16_t>(navaids[i].rangeNm), navaids[i].latitude});
    return entries;
}

// GroupCells relies on latitudes rising within a group, and the channel loop on each channel being
// one unbroken run. The sort is stable, so navaids that tie keep their table order and the same
// table gives the same order each time.
void SortNavaids(std::vector<SortEntry>& entries, bool byChannel)
{
    if (byChannel)
        std::stable_sort(
            entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
                return a.channel != b.channel ? a.channel < b.channel : a.latitude < b.latitude;
            });
    else
        std::stable_sort(
            entries.begin(), entries.end(),
            [](const SortEntry& a, const SortEntry& b) { return a.latitude < b.latitude; });
}

BoundingBox BoundingBoxOf(std::span<const PreparedNavaid> navaids)
{
    BoundingBox box;
    bool first = true;
    for (const PreparedNavaid& navaid : navaids) {
        const double south = SouthEdge(navaid.latitude, navaid.rangeNm);
        const double north = NorthEdge(navaid.latitude, navaid.rangeNm);
        // The first navaid sets all four edges, so the initial values of the box never take part
        // in the comparisons.
        if (first) {
            box = {north, south, navaid.longitude, navaid.longitude};
            first = false;
            continue;
        }
        if (north > box.north) box.north = north;
        if (south < box.south) box.south = south;
        if (navaid.longitude > box.east) box.east = navaid.longitude;
        if (navaid.longitude < box.west) box.west = navaid.longitude;
    }
    // One degree of margin east and west, without regard to the ranges.
    box.east += 1;
    // An edge past the date line is wrapped: 179.5 becomes 180.5 and then -179.5. East may thus
    // end up smaller than west.
    if (box.east >= 180) box.east -= 360;
    box.west -= 1;
    if (box.west < -180) box.west += 360;
    return box;
}

// Expects entries sorted by rising latitude and splits them into consecutive cells that leave out
// no entry. The last cell is flagged, so that WriteCells knows where to end the list.
std::vector<Cell> GroupCells(std::span<const SortEntry> group)
{
    std::vector<Cell> cells;
    if (group.empty()) return cells;
    // A cell takes its south band from its first navaid and its north band from its last.
    auto addCell = [&](std::size_t a, std::size_t b, bool last) {
        cells.push_back({a, b, BandOf(SouthEdge(group[a].latitude, group[a].rangeNm)),
                         BandOf(NorthEdge(group[b].latitude, group[b].rangeNm)), last});
    };
    const std::size_t e = group.size() - 1;
    if (e == 0) {
        addCell(0, 0, true);
        return cells;
    }
    // Each navaid is compared with the first navaid j of the current cell.
    std::size_t j = 0;
    std::size_t i = 1;
    for (;;) {
        // The limit is both ranges plus 50 miles, in degrees. Ranges of 40 and 30 give 120 / 60 =
        // 2 degrees: with the first navaid at 10.0, one at 12.0 stays in the cell and one at 12.5
        // starts a new one.
        const double reach = (group[i].rangeNm + group[j].rangeNm + 50) / 60.0;
        if (group[i].latitude - group[j].latitude > reach) {
            addCell(j, i - 1, false);
            // The navaid that opened the gap is the last one, so it gets a cell of its own.
            if (i == e) {
                addCell(e, e, true);
                return cells;
            }
            // Navaid i is not the last here, so i + 1 is still within the group.
            j = i;
            i = j + 1;
        } else {
            if (i == e) {
                addCell(j, e, true);
                return cells;
            }
            ++i;
        }
    }
}

std::optional<std::vector<std::uint8_t>> WriteNavaidBgl(const BglFormat& format,
                                                        std::span<const PreparedNavaid> navaids)
{
    // The code below takes the first and last entry and needs at least one.
    if (navaids.empty()) return std::nullopt;
    // Every offset in the file must fit its Long: a generous bound on the length.
    const std::size_t recordSpace = format.recordSize + kDmeBglRecordSize + kCellEntrySize + 2;
    // Each navaid is counted with a DME record, a cell of its own and two end bytes, for an ILS 56
    // + 17 + 9 + 2 = 84. Dividing the limit avoids a product that could overflow.
    if (navaids.size() > (std::numeric_limits<std::int32_t>::max() - 4096) / recordSpace)
        return std::nullopt;

    const BoundingBox box = BoundingBoxOf(navaids);
    const auto north = LatToUnits(box.north, 1.0);
    const auto south = LatToUnits(box.south, 1.0);
    const auto east = LonToUnits(box.east, true);
    const auto west = LonToUnits(box.west, true);
    if (!north || !south || !east || !west) return std::nullopt;

    std::vector<SortEntry> entries = SortEntriesOf(navaids);
    SortNavaids(entries, format.channelIndex);

    ByteWriter out;
    out.Reserve(kBglHeaderSize + 5 * 256 + navaids.size() * recordSpace + kBglEndMarker.size());
    out.Zeros(kBglHeaderSize);
    out.SetI16At(0, 3);
    out.SetI32At(2, *north);
    out.SetI32At(6, *south);
    out.SetI32At(10, *east);
    out.SetI32At(14, *west);
    // The reader takes a 0 at this place for a file that is not of this kind.
    out.SetI32At(format.sectionPointerAt, static_cast<std::int32_t>(kBglSectionStart));

    std::vector<PlacedCell> cells;
    if (format.channelIndex) {
        const std::int16_t firstChannel = entries.front().channel;
        const std::int16_t lastChannel = entries.back().channel;
        // The entries are sorted by channel, so checking the two ends covers all of them.
        if (firstChannel < 0 || lastChannel > 255) return std::nullopt;
        out.SetI16At(kBglFirstChannelAt, firstChannel);
        out.SetI16At(kBglLastChannelAt, lastChannel);

        std::vector<ByteWriter::Slot> channelSlots;
        // Unused channels in between get an entry too, because the reader finds channel c at 5 x
        // (c - first). Channels 3 and 6 alone make four entries, with that of 6 at offset 15.
        for (int c = firstChannel; c <= lastChannel; ++c) {
            out.U8(kChannelEntryKind);
            channelSlots.push_back(out.ReserveI32());
        }
        // s is the first entry not yet written and n the number of entries on channel c, so each
        // pass takes one run of the sorted list.
        std::size_t s = 0;
        for (int c = firstChannel; c <= lastChannel; ++c) {
            std::size_t n = 0;
            while (s + n < entries.size() && entries[s + n].channel == c) ++n;
            const ByteWriter::Slot slot = channelSlots[static_cast<std::size_t>(c - firstChannel)];
            // An unused channel keeps the offset 0.
            out.PatchI32(slot, n == 0 ? 0 : Relative(out.Tell()));
            if (n == 0) continue;
            WriteCells(out, std::span(entries).subspan(s, n), s, cells);
            s += n;
        }
    } else {
        // Without a channel list the cells start right at the section start, where the reader
        // looks for them.
        WriteCells(out, entries, 0, cells);
    }
    // Comes after the cells of all channels, since it fills the slots that WriteCells left in
    // them.
    WriteRecordLists(out, format, navaids, entries, cells);
    out.Text(kBglEndMarker);
    if (!out.AllPatched()) return std::nullopt;
    return out.Take();
}

}  // namespace trwk
