#pragma once

#include "platform/library/geometry.h"

namespace varelon {

/// Where the board's camera stands and how much it sees, for a board of `width` × `height` cells.
struct BoardCameraFit {
    /// The camera's centre, in board units.
    Vec2 position{};
    float halfHeight = 0;
};

struct BoardCameraSettings {
    /// The camera's centre sits this share of the board's height above its bottom edge.
    float yOffset = 0.9f;
    /// Added to the half-height: below 0 trims the margin around the board.
    float bufferSize = -0.4f;
};

struct BannerState {
    bool shown = false;
    /// In pixels.
    float height = 0;
};

/// Fits a board into a view of `cameraAspect` (width over height) on a screen of `screenSize` pixels. Boards
/// are fitted for 9:16 at the widest; a narrower screen sees more above and below. A banner moves the board
/// up, out of its way. `currentHalfHeight` is the camera's before this fit.
BoardCameraFit FitBoardCamera(int width, int height, float cameraAspect, Vec2 screenSize, BannerState banner,
                              float currentHalfHeight, const BoardCameraSettings& settings = {});

} // namespace varelon
