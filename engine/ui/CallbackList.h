#pragma once
// An ordered list of listeners that a widget (or a game component) raises: a button's onClick,
// a slider's onValueChanged. Listeners run synchronously in the order they were added.
// Adding or removing listeners while the list is being raised is safe: an added listener first
// runs on the next Invoke; a removed one does not run again, not even later in the same Invoke.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::size_t;

    // Returns an id for RemoveListener (never 0).
    ListenerId AddListener(Listener listener) {
        _entries.push_back({++_lastId, std::make_shared<Listener>(std::move(listener))});
        return _lastId;
    }
    void RemoveListener(ListenerId id) {
        for (auto& entry : _entries) {
            if (entry.id == id) entry.listener.reset();
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : _entries) entry.listener.reset();
        Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& entry : _entries) n += entry.listener ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++_depth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Hold a share: a listener may add entries (reallocating the vector) or remove itself.
            if (std::shared_ptr<Listener> listener = _entries[i].listener) (*listener)(args...);
        }
        --_depth;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;  // null once removed
    };
    void Compact() {
        if (_depth > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> _entries;
    ListenerId _lastId = 0;
    int _depth = 0;
};

}  // namespace engine
