// File names: the name of a file in its path, and the names proposed for the files the
// programs write.
#pragma once

#include <string>
#include <string_view>

namespace trwk {

// The name of the file that path names: the characters behind its last "/". A path
// without any "/" is a name alone and gives itself; a folder path ending with "/" gives
// an empty text.
std::string FileNameOfPath(std::string_view path);

// The file name with its last four characters (as a rule a dot and a three-letter
// extension) replaced by extension: "navils.bgl" and ".ils" give "navils.ils". A name of
// fewer than four characters gets the extension appended, so that nothing of it is lost.
// Characters are counted in UTF-8, not bytes.
std::string NameWithLastFourReplaced(std::string_view fileName, std::string_view extension);

}  // namespace trwk
