#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace varelon {

/// Anything that may die while others still refer to it: nodes, components, services, assets.
/// Handles to it read as empty afterwards, and the callbacks, sequences and tasks that it owns are dropped.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    virtual ~Owner() {
        EndLife();
    }

    bool IsAlive() const {
        return *alive;
    }

    /// Empties every handle ahead of the destructor. For whoever is about to delete this object.
    void EndLife() {
        *alive = false;
    }

private:
    template <class T>
    friend class Handle;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// A weak reference to an Owner, for anything held across frames. `T` may be an interface of the object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <std::derived_from<Owner> U>
        requires std::convertible_to<U*, T*>
    Handle(U& target) : object(&target), alive(static_cast<const Owner&>(target).alive) {}

    template <std::derived_from<Owner> U>
        requires std::convertible_to<U*, T*>
    Handle(U* target) : Handle(target ? Handle(*target) : Handle()) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : object(other.Get()), alive(other.alive) {}

    /// Refers to something that lives exactly as long as `keeper`, such as one of its members.
    Handle(T& target, const Owner& keeper) : object(&target), alive(keeper.alive) {}

    /// Null once the object is gone.
    T* Get() const {
        return object && *alive ? object : nullptr;
    }

    explicit operator bool() const {
        return Get() != nullptr;
    }

    /// Throws when the handle is empty, so that a stale use is logged instead of corrupting memory.
    T& operator*() const {
        if (T* live = Get()) return *live;
        throw std::logic_error("An empty handle was used: its object was destroyed, or never set.");
    }

    T* operator->() const {
        return &**this;
    }

    /// Empty when the object is gone or is not a `U`.
    template <class U>
    Handle<U> As() const {
        Handle<U> result;
        result.object = dynamic_cast<U*>(Get());
        result.alive = alive;
        return result;
    }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.Get() == b.Get();
    }

private:
    template <class U>
    friend class Handle;

    T* object = nullptr;
    std::shared_ptr<const bool> alive;
};

template <std::derived_from<Owner> T>
Handle(T&) -> Handle<T>;

} // namespace varelon
