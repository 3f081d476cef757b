#pragma once
// Handle of a sequence: a timeline of tweens, nested sequences and callbacks that plays as one
// tween (delay, loops, OnStart/OnComplete, Kill). Members are placed while the sequence is built,
// before it starts; a tween can join one sequence only, and only before it has started itself.
// Once added, a member is driven by the sequence alone (its SetUpdate is ignored, an endless
// loop plays once) and its own delay counts from its place on the timeline.
//
// Placement: Append puts a member at the current end of the timeline; Join starts it together
// with the member added last (tween, sequence or callback); Insert puts it at an absolute time.
// AppendInterval moves the end of the timeline on by a pause. A sequence's length is the end of
// its latest member or interval.
//
// When a looping sequence restarts, its members jump back to their start values (latest first)
// and run their OnStart/OnComplete again in the new loop; the sequence's own callbacks run once.
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence final : public TweenHandle<Sequence> {
public:
    Sequence() = default;  // a null handle

    Sequence& Append(const TweenHandleBase& member);
    Sequence& Join(const TweenHandleBase& member);
    Sequence& Insert(float atSeconds, const TweenHandleBase& member);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    // count = number of plays, -1 = endless; sequences always restart.
    Sequence& SetLoops(int count);
    // Length of one loop in seconds as built so far (members' delays included, own delay not).
    float Duration() const;

private:
    Sequence(TweenManager& manager, const TweenCore& core) : TweenHandle(manager, core) {}
    friend class TweenManager;
};

}  // namespace engine
