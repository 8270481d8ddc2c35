// The file and path helpers of the shell. Paths use "/"; folder values keep their trailing "/".
#pragma once

#include <string>
#include <string_view>

namespace trwk {

// True when the path names an existing file (hidden files count, a folder does not). An
// empty path, a path holding a NUL or any failure of the test gives false.
bool FileExists(const std::string& path);
// True when the path names an existing folder (with or without its trailing "/") or file;
// an empty path, a NUL or any failure gives false.
bool FolderExists(const std::string& path);
// True when the user may create files in the folder.
bool FolderWritable(const std::string& folder);
// The text unchanged when it ends with "/", else with one "/" appended.
std::string AddTrailingBackslash(std::string folder);
// The path as the file system holds it when each component of relative below folder is
// matched without regard to letter case, as Windows finds files ("scenery/magdec.bgl"
// finds "Scenery/MAGDEC.BGL"). An exact match wins. Empty when a component is not found.
std::string FindIgnoringCase(const std::string& folder, std::string_view relative);

}  // namespace trwk
