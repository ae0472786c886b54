#pragma once

#include "platform/library/callback.h"
#include "platform/library/geometry.h"

namespace varelon {

struct ScreenMetrics {
    /// In pixels. Screen positions count from the lower left corner.
    Vec2 size{540, 960};
    /// Pixels to one unit of the window system: 2 on a high-density screen.
    float density = 1;
    float dotsPerInch = 96;

    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

/// The surface that the game is drawn on, with or without a window.
namespace Screen {

const ScreenMetrics& Metrics();
Vec2 Size();

/// Raised after the metrics have changed.
Event<>& Changed();

/// For the window, or a test that stands in for it.
void SetMetrics(const ScreenMetrics& metrics);

} // namespace Screen
} // namespace varelon
