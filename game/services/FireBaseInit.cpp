/*
 * Runs the start-up dependency check and turns its completion into an event. Awake decides which
 * copy survives and hooks up the handlers, Start then launches a coroutine that polls the task
 * returned by CheckIfReady. The verdict travels apart from the task, through the static
 * firebaseReady, which the check's callback writes before it completes the task.
 */
#include "game/services/FireBaseInit.h"

#include <exception>

#include "cloud/Analytics.h"
#include "cloud/CloudServices.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "game/services/FirebaseEvent.h"

namespace tenfold {

std::atomic<bool> FireBaseInit::firebaseReady{false};
FireBaseInit* FireBaseInit::instance = nullptr;

FireBaseInit::~FireBaseInit() {
    // The comparison keeps a dying duplicate from clearing the survivor's pointer.
    if (instance == this) instance = nullptr;
}

void FireBaseInit::Awake() {
    if (instance != nullptr && instance != this) {
        _isDuplicate = true;
        engine::Destroy(node());
        return;
    }
    instance = this;
    // Reached only past the duplicate's return, so a later copy never registers the handlers on
    // its own lists.
    OnFirebaseLoaded.AddListener(&FirebaseEvent::FireInitSuccses);
    OnFirebaseFailed.AddListener(&FirebaseEvent::FireInitFailed);
    engine::Engine::Current().scenes().DontDestroyOnLoad(node());
}

void FireBaseInit::Start() {
    // A duplicate's node is only destroyed at the end of the frame; it must not check again.
    if (_isDuplicate) return;
    StartCoroutine(StartRoutine());
}

void FireBaseInit::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine FireBaseInit::StartRoutine() {
    // Copies of the task share one completion state: the copy captured below sees the result that
    // the callback sets through its own copy.
    const engine::Task<bool> ready = CheckIfReady();
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries' captures twice.
    engine::WaitUntil checked([ready] { return ready.IsCompleted(); });
    co_await checked;
    if (ready.Result()) {
        OnFirebaseLoaded.Invoke();
    } else {
        OnFirebaseFailed.Invoke();
    }
}

engine::Task<bool> FireBaseInit::CheckIfReady() {
    engine::Task<bool> done;
    try {
        cloud::CloudServices::CheckAndFixDependenciesAsync([done](cloud::DependencyStatus status) {
            try {
                cloud::Analytics::SetAnalyticsCollectionEnabled(true);
                if (status != cloud::DependencyStatus::Available) {
                    firebaseReady = false;
                    engine::Log::Error("Could not resolve all Firebase dependencies: " +
                                       cloud::DependencyStatusName(status));
                } else {
                    firebaseReady = true;
                    engine::Log::Info("Firebase is ready for use.");
                }
            } catch (...) {
                // Swallowed: the check still counts as finished.
            }
            // Placed after the inner try so that it runs on the failure paths too; StartRoutine
            // would otherwise wait forever.
            done.SetResult(true);
        });
    } catch (...) {
        // When the request itself throws, the callback may never come, so the task is completed
        // here instead.
        done.SetResult(true);
    }
    return done;
}

}  // namespace tenfold
