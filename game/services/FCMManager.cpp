/*
 * Connects the game to push messaging and logs what arrives. Awake claims the static pointer for
 * one persistent copy, Update polls the client, and InitializeFCM, which needs Firebase to be
 * ready, adds the listeners, subscribes and asks for permission. The listeners capture this, so
 * they must be removed before the component is gone. Texts taken from a message pass through
 * OneLine on their way to the log.
 */
#include "game/services/FCMManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/services/FireBaseInit.h"

namespace tenfold {
namespace {

// Message texts come from outside: a line break in them must not forge further log lines.
std::string OneLine(const std::string& text) {
    std::string out;
    // The bytes are read as unsigned because, where char is signed, UTF-8 bytes from 0x80 up would
    // be negative and fall into the control-character test. As it is they are copied unchanged,
    // while a tab becomes a space and a line feed becomes a backslash and an n.
    for (unsigned char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

FCMManager* FCMManager::instance = nullptr;
std::string FCMManager::topic = "dizivuzirez";

FCMManager::~FCMManager() {
    // Repeats the cleanup of OnDestroy for an object destroyed without that call; after it, the
    // ids are already 0 and nothing happens twice.
    RemoveHandlers();
    if (instance == this) instance = nullptr;
}

void FCMManager::Awake() {
    if (instance != nullptr && instance != this) {
        engine::Destroy(node());
        return;
    }
    instance = this;
    engine::Engine::Current().scenes().DontDestroyOnLoad(node());
}

void FCMManager::Update() {
    // A duplicate may still be updated before its node is destroyed, and must not poll as well.
    if (instance == this) cloud::Messaging::Poll(engine::Time::realtimeSinceStartup());
}

void FCMManager::OnDestroy() {
    RemoveHandlers();
    // Only the owner clears the pointer, so a duplicate going away leaves the first copy's claim
    // in place.
    if (instance == this) instance = nullptr;
}

void FCMManager::RemoveHandlers() {
    // An id of 0 stands for no listener, which makes this callable before InitializeFCM and more
    // than once.
    if (_messageHandler != 0) cloud::Messaging::RemoveMessageReceivedListener(_messageHandler);
    if (_tokenHandler != 0) cloud::Messaging::RemoveTokenReceivedListener(_tokenHandler);
    _messageHandler = 0;
    _tokenHandler = 0;
}

void FCMManager::InitializeFCM() {
    if (!FireBaseInit::firebaseReady) return;
    // Without this, a second call would overwrite the ids of the earlier listeners, which could
    // then no longer be removed and would log each message again.
    RemoveHandlers();
    _messageHandler = cloud::Messaging::AddMessageReceivedListener(
        [this](const cloud::MessageReceivedEventArgs& e) { OnMessageReceived(e); });
    _tokenHandler = cloud::Messaging::AddTokenReceivedListener(
        [this](const cloud::TokenReceivedEventArgs& e) { OnTokenReceived(e); });
    // The completion callbacks here and below capture nothing, so they can run after this
    // component is gone.
    cloud::Messaging::SubscribeAsync(topic,
                                     [](const cloud::TaskOutcome& task) { LogTaskCompletion(task, "SubscribeAsync"); });
    engine::Log::Info("Firebase Messaging Initialized");
    cloud::Messaging::RequestPermissionAsync(
        [](const cloud::TaskOutcome& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
}

void FCMManager::OnTokenReceived(const cloud::TokenReceivedEventArgs& /*token*/) {
    // The token identifies this device to the push service; it stays out of the log.
    engine::Log::Info("Received Registration Token");
}

void FCMManager::OnMessageReceived(const cloud::MessageReceivedEventArgs& e) {
    const cloud::PushMessage& message = e.message;
    engine::Log::Info("Received a new message");
    if (message.notification) {
        engine::Log::Info("title: " + OneLine(message.notification->title));
        engine::Log::Info("body: " + OneLine(message.notification->body));
        if (message.notification->android) {
            engine::Log::Info("android channel_id: " + OneLine(message.notification->android->channelId));
        }
    }
    if (!message.from.empty()) engine::Log::Info("from: " + OneLine(message.from));
    if (message.link) engine::Log::Info("link: " + OneLine(*message.link));
    if (!message.data.empty()) {
        engine::Log::Info("data:");
        for (const auto& [key, value] : message.data) engine::Log::Info("  " + OneLine(key) + ": " + OneLine(value));
    }
}

bool FCMManager::LogTaskCompletion(const cloud::TaskOutcome& task, const std::string& operation) {
    // Cancellation and faults are ruled out before completion is tested, so true means that the
    // task ended in neither of those ways.
    if (task.IsCanceled()) {
        engine::Log::Info(operation + " canceled.");
        return false;
    }
    if (task.IsFaulted()) {
        engine::Log::Info(operation + " encounted an error.");
        for (const cloud::TaskError& error : task.errors) {
            std::string prefix;
            // Only errors that carry a messaging code get the named prefix; others are logged by
            // their message alone.
            if (error.cloudError) prefix = "Error." + cloud::MessagingErrorName(error.errorCode) + ": ";
            engine::Log::Info(prefix + error.message);
        }
        return false;
    }
    if (task.IsCompleted()) {
        engine::Log::Info(operation + " completed");
        return true;
    }
    // A task in none of the three states counts as not completed, and nothing is logged for it.
    return false;
}

}  // namespace tenfold
