// The trwk commands over BGL files and the magnetic variation file.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/record_table.h"

namespace trwk::cli {

// trwk compile DATABASE [-o OUT.bgl]: the database (kind from its extension) to a navaid
// BGL file, by default beside it with the last four characters of its name replaced by
// ".bgl". Prints the success message; on failure the message goes to err and the exit
// code is 1 (2 for a wrong command line).
int RunCompile(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// trwk extract KIND BGL [-o OUT] [--standard-range] [--magdec FILE]: the navaids of one kind
// to a new database file, by default beside the BGL file with the last four characters of
// its name replaced by the kind's extension (a default file that exists is not replaced).
// Results 1 to 4 of the reader print their message to err and exit with that number.
int RunExtract(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// trwk magvar MAGDEC LAT LON: the variation at the position as the VOR editor shows it
// (E01.4); exit 1 when the lookup fails. LAT and LON are degrees ("45.5", "-122.25") or
// the editor's texts ("N45 30.0", "W122 15 00").
int RunMagvar(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// Degrees of a coordinate written as a number or as the editor's text; NaN for neither.
double ParseCoordinate(std::string_view text, bool latitude);

// "ils", "vor" or "ndb" in any letter case; nullopt for another word.
std::optional<NavaidKind> KindOfWord(std::string_view word);
// --kind KIND, given once: refused for a word KindOfWord does not know.
TakeOption KindOption(std::optional<NavaidKind>& kind);

// For trwk list --kind: the navaids of that kind in a BGL file, converted into database
// records as the extraction window holds them. On results 1 to 4 the result's message goes
// to err and its number is returned; 0 on success.
int ReadBglAsTable(const std::string& path, NavaidKind kind, AnyRecordTable& table,
                   std::ostream& err);

}  // namespace trwk::cli
