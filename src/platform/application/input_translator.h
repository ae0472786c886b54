#pragma once

#include "platform/engine/input/input.h"

#include <SDL.h>

#include <map>

namespace varelon {

/// Passes what the player does in the window on to Input.
class InputTranslator {
public:
    /// Events that are not input are ignored.
    void Translate(const SDL_Event& event);

    /// For when the window will not hear how the presses end.
    void CancelPointers();

private:
    void MoveMouse(int x, int y);
    void TranslateFinger(PointerEvent::Kind kind, const SDL_TouchFingerEvent& finger);
    void PushPointer(const PointerEvent& event);

    Vec2 mousePosition{};
    /// Where each pointer that is down was last seen.
    std::map<int, Vec2> pressed;
};

} // namespace varelon
