// File names proposed for the files the programs write.
#pragma once

#include <string>
#include <string_view>

namespace trwk {

// The file name with its last four characters (as a rule a dot and a three-letter
// extension) replaced by extension: "navils.bgl" and ".ils" give "navils.ils". A name of
// fewer than four characters gets the extension appended, so that nothing of it is lost.
// Characters are counted in UTF-8, not bytes.
std::string NameWithLastFourReplaced(std::string_view fileName, std::string_view extension);

}  // namespace trwk
