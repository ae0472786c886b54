/*
 * Turns two quick presses into one screen point, and a screen point into a board cell.
 */
#include "devtools/double_click.h"

#include "platform/engine/clock.h"
#include "platform/engine/input/input.h"
#include "platform/render/camera.h"

#include <cmath>

namespace varelon {

std::optional<Vec2> DoubleClick::Step() {
    std::optional<Vec2> second;
    const auto touches = Input::Touches();
    if (!touches.empty() && touches.front().phase == TouchPhase::Began) {
        ++cc;
        t = kWindow;
        // The second press clears the count, so a third quick press starts a new pair instead of
        // completing another. Presses 0.3 s apart make a pair; the distance between them is not
        // checked.
        if (cc > 1) {
            t = 0;
            cc = 0;
            second = touches.front().position;
        }
    }
    t -= Clock::Delta();
    if (t <= 0) cc = 0;
    return second;
}

std::optional<Int2> CellUnder(Vec2 screen, const Camera* camera) {
    const Vec2 world = (camera ? *camera : Camera::Main()).ScreenToWorld(screen);
    if (world.x < 0 || world.y < 0) return std::nullopt;
    return Int2(static_cast<int>(std::trunc(world.x)), static_cast<int>(std::trunc(world.y)));
}

} // namespace varelon
