// Settings: the folders, options and recent files of one program, from its settings file.
#pragma once

#include <string>
#include <vector>

namespace trwk {

inline constexpr std::size_t kMaxRecentFiles = 4;

struct Settings {
    std::string BGLLastPath;       // folder, with its trailing separator
    std::string DataBaseLastPath;  // folder, with its trailing separator
    bool DisableMessages = false;
    bool ComputeMagVar = false;  // VOR program only
    bool UseStandardRange = false;
    bool UseSeconds = false;
    std::vector<std::string> RecentFiles;  // full paths, the most recent first, at most 4
    std::string NavDatLastPath;  // folder of the last nav.dat file, with its trailing separator

    bool operator==(const Settings&) const = default;
};

}  // namespace trwk
