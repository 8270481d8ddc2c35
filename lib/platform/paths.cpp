/*
 * Checks paths against the file system and finds names written in another letter case. The checks
 * and the search turn down an empty path or one with a NUL, and file system errors give false or
 * an empty text.
 */
#include "lib/platform/paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "lib/core/cp1252.h"

namespace trwk {

namespace fs = std::filesystem;

namespace {

// The system calls take C strings, so a NUL would cut the path short and another file would be
// examined.
bool Usable(const std::string& path)
{
    return !path.empty() && path.find('\0') == std::string::npos;
}

}  // namespace

bool FileExists(const std::string& path)
{
    if (!Usable(path)) return false;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

// True for a plain file too; ChooseSettingsPlace relies on this when it asks about the settings
// file.
bool FolderExists(const std::string& path)
{
    if (!Usable(path)) return false;
    std::error_code error;
    return fs::exists(fs::status(path, error)) && !error;
}

bool FolderWritable(const std::string& folder)
{
    return Usable(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string AddTrailingBackslash(std::string folder)
{
    // An empty folder becomes "/", the root, so callers must test for empty first.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Resolves one component at a time: "a//B/" under "/x" tries "B" inside "/x/a" and gives "/x/a/B",
// without the last slash.
std::string FindIgnoringCase(const std::string& folder, std::string_view relative)
{
    if (!Usable(folder)) return std::string();
    std::string found = AddTrailingBackslash(folder);
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string component(relative.substr(start, end - start));
        start = end + 1;
        if (component.empty() || component == ".") continue;
        if (component == ".." || !Usable(component)) return std::string();
        if (!found.empty() && found.back() != '/') found += '/';
        std::error_code error;
        // The exact spelling wins over other matches, and a dangling link counts as present.
        if (fs::exists(fs::symlink_status(found + component, error)) && !error) {
            found += component;
            continue;
        }
        // Not there as written: look through the folder for the same name in other letters.
        const std::string wanted = UpperCaseUtf8(component);
        std::string match;
        for (fs::directory_iterator it(found, error), last; !error && it != last;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (UpperCaseUtf8(name) == wanted) {
                match = name;
                break;
            }
        }
        if (match.empty()) return std::string();
        found += match;
    }
    return found;
}

}  // namespace trwk
