#pragma once

#include "core/messages/payload.h"
#include "platform/library/callback.h"

#include <array>
#include <bit>
#include <cstdint>

namespace varelon {

/// Tells one member function from another, so that a registration can be found again.
using HandlerKey = std::array<std::uintptr_t, 2>;

template <class Handler>
constexpr HandlerKey KeyOf(const Handler& handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return std::bit_cast<HandlerKey>(handler);
    } else {
        return {};
    }
}

/// One callback on the bus.
struct Registration {
    /// Adapts a handler that takes a `Form`, something that a `Form` converts to, or nothing.
    template <class Form, class Parameter, class O, class Handler>
    static Registration For(O& owner, Handler handler) {
        const HandlerKey key = KeyOf(handler);
        auto call = [&, handler = std::move(handler)](const Payload& payload) mutable {
            const Form* value = payload.As<Form>();
            if (!value) return;

            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (requires { (owner.*handler)(); }) {
                    (owner.*handler)();
                } else {
                    (owner.*handler)(*value);
                }
            } else if constexpr (requires { handler(); }) {
                handler();
            } else {
                handler(*value);
            }
        };
        return {TypeId::Of<Parameter>(), key, {owner, std::move(call)}};
    }

    /// The type that the listener asked for. Callbacks run grouped by it.
    TypeId heardAs;
    HandlerKey handler;
    Callback<void(const Payload&)> callback;
};

} // namespace varelon
