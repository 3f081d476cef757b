#pragma once
// Runs the real `tenfold` binary (or any command) and collects its exit status and output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command line and collects its exit status and output (stdout and stderr).
inline RunResult RunCommand(const std::string& commandLine) {
    const std::string command = commandLine + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// environment: "NAME=value ..." (or env's own options) put before the command, or empty.
// binary: another copy of the program to run.
inline RunResult RunTenfold(const std::string& arguments, const std::string& environment = {},
                            const std::string& binary = TENFOLD_BINARY) {
    return RunCommand((environment.empty() ? "" : "env " + environment + " ") + binary + " " + arguments);
}

// A fresh folder under the system temp folder. Its name carries the build's binary, so runs of
// the suite from two build trees at once do not wipe each other's folders.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::string build = std::to_string(std::hash<std::string>{}(TENFOLD_BINARY) % 1000000);
    auto dir = std::filesystem::temp_directory_path() / ("tenfold-e2e-" + build + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

}  // namespace e2e
