// Finding FS2000 through the registry of the Wine prefix that holds it.
#include "lib/platform/simulator_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/lib/platform/temp_machine.h"

namespace trwk {
namespace {

using testing::TempMachine;

// The whole of a literal that may hold NUL bytes.
template <std::size_t N>
std::string Raw(const char (&text)[N])
{
    // The length is given explicitly because the garbage case begins with a NUL, which would
    // otherwise make it an empty text.
    return std::string(text, N - 1);
}

// Single backslashes once C++ has read the literal. The registry file doubles them, so its section
// names have to be unescaped before they are compared, and letter case is ignored.
constexpr const char* kKey = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";

TEST(WineRegistry, ValueOfTheSimulatorsKey)
{
    const std::string header = "WINE REGISTRY Version 2\n\n";
    // The number after the bracket and the #time line are not part of the key or its values, and
    // the reader has to pass over them.
    const std::string section =
        "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0] 1703203200\n"
        "#time=1da34a8c0b3e1f0\n";
    struct Case {
        const char* what;
        std::string registry;
        std::optional<std::string> value;
    };
    // An absent or malformed value gives nullopt. In the surrogate case D83D and DE00 join to
    // U+1F600, which is F0 9F 98 80 in UTF-8. The DE00 after the first bar has no partner and is
    // dropped, as is the D83D before \x41, but the A itself stays: the result is the joined
    // character, two bars and A. In the escapes case \x00e9, \xe9 and the octal \351 are all
    // U+00E9, while an unknown escape such as \q gives just its letter.
    const Case cases[] = {
        {"plain value", header + section + "\"path\"=\"C:\\\\FS2000\"\n", "C:\\FS2000"},
        {"value name in capitals, CR LF lines", header + section + "\"Path\"=\"C:\\\\FS2000\"\r\n",
         "C:\\FS2000"},
        {"expandable string", header + section + "\"path\"=str(2):\"D:\\\\FS\"\n", "D:\\FS"},
        {"quotes and escapes undone",
         header + section + "\"path\"=\"C:\\\\A \\\"B\\\" \\x00e9t\\xe9\\351\"\n",
         "C:\\A \"B\" \xc3\xa9t\xc3\xa9\xc3\xa9"},
        {"control escapes", header + section + "\"path\"=\"C:\\t\\n\\e\\q\"\n", "C:\t\n\x1bq"},
        {"surrogate pair joined, lone halves dropped",
         header + section + "\"path\"=\"\\xd83d\\xde00|\\xde00|\\xd83d\\x41\"\n",
         "\xf0\x9f\x98\x80||A"},
        {"hex escape without a digit", header + section + "\"path\"=\"C:\\xg\"\n", std::nullopt},
        {"key name in other letters",
         header + "[software\\\\microsoft\\\\microsoft games\\\\flight simulator\\\\7.0] 1\n"
                  "\"path\"=\"C:\\\\FS2000\"\n",
         "C:\\FS2000"},
        {"value of another key",
         header + "[Software\\\\Other] 1\n\"path\"=\"C:\\\\FS2000\"\n" + section, std::nullopt},
        {"other value names only",
         header + section + "\"pathname\"=\"C:\\\\X\"\n\"\"=\"C:\\\\Y\"\n", std::nullopt},
        {"dword value", header + section + "\"path\"=dword:00000001\n", std::nullopt},
        {"value without closing quote", header + section + "\"path\"=\"C:\\\\FS2000\n",
         std::nullopt},
        {"section without closing bracket",
         header + "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0\n"
                  "\"path\"=\"C:\\\\FS2000\"\n",
         std::nullopt},
        {"garbage", Raw("\x00\xff[\"\\\n\"path\"=\n=\"\"\n["), std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadWineRegistryValue(c.registry, kKey, "path"), c.value);
    }
}

TEST(SimulatorFolder, InstalledSimulatorIsFound)
{
    TempMachine machine;
    machine.InstallSimulator(true);
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix), machine.SimulatorFolder());
}

TEST(SimulatorFolder, WindowsPathMatchedWhateverItsLetterCase)
{
    TempMachine machine;
    machine.InstallSimulator(false);
    // The result still has the spelling of the disk, and the backslash at the end does not lead to
    // a second slash.
    machine.WriteRegistry("c:\\PROGRAM FILES\\fs2000\\");
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix), machine.SimulatorFolder());
}

TEST(SimulatorFolder, Wow6432NodeKeyOfA64BitPrefix)
{
    TempMachine machine;
    machine.InstallSimulator(false);
    // The key is passed with doubled backslashes, as it stands in the file. FindSimulatorFolder is
    // given only the prefix, so it has to try this key by itself.
    machine.WriteRegistry("C:\\Program Files\\FS2000",
                          "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft "
                          "Games\\\\Flight Simulator\\\\7.0");
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix), machine.SimulatorFolder());
}

TEST(SimulatorFolder, OtherDriveThroughItsDosDevicesLink)
{
    TempMachine machine;
    const std::string games = machine.Folder("games");
    std::filesystem::create_directories(games + "FS2000");
    std::filesystem::create_directories(machine.paths.winePrefix + "dosdevices");
    std::filesystem::create_directory_symlink(games, machine.paths.winePrefix + "dosdevices/d:");
    machine.WriteRegistry("D:\\FS2000");
    // The path goes through the drive's link and is not resolved to the games folder.
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix),
              machine.paths.winePrefix + "dosdevices/d:/FS2000/");
}

TEST(SimulatorFolder, NotFound)
{
    struct Case {
        const char* what;
        const char* registryPath;  // nullptr: no system.reg at all
    };
    // The simulator's folder exists in each case, so the empty result comes from the registry's
    // content or absence. The last path would lead back into the drive, but its ".." parts rule it
    // out.
    const Case cases[] = {
        {"no system.reg", nullptr},
        {"folder that does not exist", "C:\\Program Files\\FS2002"},
        {"empty value", ""},
        {"no drive letter", "\\Program Files\\FS2000"},
        {"drive without link", "E:\\Program Files\\FS2000"},
        {"climbing out of the drive", "C:\\..\\..\\drive_c\\Program Files\\FS2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempMachine machine;
        machine.InstallSimulator(false);
        // Without this the nullptr case could find a system.reg that is already there.
        std::filesystem::remove(machine.paths.winePrefix + "system.reg");
        if (c.registryPath) machine.WriteRegistry(c.registryPath);
        EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix), std::string());
    }
}

TEST(SimulatorFolder, LongestPathThatFits)
{
    TempMachine machine;
    machine.InstallSimulator(false);
    // 254 bytes: "C:\Program Files\FS2000\" and a folder name of 230 characters.
    const std::string name(230, 'x');
    std::filesystem::create_directories(machine.SimulatorFolder() + name);
    // The limit applies to the Windows path: 24 + 230 = 254 bytes. The Linux path returned is
    // built on the prefix and is not what is measured.
    machine.WriteRegistry("C:\\Program Files\\FS2000\\" + name);
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix),
              machine.SimulatorFolder() + name + "/");
    // One byte more is too long for the simulator's own buffer.
    std::filesystem::create_directories(machine.SimulatorFolder() + name + "y");
    // The folder with 231 characters was created too, so only the length of 255 bytes can be the
    // reason for the empty result.
    machine.WriteRegistry("C:\\Program Files\\FS2000\\" + name + "y");
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix), std::string());
}

TEST(SimulatorFolder, HugeRegistryIsNotRead)
{
    TempMachine machine;
    machine.InstallSimulator(false);
    // One byte over 64 MiB: 64 * 1,048,576 + 1 = 67,108,865. The added part reads as zeros, so no
    // such amount has to be written. The call throws if system.reg does not exist.
    std::filesystem::resize_file(machine.paths.winePrefix + "system.reg", (64u << 20) + 1);
    EXPECT_EQ(FindSimulatorFolder(machine.paths.winePrefix), std::string());
}

}  // namespace
}  // namespace trwk
