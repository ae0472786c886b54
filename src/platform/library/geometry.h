#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace varelon {

// Everywhere in the game x grows to the right and y grows upwards, on the board, the canvas and the screen.
// GLM leaves a plain `Vec2 v;` uninitialised: write `Vec2 v{}`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

constexpr float kPi = 3.14159265358979323846f;

constexpr float ToRadians(float degrees) {
    return degrees * (kPi / 180);
}

constexpr float ToDegrees(float radians) {
    return radians * (180 / kPi);
}

/// Not clamped, so a factor above 1 overshoots.
template <class T>
constexpr T Lerp(const T& from, const T& to, float factor) {
    return from + (to - from) * factor;
}

/// An upright rectangle, by its lower left and upper right corners.
struct Rect {
    Vec2 min{};
    Vec2 max{};

    Vec2 Size() const {
        return max - min;
    }

    Vec2 Center() const {
        return (min + max) * 0.5f;
    }

    bool IsEmpty() const {
        return max.x <= min.x || max.y <= min.y;
    }

    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y;
    }

    Rect Intersection(const Rect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Distances inwards from the four sides of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(const Insets&, const Insets&) = default;
};

/// Scales, turns and moves points of the plane. `a * b` applies `b` first.
struct Affine {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{};

    Vec2 MapPoint(Vec2 point) const {
        return origin + MapVector(point);
    }

    Vec2 MapVector(Vec2 vector) const {
        return xAxis * vector.x + yAxis * vector.y;
    }

    /// The upright rectangle around the mapped one.
    Rect MapBounds(const Rect& rect) const {
        const Vec2 half = rect.Size() * 0.5f;
        const Vec2 reach = glm::abs(xAxis * half.x) + glm::abs(yAxis * half.y);
        const Vec2 center = MapPoint(rect.Center());
        return {center - reach, center + reach};
    }

    float Determinant() const {
        return xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    }

    /// What was scaled to nothing has no inverse; every point then maps to zero.
    Affine Inverse() const {
        const float determinant = Determinant();
        if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};

        Affine inverse{Vec2(yAxis.y, -xAxis.y) / determinant, Vec2(-yAxis.x, xAxis.x) / determinant};
        inverse.origin = -inverse.MapVector(origin);
        return inverse;
    }

    friend Affine operator*(const Affine& a, const Affine& b) {
        return {a.MapVector(b.xAxis), a.MapVector(b.yAxis), a.MapPoint(b.origin)};
    }
};

} // namespace varelon
