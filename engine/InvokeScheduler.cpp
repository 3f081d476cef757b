/*
 * Keeps scheduled calls in one list that Step walks by index. Cancelling only marks an entry; the
 * erase at the end of Step removes it, so an invoked operation can cancel without shifting the
 * entries being walked.
 */
#include "engine/InvokeScheduler.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

void InvokeScheduler::Schedule(Component* owner, std::string_view name, double dueTime, double every) {
    Entry e;
    e.owner = owner;
    // Shared with the entry, so Step can see that the owner is gone without touching the raw
    // pointer.
    e.ownerToken = owner->lifeToken();
    e.name = std::string(name);
    e.due = dueTime;
    e.every = every;
    _entries.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
    for (auto& e : _entries) {
        if (e.owner == owner && e.name == name) e.cancelled = true;
    }
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& e : _entries) {
        if (e.owner == owner) e.cancelled = true;
    }
}

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& e : _entries) {
        if (!e.cancelled && e.owner == owner && e.name == name && e.ownerToken->alive) return true;
    }
    return false;
}

void InvokeScheduler::Step(double now) {
    // Fixed before the loop, so calls scheduled meanwhile wait for the next Step.
    std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].cancelled || !_entries[i].ownerToken->alive) {
            _entries[i].cancelled = true;
            continue;
        }
        if (_entries[i].due > now + TIME_EPSILON) continue;
        Component* owner = _entries[i].owner;
        std::string name = _entries[i].name;
        // Updated before the call, so the operation can cancel its own repeat. With due 1.0 and
        // every 0.5, now 1.2 gives 1.5, and now 3.0 gives 3.5.
        if (_entries[i].every > 0) {
            _entries[i].due += _entries[i].every;
            if (_entries[i].due <= now) _entries[i].due = now + _entries[i].every;  // no bursts after a stall
        } else {
            _entries[i].cancelled = true;
        }
        Engine::NoteSceneChanged();
        owner->CallMethod(name);  // may schedule or cancel: entries may grow, indices stay valid
    }
    std::erase_if(_entries, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
