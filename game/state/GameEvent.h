#pragma once
// One named event of the hub: an ordered list of (receiver, method) bindings.
//
//   - Raise calls every binding synchronously, in subscription order, before it returns.
//   - The same binding may be added twice and is then called twice; Unsubscribe removes the most
//     recently added copy; removing a binding that is not there changes nothing.
//   - A handler may raise, subscribe and unsubscribe. A raise calls the bindings that were present
//     when it began: changes made during it take effect from the next raise. A receiver that
//     unsubscribes during a raise must therefore stay alive until that raise returns, which the
//     engine's end-of-frame destruction of nodes guarantees.
//
// The list is copy-on-write: a raise only takes a reference to the current list, so raising never
// allocates; subscribing and unsubscribing copy it (they happen on enable and disable).
#include <concepts>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace tenfold {

template <typename... Args>
class GameEvent {
public:
    constexpr GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    template <typename Receiver, typename Owner>
    requires std::derived_from<Receiver, Owner>
    void Subscribe(Receiver* receiver, void (Owner::*method)(Args...)) {
        auto next =
            _bindings ? std::make_shared<std::vector<Binding>>(*_bindings) : std::make_shared<std::vector<Binding>>();
        next->push_back(Bind<Owner>(receiver, method));
        _bindings = std::move(next);
    }

    template <typename Receiver, typename Owner>
    requires std::derived_from<Receiver, Owner>
    void Unsubscribe(Receiver* receiver, void (Owner::*method)(Args...)) {
        if (!_bindings) return;
        const Binding wanted = Bind<Owner>(receiver, method);
        for (auto it = _bindings->rbegin(); it != _bindings->rend(); ++it) {
            if (Same<Owner>(*it, wanted)) {
                auto next = std::make_shared<std::vector<Binding>>(*_bindings);
                next->erase(next->begin() + (std::distance(it, _bindings->rend()) - 1));
                _bindings = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Binding>> snapshot = _bindings;
        if (!snapshot) return;
        for (const Binding& binding : *snapshot) binding.invoke(binding, args...);
    }

    std::size_t Count() const { return _bindings ? _bindings->size() : 0; }
    void Clear() { _bindings = nullptr; }

private:
    // Big enough for a pointer to member function in the ABIs we build for (two words).
    struct MethodBytes {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    };

    struct Binding {
        void* receiver;       // converted to the method's class
        const void* typeTag;  // identifies the method pointer's type
        MethodBytes method;
        void (*invoke)(const Binding&, Args...);
    };

    template <typename Owner>
    using Method = void (Owner::*)(Args...);

    template <typename Owner>
    static inline const char TYPE_TAG = 0;

    template <typename Owner>
    static Binding Bind(Owner* receiver, Method<Owner> method) {
        static_assert(sizeof(Method<Owner>) <= sizeof(MethodBytes), "unexpected member pointer size");
        Binding binding{receiver, &TYPE_TAG<Owner>, {}, &Invoke<Owner>};
        std::memcpy(binding.method.bytes, &method, sizeof method);
        return binding;
    }

    template <typename Owner>
    static Method<Owner> MethodOf(const Binding& binding) {
        Method<Owner> method;
        std::memcpy(&method, binding.method.bytes, sizeof method);
        return method;
    }

    template <typename Owner>
    static bool Same(const Binding& a, const Binding& b) {
        return a.receiver == b.receiver && a.typeTag == b.typeTag && MethodOf<Owner>(a) == MethodOf<Owner>(b);
    }

    template <typename Owner>
    static void Invoke(const Binding& binding, Args... args) {
        (static_cast<Owner*>(binding.receiver)->*MethodOf<Owner>(binding))(args...);
    }

    std::shared_ptr<std::vector<Binding>> _bindings;
};

}  // namespace tenfold
