#pragma once

#include "platform/library/handle.h"
#include "platform/library/log.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace varelon {

template <class Signature = void()>
class Callback;

/// A function that names its owner and does nothing once that owner is gone.
/// Made from an owner and one of its member functions, `{*this, &Panel::Close}`, or from an owner and a
/// lambda. The function may leave out all of the arguments. It may destroy the callback that is calling it.
template <class Result, class... Args>
class Callback<Result(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <std::derived_from<Owner> O, class Function>
    Callback(O& owner, Function function)
        : owner(owner), call(std::make_shared<const Call>(Adapt(owner, std::move(function)))) {}

    /// False when it was never set or its owner is gone.
    explicit operator bool() const {
        return static_cast<bool>(owner);
    }

    /// Stays true when its owner is gone.
    bool WasSet() const {
        return call != nullptr;
    }

    bool IsOwnedBy(const Owner& candidate) const {
        return owner.Get() == &candidate;
    }

    /// An empty callback answers `Result{}`.
    Result operator()(Args... args) const {
        if (!owner) return Result();
        const auto running = call;
        return (*running)(std::forward<Args>(args)...);
    }

private:
    using Call = std::function<Result(Args...)>;

    template <class O, class Function>
    static Call Adapt(O& owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            return Adapt(owner, std::bind_front(function, &owner));
        } else if constexpr (std::is_invocable_v<Function&, Args...>) {
            return function;
        } else {
            return [function = std::move(function)](Args...) mutable { return function(); };
        }
    }

    Handle<const Owner> owner;
    std::shared_ptr<const Call> call;
};

/// Callbacks that are called together, in the order they were added.
/// A listener may add or remove listeners, or destroy the event; the change counts from the next call.
/// What a listener throws is logged, and the others are still called.
template <class... Args>
class Event {
public:
    using Listener = Callback<void(Args...)>;

    void Add(Listener listener) {
        std::erase_if(listeners, [](const Listener& known) { return !known; });
        listeners.push_back(std::move(listener));
    }

    template <std::derived_from<Owner> O, class Function>
    void Add(O& owner, Function function) {
        Add(Listener(owner, std::move(function)));
    }

    /// Removes every listener of that owner.
    void Remove(const Owner& owner) {
        std::erase_if(listeners, [&](const Listener& known) { return known.IsOwnedBy(owner); });
    }

    void Clear() {
        listeners.clear();
    }

    bool HasListeners() const {
        for (const Listener& listener : listeners) {
            if (listener) return true;
        }
        return false;
    }

    void Raise(Args... args) const {
        for (const Listener& listener : std::vector(listeners)) {
            Log::CatchAll("a listener", [&] { listener(args...); });
        }
    }

private:
    std::vector<Listener> listeners;
};

} // namespace varelon
