/*
 * Exercises the message inbox end to end on real files: a test drops JSON files into a temporary
 * folder, calls ScanInbox or Poll, then checks what the listener received, what is left on disk
 * and what was logged. The fixture's listener copies each delivered message into a list. Messaging
 * is driven through static calls, so its state outlives a single test and is reset before and
 * after each one. The last test needs no inbox and checks topic names through completion callbacks
 * instead.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "CloudTestSupport.h"
#include "cloud/Messaging.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

class MessagingTest : public ::testing::Test {
protected:
    // Reset comes first because it also drops listeners; called after the registration it would
    // remove the one added here. The members are already built when this body runs, so inbox() has
    // a folder to point into.
    MessagingTest() {
        cloud::Messaging::Reset();
        fs::create_directories(inbox());
        cloud::Messaging::AddMessageReceivedListener(
            [this](const cloud::MessageReceivedEventArgs& e) { received.push_back(e.message); });
    }
    // The listener holds this fixture's address, so it must be gone before the members it writes
    // to are destroyed.
    ~MessagingTest() override { cloud::Messaging::Reset(); }

    fs::path inbox() const { return fs::path(_data.path()) / "push-inbox"; }
    fs::path rejected() const { return inbox() / "rejected"; }
    // Sorted because directory_iterator gives entries in no specified order. It throws if the
    // folder does not exist.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first, so it is created before the other member and destroyed after it.
    cloud_testing::TempDataFolder _data{testing_support::QUIET};  // and a fresh context
    std::vector<cloud::PushMessage> received;
};

TEST_F(MessagingTest, DroppedFileIsDeliveredOnceAndRemoved) {
    cloud_testing::WriteFile(inbox() / "001.json", R"({
        "from": "/topics/dizivuzirez", "link": "https://example.test/x",
        "notification": {"title": "Hi", "body": "Come back", "android": {"channel_id": "news"}},
        "data": {"a": "1", "b": "2"}, "extra": 5})");
    // Carries data only, so the second message shows what absent fields become: no notification,
    // an empty sender and no link.
    cloud_testing::WriteFile(inbox() / "002.json", R"({"data": {"k": "v"}})");

    EXPECT_EQ(cloud::Messaging::ScanInbox(), 2);
    // The first scan consumed both files, so a repeat finds nothing to deliver.
    EXPECT_EQ(cloud::Messaging::ScanInbox(), 0);
    ASSERT_EQ(received.size(), 2u);
    const cloud::PushMessage& first = received[0];
    // Stops the test here if either optional is empty, since the lines below dereference both.
    ASSERT_TRUE(first.notification && first.notification->android);
    EXPECT_EQ(first.notification->title, "Hi");
    EXPECT_EQ(first.notification->body, "Come back");
    EXPECT_EQ(first.notification->android->channelId, "news");
    EXPECT_EQ(first.from, "/topics/dizivuzirez");
    EXPECT_EQ(first.link, "https://example.test/x");
    EXPECT_EQ(first.data, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_FALSE(received[1].notification);
    EXPECT_TRUE(received[1].from.empty());
    EXPECT_FALSE(received[1].link);
    EXPECT_TRUE(Names(inbox()).empty());
}

TEST_F(MessagingTest, MalformedFilesAreMovedAsideWithOneLineEach) {
    // Each entry breaks a different rule: unparsable text, a root that is not an object, a
    // non-string data value, a notification that is not an object, a non-string sender, and size.
    // The last would be valid JSON, but its padding makes it MAX_MESSAGE_BYTES + 12 bytes long.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"a.json", "{not json"},
        {"b.json", "[1, 2]"},
        {"c.json", R"({"data": {"k": 1}})"},
        {"d.json", R"({"notification": "x"})"},
        {"e.json", R"({"from": 7})"},
        {"f.json", std::string(cloud::Messaging::MAX_MESSAGE_BYTES + 10, ' ') + "{}"},
    };
    for (const auto& [name, text] : bad) cloud_testing::WriteFile(inbox() / name, text);
    engine::LogCapture log;

    EXPECT_EQ(cloud::Messaging::ScanInbox(), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.Lines().size(), bad.size());
    for (const auto& [name, text] : bad) {
        EXPECT_EQ(log.Count("rejected message file '" + name + "'"), 1) << name;
        EXPECT_EQ(cloud_testing::ReadFile(rejected() / name), text) << name;
    }
    EXPECT_EQ(Names(inbox()), std::vector<std::string>{"rejected"});

    // The same name rejected again does not replace the first copy.
    cloud_testing::WriteFile(inbox() / "a.json", "again");
    // The taken name gets a numeric prefix, so the second a.json lands as 1-a.json and both texts
    // survive.
    cloud::Messaging::ScanInbox();
    EXPECT_EQ(cloud_testing::ReadFile(rejected() / "a.json"), "{not json");
    EXPECT_EQ(cloud_testing::ReadFile(rejected() / "1-a.json"), "again");
}

TEST_F(MessagingTest, HostileNamesAndLinksStayInsideTheInbox) {
    const fs::path outside = fs::path(_data.path()) / "outside.json";
    cloud_testing::WriteFile(outside, R"({"data": {"secret": "yes"}})");
    fs::create_symlink(outside, inbox() / "link.json");
    // A relative target resolves from the link's own folder, so from the inbox this also reaches
    // outside.json.
    fs::create_symlink("../outside.json", inbox() / "relative.json");
    // On a POSIX file system backslashes, percent signs and newlines are ordinary name characters,
    // so these three are single files directly in the inbox.
    cloud_testing::WriteFile(inbox() / "x\\..\\..\\escape.json", "bad");
    cloud_testing::WriteFile(inbox() / "%2e%2e%2f%2e%2e%2fescape.json", "bad");
    cloud_testing::WriteFile(inbox() / "line\n[error] forged.json", "bad");
    engine::LogCapture log;

    cloud::Messaging::ScanInbox();

    EXPECT_TRUE(received.empty());  // a link is never read through
    EXPECT_EQ(cloud_testing::ReadFile(outside), R"({"data": {"secret": "yes"}})");
    EXPECT_EQ(Names(fs::path(_data.path())), (std::vector<std::string>{"outside.json", "push-inbox"}));
    EXPECT_EQ(Names(inbox()), std::vector<std::string>{"rejected"});
    // Two links plus three files: none was lost or overwritten when its name was cleaned.
    EXPECT_EQ(Names(rejected()).size(), 5u);
    for (const std::string& name : Names(rejected())) {
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
                  std::string::npos)
            << name;
        EXPECT_NE(name.front(), '.');
    }
    EXPECT_TRUE(fs::is_symlink(rejected() / "link.json"));  // the link itself was moved
    ASSERT_EQ(log.Lines().size(), 5u);
    for (const auto& [level, line] : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(MessagingTest, AnInboxThatIsNotARealFolderIsNeverRead) {
    // A link in the inbox's place would let us read, and delete, messages wherever it points.
    const fs::path elsewhere = fs::path(_data.path()) / "elsewhere";
    fs::create_directories(elsewhere);
    cloud_testing::WriteFile(elsewhere / "001.json", R"({"data": {"k": "v"}})");
    // The constructor already made a real inbox folder, which has to go before a link can take its
    // name.
    fs::remove_all(inbox());
    fs::create_directory_symlink(elsewhere, inbox());
    engine::LogCapture log;

    EXPECT_EQ(cloud::Messaging::ScanInbox(), 0);
    EXPECT_EQ(cloud::Messaging::ScanInbox(), 0);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"001.json"});
    EXPECT_EQ(log.Count("is not a folder (a link or a file); no messages are read from it"), 1);  // said once

    // Removes only the link; the folder it points to stays.
    fs::remove(inbox());
    cloud_testing::WriteFile(inbox(), "a file");
    EXPECT_EQ(cloud::Messaging::ScanInbox(), 0);
    EXPECT_EQ(cloud_testing::ReadFile(inbox()), "a file");
}

TEST_F(MessagingTest, UnfinishedAndOtherFilesAreLeftAlone) {
    // A leading dot, another extension, and a bare name with no extension at all.
    for (const char* name : {".upload.json", "note.txt", "json"}) cloud_testing::WriteFile(inbox() / name, "x");
    engine::LogCapture log;
    EXPECT_EQ(cloud::Messaging::ScanInbox(), 0);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Names(inbox()), (std::vector<std::string>{".upload.json", "json", "note.txt"}));
}

TEST_F(MessagingTest, PollScansOncePerSecondAndOnlyWithAListener) {
    // An empty object is still a valid message, so each dropped file counts as one delivery.
    auto drop = [&](const std::string& name) { cloud_testing::WriteFile(inbox() / name, "{}"); };
    drop("1.json");
    cloud::Messaging::Poll(10.0);
    EXPECT_EQ(received.size(), 1u);
    drop("2.json");
    // Only 0.5 s after the scan at 10.0, so 2.json waits; at 11.0 the full second has passed and
    // it is delivered.
    cloud::Messaging::Poll(10.5);
    EXPECT_EQ(received.size(), 1u);
    cloud::Messaging::Poll(11.0);
    EXPECT_EQ(received.size(), 2u);

    cloud::Messaging::Reset();  // no listener any more
    drop("3.json");
    // Far beyond the one-second interval, so the missing listener is what keeps the file in place.
    cloud::Messaging::Poll(20.0);
    EXPECT_TRUE(fs::exists(inbox() / "3.json"));
}

// Does not use the fixture, so it resets the shared state itself at both ends.
TEST(Messaging, SubscribeChecksTheTopicName) {
    cloud::Messaging::Reset();
    std::vector<cloud::TaskOutcome> outcomes;
    auto record = [&](const cloud::TaskOutcome& o) { outcomes.push_back(o); };
    cloud::Messaging::SubscribeAsync("dizivuzirez", record);
    cloud::Messaging::SubscribeAsync("no spaces/allowed", record);
    cloud::Messaging::SubscribeAsync("", record);

    ASSERT_EQ(outcomes.size(), 3u);  // no engine: completions run at once
    EXPECT_TRUE(outcomes[0].IsCompleted());
    for (int i : {1, 2}) {
        ASSERT_TRUE(outcomes[i].IsFaulted());
        ASSERT_EQ(outcomes[i].errors.size(), 1u);
        EXPECT_TRUE(outcomes[i].errors[0].cloudError);
        EXPECT_EQ(cloud::MessagingErrorName(outcomes[i].errors[0].errorCode), "InvalidTopicName");
    }
    // Rejected names leave no trace in the subscribed set.
    EXPECT_EQ(cloud::Messaging::subscribedTopics(), std::set<std::string>{"dizivuzirez"});
    cloud::Messaging::Reset();
}

}  // namespace
