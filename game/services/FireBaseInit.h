#pragma once
// Checks once per app start that the cloud services can run, publishes the outcome in
// firebaseReady and then raises OnFirebaseLoaded (or OnFirebaseFailed).
//
// Lifecycle:
//   Awake   the first copy becomes `instance`, adds FirebaseEvent's two handlers to the events
//           (after any listeners the scene added) and moves its node to the persistent scene; a
//           later copy destroys its own node and does nothing else.
//   Start   runs CheckIfReady and, when it completes, raises OnFirebaseLoaded when it yielded
//           true, else OnFirebaseFailed. With the stand-in check the answer comes in the next
//           frame's event phase and the event in that frame's routine phase: in the frame after
//           Start, in every run.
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
    // Written by the readiness check's continuation, which a real check may run on a worker
    // thread; read on the main thread.
    static std::atomic<bool> firebaseReady;
    static FireBaseInit* instance;

    engine::CallbackList<> OnFirebaseLoaded;
    engine::CallbackList<> OnFirebaseFailed;

    ~FireBaseInit() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the dependency check; the task completes once the continuation has run (always with
    // true, see above). The continuation may run on a worker thread (the stand-in runs it on the
    // main thread): it switches analytics collection on, sets firebaseReady and logs.
    static engine::Task<bool> CheckIfReady();

private:
    engine::Routine StartRoutine();

    bool _isDuplicate = false;
};

}  // namespace tenfold
