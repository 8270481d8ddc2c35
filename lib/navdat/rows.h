// The rows of a nav.dat file as read, before they become records (inside the reader).
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/navaid_kind.h"
#include "lib/navdat/navdat.h"
#include "lib/navdat/navdat_kinds.h"

namespace trwk::navdat {

// One navaid line split into its columns. The texts are Windows-1252.
struct Row {
    std::size_t lineNumber = 0;
    int code = 0;
    double latitude = 0;
    double longitude = 0;
    double elevationFt = 0;
    double frequency = 0;  // MHz x 100, or kHz for an NDB
    double range = 0;      // NM
    double extra = 0;
    std::string identifier;
    std::string airport;  // ILS parts: the airport's ICAO code; others: the terminal column
    std::string runway;   // ILS parts
    std::string name;     // the rest of the line, blanks collapsed (810 ILS parts: the type alone)
};

// A skipped line and the row code it was read as.
struct CodedSkip {
    int code = kRowNone;
    SkippedLine line;
};

// The rows read, in file order, with what the reading found out about them.
struct Rows {
    std::vector<Row> rows;
    // The report so far: version, lines read, satellite rows, warning (no skips).
    NavDatReport report;
    // The lines skipped while reading, of every row code; the first kMaxListedSkips are
    // kept, the others only counted by the kinds they concern.
    std::vector<CodedSkip> skips;
    std::array<std::size_t, std::size(kAllKinds)> unlistedSkips{};  // by NavaidKind
    // Per row: set for a row that repeats an earlier one (the same station).
    std::vector<bool> repeated;
    // Per row: the DME row that belongs to a localizer or VOR row.
    std::vector<std::optional<std::size_t>> dmeOf;
    // Per row: set for a DME row that a localizer or VOR carries.
    std::vector<bool> dmeTaken;
};

// True when a skip of a row of that code goes into the kind's report.
bool SkipConcerns(int code, NavaidKind kind);

// Adds a skipped line to the rows' list.
void Skip(Rows& rows, int code, SkippedLine line);
// Adds a skipped line to a kind's report.
void Skip(NavDatReport& report, SkippedLine line);

// The skip of a row: its line, its navaid and place, and the reason.
SkippedLine SkipOf(const Row& row, std::string reason);

// Finds the repeated rows and pairs the DME rows with their localizers and VORs.
void PairRows(Rows& rows);

// The records of one kind made from the rows; skipped rows go into the report.
void MapRows(const Rows& rows, const NavDatOptions& options, NavDatImport<IlsRecord>& result);
void MapRows(const Rows& rows, const NavDatOptions& options, NavDatImport<VorRecord>& result);
void MapRows(const Rows& rows, const NavDatOptions& options, NavDatImport<NdbRecord>& result);

}  // namespace trwk::navdat
