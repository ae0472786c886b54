#pragma once

#include "platform/library/geometry.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace varelon {

/// A cell of the board: x is the column and y the row, counted from the bottom. Arithmetic wraps on overflow.
struct Int2 {
    constexpr Int2() = default;
    constexpr Int2(int x, int y) : x(x), y(y) {}
    /// Truncates towards zero.
    explicit Int2(Vec2 point);
    explicit Int2(Vec3 point) : Int2(Vec2(point)) {}

    explicit operator Vec2() const {
        return {x, y};
    }

    explicit operator Vec3() const {
        return {x, y, 0};
    }

    /// The smaller, and the larger, of its two components.
    constexpr int Min() const {
        return std::min(x, y);
    }

    constexpr int Max() const {
        return std::max(x, y);
    }

    /// Component by component.
    static constexpr Int2 Min(Int2 a, Int2 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y)};
    }

    static constexpr Int2 Max(Int2 a, Int2 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    float Magnitude() const;
    float SqrMagnitude() const;
    /// In radians, counter-clockwise from the x axis.
    float Angle() const;
    /// In steps along rows and columns.
    int DistanceTo(Int2 other) const;

    constexpr int GetHashCode() const {
        return (x << 16) | (y & 0xFFFF);
    }

    /// "[3, -1] ", with the blank at its end.
    std::string ToString() const;

    friend constexpr Int2 operator+(Int2 a, Int2 b) {
        return Wrapped(Wide{a.x} + b.x, Wide{a.y} + b.y);
    }

    friend constexpr Int2 operator-(Int2 a, Int2 b) {
        return Wrapped(Wide{a.x} - b.x, Wide{a.y} - b.y);
    }

    friend constexpr Int2 operator*(Int2 a, Int2 b) {
        return Wrapped(Wide{a.x} * b.x, Wide{a.y} * b.y);
    }

    /// Truncates towards zero. Dividing a component by zero gives zero.
    friend constexpr Int2 operator/(Int2 a, Int2 b) {
        return Wrapped(b.x == 0 ? 0 : Wide{a.x} / b.x, b.y == 0 ? 0 : Wide{a.y} / b.y);
    }

    /// Column by column, as the board is walked.
    friend constexpr auto operator<=>(Int2, Int2) = default;

    int x = 0;
    int y = 0;

private:
    using Wide = std::int64_t;

    static constexpr Int2 Wrapped(Wide x, Wide y) {
        return {static_cast<int>(x), static_cast<int>(y)};
    }
};

BOOST_DESCRIBE_STRUCT(Int2, (), (x, y))

} // namespace varelon

template <>
struct std::hash<varelon::Int2> {
    std::size_t operator()(varelon::Int2 cell) const {
        return static_cast<std::uint32_t>(cell.GetHashCode());
    }
};
