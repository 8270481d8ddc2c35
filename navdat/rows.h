// The rows of a nav.dat file as read, before they become records (inside the reader).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "navdat/navdat.h"

namespace trwk::navdat {

// Row codes.
inline constexpr int kRowNdb = 2;
inline constexpr int kRowVor = 3;
inline constexpr int kRowLocalizer = 4;
inline constexpr int kRowLocalizerOnly = 5;
inline constexpr int kRowGlideSlope = 6;
inline constexpr int kRowPairedDme = 12;
inline constexpr int kRowStandAloneDme = 13;
inline constexpr int kRowEnd = 99;

// One navaid line split into its columns.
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

// The rows of the kind in file order, and the report so far (lines read, skips).
struct Rows {
    std::vector<Row> rows;
    NavDatReport report;
};

// Adds a skipped line to the report.
void Skip(NavDatReport& report, std::size_t lineNumber, std::string reason);

// The records of one kind made from the rows; skipped rows go into the report.
void MapRows(Rows& rows, const NavDatOptions& options, NavDatImport<IlsRecord>& result);
void MapRows(Rows& rows, const NavDatOptions& options, NavDatImport<VorRecord>& result);
void MapRows(Rows& rows, const NavDatOptions& options, NavDatImport<NdbRecord>& result);

}  // namespace trwk::navdat
