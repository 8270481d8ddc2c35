// Reading files: opened without waiting, looked at through the open descriptor.
#include "lib/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// What is not a regular file is refused at once, with the reason; nothing waits on a pipe
// without a writer or on a device that never ends.
TEST(ReadableFile, WhatIsNotAFileIsRefusedWithoutWaiting)
{
    // A plain open of a pipe for reading waits until a writer comes. Should ReadableFile do that,
    // this test would hang instead of failing.
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.File("socket");
    // The address holds the path in a small fixed array. Strictly less leaves room for the closing
    // null, which the copy below includes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.File("pipe"), "Is a named pipe, not a file"},
        {"/dev/zero", "Is a device, not a file"},
        {"/dev/urandom", "Is a device, not a file"},
        {folder.File("folder"), "Is a directory"},
        {socketPath, "No such device or address"},  // a socket cannot even be opened
        {folder.File("missing"), "No such file or directory"},
    };
    // Both ways in, the class and the function, must give the same reason for the same path.
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        ReadableFile file(path);
        EXPECT_FALSE(file.ok());
        EXPECT_EQ(file.reason(), reason);
        std::string why;
        // The devices must be refused for what they are, not for exceeding the limit of 1 MiB.
        EXPECT_FALSE(ReadRegularFile(path, 1 << 20, &why));
        EXPECT_EQ(why, reason);
    }
    ::close(sock);
}

// The limit is inclusive: five bytes pass with a limit of 5 and fail with 4. Nothing is cut to
// fit.
TEST(ReadableFile, ARegularFileIsReadWholeUpToItsLimit)
{
    TempFolder folder;
    const std::string path = folder.File("file");
    WriteBytes(path, {1, 2, 3, 4, 5});
    EXPECT_EQ(ReadRegularFile(path, 5), std::string("\1\2\3\4\5"));
    std::string why;
    EXPECT_FALSE(ReadRegularFile(path, 4, &why));
    EXPECT_EQ(why, "File too large");
    WriteBytes(path, {});
    // An empty file is a success with an empty string, distinct from the empty optional of a
    // failure.
    EXPECT_EQ(ReadRegularFile(path, 4), std::string());

    WriteBytes(path, {1, 2, 3, 4, 5});
    ReadableFile file(path);
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file.size(), 5u);
    std::uint8_t two[2] = {};
    // Arguments are buffer, count and offset: two bytes from offset 3 are the fourth and fifth.
    EXPECT_TRUE(file.ReadAt(two, 2, 3));
    EXPECT_EQ(two[0], 4);
    EXPECT_EQ(two[1], 5);
    // One byte is left at offset 4, and a partial read counts as failure. No system error lies
    // behind it, so the reason stays empty.
    EXPECT_FALSE(file.ReadAt(two, 2, 4));  // the file ends first
    EXPECT_EQ(file.reason(), "");
}

// ReasonLine puts the line break in front, so its result can be appended to a message. With no
// reason it adds nothing, not even an empty line.
TEST(ReadableFile, Reasons)
{
    EXPECT_EQ(SystemReason(ENOSPC), "No space left on device");
    EXPECT_EQ(SystemReason(EACCES), "Permission denied");
    EXPECT_EQ(ReasonLine(""), "");
    EXPECT_EQ(ReasonLine("Permission denied"), "\nPermission denied");
}

}  // namespace
}  // namespace trwk
