// Reading the navaid lists that flight simulators share (the nav.dat text format, versions
// 810, 1100, 1150 and 1200, plain or gzip-compressed) into database records of one kind.
//
// The file is read whole in one pass; each line of the kind becomes a record through the
// core's encodings, or is skipped with its line number and the reason. A skipped line never
// stops the reading; only a file that cannot be read at all, is not a nav.dat, has a version
// that is not read, or whose compressed data is cut short fails as a whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geodesy.h"
#include "core/outcome.h"
#include "core/record_table.h"

namespace trwk {

// One line of the file that gave no navaid, with why.
struct SkippedLine {
    std::size_t lineNumber = 0;  // 1 is the first line of the file
    std::string reason;          // "frequency 112.30 MHz is outside the ILS band ..."

    bool operator==(const SkippedLine&) const = default;
};

// What one reading did.
struct NavDatReport {
    int version = 0;            // 810, 1100, 1150 or 1200
    std::size_t linesRead = 0;  // every line up to the end marker "99" (or the end of the file)
    std::size_t navaidsTaken = 0;
    // The first kMaxListedSkips skipped lines in file order; skippedCount counts them all.
    std::vector<SkippedLine> skipped;
    std::size_t skippedCount = 0;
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
    // Asked as the file is read: when it answers true the reading stops at once and fails
    // with nothing read. It is called from the reading thread; an empty function never stops.
    std::function<bool()> stop;
};

// Reads the file at path (plain or gzip-compressed, told by its content). fileName, the
// name alone, stands in the messages in capitals. On failure the import is empty and the
// outcome holds a "Read Error" message.
template <typename Record>
Outcome ReadNavDat(const std::string& path, const std::string& fileName,
                   const NavDatOptions& options, NavDatImport<Record>& result);

// The same over the text of a file already in memory (uncompressed).
template <typename Record>
Outcome ParseNavDat(std::string_view text, const std::string& fileName,
                    const NavDatOptions& options, NavDatImport<Record>& result);

// The uncompressed bytes of a plain or gzip-compressed file; a failure message when it
// cannot be opened or read, its compressed data is damaged or cut short, or it is larger
// than kMaxNavDatBytes, or stop answered true.
Outcome ReadNavDatBytes(const std::string& path, const std::string& fileName, std::string& text,
                        const std::function<bool()>& stop = {});
inline constexpr std::size_t kMaxNavDatBytes = std::size_t{1} << 30;

// A count with thousands separators: "26,800".
std::string CountText(std::size_t n);

// The report's first line, without a line end: "26,800 lines read, 3,501 ILS navaids taken,
// 12 lines skipped".
std::string ReportSummary(const NavDatReport& report, NavaidKind kind);

// The report as text: the summary and a line end, then one line
// "line L: REASON" per listed skip, and "... and N more" when not every skip is listed.
std::string ReportText(const NavDatReport& report, NavaidKind kind);

// The back course option: with it, every localizer has a back course (flag 0x20 cleared);
// without it, none has (the flag set).
void SetBackCourse(IlsRecord& record, bool backCourse);

}  // namespace trwk
