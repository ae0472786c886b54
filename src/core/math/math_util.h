#pragma once

#include <bit>
#include <concepts>
#include <type_traits>

namespace varelon::MathUtil {

/// Unlike std::clamp it allows a `min` above `max`: the test against `min` comes first.
template <class T>
constexpr T Clamp(const T& value, const T& min, const T& max) {
    if (value < min) return min;
    return max < value ? max : value;
}

/// A value that has left the range comes back at its other end, however far out it was.
template <class T>
constexpr T Repeat(const T& value, const T& min, const T& max) {
    if (value < min) return max;
    return max < value ? min : value;
}

/// Whether exactly one bit is set, which also holds for the most negative value.
template <std::signed_integral T>
constexpr bool IsPowerOfTwo(T value) {
    return std::has_single_bit(static_cast<std::make_unsigned_t<T>>(value));
}

} // namespace varelon::MathUtil
