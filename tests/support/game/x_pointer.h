#pragma once

#include "platform/library/geometry.h"

#include <string>
#include <string_view>

namespace varelon {

class GameDriver;

/// The mouse, and the keyboard, of the X display that the game's window is on. It moves, clicks and types
/// through the window system (with xdotool), so that the game hears it as it would hear a player's. Points
/// are in screen units, as the game's own input has them.
class XPointer {
public:
    explicit XPointer(GameDriver& game);

    /// Clicks the control, once the game would let a finger tap it.
    void Tap(std::string_view control);
    void Tap(Vec2 at);
    /// Presses, moves there in steps and lets go, with frames between.
    void Drag(Vec2 from, Vec2 to);
    /// Presses and lets go of keys one after another, named as xdotool names them: "2 BackSpace Return".
    void Press(std::string_view keys);

private:
    /// Runs xdotool on the game's window, which `%1` names in the commands, and then lets a frame or two pass
    /// so that the game takes in what the window was told.
    void Do(const std::string& commands);
    std::string MoveTo(Vec2 at) const;

    GameDriver& game;
};

} // namespace varelon
