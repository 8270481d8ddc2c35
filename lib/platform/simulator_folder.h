// Where FS2000 is installed: the simulator's registry value in the Wine prefix that holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trwk {

// The data of the string value valueName of registry key keyName in the text of a Wine
// registry file (system.reg): the key's section "[keyName] ..." and its line
// "valueName"="..." (a str(2): value counts too), with the file's quoting and escapes undone,
// as UTF-8. Key and value names are compared without regard to letter case. nullopt when
// the section or the value is missing, or the line cannot be read.
std::optional<std::string> ReadWineRegistryValue(std::string_view registryText,
                                                 std::string_view keyName,
                                                 std::string_view valueName);

// The folder of the prefix that a Windows path names ("C:\FS2000" gives prefix +
// "dosdevices/c:/FS2000", each component matched without regard to letter case as Windows
// does), with a trailing "/". Empty when the path has no drive letter, climbs with "..",
// or a component does not exist.
std::string MapWindowsPath(const std::string& winePrefix, std::string_view windowsPath);

// The FS2000 installation folder, with a trailing "/", from the file system.reg of the Wine
// prefix: the value "path" of "Software\Microsoft\Microsoft Games\Flight Simulator\7.0",
// else of the same key under "Software\Wow6432Node", mapped into the prefix. Empty when the
// file is missing, unreadable or larger than 64 MiB, when neither key holds a value, when
// the value is empty or longer than 254 bytes, or when its folder does not exist.
std::string FindSimulatorFolder(const std::string& winePrefix);

}  // namespace trwk
