#pragma once
// Runs the command-line tool as a script would: its own process, no shell,
// standard output and error caught in files of the test's folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mrv::test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard input comes from `input` (a file), or from nothing. Standard output goes to
// `output` when given (/dev/full, say), else it is caught.
inline ToolRun RunToolProcess(const std::vector<std::string>& args,
                              const std::filesystem::path& folder,
                              const std::filesystem::path& input = {},
                              const std::filesystem::path& output = {}) {
    const std::filesystem::path outPath = output.empty() ? folder / "stdout.txt" : output;
    const std::filesystem::path errPath = folder / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
        dup2(out, 1);
        dup2(err, 2);
        dup2(in, 0);
        std::vector<char*> argv{const_cast<char*>(MRV_TOOL_PROGRAM)};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(MRV_TOOL_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                output.empty() ? ReadWholeFile(outPath) : std::string(), ReadWholeFile(errPath)};
    // Only the error file stays: tests count what a command leaves in the folder.
    if (output.empty()) {
        std::filesystem::remove(outPath);
    }
    return run;
}

} // namespace mrv::test
