// How a run starts (where its assets come from) and how it stops (signals).
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/RunApp.h"

// Each test launches the real binary as a child process and judges it from outside, by exit code,
// printed output and log file. The asset tests use RunTenfold with a bounded run of three frames
// and read its result after the run has ended. The signal test must act on a process that is still
// running, so it pairs Start, which hands back a pid, with WaitForExit, which reaps it. Every test
// passes a data folder inside its own FreshFolder, so logs and saves do not mix. The declaration
// here gives posix_spawn the environment to pass on.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using e2e::FreshFolder;
using e2e::ReadText;
using e2e::RunTenfold;
using e2e::WriteText;

// Counts lines, not occurrences: a line holding the part twice adds one, and a last line without a
// newline still counts. Empty text gives 0.
int LinesContaining(const std::string& text, const std::string& part) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// A copy of the binary at prefix/bin/tenfold, as an install or a copy elsewhere would place it.
fs::path CopyBinary(const fs::path& prefix) {
    fs::create_directories(prefix / "bin");
    const fs::path binary = prefix / "bin" / "tenfold";
    // The copy keeps the file's permissions, so it can be executed. A binary already there is
    // replaced instead of making copy_file throw.
    fs::copy_file(TENFOLD_BINARY, binary, fs::copy_options::overwrite_existing);
    return binary;
}

TEST(Assets, AreTakenFromTheInstalledLayoutBesideTheBinaryFirst) {
    const fs::path prefix = FreshFolder("installed");
    const fs::path binary = CopyBinary(prefix);
    const fs::path assets = prefix / "share" / "tenfold" / "assets";
    fs::create_directories(assets);  // installed, but its catalogue is missing
    const std::string run = "--headless --frames 3 --data-dir " + (prefix / "data").string();
    // Dropping TENFOLD_ASSETS keeps a value set in the caller's shell from choosing the folder in
    // place of the binary's own location.
    const e2e::RunResult r = RunTenfold(run, "-u TENFOLD_ASSETS", binary.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(LinesContaining(r.output, (assets / "shapes.txt").string()), 1) << r.output;

    // The second run has the same arguments and only the catalogue is new, so the change from exit
    // code 1 to 0 comes from that file.
    fs::copy_file(fs::path(TENFOLD_SOURCE_DIR) / "assets" / "shapes.txt", assets / "shapes.txt");
    const e2e::RunResult ok = RunTenfold(run, "-u TENFOLD_ASSETS", binary.string());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_EQ(ok.output.find("catalogue"), std::string::npos) << ok.output;
}

TEST(Assets, NoOtherFolderIsTakenWhenTheOneBesideTheBinaryIsMissing) {
    // A folder named "assets" up the tree and the source tree the binary was built from are both
    // there, and neither is ours to take.
    const fs::path prefix = FreshFolder("decoy");
    fs::create_directories(prefix / "assets");
    // The decoy holds a real catalogue, so a binary that took it would start and end with 0
    // instead of the 1 expected below.
    fs::copy_file(fs::path(TENFOLD_SOURCE_DIR) / "assets" / "shapes.txt", prefix / "assets" / "shapes.txt");
    const fs::path binary = CopyBinary(prefix);
    const e2e::RunResult r = RunTenfold("--headless --frames 3 --data-dir " + (prefix / "data").string(),
                                        "-u TENFOLD_ASSETS", binary.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(LinesContaining(r.output, (prefix / "share" / "tenfold" / "assets" / "shapes.txt").string()), 1)
        << r.output;
}

TEST(Assets, AnUnreadableCatalogueStopsTheStartWithOneLineNamingIt) {
    const fs::path dir = FreshFolder("no-catalogue");
    fs::create_directories(dir / "assets" / "shapes.txt");  // a folder where the file should be
    fs::create_directories(dir / "empty");
    WriteText(dir / "empty" / "shapes.txt", "; nothing but a comment\n");
    struct Case {
        std::string assets;
        std::string line;
    };
    // One case for each way to fail: no such path, a path that is not a file, and a file that is
    // read but yields no template.
    const Case cases[] = {
        {(dir / "missing").string(), (dir / "missing" / "shapes.txt").string() + ": no such file"},
        {(dir / "assets").string(), (dir / "assets" / "shapes.txt").string() + ": not a regular file"},
        {(dir / "empty").string(), (dir / "empty" / "shapes.txt").string() + ": the piece catalogue holds no template"},
    };
    for (const Case& c : cases) {
        const e2e::RunResult r =
            RunTenfold("--headless --frames 3 --data-dir " + (dir / "data").string(), "TENFOLD_ASSETS=" + c.assets);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_EQ(LinesContaining(r.output, c.line), 1) << r.output;
        // Together with the check above, this proves that the expected line is the only one to
        // mention the file, so no second message repeats the failure.
        EXPECT_EQ(LinesContaining(r.output, "shapes.txt"), 1) << r.output;
    }
}

// Starts the binary with output to a file; returns its pid.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<char*> argv;
    std::string binary = TENFOLD_BINARY;
    argv.push_back(binary.data());
    // argv needs writable char pointers, which the const arguments cannot give. The copies must
    // stay alive and unchanged until posix_spawn returns, since argv only points into them.
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The order matters: descriptor 1 must already be the output file when it is duplicated, or
    // errors would go wherever the parent's output goes.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // posix_spawn returns an error number and not -1, so any non-zero result is turned into the -1
    // that callers test for.
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status (128 + signal when killed by one), or -1 if still running after timeoutMs
// (it is then killed).
int WaitForExit(pid_t pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child runs. Asking before looking at the clock means a child
        // that ended just at the deadline still gets its real status.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // A child killed by SIGTERM, signal 15, gives 128 + 15 = 143, which cannot be confused
            // with a normal exit code of 0.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(Signals, TermAndIntQuitAHeadlessRunLikeClosingTheWindow) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // The signal number gives each round its own folder, so the log of the first round cannot
        // end the wait of the second.
        const fs::path dir = FreshFolder("signal-" + std::to_string(signal));
        const fs::path log = dir / "data" / "tenfold.log";
        // No --frames: the run goes on until something stops it.
        const pid_t pid = Start({"--headless", "--data-dir", (dir / "data").string()}, dir / "out.txt");
        // Must stop here on -1, because kill with pid -1 signals every process the user may
        // signal.
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for a log line from the running game so that the signal does not land in the
        // middle of the start. After 20 seconds the signal is sent anyway, and the checks below
        // decide.
        while (ReadText(log).find("Firebase is ready") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, signal);
        // A process that died of the signal itself would give 143 or 130 here, and one that
        // ignored it -1, so 0 means the signal led to an orderly exit.
        EXPECT_EQ(WaitForExit(pid, 10000), 0) << ReadText(dir / "out.txt");
        const std::string text = ReadText(log);
        EXPECT_NE(text.find(std::string("Quit requested by ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT")),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Tenfold stopped with exit code 0"), std::string::npos) << text;
    }
}

}  // namespace
