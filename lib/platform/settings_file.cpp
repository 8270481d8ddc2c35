#include "lib/platform/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "lib/core/atomic_file.h"
#include "lib/core/cp1252.h"
#include "lib/core/regular_file.h"
#include "lib/platform/paths.h"

namespace trwk {

namespace {

// Only the first lines of the file matter; a huge file is not read whole.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// The text of a line: UTF-8 as it stands when it is valid UTF-8 (a path Windows-1252 cannot
// hold is written so), else Windows-1252 (as in every file written on Windows).
std::string LineText(std::string_view line)
{
    return IsValidUtf8(line) ? std::string(line) : Cp1252ToUtf8(line);
}

// The lines of the file one at a time, each ended by CR LF, CR or LF; the end of the file
// ends the last line. An empty rest behind the last line end is no line.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest(bytes) {}

    std::optional<std::string> Next()
    {
        const auto line = NextBytes();
        if (!line) return std::nullopt;
        return LineText(*line);
    }

    // The line's bytes as they stand in the file.
    std::optional<std::string_view> NextBytes()
    {
        if (rest.empty()) return std::nullopt;
        const auto end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
            rest.remove_prefix(end + (crlf ? 2 : 1));
        }
        return line;
    }

private:
    std::string_view rest;
};

const char* Word(bool value)
{
    return value ? "True" : "False";
}

// The bytes of a path in the file, or nullopt when it would end the line (a line break
// would move every later line off its place). Windows-1252 when the code page holds the
// path, else its UTF-8, which LineText reads back as it stands. Windows-1252 bytes that
// happen to form other UTF-8 (the path "/Ã©/" gives C3 A9, read back as "/é/") are written
// as UTF-8 too, so that every path reads back as it was written. A path that is not valid
// UTF-8 (a folder named in another encoding) is written as the bytes the file system holds;
// PathValue reads it back so.
std::optional<std::string> StoredPath(const std::string& path)
{
    if (path.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    if (!IsValidUtf8(path)) return path;
    if (auto bytes = Utf8ToCp1252(path); bytes && (*bytes == path || !IsValidUtf8(*bytes)))
        return bytes;
    return path;
}

// The path behind key in a line of the file as it stands (empty when the line does not
// begin with key), when exists says it is there, else empty. A line that is not valid UTF-8
// holds either the bytes of a path the file system names so (written by StoredPath) or,
// written on Windows, the path in Windows-1252: the first that exists is taken.
std::string PathValue(std::string_view lineBytes, std::string_view key,
                      const std::function<bool(const std::string&)>& exists)
{
    if (!IsValidUtf8(lineBytes)) {
        std::string bytes = ValueAfterKey(lineBytes, key);
        if (!bytes.empty() && exists(bytes)) return bytes;
    }
    const std::string value = ValueAfterKey(LineText(lineBytes), key);
    return !value.empty() && exists(value) ? value : std::string();
}

struct OptionLine {
    const char* key;
    bool Settings::*field;
};

std::vector<OptionLine> OptionLines(SettingsLayout layout)
{
    std::vector<OptionLine> lines{{"DisableMessages=", &Settings::DisableMessages}};
    if (layout.withComputeMagVar) lines.push_back({"ComputeMagVar=", &Settings::ComputeMagVar});
    lines.push_back({"UseStandardRange=", &Settings::UseStandardRange});
    lines.push_back({"UseSeconds=", &Settings::UseSeconds});
    return lines;
}

// The folder of the last nav.dat file: a section of its own behind all the others, so that
// every older line keeps its place and older programs read the file as before. Written only
// when there is a folder.
std::string NavDatFolderLines(const Settings& settings)
{
    const auto stored = StoredPath(settings.NavDatLastPath);
    if (!stored || stored->empty()) return std::string();
    return "\r\n[Import]\r\nNavDatLastPath=" + *stored + "\r\n";
}

void ReadNavDatFolder(std::string_view bytes, const SettingsChecks& checks, Settings& settings)
{
    LineReader reader(bytes);
    for (auto line = reader.Next(); line; line = reader.Next()) {
        if (*line != "[Import]") continue;
        if (const auto next = reader.NextBytes()) {
            const std::string value = PathValue(*next, "NavDatLastPath=", checks.folderExists);
            if (!value.empty()) settings.NavDatLastPath = value;
        }
        return;
    }
}

}  // namespace

std::string ValueAfterKey(std::string_view line, std::string_view key)
{
    if (line.substr(0, key.size()) != key) return std::string();
    return std::string(line.substr(key.size()));
}

void AddRecentFile(Settings& settings, const std::string& path)
{
    auto& files = settings.RecentFiles;
    const auto found = std::find(files.begin(), files.end(), path);
    if (found != files.end()) {
        // Slots above it move down by one; a path already in slot 1 stays where it is.
        std::rotate(files.begin(), found, found + 1);
        return;
    }
    files.insert(files.begin(), path);
    if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
}

std::string FormatSettings(const Settings& settings, SettingsLayout layout)
{
    std::string text;
    auto line = [&text](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    line("[Paths]");
    line("BGLLastPath=" + StoredPath(settings.BGLLastPath).value_or(""));
    line("DataBaseLastPath=" + StoredPath(settings.DataBaseLastPath).value_or(""));
    line("");
    line("[Options]");
    for (const OptionLine& option : OptionLines(layout))
        line(std::string(option.key) + Word(settings.*option.field));

    std::vector<std::string> recent;
    for (const std::string& path : settings.RecentFiles)
        if (auto stored = StoredPath(path); stored && !stored->empty()) recent.push_back(*stored);
    if (recent.empty()) return text + NavDatFolderLines(settings);
    line("");
    line("[RecentFiles]");
    for (std::size_t j = 0; j < recent.size() && j < kMaxRecentFiles; ++j)
        line("File" + std::to_string(j + 1) + "=" + recent[j]);
    return text + NavDatFolderLines(settings);
}

void ParseSettings(std::string_view bytes, SettingsLayout layout, const SettingsChecks& checks,
                   Settings& settings)
{
    ReadNavDatFolder(bytes, checks, settings);
    LineReader reader(bytes);
    auto first = reader.Next();
    if (!first) return;
    if (*first == "[Paths]") {
        for (std::string Settings::*folder :
             {&Settings::BGLLastPath, &Settings::DataBaseLastPath}) {
            const auto line = reader.NextBytes();
            if (!line) return;
            const std::string key =
                folder == &Settings::BGLLastPath ? "BGLLastPath=" : "DataBaseLastPath=";
            const std::string value = PathValue(*line, key, checks.folderExists);
            if (!value.empty()) settings.*folder = value;
        }
    }

    // Each section is looked for two lines further on: an empty line, then its title. True
    // when the title is there; nullopt at the end of the text.
    auto sectionFollows = [&reader](std::string_view title) -> std::optional<bool> {
        if (!reader.Next()) return std::nullopt;
        const auto line = reader.Next();
        if (!line) return std::nullopt;
        return *line == title;
    };

    const auto options = sectionFollows("[Options]");
    if (!options) return;
    // Without its title the options are not read, and the recent files are looked for two
    // lines further on all the same.
    if (*options) {
        for (const OptionLine& option : OptionLines(layout)) {
            const auto line = reader.Next();
            if (!line) return;
            if (ValueAfterKey(*line, option.key) == "True") settings.*option.field = true;
        }
    }

    const auto recent = sectionFollows("[RecentFiles]");
    if (!recent || !*recent) return;
    for (std::size_t j = 1; j <= kMaxRecentFiles; ++j) {
        const auto line = reader.NextBytes();
        if (!line) return;
        const std::string value =
            PathValue(*line, "File" + std::to_string(j) + "=", checks.fileExists);
        if (!value.empty() && settings.RecentFiles.size() < kMaxRecentFiles)
            settings.RecentFiles.push_back(value);
    }
}

void LoadSettings(const std::string& filePath, SettingsLayout layout, Settings& settings)
{
    if (!FileExists(filePath)) return;
    // Opened without waiting (a FIFO would wait for a writer for ever), and read only when
    // it is a regular file.
    ReadableFile file(filePath);
    if (!file.ok()) return;
    std::string bytes(kMaxSettingsBytes, '\0');
    // Read a piece at a time: an error part-way keeps what was read before it.
    constexpr std::size_t kPiece = 1 << 16;
    std::size_t read = 0;
    while (read < bytes.size()) {
        const auto got = file.Read(bytes.data() + read, std::min(kPiece, bytes.size() - read));
        if (!got || *got == 0) break;
        read += *got;
    }
    bytes.resize(read);
    ParseSettings(bytes, layout, SettingsChecks{FileExists, FolderExists}, settings);
}

bool SaveSettings(const std::string& filePath, SettingsLayout layout, const Settings& settings)
{
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    const std::string text = FormatSettings(settings, layout);
    return WriteFileAtomically(
               filePath, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        .ok;
}

}  // namespace trwk
