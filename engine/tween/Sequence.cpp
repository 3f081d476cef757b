/*
 * Builds a sequence's timeline by passing each member to the TweenManager that owns the cores.
 * Tweens and nested sequences go through Place, while callbacks first get a core of their own.
 * When the sequence's Core() is null, the building calls do nothing and return the handle, so
 * chains keep working.
 */
#include "engine/tween/Sequence.h"

#include "engine/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// `manager` is used only once `seq` is known to be non-null. Append and Join pass 0 for `at`.
Sequence& Place(Sequence& self, TweenCore* seq, TweenManager* manager, TweenCore* memberCore,
                TweenManager::Placement placement, double at) {
    if (seq == nullptr) return self;
    if (memberCore == nullptr) {
        Log::Warning("Tween sequence: the tween to add has already ended");
        return self;
    }
    manager->AddMember(*seq, *memberCore, placement, at);
    return self;
}

}  // namespace

Sequence& Sequence::Append(const TweenHandleBase& member) {
    // A member of another manager is passed as null, so it is refused with the same warning as an
    // ended one.
    return Place(*this, Core(), _manager.get(), member._manager == _manager ? member.Core() : nullptr,
                 TweenManager::Placement::Append, 0);
}

Sequence& Sequence::Join(const TweenHandleBase& member) {
    return Place(*this, Core(), _manager.get(), member._manager == _manager ? member.Core() : nullptr,
                 TweenManager::Placement::Join, 0);
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandleBase& member) {
    return Place(*this, Core(), _manager.get(), member._manager == _manager ? member.Core() : nullptr,
                 TweenManager::Placement::Insert, atSeconds);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenCore* seq = Core()) _manager->AddInterval(*seq, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenCore* seq = Core()) {
        // `seq` is fetched before NewCore and used after it, so creating a core must not move
        // existing ones.
        TweenCore& callback = _manager->NewCore(TweenKind::Callback);
        callback.onStart = std::move(fn);
        _manager->AddMember(*seq, callback, TweenManager::Placement::Append, 0);
        // If AddMember did not take the callback, mark it killed so that it does not linger
        // outside the sequence.
        if (!callback.inSequence) callback.killed = true;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (TweenCore* seq = Core()) {
        TweenCore& callback = _manager->NewCore(TweenKind::Callback);
        callback.onStart = std::move(fn);
        _manager->AddMember(*seq, callback, TweenManager::Placement::Insert, atSeconds);
        if (!callback.inSequence) callback.killed = true;
    }
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so a stored count is never 0.
    if (TweenCore* c = Core()) c->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    return *this;
}

float Sequence::Duration() const {
    TweenCore* c = Core();
    return c ? static_cast<float>(_manager->SequenceDuration(*c)) : 0.f;
}

}  // namespace engine
