#include "core/math/int2.h"

#include "platform/library/rounding.h"

#include <fmt/format.h>

#include <cmath>

namespace varelon {

// Not a cast, which is undefined for a point that is far off or not a number.
Int2::Int2(Vec2 point)
    : x(RoundHalfAwayFromZero(std::trunc(point.x))), y(RoundHalfAwayFromZero(std::trunc(point.y))) {}

float Int2::Magnitude() const {
    return std::sqrt(SqrMagnitude());
}

float Int2::SqrMagnitude() const {
    const Int2 squares = *this * *this;
    return static_cast<float>(static_cast<int>(Wide{squares.x} + squares.y));
}

float Int2::Angle() const {
    return std::atan2(static_cast<float>(y), static_cast<float>(x));
}

int Int2::DistanceTo(Int2 other) const {
    const Int2 step = other - *this;
    return static_cast<int>(std::abs(Wide{step.x}) + std::abs(Wide{step.y}));
}

std::string Int2::ToString() const {
    return fmt::format("[{}, {}] ", x, y);
}

} // namespace varelon
