#pragma once
// Owns and advances every tween of one engine. The engine calls Step once per frame in its
// tweens phase: game-time tweens advance by deltaTime, real-time tweens by unscaledDeltaTime.
// Game code creates tweens through Tweens (Tweens.h) and holds Tween/Sequence handles.
//
// Step, in order:
//   - the tweens that were active when Step began are advanced in creation order; a sequence
//     advances its members in the order they were added;
//   - a tween created earlier in the same frame (before the tweens phase) gets a zero-length
//     step: after a zero delay it starts (OnStart, first value) in the frame it was made, and
//     its clock counts from its creation, so a 1 s tween made in frame N ends in frame N + 60
//     at 60 fps, wherever in frame N it was made;
//   - tweens created by callbacks during Step are first advanced in the next frame;
//   - a tween whose node or link has been destroyed is dropped without callbacks.
// Callbacks may create, kill or complete tweens and destroy nodes: records that end are only
// marked, and are recycled after the pass (handles to them read inactive at once).
// Stepping allocates nothing; creating a tween may.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {

struct TweenCore;
enum class TweenKind : std::uint8_t;
class Tween;
class Sequence;

class TweenManager final : public Object {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Step(float deltaTime, float unscaledDeltaTime);
    // Kills every tween without running callbacks.
    void KillAll();

    // Active tweens (including sequence members) whose target or id is this key and whose
    // target is still alive. A sequence member counts while its sequence is playing.
    bool IsTweening(const void* targetOrId) const;
    // Kills (or completes, see TweenHandleBase::Kill) those tweens; returns how many.
    int Kill(const void* targetOrId, bool complete = false);
    // Root tweens and sequences being advanced (members not counted); for tests and benchmarks.
    std::size_t activeCount() const;

    // --- for the factories and handles ---
    TweenCore& NewCore(TweenKind kind);
    Tween MakeTween(TweenCore& core);
    Sequence MakeSequence(TweenCore& core);
    TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    void Kill(TweenCore& core, bool complete);
    enum class Placement { Append, Join, Insert };
    void AddMember(TweenCore& sequence, TweenCore& member, Placement placement, double atSeconds);
    void AddInterval(TweenCore& sequence, double seconds);
    // Seconds of one loop of a sequence as built so far.
    double SequenceDuration(TweenCore& sequence);

private:
    void Render(TweenCore& core);
    void RenderValue(TweenCore& core, double t);
    void RenderSequence(TweenCore& core, double t);
    void DriveMembers(TweenCore& sequence, double local);
    void StartNextPass(TweenCore& sequence);
    void Rewind(TweenCore& core);
    void Capture(TweenCore& core);
    void Complete(TweenCore& core);
    void Finish(TweenCore& core);
    void MarkKilled(TweenCore& core);
    bool TargetAlive(const TweenCore& core) const;
    bool RootActive(const TweenCore& core) const;
    double Span(TweenCore& core);
    bool CanBuild(const TweenCore& sequence) const;
    void Compact();
    void Free(TweenCore& core);

    std::vector<std::unique_ptr<TweenCore>> _slots;  // stable addresses while callbacks run
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _active;  // roots and not-yet-compacted records, creation order
    int _depth = 0;                      // > 0 while stepping or finishing: defer recycling
};

}  // namespace engine
