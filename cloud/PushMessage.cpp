/*
 * Turns the JSON text of one push message into a PushMessage, or into nothing plus a one-line
 * reason in error. Checks run from the outside in: syntax, root type, then each known field. The
 * first failure ends the parse, so a caller gets a complete message or none. A known field that is
 * null counts as absent.
 */
#include "cloud/PushMessage.h"

#include <nlohmann/json.hpp>

namespace cloud {
namespace {

using nlohmann::json;

// Reads an optional string member; false when it is present with another type.
bool OptionalString(const json& object, const char* key, std::optional<std::string>& out, std::string& error) {
    const auto it = object.find(key);
    // Leaves out untouched, so an optional that started empty stays empty and the caller can still
    // tell a missing member from an empty string.
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<PushMessage> ParsePushMessage(std::string_view text, std::string& error) {
    // The null callback and the false switch exceptions off: bad syntax comes back as a discarded
    // value instead of a throw.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PushMessage message;
    std::optional<std::string> from;
    if (!OptionalString(doc, "from", from, error) || !OptionalString(doc, "link", message.link, error)) {
        return std::nullopt;
    }
    // A missing sender and an empty one read alike from here on; link stays optional and keeps the
    // two apart.
    message.from = from.value_or("");

    if (const auto n = doc.find("notification"); n != doc.end() && !n->is_null()) {
        if (!n->is_object()) {
            error = "\"notification\" is not an object";
            return std::nullopt;
        }
        std::optional<std::string> title, body;
        if (!OptionalString(*n, "title", title, error) || !OptionalString(*n, "body", body, error)) {
            return std::nullopt;
        }
        PushNotification notification{title.value_or(""), body.value_or(""), std::nullopt};
        if (const auto a = n->find("android"); a != n->end() && !a->is_null()) {
            if (!a->is_object()) {
                error = "\"android\" is not an object";
                return std::nullopt;
            }
            std::optional<std::string> channel;
            if (!OptionalString(*a, "channel_id", channel, error)) return std::nullopt;
            // An empty "android" object still sets this part, with channelId "", so its presence
            // does not mean that a channel was named.
            notification.android = PlatformNotification{channel.value_or("")};
        }
        message.notification = std::move(notification);
    }

    if (const auto d = doc.find("data"); d != doc.end() && !d->is_null()) {
        if (!d->is_object()) {
            error = "\"data\" is not an object";
            return std::nullopt;
        }
        for (const auto& [key, value] : d->items()) {
            if (!value.is_string()) {
                error = "data value \"" + key + "\" is not a string";
                return std::nullopt;
            }
            message.data.emplace(key, value.get<std::string>());
        }
    }
    return message;
}

}  // namespace cloud
