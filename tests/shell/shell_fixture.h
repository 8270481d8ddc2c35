// Temporary folders standing in for the machine in the shell's tests: the program folder,
// home, configuration and runtime folders, and a Wine prefix in which FS2000 may be installed.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/platform.h"
#include "shell/support/access_keys.h"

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

class TempMachine {
public:
    TempMachine()
    {
        // The desktop habits of the program's start-up.
        if (QCoreApplication::instance())
            InstallAccessKeyFocus(*QCoreApplication::instance());
        for (const char* folder : {"program", "home", "config", "runtime", "wine"})
            QDir(root.path()).mkpath(folder);
        paths.programFolder = Folder("program");
        paths.homeFolder = Folder("home");
        paths.configFolder = Folder("config");
        paths.runtimeFolder = Folder("runtime");
        paths.winePrefix = Folder("wine");
    }

    std::string Folder(const std::string& name) const
    {
        return root.path().toStdString() + "/" + name + "/";
    }

    // A registry file naming windowsPath as the simulator's folder under the given key.
    void WriteRegistry(const std::string& windowsPath,
                       const std::string& key =
                           "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0")
    {
        std::string escaped;
        for (char c : windowsPath)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        WriteBytes(paths.winePrefix + "system.reg",
                   "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1703203200\n"
                   "#time=1da34a8c0b3e1f0\n\"ProgramFilesDir\"=\"C:\\\\Program Files\"\n\n"
                   "[" + key + "] 1703203200\n#time=1da34a8c0b3e1f0\n\"path\"=\"" + escaped +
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
        std::filesystem::create_directory_symlink("../drive_c", paths.winePrefix + "dosdevices/c:",
                                                  ignored);
        if (withMagVarFile)
            WriteBytes(driveC + "Program Files/FS2000/Scenery/MAGDEC.BGL", std::string(64, 'x'));
        WriteRegistry("C:\\Program Files\\FS2000");
    }

    std::string SimulatorFolder() const { return paths.winePrefix + "dosdevices/c:/Program Files/FS2000/"; }

    QTemporaryDir root;
    PlatformPaths paths;
};

}  // namespace trwk::testing
