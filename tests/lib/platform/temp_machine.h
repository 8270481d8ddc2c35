// Temporary folders standing in for the machine in the shell's tests: the program folder,
// home, configuration and runtime folders, and a Wine prefix in which FS2000 may be installed.
// Without Qt, for the tests of the platform layer and the window tests alike.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lib/platform/machine.h"

namespace trwk::testing {

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A database file of count records of the given length: identifier "TSTn", name, zeros.
inline std::string DatabaseBytes(std::size_t recordSize, int count = 1)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        std::string record(recordSize, '\0');
        const std::string text = ("TST" + std::to_string(i) + "  ").substr(0, 5) +
                                 std::string("Test navaid             ").substr(0, 24);
        record.replace(0, text.size(), text);
        bytes += record;
    }
    return bytes;
}

// A fresh folder, removed with everything in it when the object ends.
class TempRoot {
public:
    TempRoot()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trwk-machine-XXXXXX").string();
        folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempRoot()
    {
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::string& path() const { return folder; }

private:
    std::string folder;
};

class TempMachine {
public:
    TempMachine()
    {
        for (const char* folder : {"program", "home", "config", "runtime", "wine"})
            std::filesystem::create_directories(root.path() + "/" + folder);
        // As the session gives it: the user's alone.
        std::filesystem::permissions(root.path() + "/runtime", std::filesystem::perms::owner_all);
        paths.programFolder = Folder("program");
        paths.homeFolder = Folder("home");
        paths.configFolder = Folder("config");
        paths.runtimeFolder = Folder("runtime");
        paths.winePrefix = Folder("wine");
    }

    std::string Folder(const std::string& name) const { return root.path() + "/" + name + "/"; }

    // A registry file naming windowsPath as the simulator's folder under the given key.
    void WriteRegistry(const std::string& windowsPath,
                       const std::string& key =
                           "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0")
    {
        std::string escaped;
        for (char c : windowsPath) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        WriteBytes(paths.winePrefix + "system.reg",
                   "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1703203200\n"
                   "#time=1da34a8c0b3e1f0\n\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n\n"
                   "[" +
                       key + "] 1703203200\n#time=1da34a8c0b3e1f0\n\"path\"=\"" + escaped +
                       "\"\n\n");
    }

    // FS2000 installed in C:\Program Files\FS2000 of the prefix, with or without its
    // magnetic variation file (written in the capitals the installer used).
    void InstallSimulator(bool withMagVarFile)
    {
        const std::string driveC = paths.winePrefix + "drive_c/";
        std::filesystem::create_directories(driveC + "Program Files/FS2000/Scenery");
        std::filesystem::create_directories(paths.winePrefix + "dosdevices");
        std::error_code ignored;
        std::filesystem::create_directory_symlink("../drive_c",
                                                  paths.winePrefix + "dosdevices/c:", ignored);
        if (withMagVarFile)
            WriteBytes(driveC + "Program Files/FS2000/Scenery/MAGDEC.BGL", std::string(64, 'x'));
        WriteRegistry("C:\\Program Files\\FS2000");
    }

    std::string SimulatorFolder() const
    {
        return paths.winePrefix + "dosdevices/c:/Program Files/FS2000/";
    }

    TempRoot root;
    PlatformPaths paths;
};

}  // namespace trwk::testing
