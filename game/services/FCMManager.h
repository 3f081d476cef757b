#pragma once
// Push messaging: subscribes the device to `topic`, asks for permission to show notifications and
// writes incoming messages and the token's arrival to the log. Messages have no effect on the game.
//
// Lifecycle:
//   Awake      the first copy becomes `instance` and moves its node to the persistent scene; a
//              later copy destroys its own node.
//   Update     lets the messaging client look at its inbox (it does so once per second of real
//              time, and only once InitializeFCM has added the message handler).
//   OnDestroy  removes both message handlers.
#include <string>

#include "cloud/CloudTask.h"
#include "cloud/Messaging.h"
#include "cloud/PushMessage.h"
#include "engine/Component.h"

namespace tenfold {

class FCMManager : public engine::Component {
public:
    static FCMManager* instance;
    static std::string topic;

    ~FCMManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Does nothing while FireBaseInit::firebaseReady is false. Called again (a later readiness
    // report), it subscribes again but keeps one copy of each handler.
    void InitializeFCM();
    void OnTokenReceived(const cloud::TokenReceivedEventArgs& token);
    void OnMessageReceived(const cloud::MessageReceivedEventArgs& e);
    // Logs how an asynchronous call ended; true when it completed.
    static bool LogTaskCompletion(const cloud::TaskOutcome& task, const std::string& operation);

private:
    void RemoveHandlers();

    cloud::Messaging::ListenerId _messageHandler = 0;
    cloud::Messaging::ListenerId _tokenHandler = 0;
};

}  // namespace tenfold
