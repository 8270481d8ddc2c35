// The BGL compiler: a navaid database in memory to an FS2000 navaid BGL file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/outcome.h"
#include "lib/core/record_table.h"

namespace trwk {

// The whole file in memory: the VOR/ILS navaid file for ILS and VOR records, the NDB
// navaid file for NDB records. nullopt when a channel lies outside 0..255 or a bound does
// not fit its Long. The table must hold at least one record.
template <typename Record>
std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const RecordTable<Record>& table);

// Builds the file and writes it to outPath, replacing an existing file only when the new
// one is complete (on failure no partial file remains and the old one is intact).
// Success: "The NAME.BGL file has been written successfully" (information, kProgramTitle);
// failure: "Unable to write the NAME.BGL file", "Write Error". outFileName is the name
// alone, shown in capitals.
template <typename Record>
Outcome CompileNavaidBgl(const RecordTable<Record>& table, const std::string& outPath,
                         const std::string& outFileName);

}  // namespace trwk
