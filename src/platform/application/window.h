#pragma once

#include "platform/application/input_translator.h"
#include "platform/application/window_painter.h"

#include <chrono>
#include <string>

namespace varelon {

class Engine;

/// The game's window: upright, as tall as the display allows, and resizable.
class Window {
public:
    /// Throws StartupError when there is no display. `icon` names the sprite that the desktop shows for
    /// the window once the game's pictures can be read; empty leaves the desktop's own.
    Window(const std::string& title, std::string icon);

    /// Makes the engine take its screen and its input from the window, and draw every frame in it.
    /// The window must outlive the engine.
    void Serve(Engine& engine);

    /// Sleeps until the window has news, or for a moment at most, and acts on it.
    void WaitForEvents();

    /// The shortest time from one frame to the next that the render settings allow.
    std::chrono::duration<double> FrameInterval() const;

private:
    class System;

    /// SDL's hold on the display.
    struct Display {
        Display();
        ~Display();
    };

    void PollEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void ReportMetrics();
    void FollowTextField();
    void ShowIcon();

    std::string icon;
    Display display;
    SdlOwned<SDL_Window> window;
    WindowPainter painter;
    InputTranslator input;
};

} // namespace varelon
