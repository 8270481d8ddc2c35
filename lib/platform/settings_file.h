// The settings file of a program: fixed line positions, Windows-1252 text, CR LF line ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lib/core/settings.h"

namespace trwk {

// The layout of one program's settings file: the VOR program keeps the extra line
// "ComputeMagVar=" between "DisableMessages=" and "UseStandardRange=".
struct SettingsLayout {
    bool withComputeMagVar = false;
};

// What loading asks of the file system; the defaults are FileExists and FolderExists.
struct SettingsChecks {
    std::function<bool(const std::string&)> fileExists;
    std::function<bool(const std::string&)> folderExists;
};

// The rest of the line behind key when the line begins with exactly key (same case),
// untrimmed; otherwise an empty text.
std::string ValueAfterKey(std::string_view line, std::string_view key);

// Puts path at the top of the recent files (exact, case-sensitive comparison): a path
// already in slot 1 changes nothing, one further down moves up to slot 1, a new one
// pushes the others down and the oldest out when there are 4 already.
void AddRecentFile(Settings& settings, const std::string& path);

// The whole text of the settings file: the [Paths] and [Options] sections, and the
// [RecentFiles] section when there is a recent file, and last the [Import] section with the
// nav.dat folder ("NavDatLastPath=") when there is one. A path is written in Windows-1252, or
// as UTF-8 when the code page cannot hold it. A path that holds a line break is not
// written: a folder line keeps its key with an empty value (the next start uses the default
// folder), a recent file is left out of the list.
std::string FormatSettings(const Settings& settings, SettingsLayout layout);

// Reads the text of a settings file into settings, line by line at the fixed positions:
// the folders only when line 1 is "[Paths]" and the folder exists; two lines further the
// "[Options]" title, and an option only turned on by a value of exactly "True"; two lines
// further again the "[RecentFiles]" title (looked for whether the options were there or
// not), and recent files only when they exist (missing ones are skipped, later ones move
// up). A line that is valid UTF-8 is read as UTF-8, any other as Windows-1252. Reading
// stops at the end of the text; what was read stays. The nav.dat folder is taken from the
// line behind an "[Import]" title wherever it stands, when the folder exists.
void ParseSettings(std::string_view bytes, SettingsLayout layout, const SettingsChecks& checks,
                   Settings& settings);

// LoadSettings: when the file exists and is a regular file, ParseSettings of its first MiB;
// a missing or unreadable file, or one that is not a regular file (a FIFO, a device, a
// folder), leaves settings as they are, without waiting. Never reports anything.
void LoadSettings(const std::string& filePath, SettingsLayout layout, Settings& settings);
// SaveSettings: creates or replaces the whole file (creating its folder when missing); the
// old file stays whole when the new one cannot be written completely, and something that
// is not a regular file is never replaced.
// False when it could not be written; nothing is reported to the user.
bool SaveSettings(const std::string& filePath, SettingsLayout layout, const Settings& settings);

}  // namespace trwk
