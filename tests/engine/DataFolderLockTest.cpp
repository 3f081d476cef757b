// One game per data folder, with real processes: a second start on a folder in use stops with one
// line, and a lock left by a killed game never blocks the next start.
#include <chrono>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/RunApp.h"
#include "engine/DataFolderLock.h"

namespace engine {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a headless game that runs until it is killed; its output is dropped.
pid_t StartGame(const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(TENFOLD_BINARY, TENFOLD_BINARY, "--headless", "--frames", "2000000000", "--data-dir", folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

TEST(DataFolderLock, ASecondGameOnAFolderInUseStopsAndAKilledOneNeverBlocks) {
    const auto folder = e2e::FreshFolder("lock").string();
    const pid_t first = StartGame(folder);
    ASSERT_GT(first, 0);
    const std::string lockFile = folder + "/" + DataFolderLock::FILE_NAME;
    const std::string holder = std::to_string(first) + "\n";
    for (int i = 0; i < 1000 && FileText(lockFile) != holder; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(FileText(lockFile), holder) << "the first game did not start";

    const e2e::RunResult second = e2e::RunTenfold("--headless --frames 2 --data-dir " + folder);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.output, "tenfold: the data folder " + folder + " is in use by another game (process " +
                                 std::to_string(first) + ")\n");

    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    const e2e::RunResult third = e2e::RunTenfold("--headless --frames 2 --data-dir " + folder);
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

}  // namespace
}  // namespace engine
