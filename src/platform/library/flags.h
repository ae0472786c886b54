#pragma once

#include <type_traits>

namespace varelon {

/// Makes an enumeration a set of flags, with bit operators and names like "Red, Green". After it, write:
///
///     template <>
///     inline constexpr bool kIsFlags<TileColor> = true;
template <class E>
inline constexpr bool kIsFlags = false;

template <class E>
concept Flags = std::is_enum_v<E> && kIsFlags<E>;

template <class E>
    requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToUnderlying(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <Flags E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(ToUnderlying(a) | ToUnderlying(b));
}

template <Flags E>
constexpr E operator&(E a, E b) {
    return static_cast<E>(ToUnderlying(a) & ToUnderlying(b));
}

template <Flags E>
constexpr E operator^(E a, E b) {
    return static_cast<E>(ToUnderlying(a) ^ ToUnderlying(b));
}

template <Flags E>
constexpr E operator~(E value) {
    return static_cast<E>(~ToUnderlying(value));
}

template <Flags E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <Flags E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

template <Flags E>
constexpr bool HasAny(E value, E wanted) {
    return (value & wanted) != E{};
}

template <Flags E>
constexpr bool HasAll(E value, E wanted) {
    return (value & wanted) == wanted;
}

} // namespace varelon
