// trwk diff, and what the update of trwk import shares with it: the navaids of one kind of a
// file in an area, and the lines of a comparison.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "lib/navdat/area.h"
#include "lib/navdat/compare.h"

namespace trwk::cli {

// trwk diff A B [--kind KIND] [--box S W N E | --near LAT LON NM | --airport ICAO]
// [--fields list|all]: exit 0 when the two agree, 3 when they differ, 1 when a file cannot
// be read or the area holds nothing, 2 on bad usage.
int RunDiff(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// Adds --box, --near and --airport to rules, each taking its area into area; a second area
// sets twoAreas. A wrong value refuses the option with the problem.
void AddAreaOptions(std::vector<OptionRule>& rules, std::optional<NavDatArea>& area, bool& twoAreas,
                    std::string& problem);

// The indexes of the records of a database in the area, in file order (every one without an
// area). An ILS record is of an airport whose ICAO code begins its name ("LSZH 14 ILS").
template <typename Record>
std::vector<std::size_t> RecordsInArea(const std::vector<Record>& records,
                                       const std::optional<NavDatArea>& area);

// One line per difference (every one but the unchanged), escaped for the terminal, then the
// summary line.
template <typename Record>
void WriteDifferences(const Comparison& comparison, const std::vector<Record>& ours,
                      const std::vector<Record>& theirs, std::ostream& out);

}  // namespace trwk::cli
