/*
 * Fills a queue with tasks from several threads and empties it on the test's own thread. The tasks
 * write plain vectors and counters without a lock, which works only because they run inside Drain
 * on the one thread that also reads them. The tests then check the order of tasks from each
 * poster, and where a task goes that is posted while another runs.
 */
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/MainThreadQueue.h"

using engine::MainThreadQueue;

TEST(MainThreadQueue, TasksPostedFromWorkersWhileDrainingRunOnTheDrainingThreadInPostingOrder) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 300;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(THREADS);  // touched only by the tasks, on this thread
    const std::thread::id drainer = std::this_thread::get_id();
    int offThread = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < THREADS; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != drainer) ++offThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::size_t total = 0;
    // Draining overlaps the posting here. The loop ends at 4 * 300 = 1200 results, or after 30
    // seconds, so a lost task shows up as a wrong size below rather than as a hang.
    while (total < THREADS * PER_THREAD && std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        total = 0;
        for (const auto& s : seen) total += s.size();
    }
    // Joined before the assertions, because an ASSERT can return early and destroying a joinable
    // std::thread ends the process.
    for (std::thread& poster : posters) poster.join();
    EXPECT_EQ(offThread, 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(PER_THREAD));
        for (int i = 0; i < PER_THREAD; ++i) EXPECT_EQ(s[i], i);
    }
}

TEST(MainThreadQueue, TaskPostedByATaskWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(2); });
    });
    queue.Drain();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(queue.pending(), 1u);
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.pending(), 0u);
}
