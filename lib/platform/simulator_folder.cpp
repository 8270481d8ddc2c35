#include "lib/platform/simulator_folder.h"

#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "lib/core/cp1252.h"
#include "lib/core/regular_file.h"
#include "lib/platform/paths.h"

namespace trwk {

namespace {

constexpr std::uintmax_t kMaxRegistryBytes = 64u << 20;
// The simulator's buffer holds 255 bytes with the terminating NUL.
constexpr std::size_t kMaxPathBytes = 254;

constexpr std::string_view kSimulatorKeys[] = {
    "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0",
    "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0",
};

// Registry names are compared without regard to letter case.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && UpperCaseUtf8(a) == UpperCaseUtf8(b);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The control character a one-letter escape stands for (\n and the like); none for another
// letter.
std::optional<char> ControlEscape(char letter)
{
    constexpr std::pair<char, char> kEscapes[] = {{'a', '\a'}, {'b', '\b'}, {'e', '\x1b'},
                                                  {'f', '\f'}, {'n', '\n'}, {'r', '\r'},
                                                  {'t', '\t'}, {'v', '\v'}};
    for (const auto& [escape, control] : kEscapes)
        if (escape == letter) return control;
    return std::nullopt;
}

// The UTF-16 unit of a \x escape: up to four hex digits from at; none without one.
std::optional<char32_t> HexUnit(std::string_view text, std::size_t& at)
{
    char32_t unit = 0;
    int digits = 0;
    while (digits < 4 && at < text.size() && HexDigit(text[at]) >= 0)
        unit = unit * 16 + static_cast<char32_t>(HexDigit(text[at++])), ++digits;
    if (digits == 0) return std::nullopt;
    return unit;
}

// The unit of an octal escape: its first digit, then up to two more from at.
char32_t OctalUnit(char first, std::string_view text, std::size_t& at)
{
    auto unit = static_cast<char32_t>(first - '0');
    for (int digits = 1; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7';
         ++digits)
        unit = unit * 8 + static_cast<char32_t>(text[at++] - '0');
    return unit;
}

// Appends a UTF-16 unit: surrogate pairs are joined, a lone half is dropped.
void AppendUnit(std::string& out, char32_t unit, char32_t& highSurrogate)
{
    if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate = unit;
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (highSurrogate)
            AppendUtf8(out, 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate = 0;
        return;
    }
    highSurrogate = 0;
    AppendUtf8(out, unit);
}

// Undoes the escapes of a registry text up to its closing quote (or the closing bracket
// of a key name): \\ \" \n \r \t and the like, \xHHHH for a UTF-16 unit, \ooo in octal.
// Characters that are written plainly are taken as UTF-8. at is left behind the closer.
std::optional<std::string> Unescape(std::string_view text, std::size_t& at, char closer)
{
    std::string out;
    char32_t highSurrogate = 0;
    while (at < text.size()) {
        char c = text[at++];
        if (c == closer) return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= text.size()) return std::nullopt;
        c = text[at++];
        if (const std::optional<char> control = ControlEscape(c)) {
            out += *control;
            continue;
        }
        char32_t unit = 0;
        if (c == 'x') {
            const std::optional<char32_t> hex = HexUnit(text, at);
            if (!hex) return std::nullopt;
            unit = *hex;
        } else if (c >= '0' && c <= '7') {
            unit = OctalUnit(c, text, at);
        } else {
            out += c;
            continue;
        }
        AppendUnit(out, unit, highSurrogate);
    }
    return std::nullopt;
}

// The key name of a section line "[Software\\...] 1234567890", escapes undone.
std::optional<std::string> SectionName(std::string_view line)
{
    std::size_t at = 1;
    return Unescape(line, at, ']');
}

// The value of a line "name"=... when the name is valueName and the data is a string.
std::optional<std::string> StringValue(std::string_view line, std::string_view valueName)
{
    std::size_t at = 1;
    const auto name = Unescape(line, at, '"');
    if (!name || !SameIgnoringCase(*name, valueName)) return std::nullopt;
    if (at >= line.size() || line[at] != '=') return std::nullopt;
    std::string_view data = line.substr(at + 1);
    // Expandable and plain string values may be written with their type.
    for (std::string_view prefix : {"str(1):", "str(2):"})
        if (data.substr(0, prefix.size()) == prefix) data.remove_prefix(prefix.size());
    if (data.empty() || data.front() != '"') return std::nullopt;
    std::size_t valueAt = 1;
    return Unescape(data, valueAt, '"');
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::uintmax_t maxBytes)
{
    return ReadRegularFile(path, maxBytes);
}

}  // namespace

std::optional<std::string> ReadWineRegistryValue(std::string_view registryText,
                                                 std::string_view keyName,
                                                 std::string_view valueName)
{
    bool inKey = false;
    while (!registryText.empty()) {
        const auto end = registryText.find('\n');
        std::string_view line = registryText.substr(0, end);
        registryText.remove_prefix(end == std::string_view::npos ? registryText.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            const auto name = SectionName(line);
            inKey = name && SameIgnoringCase(*name, keyName);
            continue;
        }
        if (inKey && line.front() == '"')
            if (auto value = StringValue(line, valueName)) return value;
    }
    return std::nullopt;
}

std::string MapWindowsPath(const std::string& winePrefix, std::string_view windowsPath)
{
    if (windowsPath.size() < 2 || windowsPath[1] != ':' ||
        !std::isalpha(static_cast<unsigned char>(windowsPath[0])))
        return std::string();
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
    const std::string prefix = AddTrailingBackslash(winePrefix);
    std::string driveFolder = prefix + "dosdevices/" + drive + ":";
    if (!FolderExists(driveFolder) && drive == 'c') driveFolder = prefix + "drive_c";

    std::string relative(windowsPath.substr(2));
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::string found = FindIgnoringCase(driveFolder, relative);
    std::error_code error;
    if (found.empty() || !std::filesystem::is_directory(found, error)) return std::string();
    return AddTrailingBackslash(found);
}

std::string FindSimulatorFolder(const std::string& winePrefix)
{
    if (winePrefix.empty()) return std::string();
    const auto registry =
        ReadWholeFile(AddTrailingBackslash(winePrefix) + "system.reg", kMaxRegistryBytes);
    if (!registry) return std::string();
    for (std::string_view key : kSimulatorKeys) {
        const auto value = ReadWineRegistryValue(*registry, key, "path");
        if (!value || value->empty()) continue;
        // The length the simulator's own ANSI buffer would see.
        const std::size_t bytes = Utf8ToCp1252(*value).value_or(*value).size();
        if (bytes > kMaxPathBytes) continue;
        std::string folder = MapWindowsPath(winePrefix, *value);
        if (!folder.empty() && FolderExists(folder)) return folder;
    }
    return std::string();
}

}  // namespace trwk
