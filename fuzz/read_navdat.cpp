// Fuzz target: the nav.dat reader of each kind over any text (the first byte picks the kind,
// whether the bytes go through a file, and so through zlib, and whether the three kinds are
// read in one pass). Whatever the input, every navaid taken is a record the editor can show,
// its texts without control characters, the report agrees with itself, and one pass for
// every kind gives what the kind's own reading gives.
#include <algorithm>
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/area.h"
#include "lib/navdat/navdat.h"

namespace {

using namespace trwk;

// Runs the nav.dat reader on arbitrary text, from memory or through a file, and checks the navaids
// and the report it gives. The entry point takes the kind and two options from the first byte;
// Fuzz then reads the text and hands each record to the CheckRecord overload of its kind, which
// shares the identifier and position checks with the others. The all-kinds option has an effect
// only when the text goes through a file: a second pass over that file must then give the same
// records and skip count.
void CheckPosition(const Lat24& lat, const Lon24& lon)
{
    const double la = Lat24ToDegrees(lat);
    const double lo = Lon24ToDegrees(lon);
    fuzz::Check(la >= -90 && la <= 90 && lo >= -180 && lo < 180);
}

bool Printable(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        // The cast keeps bytes from 0x80 up out of the control range where char is signed, so they
        // count as printable.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

template <typename Record>
void CheckIdentifier(const Record& r)
{
    fuzz::Check(!IsBlank(View(r.identifier)) && !IsBlank(View(r.name)));
    fuzz::Check(Printable(View(r.identifier)) && Printable(View(r.name)));
}

void CheckRecord(const IlsRecord& r)
{
    CheckIdentifier(r);
    // The localizer band: 108.10 to 111.95 MHz with odd tenths.
    fuzz::Check(r.channel >= 2 && r.channel <= 79 && (r.channel / 2) % 2 == 1);
    fuzz::Check((r.flags & 0x80) && !(r.flags & 0x0E));
    if (r.flags & kIlsDmeAtGlideSlope)
        fuzz::Check((r.flags & kIlsGlideSlope) && (r.flags & kIlsDme));
    // The field is 1 exactly when there is a DME that does not stand at the glide slope; with no
    // DME it must be 0.
    fuzz::Check(r.dmeSeparate == ((r.flags & kIlsDme) && !(r.flags & kIlsDmeAtGlideSlope) ? 1 : 0));
    fuzz::Check(r.range >= 1 && r.range <= 50);
    const double gs = GsSineToDegrees(r.gsAngle);
    fuzz::Check(gs >= 0.09 && gs <= 20.01);
    CheckPosition(r.locLat, r.locLon);
    CheckPosition(r.gsLat, r.gsLon);
}

void CheckRecord(const VorRecord& r)
{
    CheckIdentifier(r);
    fuzz::Check(r.channel >= 0 && r.channel <= 199);
    const std::uint8_t t = r.type;
    fuzz::Check(t == kVorTypeVor || t == kVorTypeVorDme || t == kVorTypeVortac ||
                t == kVorTypeDmeOnly || t == kVorTypeTacan);
    // The rule runs one way: a VORDME or VORTAC may also have dmeSeparate 0.
    if (r.dmeSeparate) fuzz::Check(t == kVorTypeVorDme || t == kVorTypeVortac);
    CheckPosition(r.latitude, r.longitude);
}

void CheckRecord(const NdbRecord& r)
{
    CheckIdentifier(r);
    const double khz = NdbFreqKhz(r.frequency);
    fuzz::Check(khz >= 100 && khz <= 1750);
    fuzz::Check(r.range >= 1 && r.range <= 4);
    CheckPosition(r.latitude, r.longitude);
}

// Picks the import by its type, which compiles only while NavDatAllKinds holds the import of each
// kind exactly once.
template <typename Record>
const NavDatImport<Record>& KindOf(const NavDatAllKinds& all)
{
    return std::get<NavDatImport<Record>>(all);
}

template <typename Record>
void Fuzz(std::string_view text, bool throughFile, bool allKinds)
{
    static fuzz::MemoryFile file;
    NavDatImport<Record> result;
    Outcome outcome;
    if (throughFile) {
        const std::string& path =
            file.Put(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        outcome = ReadNavDat(path, "fuzz.dat", {}, result);
        if (allKinds) {
            NavDatAllKinds all;
            const Outcome again = ReadNavDatAllKinds(path, "fuzz.dat", {}, all);
            fuzz::Check(again.ok == outcome.ok);
            const NavDatImport<Record>& same = KindOf<Record>(all);
            fuzz::Check(same.navaids.size() == result.navaids.size());
            // The sizes were compared first, so one index serves both lists; the order of the
            // navaids must match too.
            for (std::size_t i = 0; i < same.navaids.size(); ++i)
                fuzz::Check(same.navaids[i].record == result.navaids[i].record);
            fuzz::Check(same.report.skippedCount == result.report.skippedCount);
        }
    } else {
        outcome = ParseNavDat(text, "fuzz.dat", {}, result);
    }
    const NavDatReport& report = result.report;
    // A failure must bring a message and leave no navaids behind.
    fuzz::Check(outcome.ok || (result.navaids.empty() && outcome.message));
    fuzz::Check(report.navaidsTaken == result.navaids.size());
    fuzz::Check(report.skipped.size() <= kMaxListedSkips);
    // The list is capped, so it may be shorter than the count but never longer.
    fuzz::Check(report.skipped.size() <= report.skippedCount);
    std::size_t last = 0;
    for (const SkippedLine& s : report.skipped) {
        // Line numbers may repeat but never go down, and none may lie beyond the lines read.
        fuzz::Check(s.lineNumber >= last && s.lineNumber <= report.linesRead && !s.reason.empty());
        last = s.lineNumber;
    }
    for (const auto& n : result.navaids) CheckRecord(n.record);
    // A box over the whole globe must keep every navaid, also those on its edge, such as one at
    // longitude -180.
    fuzz::Check(SelectArea(result.navaids, NavDatArea::Box(-90, -180, 90, 180)).size() ==
                result.navaids.size());
    const NavDatReport inArea = ReportForArea(report, NavDatArea::Circle({0, 0}, 100));
    fuzz::Check(inArea.skippedCount <= report.skippedCount);
    fuzz::Check(inArea.skipped.size() <= report.skipped.size());
    (void)ReportText(report, Record::kKind);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // These bits also take part in the remainder that picks the kind: 4 reads VORs through a file,
    // 12 reads ILSs through a file with the second pass, and 8 reads NDBs from memory.
    const bool throughFile = (data[0] & 4) != 0;
    const bool allKinds = (data[0] & 8) != 0;
    switch (data[0] % 3) {
        case 0:
            Fuzz<IlsRecord>(text, throughFile, allKinds);
            break;
        case 1:
            Fuzz<VorRecord>(text, throughFile, allKinds);
            break;
        default:
            Fuzz<NdbRecord>(text, throughFile, allKinds);
            break;
    }
    return 0;
}
