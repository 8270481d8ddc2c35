// Reading the navaids of a file for the map and the check: a navaid database of any kind,
// a navaid BGL file (every kind it holds), or a nav.dat list.
#pragma once

#include <functional>
#include <string>

#include "lib/core/outcome.h"
#include "lib/coverage/navaids.h"

namespace trwk {

enum class NavaidFileType { Database, Bgl, NavDat, Unknown };

// From the name: ".ils", ".vor", ".ndb"; ".bgl"; "nav.dat", "*.dat", "*.dat.gz"; any case.
// ReadNavaidFile also reads a file of another name as a nav.dat list when its content is one.
NavaidFileType NavaidFileTypeOf(const std::string& path);

// Reads the file at path into set (its fileName the name without folder). On failure set
// is empty and the outcome holds the message, naming the file in capitals. A nav.dat list's
// reading asks stop (when given) as it goes, and fails once it answers true.
Outcome ReadNavaidFile(const std::string& path, NavaidSet& set,
                       const std::function<bool()>& stop = {});

// The navaids of a nav.dat file.
Outcome ReadNavDatNavaids(const std::string& path, NavaidSet& set,
                          const std::function<bool()>& stop = {});

}  // namespace trwk
