#pragma once
// Weak handles. Every engine object (node or component) carries a life token; a Ref<T> holds the
// object's address and a share of that token, and reads as null once the object is destroyed.
// Refs never own the object and never dangle.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : _token(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _token->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }

private:
    std::shared_ptr<LifeToken> _token;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) {        // NOLINT(google-explicit-constructor)
        if (object != nullptr) {
            _ptr = object;
            _token = object->lifeToken();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT(google-explicit-constructor)

    T* get() const { return (_token && _token->alive) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() {
        _ptr = nullptr;
        _token.reset();
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
