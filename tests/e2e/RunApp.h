#pragma once
// Runs the real `tenfold` binary and collects its exit status and output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// environment: "NAME=value ..." (or env's own options) put before the command, or empty.
// binary: another copy of the program to run.
inline RunResult RunTenfold(const std::string& arguments, const std::string& environment = {},
                            const std::string& binary = TENFOLD_BINARY) {
    std::string command = (environment.empty() ? "" : "env " + environment + " ") + binary + " " + arguments + " 2>&1";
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

// A fresh folder under the system temp folder.
inline std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("tenfold-e2e-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

}  // namespace e2e
