#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// A reference to an object or component that the holder does not own. It reads as empty
// once the object has been destroyed, so "tested for presence before use" is one check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must be a GameObject or a Component (both are owned through shared pointers), or a
    // Transform, which lives and dies with its object.
    Ref(T* object) {
        if (object == nullptr) {
            return;
        }
        if constexpr (requires { object->shared_from_this(); }) {
            ptr_ = std::shared_ptr<T>(object->shared_from_this(), object);
        } else {
            ptr_ = std::shared_ptr<T>(object->gameObject().shared_from_this(), object);
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.weak()) {}

    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool expired() const { return ptr_.expired(); }
    void reset() { ptr_.reset(); }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
