// Reading the navaid lists that flight simulators share (the nav.dat text format, versions
// 810, 1100, 1150 and 1200, plain or gzip-compressed) into database records of one kind, or
// of every kind in one pass.
//
// The file is streamed once: gzip data is inflated in chunks and split into lines as they
// come, so that only the rows the kinds are made from are held. Each line of the kind
// becomes a record through the core's encodings, or is skipped with its line number, the
// navaid it names and the reason. A skipped line never stops the reading; only a file that
// cannot be read at all, is not a nav.dat, has a version that is not read, whose compressed
// data is damaged or cut short, that is larger than any navaid list, or whose reading was
// stopped fails as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lib/core/geodesy.h"
#include "lib/core/kind_traits.h"
#include "lib/core/outcome.h"
#include "lib/core/record_table.h"

namespace trwk {

// One line of the file that gave no navaid, with why.
struct SkippedLine {
    std::size_t lineNumber = 0;  // 1 is the first line of the file
    std::string reason;          // "frequency 112.30 MHz is outside the ILS band ..."
    // The navaid the line names, as far as it could be read (UTF-8): "NY 108.50 LFSN 21",
    // "ALT 113.60", "ZUE 369"; empty for a line that names none.
    std::string navaid;
    // Where the line puts it, for the area's report; none when its position was not read.
    std::optional<GeoPoint> position;
    std::string airport;  // ILS parts: the ICAO code of the row, upper case

    // Equal in line, reason and navaid.
    bool operator==(const SkippedLine& o) const
    {
        return lineNumber == o.lineNumber && reason == o.reason && navaid == o.navaid;
    }
};

// What one reading did.
struct NavDatReport {
    int version = 0;            // 810, 1100, 1150 or 1200
    std::size_t linesRead = 0;  // every line up to the end marker "99" (or the end of the file)
    std::size_t navaidsTaken = 0;
    // The first kMaxListedSkips skipped lines in file order; skippedCount counts them all.
    std::vector<SkippedLine> skipped;
    std::size_t skippedCount = 0;
    // Rows 14 to 16 (satellite approaches, which FS2000 has no counterpart for), passed over.
    std::size_t satelliteRows = 0;
    // Set when the list has no end line "99": "NAV.DAT has no end line 99: the list may be
    // cut short". The navaids read are taken all the same.
    std::string warning;
    // Set when the reading was stopped through NavDatOptions::stop.
    bool stopped = false;
};

// A file of junk is not allowed to fill the memory with its report.
inline constexpr std::size_t kMaxListedSkips = 10000;

// One navaid taken from the file: its record, and what the selection needs.
template <typename Record>
struct ImportedNavaid {
    Record record;
    GeoPoint position;    // the row's own coordinates (localizer, station, beacon)
    std::string airport;  // ILS: the ICAO code of the localizer row; empty for the others
    std::size_t lineNumber = 0;
};

template <typename Record>
struct NavDatImport {
    std::vector<ImportedNavaid<Record>> navaids;  // in file order
    NavDatReport report;
};

// The simulator's magnetic variation at a position (Angle16, West positive), or nullopt when
// it cannot be looked up. An empty function looks nothing up.
using NavDatMagVarLookup =
    std::function<std::optional<std::int16_t>(double latitude, double longitude)>;

struct NavDatOptions {
    // VOR stations whose row gives a variation of 0.0 take the looked-up one instead.
    NavDatMagVarLookup magVar;
    // Asked between chunks of the file (every 64 KiB of text, whatever the lines): when it
    // answers true the reading stops at once and fails with NavDatReport::stopped set. It may
    // be called from the reading thread only; an empty function never stops.
    std::function<bool()> stop;
};

// A line longer than this is no navaid row: it is skipped unread (never held whole).
inline constexpr std::size_t kMaxNavDatLineBytes = 4096;
// A list with more rows of the kinds read than this, or more lines, is no real navaid list
// (the largest hold about 60,000 rows in 150,000 lines): its reading fails rather than fill
// the memory or take minutes.
inline constexpr std::size_t kMaxNavDatRows = 500000;
inline constexpr std::size_t kMaxNavDatLines = 5000000;

// The navaids of every kind from one reading of a file, in the order of NavaidKind.
using NavDatAllKinds = OfEveryKind<std::tuple, NavDatImport>;

// Reads the file at path (plain or gzip-compressed, told by its content). fileName, the
// name alone, stands in the messages in capitals. On failure the import is empty and the
// outcome holds a "Read Error" message.
template <typename Record>
Outcome ReadNavDat(const std::string& path, const std::string& fileName,
                   const NavDatOptions& options, NavDatImport<Record>& result);
// Every kind in one pass over the file.
Outcome ReadNavDatAllKinds(const std::string& path, const std::string& fileName,
                           const NavDatOptions& options, NavDatAllKinds& result);

// The same over the text of a file already in memory (uncompressed).
template <typename Record>
Outcome ParseNavDat(std::string_view text, const std::string& fileName,
                    const NavDatOptions& options, NavDatImport<Record>& result);

// True when the file at path (plain or gzip-compressed) begins as a nav.dat list does: an
// optional "I" or "A" line, then a line starting with a version number (one that is not
// read too: the reading then says so). Only its first lines are read.
bool IsNavDatFile(const std::string& path);

// The uncompressed text of a file is never read past this.
inline constexpr std::size_t kMaxNavDatBytes = std::size_t{1} << 30;

// A count with thousands separators: "26,800".
std::string CountText(std::size_t n);

// The report's first line, without a line end: "26,800 lines read, 3,501 ILS navaids taken,
// 12 lines skipped".
std::string ReportSummary(const NavDatReport& report, NavaidKind kind);

// The report as text: the summary and a line end, then one line "line L: NAVAID: REASON"
// per listed skip, "... and N more" when not every skip is listed, and one line for the
// satellite approach rows passed over (ILS).
std::string ReportText(const NavDatReport& report, NavaidKind kind);

// The back course option: with it, every localizer has a back course (flag 0x20 cleared);
// without it, none has (the flag set).
void SetBackCourse(IlsRecord& record, bool backCourse);

}  // namespace trwk
