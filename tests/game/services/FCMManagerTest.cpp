/*
 * Checks what the push message manager logs, and when it starts at all. Some tests call its
 * handlers directly; others run it in an engine, drop JSON files into an inbox folder and tick
 * until a scan picks them up. Messages, tokens and rejected files are observed through a captured
 * log, so a capture's place in a test decides which lines it sees. A started manager needs the
 * ready flag set before InitializeFCM and a tick after it.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/services/FCMManager.h"

namespace tenfold {
namespace {

// Drops the level, so tests compare just the text and order of the lines.
std::vector<std::string> LinesOf(const testing::ThreadSafeLog& log) {
    std::vector<std::string> lines;
    for (const auto& [level, line] : log.Lines()) lines.push_back(line);
    return lines;
}

class FCMManagerTest : public testing::ServicesTest {
protected:
    // A ready push manager in a running engine, its handlers added.
    FCMManager& StartReady() {
        // Set before InitializeFCM, which does nothing while the flag is false.
        FireBaseInit::firebaseReady = true;
        StartEngine([](engine::Scene& s) { s.CreateRoot("Push")->AddComponent<FCMManager>(); });
        FCMManager::instance->InitializeFCM();
        Ticks(1);
        return *FCMManager::instance;
    }
    std::filesystem::path inbox() const { return data() / "push-inbox"; }
};

struct MessageCase {
    const char* name;
    cloud::PushMessage message;
    std::vector<std::string> lines;
};

TEST_F(FCMManagerTest, MessagesAreWrittenToTheLogLineByLine) {
    // An empty sender and an absent link, channel or data give no line, but a notification's title
    // and body are logged even when empty. A line feed in the text comes out as a backslash and an
    // n, so the text stays on its line.
    const std::vector<MessageCase> cases = {
        {"data only",
         {std::nullopt, "sender-1", std::nullopt, {{"a", "1"}, {"b", "two"}}},
         {"Received a new message", "from: sender-1", "data:", "  a: 1", "  b: two"}},
        {"everything",
         {cloud::PushNotification{"Hello", "Come back", cloud::PlatformNotification{"news"}},
          "s",
          "https://x.test/",
          {{"k", "v"}}},
         {"Received a new message", "title: Hello", "body: Come back", "android channel_id: news", "from: s",
          "link: https://x.test/", "data:", "  k: v"}},
        {"bare notification",
         {cloud::PushNotification{"", "", std::nullopt}, "", std::nullopt, {}},
         {"Received a new message", "title: ", "body: "}},
        {"line breaks cannot forge log lines",
         {cloud::PushNotification{"a\n[error] forged", "b\r\nc", std::nullopt}, "", std::nullopt, {{"x\ny", "1"}}},
         {"Received a new message", "title: a\\n[error] forged", "body: b\\r\\nc", "data:", "  x\\ny: 1"}},
    };
    FCMManager manager;
    for (const MessageCase& c : cases) {
        testing::ThreadSafeLog log;
        manager.OnMessageReceived({c.message});
        EXPECT_EQ(LinesOf(log), c.lines) << c.name;
    }
}

TEST_F(FCMManagerTest, LogTaskCompletionReportsHowTheCallEnded) {
    using cloud::TaskOutcome;
    struct Case {
        TaskOutcome task;
        bool result;
        std::vector<std::string> lines;
    };
    // Only success returns true. A fault logs a heading, then one line per error: the first
    // carries a messaging code and gets its name in front, the second has none and shows the bare
    // text. A task that hasn't ended logs nothing.
    const std::vector<Case> cases = {
        {TaskOutcome::Success(), true, {"Op completed"}},
        {TaskOutcome::Canceled(), false, {"Op canceled."}},
        {TaskOutcome::Fault({{"bad topic", true, static_cast<int>(cloud::MessagingError::InvalidTopicName)},
                             {"socket closed", false, 0}}),
         false,
         {"Op encounted an error.", "Error.InvalidTopicName: bad topic", "socket closed"}},
        {TaskOutcome{}, false, {}},  // still running
    };
    for (const Case& c : cases) {
        testing::ThreadSafeLog log;
        EXPECT_EQ(FCMManager::LogTaskCompletion(c.task, "Op"), c.result);
        EXPECT_EQ(LinesOf(log), c.lines);
    }
}

TEST_F(FCMManagerTest, DroppedFilesBecomeLoggedMessagesWhilePlayGoesOn) {
    StartReady();
    // Created after the start so that start-up lines stay out of the total of five.
    testing::ThreadSafeLog log;
    WriteText(inbox() / "hello.json", R"({"from": "server", "data": {"promo": "on"}})");
    // Cut off in the middle, so it can't be parsed; such a file is moved aside rather than
    // deleted.
    WriteText(inbox() / "broken.json", R"({"data": )");

    Ticks(61);  // one second of real time: one more scan of the inbox

    EXPECT_EQ(log.Count("Received a new message"), 1);
    EXPECT_EQ(log.Count("from: server"), 1);
    EXPECT_EQ(log.Count("  promo: on"), 1);
    EXPECT_EQ(log.Count("rejected message file 'broken.json'"), 1);
    EXPECT_FALSE(std::filesystem::exists(inbox() / "hello.json"));
    EXPECT_TRUE(std::filesystem::exists(inbox() / "rejected" / "broken.json"));
    EXPECT_EQ(log.Lines().size(), 5u);  // the message's four lines and the rejection
}

TEST_F(FCMManagerTest, TokenArrivalIsLoggedWithoutTheToken) {
    testing::ThreadSafeLog log;
    StartReady();
    std::string token;
    cloud::Messaging::AddTokenReceivedListener([&](const cloud::TokenReceivedEventArgs& e) { token = e.token; });
    Ticks(2);
    // Guards the last check, which would say nothing about an empty token.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(log.Count("Received Registration Token"), 1);
    EXPECT_EQ(log.Count(token), 0);
}

TEST_F(FCMManagerTest, NothingStartsBeforeTheServicesAreReady) {
    StartEngine([](engine::Scene& s) { s.CreateRoot("Push")->AddComponent<FCMManager>(); });
    testing::ThreadSafeLog log;
    FCMManager::instance->InitializeFCM();
    std::filesystem::create_directories(inbox());
    WriteText(inbox() / "hello.json", "{}");
    // About twice the wait that is enough for a scan in a started manager.
    Ticks(120);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(std::filesystem::exists(inbox() / "hello.json"));
    EXPECT_TRUE(cloud::Messaging::subscribedTopics().empty());
}

TEST_F(FCMManagerTest, SecondInitializationKeepsOneCopyOfEachHandler) {
    FCMManager& manager = StartReady();
    manager.InitializeFCM();
    Ticks(1);
    testing::ThreadSafeLog log;
    WriteText(inbox() / "m.json", "{}");
    Ticks(61);
    // A handler added twice would log this one message twice.
    EXPECT_EQ(log.Count("Received a new message"), 1);
}

}  // namespace
}  // namespace tenfold
