#pragma once
// Runs the game binary as a child process (argument vector, no shell) and collects its exit code,
// stderr and log file, for end-to-end tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zd::test {

struct GameRun {
    int exitCode = -1;
    std::string stderrText;
};

/// `name` inside `folder`. Built as a path, not by adding to a macro's string, which GCC's bounds
/// checks misread once inlined.
inline std::string JoinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

/// Where a test keeps the pictures and maps of its runs for review, under the build folder.
inline std::string ShotsFolder(const std::string& owner) {
    return JoinPath(JoinPath(ZD_BINARY_DIR, "e2e-shots"), owner);
}

/// The lines of a log or a script, without their ends.
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

/// The lines of `text` that start with `prefix`, in order.
inline std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    for (std::string& line : TextLines(text))
        if (line.rfind(prefix, 0) == 0) out.push_back(std::move(line));
    return out;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Starts the game binary with `args` and returns at once with its process id. Its stderr goes to
/// `errFile` (nowhere when empty), its stdout nowhere, and it sees no display.
inline pid_t StartGameBinary(const std::vector<std::string>& args, const std::string& errFile = "") {
    std::vector<std::string> all{ZD_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        const int err = errFile.empty() ? null : open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        dup2(null, 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

/// How a child ended: its exit code, or 128 + the signal that stopped it.
inline int WaitForGame(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline GameRun RunGameBinary(const std::vector<std::string>& args, const std::string& errFile) {
    GameRun run;
    run.exitCode = WaitForGame(StartGameBinary(args, errFile));
    run.stderrText = ReadFile(errFile);
    return run;
}

/// A repeatable headless run: `frames` frames on the data folder `data`, playing the touch script
/// `script`, logging to `log` (none when empty), on the fixed clock and seed the e2e expectations
/// are written for.
inline std::vector<std::string> HeadlessArgs(int frames, const std::string& data, const std::string& log,
                                             const std::string& script) {
    std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--data-dir", data};
    if (!log.empty()) args.insert(args.end(), {"--log", log});
    args.insert(args.end(), {"--input", script, "--clock", "2026-12-23T10:00:00", "--seed", "7"});
    return args;
}

/// Asks for a screenshot and a screen map of `frame`, written to `path` + ".png" and + ".json".
inline void AddMark(std::vector<std::string>& args, int frame, const std::string& path) {
    args.insert(args.end(), {"--screenshot", std::to_string(frame) + ":" + path + ".png", "--ui-tree",
                             std::to_string(frame) + ":" + path + ".json"});
}

/// A fresh folder under the test binary's temp area.
inline std::string FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("zd-e2e-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace zd::test
