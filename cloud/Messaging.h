#pragma once
// The push-messaging client. The embedded stand-in receives messages from an inbox folder,
// <data folder>/push-inbox/: every "*.json" file that appears there is one message (format in
// PushMessage.h). Files whose names start with '.' or do not end in ".json" are left alone, so a
// sender writes a temporary name and renames it when the file is complete. The inbox must be a
// real folder: a symbolic link or a file in its place is refused (one log line) and never read.
//
//   - Poll(now) is called on the main thread every frame; once per SCAN_INTERVAL of real time,
//     and only while a message listener is registered, it lists the inbox. Each message file is
//     removed and its message delivered to the listeners, in file-name order, synchronously.
//   - A file that is not a valid message (bad JSON, wrong types, too large, not a regular file,
//     e.g. a symbolic link) gets one log line and is moved into push-inbox/rejected/ under a
//     sanitised name of our own making; it is never followed, read through a link or moved
//     anywhere else, whatever its name.
//   - The registration token is made once per process and announced to token listeners on the
//     main thread (next frame) after the first token listener is added. It is never logged.
//   - SubscribeAsync and RequestPermissionAsync complete on the main thread (next frame when an
//     engine is running, at once otherwise).
#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include "cloud/CloudTask.h"
#include "cloud/PushMessage.h"

namespace cloud {

// Error codes of the messaging service, carried by TaskError::errorCode.
enum class MessagingError {
    None = 0,
    Unknown,
    InvalidTopicName,
    TopicsSubscriptionFailed,
    PermissionDenied,
    ServiceUnavailable,
};
std::string MessagingErrorName(int code);

class Messaging {
public:
    using ListenerId = std::size_t;  // never 0
    using MessageListener = std::function<void(const MessageReceivedEventArgs&)>;
    using TokenListener = std::function<void(const TokenReceivedEventArgs&)>;
    using Completion = std::function<void(const TaskOutcome&)>;

    static constexpr double SCAN_INTERVAL = 1.0;                 // seconds of real time
    static constexpr std::size_t MAX_MESSAGE_BYTES = 64 * 1024;  // larger files are rejected

    static ListenerId AddMessageReceivedListener(MessageListener listener);
    static void RemoveMessageReceivedListener(ListenerId id);
    static ListenerId AddTokenReceivedListener(TokenListener listener);
    static void RemoveTokenReceivedListener(ListenerId id);

    // Topic names: 1 to 900 characters of letters, digits and "-_.~%".
    static void SubscribeAsync(const std::string& topic, Completion onComplete);
    static void RequestPermissionAsync(Completion onComplete);
    static const std::set<std::string>& subscribedTopics();

    // realtimeSeconds: real time since start (engine::Time::realtimeSinceStartup()).
    static void Poll(double realtimeSeconds);
    // Lists the inbox now and delivers what is there; returns the number of messages delivered.
    static int ScanInbox();
    static std::string inboxPath();

    // Forgets listeners, topics, token and scan time (tests; an app restart in one process).
    static void Reset();
};

}  // namespace cloud
