#pragma once

#include "platform/application/application.h"
#include "platform/library/date_time.h"
#include "support/log_recorder.h"
#include "support/temp_folder.h"
#include "support/test_pointer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

class Kit;

/// Plays the real game as a player would, with no window, in virtual time and on a data folder of its own.
///
/// Nodes are named as for Node::Find, so "Options/Close" is the close button of that panel. What a player
/// could not do throws, with the reason. So does a text that shows its "$" key, which is looked for after
/// every tap and wait. A logged error fails the test unless it is taken from `log`.
class GameDriver {
public:
    static constexpr double kPatienceSeconds = 10;

    /// The title of the game's window.
    static constexpr std::string_view kWindowTitle = "Varelon Pomtrix";

    /// Returns once the first scene is open and the language has loaded. Every chance of the run follows
    /// from the seed.
    explicit GameDriver(Vec2 screenSize = {540, 960}, std::uint64_t seed = 1);

    /// As launched with `--dev`: the developers' tools are in the board scene and on the map.
    struct WithDeveloperTools {};
    explicit GameDriver(WithDeveloperTools, Vec2 screenSize = {540, 960}, std::uint64_t seed = 1);

    /// In a real window on the display that DISPLAY names, in real time, its frames paced as in play.
    struct InAWindow {};
    explicit GameDriver(InAWindow);

    /// Quits, and launches again on the same data folder.
    void Relaunch();

    /// Quits, and keeps the folders for as long as the driver lives, for a launch of one's own.
    FolderSet Quit();

    // ---- Letting time pass

    void Wait(double seconds);

    /// The window takes another size, in a frame of no length, as when a player drags its edge: the canvas
    /// and the camera refit and the layout follows, but nothing moves on in time.
    void Resize(Vec2 newScreenSize);

    /// The window is minimised for that long: the game pauses, the world's clock moves on, and it resumes.
    void StayAway(Duration away);

    /// `what` completes "waited in vain for".
    void WaitFor(std::string_view what, const std::function<bool()>& condition,
                 double limitSeconds = kPatienceSeconds);

    /// The same, and says whether it came.
    bool WaitUntil(const std::function<bool()>& condition, double limitSeconds = kPatienceSeconds);

    // ---- Acting

    /// Taps the middle of a control, as soon as it is in view and nothing covers it.
    void Tap(std::string_view control);

    /// Where a tap on the control would go, in screen units, once it is in view, holds still and nothing
    /// covers it.
    Vec2 TapPoint(std::string_view control);

    /// Into the text field that is being edited.
    void Type(std::string text);

    // ---- Looking

    bool IsShown(std::string_view name);

    /// The active node of that name.
    Node& Find(std::string_view name);

    /// That of the first label on or below the node.
    std::string TextOf(std::string_view name);

    /// One of the current scene, or of the whole run.
    template <class T>
    T& Service() {
        return Scenes().Active().Services().Resolve<T>();
    }

    /// The same, or null where the current scene has none.
    template <class T>
    T* TryService() {
        return Scenes().Active().Services().TryResolve<T>();
    }

    void Screenshot(const std::filesystem::path& path);

    // ---- Setting the stage

    /// Builds a node on a canvas in front of the current scene.
    Node& Show(std::string name, const std::function<void(Kit&)>& build);

    /// From the next launch on, the backend reads this JSON in place of its packed table of that name, such
    /// as "remote_config".
    void ReplaceServerTable(std::string_view name, std::string_view json);

    LogRecorder log;
    /// For drags, the wheel, and taps on what has no name.
    TestPointer pointer;

private:
    SceneManager& Scenes();
    /// Why a tap on it would not arrive; nothing if it would.
    std::optional<std::string> ObstacleTo(std::string_view control);
    bool StepUntil(const std::function<bool()>& condition, double limitSeconds);
    /// One frame: of a sixtieth of a second, or in a window of the time that has passed since the last.
    void Frame();
    void CheckTexts();

    Vec2 screenSize;
    std::uint64_t seed = 1;
    bool windowed = false;
    bool developerTools = false;
    std::chrono::steady_clock::time_point lastFrame;
    TempFolder folder;
    /// The game's own files, unless a server table was replaced.
    std::filesystem::path readOnly;
    std::optional<Application> game;
};

} // namespace varelon
