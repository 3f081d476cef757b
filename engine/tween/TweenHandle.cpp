/*
 * Turns handle calls into edits of the manager's record. The record is looked up by slot and
 * generation on every call, so a stale handle finds nothing instead of touching a recycled record.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenHandleBase::TweenHandleBase(TweenManager& manager, const TweenCore& core)
    : _manager(&manager), _slot(core.slot), _generation(core.generation) {}

TweenCore* TweenHandleBase::Core() const {
    TweenManager* manager = _manager.get();
    TweenCore* core = manager ? manager->Resolve(_slot, _generation) : nullptr;
    return (core && core->IsActive()) ? core : nullptr;
}

bool TweenHandleBase::IsActive() const { return Core() != nullptr; }

// Resolves directly instead of through Core(), which hides completed records: a sequence member
// that has finished its part of the current loop would replay in the next one, so it must still be
// killable.
void TweenHandleBase::Kill(bool complete) {
    TweenManager* manager = _manager.get();
    if (TweenCore* core = manager ? manager->Resolve(_slot, _generation) : nullptr) manager->Kill(*core, complete);
}

void TweenHandleBase::DoSetDelay(float seconds) {
    if (TweenCore* c = Core()) c->delay = seconds > 0 ? seconds : 0;
}

void TweenHandleBase::DoSetUpdate(bool realTime) {
    if (TweenCore* c = Core()) c->realTime = realTime;
}

void TweenHandleBase::DoSetId(const void* id) {
    if (TweenCore* c = Core()) c->id = id;
}

void TweenHandleBase::DoSetLink(Object* link) {
    if (TweenCore* c = Core()) {
        c->link = link;
        // A destroyed link and one never set both read as null; this flag tells them apart.
        // Passing null unlinks the tween.
        c->hasLink = link != nullptr;
    }
}

void TweenHandleBase::DoOnStart(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onStart = std::move(fn);
}

void TweenHandleBase::DoOnUpdate(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(fn);
}

void TweenHandleBase::DoOnComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onComplete = std::move(fn);
}

}  // namespace engine
