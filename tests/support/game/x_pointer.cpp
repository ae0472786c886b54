/*
 * Turns each gesture into a series of xdotool commands, each run through the shell and followed by
 * a short wait in the game. Points go through MoveTo on their way, from the game's units to the
 * window's pixels.
 */
#include "support/game/x_pointer.h"

#include "platform/engine/input/screen.h"
#include "support/game/game_driver.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace varelon {

// With no command to run, this only searches for the visible window, and throws if that fails.
XPointer::XPointer(GameDriver& game) : game(game) {
    // The window takes a moment to be mapped.
    Do("");
}

void XPointer::Tap(std::string_view control) {
    Tap(game.TapPoint(control));
}

void XPointer::Tap(Vec2 at) {
    Do(MoveTo(at));
    Do("mousedown 1");
    Do("mouseup 1");
}

void XPointer::Drag(Vec2 from, Vec2 to) {
    constexpr int kSteps = 6;
    Do(MoveTo(from));
    Do("mousedown 1");
    for (int step = 1; step <= kSteps; ++step) {
        // The pointer is already at the start, so the steps count from 1: a drag from x = 0 to 60
        // stops at 10, 20 and so on up to 60.
        Do(MoveTo(Lerp(from, to, static_cast<float>(step) / kSteps)));
    }
    Do("mouseup 1");
}

void XPointer::Press(std::string_view keys) {
    Do(fmt::format("key --window %1 {}", keys));
}

void XPointer::Do(const std::string& commands) {
    const std::string line =
        fmt::format("timeout 30 xdotool search --sync --onlyvisible --name '^{}$' {} >/dev/null",
                    GameDriver::kWindowTitle, commands);
    if (std::system(line.c_str()) != 0) throw std::runtime_error(fmt::format("This failed: {}", line));
    game.Wait(0.05);
}

std::string XPointer::MoveTo(Vec2 at) const {
    // The window counts pixels from its top left; the game counts units from the bottom left.
    const ScreenMetrics metrics = Screen::Metrics();
    const int x = static_cast<int>(std::floor(at.x / metrics.density));
    // With a height of 800 and a density of 2, y = 100 becomes (800 - 100) / 2 = 350 pixels from
    // the top.
    const int y = static_cast<int>(std::floor((metrics.size.y - at.y) / metrics.density));
    return fmt::format("mousemove --window %1 {} {}", x, y);
}

} // namespace varelon
