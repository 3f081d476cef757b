#pragma once
// A push message as the messaging client delivers it, and the JSON form of the files dropped in
// the push inbox:
//   {
//     "from": "sender id",                        optional string
//     "link": "https://...",                      optional string
//     "notification": {                           optional
//       "title": "...", "body": "...",            optional strings
//       "android": {"channel_id": "..."}          optional platform part
//     },
//     "data": {"key": "value", ...}               optional, string values only
//   }
// Anything else (not an object, a field of the wrong type, a non-string data value) is malformed.
// Unknown fields are ignored.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cloud {

struct PlatformNotification {
    std::string channelId;
};

struct PushNotification {
    std::string title;
    std::string body;
    std::optional<PlatformNotification> android;
};

struct PushMessage {
    std::optional<PushNotification> notification;
    std::string from;
    std::optional<std::string> link;
    std::map<std::string, std::string> data;
};

struct MessageReceivedEventArgs {
    PushMessage message;
};

struct TokenReceivedEventArgs {
    std::string token;
};

// Parses one message file's text. On failure returns nothing and says why in `error`.
std::optional<PushMessage> ParsePushMessage(std::string_view text, std::string& error);

}  // namespace cloud
