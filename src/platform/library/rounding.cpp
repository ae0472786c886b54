/*
 * Rounds within double first, then clamps, then converts to int.
 */
#include "platform/library/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varelon {
namespace {

int ToNearestInt(double whole) {
    using Limits = std::numeric_limits<int>;
    if (std::isnan(whole)) return 0;
    // Converting a double outside int's range is undefined, hence the clamp.
    return static_cast<int>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

} // namespace

int RoundHalfToEven(double value) {
    // nearbyint follows the current rounding mode, which is ties to even by default.
    return ToNearestInt(std::nearbyint(value));
}

int RoundHalfAwayFromZero(double value) {
    return ToNearestInt(std::round(value));
}

} // namespace varelon
