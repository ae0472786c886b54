#pragma once

#include "platform/engine/engine.h"
#include "platform/library/geometry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace varelon {

class FolderLock;
class Window;

/// The game cannot start here. The message is one line for the player, and says what to do.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Tells the player why the game has stopped: on the standard error, and in a message box on the desktop,
/// since a game started from a menu has no terminal to show it. Returns once the player has closed the box,
/// or at once where there is no desktop to show one on.
void ReportFailure(const std::string& title, const std::string& message);

/// For playing: a window, sound, and real time.
struct Windowed {
    std::string title;
    /// The sprite that the desktop shows for the window, or none.
    std::string icon;
};

/// For tests and tools: no display or sound device is touched, and time is virtual.
struct Windowless {
    Vec2 screenSize{540, 960};
};

/// One launch of the game: it holds the data folder, the window and the engine, and drives the frames.
/// There is one at a time. The form decides `EngineOptions::virtualTime`.
class Application {
public:
    /// Both throw StartupError, before any game code has run, when the data folder cannot be written to or is
    /// held by another game; the first also when there is no display. What the game's own start throws is
    /// written to the log first, while the game's log is still there to keep it.
    Application(const Windowed& form, EngineOptions options);
    Application(const Windowless& form, EngineOptions options);
    ~Application();

    Engine& GetEngine() {
        return *engine;
    }

    /// Runs frames until the game asks to quit; with a window, also until that is closed or SIGINT or SIGTERM
    /// arrives. While the window is minimised the game is paused, and no frame runs.
    void Run();

    /// Runs one frame that took so long.
    void Step(double seconds = 1.0 / 60);

    /// Writes what the screen shows as a PNG file.
    void Screenshot(const std::filesystem::path& path);

    /// The same for a screen of another size. A frame of no length refits the game to it, and another one
    /// back.
    void Screenshot(const std::filesystem::path& path, Vec2 screenSize);

private:
    void RunInRealTime();

    std::unique_ptr<FolderLock> dataLock;
    std::unique_ptr<Window> window;
    std::optional<Engine> engine;
};

} // namespace varelon
