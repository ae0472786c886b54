/*
 * Derives scale and physical size from the screen's metrics; the density is kept for the run, the
 * size worked out on every call.
 */
#include "core/device/screen_utils.h"

#include "platform/engine/input/screen.h"
#include "platform/library/run_state.h"

#include <algorithm>

namespace varelon::ScreenUtils {
namespace {

constexpr float kLargestPhoneInches = 6.5f;

struct CachedDensity {
    float scaleFactor = Screen::Metrics().density;
};

} // namespace

float ScreenScaleFactor() {
    return RunState<CachedDensity>().scaleFactor;
}

void UpdateScaleFactor() {
    // The fresh value runs the member's initializer again, which reads the density anew.
    RunState<CachedDensity>() = {};
}

float DeviceDiagonalSizeInInches() {
    return glm::length(Screen::Size() / Screen::Metrics().dotsPerInch);
}

bool IsTablet() {
    const Vec2 size = Screen::Size();
    const float shorter = std::min(size.x, size.y);
    // 2048 by 1536 is stubby, as 2048 < 3072; 2400 by 1080 is not, as 2400 >= 2160.
    const bool isStubby = shorter == 0 || std::max(size.x, size.y) < 2 * shorter;
    return isStubby && DeviceDiagonalSizeInInches() > kLargestPhoneInches;
}

} // namespace varelon::ScreenUtils
