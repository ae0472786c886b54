/*
 * Works out the camera's centre and half-height from plain numbers, without touching a camera or
 * the screen.
 */
#include "board_view/camera/camera_fit.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr float kWidestAspect = 9.0f / 16.0f;

} // namespace

BoardCameraFit FitBoardCamera(int width, int height, float cameraAspect, Vec2 screenSize, BannerState banner,
                              float currentHalfHeight, const BoardCameraSettings& settings) {
    float y = settings.yOffset * static_cast<float>(height);
    float reach = 4.5f;

    if (banner.shown && screenSize.y > 0) {
        const float ratio = screenSize.x / screenSize.y;
        if (ratio > kWidestAspect) {
            // Twice the half-height over the screen's height is board units per pixel. Lowering
            // the camera raises the board in the view.
            y += banner.height * (-2 * currentHalfHeight) / screenSize.y + 0.5f;
            reach = 5;
        } else {
            y -= 0.25f;
            reach = 5.5f;
        }
    }

    const float aspect = std::min(cameraAspect, kWidestAspect);
    // `reach` is half the visible width, so dividing by the aspect gives half the height: 4.5 at
    // 9:16 makes 8, and the default buffer trims it to 7.6.
    return {.position = {static_cast<float>(width) * 0.5f, y},
            .halfHeight = settings.bufferSize + reach / aspect};
}

} // namespace varelon
