/*
 * Message files from the inbox folder become listener calls, and the token, topic and permission
 * requests are answered locally. Poll limits how often ScanInbox runs; ScanInbox lists the folder,
 * then reads, parses and removes each file before it invokes the listeners. Bad files go to
 * Reject, and files that cannot be cleared away are remembered in stuck so that later scans pass
 * over them. All methods share one state without a lock, so they belong on the main thread, and
 * completions and token announcements are sent there through PostToMainThread.
 */
#include "cloud/Messaging.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/ui/CallbackList.h"

namespace cloud {
namespace {

namespace fs = std::filesystem;

constexpr const char* INBOX_FOLDER = "push-inbox";
constexpr const char* REJECTED_FOLDER = "rejected";

struct TokenEntry {
    Messaging::ListenerId id;
    Messaging::TokenListener listener;
};

// Main thread only.
struct MessagingState {
    engine::CallbackList<const MessageReceivedEventArgs&> messageListeners;
    std::vector<TokenEntry> tokenListeners;
    // Incremented before use, so the first id is 1. Reset leaves it alone: an announcement posted
    // before a reset can then never match a listener added after it.
    Messaging::ListenerId lastTokenId = 0;
    std::string token;
    std::set<std::string> topics;
    // Minus infinity makes the time since the last scan infinite, so the first Poll with a
    // listener scans at once.
    double lastScan = -std::numeric_limits<double>::infinity();
    // Files that could be neither removed nor moved aside: skipped so they are not reported (or
    // delivered) again every scan.
    std::set<std::string> stuck;
    bool inboxRefused = false;  // the inbox is not a real folder; said once
};

MessagingState& State() {
    static MessagingState state;
    return state;
}

// Without an engine the task runs before this returns, so a token listener can be called before
// its caller has received the id.
void PostToMainThread(std::function<void()> task) {
    if (engine::Engine::HasCurrent()) {
        engine::Engine::Current().mainThread().Post(std::move(task));
    } else {
        task();
    }
}

std::string MakeToken() {
    std::random_device device;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string token;
    // Each hex digit carries 4 random bits, 256 in all.
    for (int i = 0; i < 64; ++i) token += "0123456789abcdef"[hex(device)];
    return token;
}

bool ValidTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) return false;
    // Explicit ranges keep the test independent of the locale: "news_1" passes, "a/b" does not.
    return std::all_of(topic.begin(), topic.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.' || c == '~' || c == '%';
    });
}

// Text from outside, made safe for one log line: control bytes escaped, length capped.
std::string ForLog(std::string_view text) {
    std::string out;
    // The cap counts input bytes, and an escaped byte grows to four characters. unsigned char
    // keeps bytes from 0x80 up out of the control range and the digit index non-negative; a
    // newline (0x0a) becomes "\x0a".
    for (unsigned char c : text.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f) {
            static const char* digits = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

// A file name of our own for a rejected file: letters, digits, '.', '-', '_' only, no leading dot.
std::string SanitisedName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        out += keep ? c : '_';
    }
    // "..a b.json" has become "..a_b.json" and now turns into "a_b.json". For a name of dots only
    // the search returns npos, which erases everything and leads to the fallback name.
    out.erase(0, out.find_first_not_of('.'));
    if (out.size() > 100) out.erase(0, out.size() - 100);  // keep the end, with its extension
    // The cut to 100 characters may have put a dot in front again.
    out.erase(0, out.find_first_not_of('.'));
    return out.empty() ? "message.json" : out;
}

bool IsRealDirectory(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder is not a real one. A failed
    // lookup gives false as well.
    return fs::is_directory(fs::symlink_status(path, ec));
}

// Moves a bad file into rejected/ (never replacing a file there), else removes it.
void Reject(const fs::path& inbox, const std::string& name, const std::string& reason) {
    MessagingState& s = State();
    const fs::path from = inbox / name;
    const fs::path rejected = inbox / REJECTED_FOLDER;
    std::error_code ec;
    // A dangling link counts as existing here, so nothing is created in its place; the next test
    // then refuses it. A failed create needs no check of its own for the same reason.
    if (!fs::exists(fs::symlink_status(rejected, ec))) fs::create_directory(rejected, ec);
    if (IsRealDirectory(rejected)) {
        const std::string base = SanitisedName(name);
        // Tries "a.json", then "1-a.json", "2-a.json" and so on up to 999. If every name is taken,
        // or the rename to the first free one fails, the file is deleted instead.
        for (int n = 0; n < 1000; ++n) {
            const std::string candidate = n == 0 ? base : std::to_string(n) + "-" + base;
            const fs::path to = rejected / candidate;
            if (fs::exists(fs::symlink_status(to, ec))) continue;
            fs::rename(from, to, ec);
            if (!ec) {
                engine::Log::Error("Push inbox: rejected message file '" + ForLog(name) + "' (" + ForLog(reason) +
                                   "); moved to " + std::string(REJECTED_FOLDER) + "/" + candidate);
                return;
            }
            break;
        }
    }
    // Removes a link itself, not its target. A folder with content named like a message cannot be
    // removed this way and ends up in stuck.
    if (fs::remove(from, ec)) {
        engine::Log::Error("Push inbox: rejected message file '" + ForLog(name) + "' (" + ForLog(reason) +
                           "); it could not be moved aside and was deleted");
        return;
    }
    engine::Log::Error("Push inbox: rejected message file '" + ForLog(name) + "' (" + ForLog(reason) +
                       "); it can be neither moved nor deleted and is ignored from now on");
    s.stuck.insert(name);
}

}  // namespace

std::string MessagingErrorName(int code) {
    switch (static_cast<MessagingError>(code)) {
        case MessagingError::None: return "None";
        case MessagingError::Unknown: return "Unknown";
        case MessagingError::InvalidTopicName: return "InvalidTopicName";
        case MessagingError::TopicsSubscriptionFailed: return "TopicsSubscriptionFailed";
        case MessagingError::PermissionDenied: return "PermissionDenied";
        case MessagingError::ServiceUnavailable: return "ServiceUnavailable";
    }
    // Reached by numbers outside the enum, which the cast lets through.
    return "Unknown";
}

Messaging::ListenerId Messaging::AddMessageReceivedListener(MessageListener listener) {
    return State().messageListeners.AddListener(std::move(listener));
}

void Messaging::RemoveMessageReceivedListener(ListenerId id) { State().messageListeners.RemoveListener(id); }

Messaging::ListenerId Messaging::AddTokenReceivedListener(TokenListener listener) {
    MessagingState& s = State();
    // Made for the first listener and then kept, so later listeners are told the same token.
    if (s.token.empty()) s.token = MakeToken();
    const ListenerId id = ++s.lastTokenId;
    s.tokenListeners.push_back({id, std::move(listener)});
    // Only the id is captured and the listener is looked up when the task runs, so one removed in
    // the meantime is not called.
    PostToMainThread([id] {
        MessagingState& st = State();
        for (const TokenEntry& entry : st.tokenListeners) {
            if (entry.id != id) continue;
            const TokenListener call = entry.listener;  // a copy: it may remove itself
            if (call) call(TokenReceivedEventArgs{st.token});
            // The loop must not go on after the call: the listener may have added or removed
            // entries, which invalidates the iterators.
            return;
        }
    });
    return id;
}

void Messaging::RemoveTokenReceivedListener(ListenerId id) {
    std::erase_if(State().tokenListeners, [id](const TokenEntry& e) { return e.id == id; });
}

void Messaging::SubscribeAsync(const std::string& topic, Completion onComplete) {
    TaskOutcome outcome = TaskOutcome::Success();
    if (ValidTopic(topic)) {
        // Recorded before the completion runs, so the callback already sees the topic in
        // subscribedTopics(). Subscribing twice changes nothing and succeeds again.
        State().topics.insert(topic);
    } else {
        outcome = TaskOutcome::Fault({TaskError{"Invalid topic name '" + ForLog(topic) + "'", true,
                                                static_cast<int>(MessagingError::InvalidTopicName)}});
    }
    PostToMainThread([outcome = std::move(outcome), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(outcome);
    });
}

void Messaging::RequestPermissionAsync(Completion onComplete) {
    // Desktop has no notification permission to ask for: it is granted.
    PostToMainThread([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(TaskOutcome::Success());
    });
}

const std::set<std::string>& Messaging::subscribedTopics() { return State().topics; }

std::string Messaging::inboxPath() {
    const std::string& folder = engine::Application::persistentDataPath();
    // With no data folder the inbox is relative to the working directory.
    return folder.empty() ? INBOX_FOLDER : folder + "/" + INBOX_FOLDER;
}

void Messaging::Poll(double realtimeSeconds) {
    MessagingState& s = State();
    // Returns without touching lastScan, so files stay in the inbox until somebody listens.
    if (s.messageListeners.listenerCount() == 0) return;
    // The small tolerance absorbs rounding in the clock: after a scan at 10.0, a Poll at
    // 10.9999995 scans and one at 10.9 does not.
    if (realtimeSeconds - s.lastScan < SCAN_INTERVAL - 1e-6) return;
    // Set before the scan, so a listener that calls Poll with the same time does not start a
    // nested one.
    s.lastScan = realtimeSeconds;
    ScanInbox();
}

int Messaging::ScanInbox() {
    MessagingState& s = State();
    const fs::path inbox = inboxPath();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(inbox, ec);
    if (!fs::exists(status)) {
        fs::create_directories(inbox, ec);  // so senders find it; nothing can be there yet
        return 0;
    }
    if (!fs::is_directory(status)) {
        // A link would make us read and delete files wherever it points; anything else is no inbox.
        if (!s.inboxRefused) {
            engine::Log::Error("Push inbox: " + inbox.string() +
                               " is not a folder (a link or a file); no messages are read from it");
            s.inboxRefused = true;
        }
        return 0;
    }
    // A real folder is back, so a later replacement by a link or file is reported again.
    s.inboxRefused = false;
    std::vector<std::string> names;
    // Names are gathered before any file is touched, because changing a folder while iterating it
    // gives unspecified results. An error ends the listing, and the names found so far are still
    // handled.
    for (fs::directory_iterator it(inbox, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The length test must come before compare, where size() - 5 would wrap around for a
        // shorter name. The match is case-sensitive, so "a.JSON" is left alone.
        if (name.empty() || name.front() == '.' || name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) {
            continue;
        }
        if (s.stuck.count(name) == 0) names.push_back(std::move(name));
    }
    // Directory order is unspecified. The sort compares characters, so "10.json" comes before
    // "9.json"; numbered files need leading zeros to arrive in numeric order.
    std::sort(names.begin(), names.end());

    int delivered = 0;
    for (const std::string& name : names) {
        // `name` is one entry of the listing, so inbox / name stays inside the inbox.
        const fs::path path = inbox / name;
        std::string text;
        // Never through a link in the file's place: it could point anywhere.
        switch (engine::FileSystem::ReadRegularFile(path.string(), MAX_MESSAGE_BYTES, text, false).status) {
            // Inside this switch `continue` moves on to the next file, while `break` leaves only
            // the switch and goes on to parsing.
            case engine::FileSystem::Status::NotRegular: Reject(inbox, name, "not a regular file"); continue;
            case engine::FileSystem::Status::TooLarge:
                Reject(inbox, name, "larger than " + std::to_string(MAX_MESSAGE_BYTES / 1024) + " KiB");
                continue;
            case engine::FileSystem::Status::Missing: continue;  // taken away meanwhile
            case engine::FileSystem::Status::Failed:
                // A file that vanished during the read is skipped like a missing one; only one
                // still present is rejected.
                if (!fs::exists(fs::symlink_status(path, ec))) continue;
                Reject(inbox, name, "cannot be read");
                continue;
            case engine::FileSystem::Status::Ok: break;
        }
        std::string error;
        std::optional<PushMessage> message = ParsePushMessage(text, error);
        if (!message) {
            Reject(inbox, name, error);
            continue;
        }
        // Removal comes before delivery, so a message is not repeated if a listener throws or the
        // process ends during the call.
        if (!fs::remove(path, ec)) {
            // Delivering a message that stays in the inbox would deliver it again at every scan.
            engine::Log::Error("Push inbox: cannot remove message file '" + ForLog(name) + "'; it is ignored");
            s.stuck.insert(name);
            continue;
        }
        // Counts messages, not listener calls. A direct call to ScanInbox does not check for
        // listeners, so files are used up and counted even if nobody is registered.
        ++delivered;
        s.messageListeners.Invoke(MessageReceivedEventArgs{std::move(*message)});
    }
    return delivered;
}

void Messaging::Reset() {
    MessagingState& s = State();
    s.messageListeners.RemoveAllListeners();
    s.tokenListeners.clear();
    // An empty token makes the next AddTokenReceivedListener create a new one.
    s.token.clear();
    s.topics.clear();
    s.lastScan = -std::numeric_limits<double>::infinity();
    s.stuck.clear();
    s.inboxRefused = false;
}

}  // namespace cloud
