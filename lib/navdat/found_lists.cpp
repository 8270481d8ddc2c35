/*
 * Turns the environment into candidate paths, the paths into the list files that exist, and each
 * file into a header and a title. FindNavDatLists drives this: it takes the folders it is given,
 * has NavDatPlacesToLook build the paths in order of preference, drops missing files and repeats,
 * and calls ReadNavDatHeader on the rest. An empty folder string means "not set" throughout and
 * yields no path. Failures are not reported as errors: a place is skipped or its header stays
 * empty.
 */
#include "lib/navdat/found_lists.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "lib/core/regular_file.h"

namespace trwk {
namespace {

// An empty folder stays empty rather than becoming "/", which callers would take for a folder that
// is set.
std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// An absolute folder named by the environment variable; empty when it is unset or relative.
std::string EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? WithSlash(value) : std::string();
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The version line: "810 Version - data cycle 2013.10, build 20131334, ...".
std::optional<NavDatHeader> HeaderOfLine(std::string_view line)
{
    NavDatHeader header;
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    // No version has more than 4 digits; 6 leave room without risking an overflow.
    if (digits == 0 || digits > 6) return std::nullopt;
    // The number must stand alone: "810 Version" and a bare "810" pass, "810x" does not.
    if (digits < line.size() && line[digits] != ' ' && line[digits] != '\t') return std::nullopt;
    for (std::size_t i = 0; i < digits; ++i) header.version = header.version * 10 + (line[i] - '0');
    constexpr std::string_view kCycle = "data cycle ";
    if (const std::size_t at = line.find(kCycle); at != std::string_view::npos) {
        std::string_view rest = line.substr(at + kCycle.size());
        // Without a separator end is npos and substr takes the whole rest; "2013.10, build
        // 20131334" gives "2013.10".
        const std::size_t end = rest.find_first_of(", \t");
        header.cycle = std::string(rest.substr(0, end));
    }
    return header;
}

}  // namespace

NavDatPlaces NavDatPlacesOfEnvironment()
{
    NavDatPlaces places;
    places.flightGearRoot = EnvironmentFolder("FG_ROOT");
    places.homeFolder = EnvironmentFolder("HOME");
    if (places.homeFolder.empty()) {
        // getpwuid_r puts the strings of entry into this buffer, so pw_dir is copied out before
        // the buffer goes. If the lookup fails, homeFolder stays empty.
        std::string buffer(16384, '\0');
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            places.homeFolder = WithSlash(found->pw_dir);
    }
    return places;
}

std::vector<NavDatPlace> NavDatPlacesToLook(const NavDatPlaces& places)
{
    std::vector<NavDatPlace> look;
    for (const std::string& root : {places.flightGearRoot, places.flightGearPackage})
        if (!root.empty()) look.push_back({"FlightGear", WithSlash(root) + "Navaids/nav.dat.gz"});
    if (!places.homeFolder.empty()) {
        for (const char* release : {"X-Plane 11", "X-Plane 12"}) {
            const std::string folder = WithSlash(places.homeFolder) + release + "/";
            look.push_back(
                {std::string(release) + " custom data", folder + "Custom Data/earth_nav.dat"});
            look.push_back({release, folder + "Resources/default data/earth_nav.dat"});
        }
    }
    return look;
}

std::optional<NavDatHeader> ReadNavDatHeader(const std::string& path)
{
    // Opened first, then looked at: a pipe or a device at one of the places is never waited
    // for.
    ReadableFile input(path);
    if (!input.ok()) return std::nullopt;
    // gzdopen also reads uncompressed files as they are, so both forms share this path.
    const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzdopen(input.fd(), "rb"), gzclose_r);
    if (!file) return std::nullopt;
    input.Release();  // closed by zlib from here on
    // A blank line, the origin line "I" or "A", then the version line; a line longer than the
    // buffer is read as its first part.
    char buffer[4096];
    // The usual three lines and one to spare. The first line that is neither blank nor an origin
    // mark decides, even if it proves to be no version line.
    for (int line = 0; line < 4; ++line) {
        if (!gzgets(file.get(), buffer, sizeof buffer)) return std::nullopt;
        const std::string_view text = Trimmed(buffer);
        if (text.empty() || text == "I" || text == "A") continue;
        return HeaderOfLine(text);
    }
    return std::nullopt;
}

std::vector<FoundNavDat> FindNavDatLists(const NavDatPlaces& places)
{
    std::vector<FoundNavDat> found;
    std::vector<std::filesystem::path> seen;
    // By non-const reference, so that a place can be moved into the result.
    for (NavDatPlace& place : NavDatPlacesToLook(places)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(place.path, error)) continue;
        const std::filesystem::path real = std::filesystem::canonical(place.path, error);
        if (error) continue;
        // Compared by resolved path, so links count as the same file; the earlier place wins and
        // keeps its path as built.
        if (std::find(seen.begin(), seen.end(), real) != seen.end()) continue;
        seen.push_back(real);
        // Read before place is moved from. A file without a usable header is still listed.
        auto header = ReadNavDatHeader(place.path);
        found.push_back({std::move(place), std::move(header)});
    }
    return found;
}

std::string FoundNavDatTitle(const FoundNavDat& found)
{
    std::string title = found.place.source;
    if (found.header) {
        title += ", version " + std::to_string(found.header->version);
        if (!found.header->cycle.empty()) title += ", data cycle " + found.header->cycle;
    }
    return title;
}

}  // namespace trwk
