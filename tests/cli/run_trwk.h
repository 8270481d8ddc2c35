// Runs the built trwk tool with arguments and collects what it writes and its exit code.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/lib/core/temp_folder.h"

namespace trwk::testing {

struct TrwkRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts trwk with args, its standard output going to outPath and its error to errPath, and
// returns at once: its process id, or -1.
inline pid_t StartTrwk(const std::vector<std::string>& args, const std::string& outPath,
                       const std::string& errPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> words = {TRWK_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, TRWK_CLI_PATH, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit code of the trwk that StartTrwk started, once it has ended; -1 when it did not
// end of itself.
inline int WaitForTrwk(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline std::string FileText(const std::string& path)
{
    const auto bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs trwk with args, standard output and error going to files in folder (standard output
// to outPath instead when one is given, for example /dev/full).
inline TrwkRun RunTrwk(const TempFolder& folder, const std::vector<std::string>& args,
                       const std::string& outPathGiven = {})
{
    const std::string outPath = outPathGiven.empty() ? folder.File(".stdout") : outPathGiven;
    const std::string errPath = folder.File(".stderr");
    TrwkRun run;
    run.exitCode = WaitForTrwk(StartTrwk(args, outPath, errPath));
    if (outPathGiven.empty()) run.out = FileText(outPath);
    run.err = FileText(errPath);
    return run;
}

}  // namespace trwk::testing
