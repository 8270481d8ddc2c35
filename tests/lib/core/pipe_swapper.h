// A named pipe and a regular file swapped in and out at one path, as fast as they can be,
// to show that a reader never waits on the pipe.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/lib/core/temp_folder.h"

namespace trwk::testing {

class PipeSwapper {
public:
    // Starts with the regular file holding bytes at path.
    PipeSwapper(const std::string& path, const std::vector<std::uint8_t>& bytes)
        : path(path), bytes(bytes)
    {
        WriteBytes(path, bytes);
        swapper = std::thread([this] { Run(); });
    }
    ~PipeSwapper()
    {
        stop = true;
        swapper.join();
    }
    PipeSwapper(const PipeSwapper&) = delete;
    PipeSwapper& operator=(const PipeSwapper&) = delete;

    // How many times a pipe was put at the path.
    int swaps() const { return count; }

private:
    void Run()
    {
        const std::string pipe = path + ".pipe";
        const std::string file = path + ".file";
        while (!stop) {
            ::unlink(pipe.c_str());
            if (::mkfifo(pipe.c_str(), 0600) == 0 && std::rename(pipe.c_str(), path.c_str()) == 0)
                ++count;
            std::this_thread::yield();
            WriteBytes(file, bytes);
            std::rename(file.c_str(), path.c_str());
            std::this_thread::yield();
        }
    }

    std::string path;
    std::vector<std::uint8_t> bytes;
    std::atomic<bool> stop = false;
    std::atomic<int> count = 0;
    std::thread swapper;
};

}  // namespace trwk::testing
