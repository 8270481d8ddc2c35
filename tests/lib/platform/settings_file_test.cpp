// The settings file byte for byte, its reading at fixed line positions and the recent-file
// list.
#include "lib/platform/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/lib/platform/temp_machine.h"

namespace trwk {
namespace {

using List = std::vector<std::string>;

// The whole of a literal that may hold NUL bytes.
template <std::size_t N>
std::string Raw(const char (&text)[N])
{
    // N counts the NUL that ends the literal, so N - 1 drops that one and keeps those inside.
    // Building the string from the pointer alone would stop at the first NUL.
    return std::string(text, N - 1);
}

// Checks that see only the folders and files the test names.
SettingsChecks Existing(std::set<std::string> folders, std::set<std::string> files)
{
    // The sets are captured by copy, because the returned checks outlive this function's
    // parameters.
    return {[files](const std::string& p) { return files.count(p) > 0; },
            [folders, files](const std::string& p) {
                // A file passes the folder check too, as it does with FolderExists on a real disk.
                return folders.count(p) > 0 || files.count(p) > 0;
            }};
}

// The blank line belongs in front of [RecentFiles]: with no recent file both are left out and the
// text ends after UseSeconds, as in kIlsHead below.
const std::string kWrittenIls =
    "[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n[Options]\r\n"
    "DisableMessages=False\r\nUseStandardRange=True\r\nUseSeconds=False\r\n\r\n"
    "[RecentFiles]\r\nFile1=/nav/KJFK.ILS\r\nFile2=/nav/LFPG.ILS\r\n";

// The lines of an ILS file up to its options, with the folders /fs/scenery/ and /nav/.
const std::string kIlsHead =
    "[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
    "[Options]\r\nDisableMessages=False\r\nUseStandardRange=True\r\nUseSeconds=False\r\n";

// The key has to match byte for byte from the first character of the line, and what follows is
// returned with its blanks. An empty result can mean a missing key or an empty value; the two look
// the same to the caller.
TEST(SettingsFile, ValueAfterKey)
{
    struct Case {
        const char* what;
        const char* line;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"key then value", "UseSeconds=True", "UseSeconds=", "True"},
        {"value kept untrimmed", "UseSeconds= True ", "UseSeconds=", " True "},
        {"key in other case", "useseconds=True", "UseSeconds=", ""},
        {"blank before key", " UseSeconds=True", "UseSeconds=", ""},
        {"line shorter than key", "Use", "UseSeconds=", ""},
        {"key alone", "File1=", "File1=", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ValueAfterKey(c.line, c.key), c.value);
    }
}

// The list holds four paths at most, newest first, and a path is in it once. Paths are compared
// byte for byte, as two spellings can be two files on a case-sensitive file system.
TEST(SettingsFile, AddRecentFile)
{
    struct Case {
        const char* what;
        List before;
        std::string path;
        List after;
    };
    // Adding /c to /a, /b, /c, /d removes it from slot 3 before it goes on top, so the length
    // stays four and /d survives. Adding /e makes five, and /d falls off the end.
    const Case cases[] = {
        {"first file", {}, "/a.ils", {"/a.ils"}},
        {"same file again stays on top", {"/a.ils", "/b.ils"}, "/a.ils", {"/a.ils", "/b.ils"}},
        {"slot 3 moves to the top, 1 and 2 move down",
         {"/a", "/b", "/c", "/d"},
         "/c",
         {"/c", "/a", "/b", "/d"}},
        {"fifth file pushes the oldest out",
         {"/a", "/b", "/c", "/d"},
         "/e",
         {"/e", "/a", "/b", "/c"}},
        {"other letter case is another file",
         {"/nav/kjfk.ils"},
         "/nav/KJFK.ILS",
         {"/nav/KJFK.ILS", "/nav/kjfk.ils"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        settings.RecentFiles = c.before;
        AddRecentFile(settings, c.path);
        EXPECT_EQ(settings.RecentFiles, c.after);
    }
}

// A path is written in Windows-1252 if that code page can hold it and the bytes would not be
// mistaken for UTF-8 on reading; otherwise it is written in UTF-8. The choice is made for each
// path, so one file can mix both.
TEST(SettingsFile, FormatSettings)
{
    struct Case {
        const char* what;
        bool vor;
        List recent;
        std::string expected;
    };
    // In the last case the path holds the letters U+00C3 and U+00A9. Their Windows-1252 bytes C3
    // A9 are also valid UTF-8 for U+00E9, so the file would read back as another name; the UTF-8
    // bytes C3 83 C2 A9 are written instead. In the line break case the path would put a line
    // "UseSeconds=True.ils" of its own into a file that is read by line position. As it was the
    // only recent file, the section title goes with it.
    const Case cases[] = {
        {"ILS with two recent files", false, {"/nav/KJFK.ILS", "/nav/LFPG.ILS"}, kWrittenIls},
        {"ILS without recent files: eight lines", false, {}, kIlsHead},
        {"VOR without recent files: nine lines",
         true,
         {},
         "[Paths]\r\nBGLLastPath=/fs/scenery/\r\nDataBaseLastPath=/nav/\r\n\r\n"
         "[Options]\r\nDisableMessages=False\r\nComputeMagVar=True\r\n"
         "UseStandardRange=True\r\nUseSeconds=False\r\n"},
        {"path in Windows-1252 bytes",
         false,
         {"/nav/Zürich.ils"},
         kIlsHead + "\r\n[RecentFiles]\r\nFile1=/nav/Z\xFCrich.ils\r\n"},
        {"path with a line break is left out", false, {"/nav/a\r\nUseSeconds=True.ils"}, kIlsHead},
        {"path Windows-1252 cannot hold is written as UTF-8",
         false,
         {"/nav/Ωmega.ils", "/nav/b.ils"},
         kIlsHead + "\r\n[RecentFiles]\r\nFile1=/nav/\xCE\xA9mega.ils\r\nFile2=/nav/b.ils\r\n"},
        {"Windows-1252 bytes that would read back as other UTF-8 are written as UTF-8",
         false,
         {"/nav/\xC3\x83\xC2\xA9.ils"},
         kIlsHead + "\r\n[RecentFiles]\r\nFile1=/nav/\xC3\x83\xC2\xA9.ils\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings settings;
        settings.BGLLastPath = "/fs/scenery/";
        settings.DataBaseLastPath = "/nav/";
        settings.UseStandardRange = true;
        settings.ComputeMagVar = true;  // written by the VOR program only
        settings.RecentFiles = c.recent;
        // The layout's flag adds the ComputeMagVar line between DisableMessages and
        // UseStandardRange, which moves the lines after it down by one.
        EXPECT_EQ(FormatSettings(settings, SettingsLayout{c.vor}), c.expected);
    }
}

TEST(SettingsFile, FolderWindows1252CannotHoldIsWrittenAsUtf8)
{
    Settings settings;
    // Windows-1252 has no Cyrillic letters, so each of the six becomes two bytes of UTF-8.
    settings.BGLLastPath = "/данные/";
    settings.DataBaseLastPath = "/nav/";
    const std::string text = FormatSettings(settings, SettingsLayout{false});
    EXPECT_TRUE(text.starts_with(
        "[Paths]\r\nBGLLastPath=/\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5/\r\n"
        "DataBaseLastPath=/nav/\r\n"));
}

// Whatever the paths hold, the file gives them back as they were: Cyrillic and Greek in
// UTF-8, the code page's own letters and C1 controls in Windows-1252.
TEST(SettingsFile, EveryPathReadsBackAsWritten)
{
    Settings settings;
    settings.BGLLastPath = "/home/\xD0\xB4\xD0\xB0/scenery/";        // Cyrillic
    settings.DataBaseLastPath = "/nav/Z\xC3\xBCrich \xE2\x82\xAC/";  // Windows-1252 holds it
    settings.UseSeconds = true;
    settings.RecentFiles = {"/nav/\xCE\xB1\xCE\xB8.ils",  // Greek
                            "/nav/\xC3\x83\xC2\xA9.ils",  // its Windows-1252 bytes are UTF-8
                            "/nav/\xC2\x81.ils",          // a C1 control: byte 81
                            "/nav/plain.ils"};
    const std::string text = FormatSettings(settings, SettingsLayout{false});
    // In Windows-1252 the letter U+00FC is byte FC and the euro sign is byte 80. Neither byte is
    // valid UTF-8 where it stands here, so the reader can tell that this line is not UTF-8, though
    // the line before it is.
    EXPECT_NE(text.find("DataBaseLastPath=/nav/Z\xFCrich \x80/\r\n"), std::string::npos);
    Settings read;
    // Paths that the checks do not find are not taken over, so each one has to be named as
    // existing for the comparison below to hold.
    ParseSettings(text, SettingsLayout{false},
                  Existing({settings.BGLLastPath, settings.DataBaseLastPath},
                           {settings.RecentFiles.begin(), settings.RecentFiles.end()}),
                  read);
    EXPECT_EQ(read, settings);
}

// A folder whose name is not valid UTF-8 (Latin-1 bytes, as an older system named it) is
// written as the bytes the file system holds, and read back so; the same bytes in a file
// written on Windows stand for Windows-1252 when no such path exists.
TEST(SettingsFile, PathsThatAreNotUtf8ReadBackAsTheyAre)
{
    Settings settings;
    settings.BGLLastPath = "/fs/scenery/";
    // E9 would open a three-byte sequence in UTF-8, but a slash follows, so the path is not valid
    // UTF-8. It cannot be converted to Windows-1252 as text, and its bytes go into the file
    // unchanged.
    settings.DataBaseLastPath = "/home/caf\xE9/nav/";
    settings.RecentFiles = {"/home/caf\xE9/nav/lszh.ils", "/nav/plain.ils"};
    // The bytes FF and FE occur nowhere in valid UTF-8.
    settings.NavDatLastPath = "/data/\xFF\xFE/";
    const std::string text = FormatSettings(settings, SettingsLayout{false});
    EXPECT_NE(text.find("DataBaseLastPath=/home/caf\xE9/nav/\r\n"), std::string::npos);
    EXPECT_NE(text.find("File1=/home/caf\xE9/nav/lszh.ils\r\n"), std::string::npos);
    Settings read;
    // The bytes as they stand name an existing folder here, and that reading wins over the
    // Windows-1252 one.
    ParseSettings(
        text, SettingsLayout{false},
        Existing({settings.BGLLastPath, settings.DataBaseLastPath, settings.NavDatLastPath},
                 {settings.RecentFiles.begin(), settings.RecentFiles.end()}),
        read);
    EXPECT_EQ(read, settings);

    // Where only the Windows-1252 reading names a folder, it is taken.
    Settings windows;
    // The same text, but now only the folder spelled with C3 A9 exists. The raw E9 names nothing,
    // so it is read as Windows-1252 and turned into UTF-8.
    ParseSettings(text, SettingsLayout{false},
                  Existing({"/fs/scenery/", "/home/caf\xC3\xA9/nav/"}, {"/nav/plain.ils"}),
                  windows);
    EXPECT_EQ(windows.DataBaseLastPath, "/home/caf\xC3\xA9/nav/");
    // The first recent file exists in neither reading and is dropped, so the second becomes the
    // only entry.
    EXPECT_EQ(windows.RecentFiles, List{"/nav/plain.ils"});
}

TEST(SettingsFile, ParseWrittenFileGivesBackTheSettings)
{
    Settings settings;
    ParseSettings(kWrittenIls, SettingsLayout{false},
                  Existing({"/fs/scenery/", "/nav/"}, {"/nav/KJFK.ILS", "/nav/LFPG.ILS"}),
                  settings);
    // Fields not set here stay at their defaults, so the comparison also shows that the reader
    // touched nothing else.
    Settings expected;
    expected.BGLLastPath = "/fs/scenery/";
    expected.DataBaseLastPath = "/nav/";
    expected.UseStandardRange = true;
    expected.RecentFiles = {"/nav/KJFK.ILS", "/nav/LFPG.ILS"};
    EXPECT_EQ(settings, expected);
}

// Each case: a file text and what is read from it when the folders /fs/ and /nav/ and the
// files /nav/a.ils, /nav/c.ils and /nav/d.ils exist.
TEST(SettingsFile, ParseSettings)
{
    struct Case {
        const char* what;
        std::string text;
        bool vor;
        const char* bglPath;
        const char* databasePath;
        const char* options;  // D C S U for the options read as on
        List recent;
    };
    // The three options of the ILS layout, in the order in which they have to stand. The VOR
    // layout expects ComputeMagVar second.
    const std::string options =
        "[Options]\r\nDisableMessages=True\r\nUseStandardRange=True\r\nUseSeconds=True\r\n";
    const std::string paths = "[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n";
    const Case cases[] = {
        {"empty file", "", false, "", "", "", {}},
        {"first line not [Paths]: options looked for on line 3",
         "[paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/\r\n\r\n" + options,
         false,
         "",
         "",
         "",
         {}},
        {"first line not [Paths], options where it then looks",
         "Tarnwick\r\n\r\n" + options,
         false,
         "",
         "",
         "DSU",
         {}},
        {"folder that no longer exists keeps its default",
         "[Paths]\r\nBGLLastPath=/gone/\r\nDataBaseLastPath=/nav/\r\n\r\n" + options,
         false,
         "",
         "/nav/",
         "DSU",
         {}},
        {"true in lower case and blank before True leave options off",
         paths + "\r\n[Options]\r\nDisableMessages=true\r\nUseStandardRange= True\r\n"
                 "UseSeconds=True \r\n",
         false,
         "/fs/",
         "/nav/",
         "",
         {}},
        {"VOR options with ComputeMagVar",
         paths + "\r\n[Options]\r\nDisableMessages=False\r\nComputeMagVar=True\r\n"
                 "UseStandardRange=False\r\nUseSeconds=True\r\n",
         true,
         "/fs/",
         "/nav/",
         "CU",
         {}},
        {"ILS file read by the VOR layout shifts the options",
         paths + "\r\n" + options,
         true,
         "/fs/",
         "/nav/",
         "D",
         {}},
        {"file ends after the folders",
         "[Paths]\r\nBGLLastPath=/fs/\r\nDataBaseLastPath=/nav/",
         false,
         "/fs/",
         "/nav/",
         "",
         {}},
        {"file ends inside the options",
         paths + "\r\n[Options]\r\nDisableMessages=True\r\n",
         false,
         "/fs/",
         "/nav/",
         "D",
         {}},
        {"second of four recent files missing: three move up",
         paths + "\r\n" + options +
             "\r\n[RecentFiles]\r\nFile1=/nav/a.ils\r\nFile2=/nav/gone.ils\r\n"
             "File3=/nav/c.ils\r\nFile4=/nav/d.ils\r\n",
         false,
         "/fs/",
         "/nav/",
         "DSU",
         {"/nav/a.ils", "/nav/c.ils", "/nav/d.ils"}},
        {"recent files with wrong numbers are skipped",
         paths + "\r\n" + options + "\r\n[RecentFiles]\r\nFile2=/nav/a.ils\r\nFile2=/nav/c.ils\r\n",
         false,
         "/fs/",
         "/nav/",
         "DSU",
         {"/nav/c.ils"}},
        {"options title missing: recent files still two lines further",
         paths + "\r\n[Option]\r\nDisableMessages=True\r\n[RecentFiles]\r\nFile1=/nav/a.ils\r\n",
         false,
         "/fs/",
         "/nav/",
         "",
         {"/nav/a.ils"}},
        {"first line not [Paths] and no options: recent files on line 5",
         "Tarnwick\r\n\r\n\r\n\r\n[RecentFiles]\r\nFile1=/nav/c.ils\r\n",
         false,
         "",
         "",
         "",
         {"/nav/c.ils"}},
        {"file ends where the options title would be",
         paths + "\r\n",
         false,
         "/fs/",
         "/nav/",
         "",
         {}},
        {"LF line ends and a last line without end",
         "[Paths]\nBGLLastPath=/fs/\nDataBaseLastPath=/nav/\n\n[Options]\n"
         "DisableMessages=True\nUseStandardRange=False\nUseSeconds=False\n\n"
         "[RecentFiles]\nFile1=/nav/a.ils",
         false,
         "/fs/",
         "/nav/",
         "D",
         {"/nav/a.ils"}},
        {"binary bytes", Raw("\x00\xff\xfe[Paths]\r\n\x01\x02\r\n\x80\x81"), false, "", "", "", {}},
        {"NUL inside a folder value",
         Raw("[Paths]\r\nBGLLastPath=/fs/\x00junk\r\nDataBaseLastPath=/nav/\r\n"),
         false,
         "",
         "/nav/",
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so an empty path or an option that is off in the table means
        // that the default was left alone.
        Settings settings;
        ParseSettings(c.text, SettingsLayout{c.vor},
                      Existing({"/fs/", "/nav/"}, {"/nav/a.ils", "/nav/c.ils", "/nav/d.ils"}),
                      settings);
        // One letter for each option: D is DisableMessages, C ComputeMagVar, S UseStandardRange
        // and U UseSeconds. All four are checked in each case, so an option that comes on by
        // mistake fails too.
        const std::string on = c.options;
        EXPECT_EQ(settings.BGLLastPath, c.bglPath);
        EXPECT_EQ(settings.DataBaseLastPath, c.databasePath);
        EXPECT_EQ(settings.DisableMessages, on.find('D') != std::string::npos);
        EXPECT_EQ(settings.ComputeMagVar, on.find('C') != std::string::npos);
        EXPECT_EQ(settings.UseStandardRange, on.find('S') != std::string::npos);
        EXPECT_EQ(settings.UseSeconds, on.find('U') != std::string::npos);
        EXPECT_EQ(settings.RecentFiles, c.recent);
    }
}

TEST(SettingsFile, Cp1252PathsAreReadAsUtf8)
{
    Settings settings;
    ParseSettings("[Paths]\r\nBGLLastPath=/z\xfcrich/\r\n", SettingsLayout{false},
                  Existing({"/zürich/"}, {}), settings);
    EXPECT_EQ(settings.BGLLastPath, "/zürich/");
}

TEST(SettingsFile, LoadAndSaveOnDisk)
{
    testing::TempMachine machine;
    const std::string folder = machine.Folder("program");
    const std::string file = folder + "trwkils.ini";

    Settings untouched;
    // Switched on beforehand, so that a load which reset the settings would show.
    untouched.UseSeconds = true;
    LoadSettings(file, SettingsLayout{false}, untouched);  // missing: nothing changes
    EXPECT_TRUE(untouched.UseSeconds && untouched.BGLLastPath.empty());

    testing::WriteBytes(folder + "a.ils", testing::DatabaseBytes(64));
    Settings settings;
    settings.BGLLastPath = folder;
    settings.DataBaseLastPath = folder;
    settings.UseSeconds = true;
    // The file gone.ils is not on the disk. Saving succeeds all the same, and loading leaves the
    // entry out.
    settings.RecentFiles = {folder + "a.ils", folder + "gone.ils"};
    EXPECT_TRUE(SaveSettings(file, SettingsLayout{false}, settings));
    Settings read;
    LoadSettings(file, SettingsLayout{false}, read);
    // What was saved, less the missing file, is what loading should give.
    settings.RecentFiles = {folder + "a.ils"};
    EXPECT_EQ(read, settings);
}

// A settings path that is a FIFO, a device or a folder counts as missing: start-up does
// not wait on it, and the exit does not replace it.
TEST(SettingsFile, WhatIsNotARegularFileIsNeitherReadNorReplaced)
{
    testing::TempMachine machine;
    const std::string folder = machine.Folder("program");
    const std::string fifo = folder + "fifo.ini";
    // The test stops here if there is no FIFO, as the later checks would then prove nothing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string device = folder + "device.ini";
    // Reading /dev/zero never reaches an end, so a loader that read the file to its end would hang
    // here. The link also shows that the kind of the target counts, not that of the link.
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string subfolder = folder + "folder.ini";
    std::filesystem::create_directory(subfolder);
    for (const std::string& path : {fifo, device, subfolder}) {
        SCOPED_TRACE(path);
        Settings settings;
        // Not the default, so settings that were reset or read from the path would differ from the
        // expected ones below.
        settings.UseSeconds = true;
        LoadSettings(path, SettingsLayout{false}, settings);
        Settings expected;
        expected.UseSeconds = true;
        EXPECT_EQ(settings, expected);
        // Saving has to report failure, and the checks after the loop show that nothing was put in
        // the place of the three.
        EXPECT_FALSE(SaveSettings(path, SettingsLayout{false}, settings));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // Looks at the link itself. A save that renamed a new file over the path would have left a
    // regular file here.
    EXPECT_TRUE(std::filesystem::is_symlink(device));
    EXPECT_TRUE(std::filesystem::is_directory(subfolder));
}

// A FIFO with a writer that keeps it open and has written a whole settings text into it: a
// blocking read would wait for the end that never comes.
TEST(SettingsFile, FifoWithAWriterIsNotRead)
{
    testing::TempMachine machine;
    const std::string fifo = machine.Folder("program") + "trwkils.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // On Linux, opening a FIFO for both reading and writing succeeds at once with no other reader.
    // Opened for writing only, with O_NONBLOCK, it would fail.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const std::string text = "Tarnwick\r\n\r\n[Options]\r\nDisableMessages=True\r\n";
    // The whole text has to be in the FIFO, or the check below could pass merely because there was
    // nothing to read.
    ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    Settings settings;
    LoadSettings(fifo, SettingsLayout{false}, settings);
    EXPECT_FALSE(settings.DisableMessages);
    ::close(writer);
}

TEST(SettingsFile, SaveCreatesTheConfigurationFolder)
{
    testing::TempMachine machine;
    // The test does not create tarnwick2000 itself, so the save has to create the folder before it
    // can write the file.
    const std::string file = machine.Folder("config") + "tarnwick2000/trwkndb.ini";
    EXPECT_TRUE(SaveSettings(file, SettingsLayout{false}, Settings{}));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(SettingsFile, SaveOverAReadOnlyFileFailsAndKeepsIt)
{
    testing::TempMachine machine;
    const std::string file = machine.Folder("program") + "trwkils.ini";
    testing::WriteBytes(file, "old");
    // This replaces the file's permissions rather than adding to them, so the owner's right to
    // write is gone.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Renaming a new file over the old one needs rights on the folder only and would get past the
    // file's mode, so the failure has to be reported as well as the old bytes kept.
    EXPECT_FALSE(SaveSettings(file, SettingsLayout{false}, Settings{}));
    EXPECT_EQ(testing::ReadBytes(file), "old");
}

}  // namespace
}  // namespace trwk
