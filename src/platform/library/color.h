/*
 * Holds a color as four floats with arithmetic that works channel by channel, opacity included.
 * Results are not clamped, so a sum or difference can leave the range 0 to 1.
 */
#pragma once

#include <cstdint>

namespace varelon {

/// Red, green, blue and opacity, each from 0 to 1. White unless told otherwise, which as a tint changes
/// nothing.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        // For 0xFF8000 the shifts give 255, 128 and 0, hence 1, about 0.502 and 0. Bits above the
        // lowest 24 are ignored.
        const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    constexpr Color WithAlpha(float alpha) const {
        return {r, g, b, alpha};
    }

    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }

    // Fades as well as darkens: kWhite * 0.5f has an opacity of 0.5.
    friend constexpr Color operator*(Color x, float factor) {
        return {x.r * factor, x.g * factor, x.b * factor, x.a * factor};
    }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }

    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }

    friend constexpr bool operator==(Color, Color) = default;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kClear{0, 0, 0, 0};

} // namespace varelon
