#pragma once
#include <memory>

#include "platform/core/Object.h"

// A handle to a game object or component that reads as empty once its target is destroyed.
// Game code keeps these instead of pointers: a single-instance component of a reloaded scene takes
// over from the destroyed one simply because the old Ref now reads empty.
template <class T> class Ref {
public:
    // An empty reference.
    Ref() = default;
    // An empty reference.
    Ref(std::nullptr_t) {}
    // A reference to target.
    Ref(T& target) : slot_(static_cast<const Object&>(target).slot()) {}
    // A reference to target, or empty for nullptr.
    Ref(T* target) {
        if (target) slot_ = static_cast<const Object*>(target)->slot();
    }
    // Converts from a reference to a derived type.
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return slot_ && slot_->target ? static_cast<T*>(slot_->target) : nullptr; }
    // The target; the reference must not be empty.
    T* operator->() const { return get(); }
    // The target; the reference must not be empty.
    T& operator*() const { return *get(); }
    // Whether the target still lives.
    explicit operator bool() const { return get() != nullptr; }
    // Makes the reference empty.
    void reset() { slot_.reset(); }

    // Two references are equal when they name the same live target (all empty references are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    // Compares with a raw target.
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<ObjectSlot> slot_;
};
