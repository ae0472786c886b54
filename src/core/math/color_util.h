#pragma once

#include <array>
#include <cstdint>

/// A colour in one int, as 0xRRGGBBAA.
namespace varelon::ColorUtil {

constexpr std::int32_t PackColorInt(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return r << 24 | g << 16 | b << 8 | a;
}

/// Red, green, blue and alpha.
constexpr std::array<std::uint8_t, 4> UnpackInt(std::int32_t packed) {
    const auto byteAt = [packed](int shift) { return static_cast<std::uint8_t>(packed >> shift); };
    return {byteAt(24), byteAt(16), byteAt(8), byteAt(0)};
}

} // namespace varelon::ColorUtil
