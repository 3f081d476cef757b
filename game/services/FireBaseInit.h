#pragma once
// Checks once per app start that the cloud services can run, publishes the outcome in
// firebaseReady and then raises OnFirebaseLoaded (or OnFirebaseFailed).
//
// Lifecycle:
//   Awake   the first copy becomes `instance`, adds FirebaseEvent's two handlers to the events
//           (after any listeners the scene added) and moves its node to the persistent scene; a
//           later copy destroys its own node and does nothing else.
//   Start   runs CheckIfReady and, when it completes (main thread, a few frames later), raises
//           OnFirebaseLoaded when it yielded true, else OnFirebaseFailed.
//
// CheckIfReady reports that the check finished, not its outcome, so OnFirebaseLoaded is raised at
// every start; listeners test firebaseReady, which is set before the event is raised.
#include <atomic>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/WorkerPool.h"
#include "engine/ui/CallbackList.h"

namespace tenfold {

class FireBaseInit : public engine::Component {
public:
    // Written by the readiness check's continuation on a worker thread, read on the main thread.
    static std::atomic<bool> firebaseReady;
    static FireBaseInit* instance;

    engine::CallbackList<> OnFirebaseLoaded;
    engine::CallbackList<> OnFirebaseFailed;

    ~FireBaseInit() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the dependency check; the task completes once the continuation has run (always with
    // true, see above). The continuation runs on a worker thread: it switches analytics collection
    // on, sets firebaseReady and logs.
    static engine::Task<bool> CheckIfReady();

private:
    engine::Routine StartRoutine();

    bool _isDuplicate = false;
};

}  // namespace tenfold
