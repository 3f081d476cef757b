/*
 * Runs work on a pool's own threads and checks what comes back to the thread that queued it.
 * Results return through Task handles that the test polls, while log lines written on the workers,
 * and exceptions thrown there, end up in the LogCapture.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/WorkerPool.h"

using engine::Task;
using engine::WorkerPool;

namespace {

// Polls as the main thread does once a frame, giving up after a generous time on a loaded machine.
template <class T>
bool AllCompleted(const std::vector<Task<T>>& tasks) {
    // One deadline for the whole list and not one per task. Waiting in list order loses no time,
    // as tasks that finished meanwhile pass straight through.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (const Task<T>& task : tasks) {
        while (!task.IsCompleted()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

}  // namespace

TEST(WorkerPool, RunsWorkOffTheCallingThreadAndHandsBackEachResultAndLogLine) {
    engine::LogCapture log;
    WorkerPool pool(3);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 200; ++i) {
        tasks.push_back(pool.Run<int>([i, caller, &onCaller] {
            if (std::this_thread::get_id() == caller) ++onCaller;
            engine::Log::Info("work " + std::to_string(i));
            return i * i;
        }));
    }
    // Stops the test here on a timeout, before Result is asked of an unfinished task.
    ASSERT_TRUE(AllCompleted(tasks));
    for (int i = 0; i < 200; ++i) EXPECT_EQ(tasks[i].Result(), i * i);
    EXPECT_EQ(onCaller.load(), 0);
    EXPECT_EQ(log.Count("work "), 200);
}

TEST(WorkerPool, FailingWorkIsLoggedAndDestructionFinishesTheQueuedWork) {
    engine::LogCapture log;
    std::atomic<int> done{0};
    {
        // With a single worker, all 50 counts show that the same thread went on after the
        // exception. The end of the block destroys the pool, and that must finish the queue before
        // `done` is read.
        WorkerPool pool(1);
        pool.Post([] { throw std::runtime_error("disk gone"); });
        for (int i = 0; i < 50; ++i) pool.Post([&done] { ++done; });
    }
    EXPECT_EQ(done.load(), 50);
    EXPECT_TRUE(log.Contains("Worker task failed: disk gone"));
}
