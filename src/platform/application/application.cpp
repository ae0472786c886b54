#include "platform/application/application.h"

#include "platform/application/sdl_owned.h"
#include "platform/application/window.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/input/screen.h"
#include "platform/library/disk/files.h"
#include "platform/library/disk/folder_lock.h"
#include "platform/library/log.h"
#include "platform/render/renderer.h"

#include <fmt/format.h>

#include <cstdio>
#include <thread>

namespace varelon {
namespace {

using WallClock = std::chrono::steady_clock;

std::unique_ptr<FolderLock> TakeFolders(const FolderSet& folders) {
    std::unique_ptr<FolderLock> lock;
    try {
        lock = std::make_unique<FolderLock>(folders.data);
    } catch (const FolderInUseError& error) {
        throw StartupError(
            fmt::format("{}. Close that one first, or choose another data folder.", error.what()));
    } catch (const std::filesystem::filesystem_error& error) {
        throw StartupError(
            fmt::format("The game cannot save in {} ({}). Make it writable, or choose another data folder.",
                        folders.data.string(), error.code().message()));
    }

    // What is cached can be made again, so trouble with that folder is left to those who write to it.
    std::error_code ignored;
    std::filesystem::create_directories(folders.cache, ignored);
    return lock;
}

/// Has `prepare` run once the engine stands, and before any of the game's code.
void BeforeTheGame(EngineOptions& options, std::function<void()> prepare) {
    options.buildRunLong = [prepare = std::move(prepare),
                            build = std::move(options.buildRunLong)](Scene& scene) {
        prepare();
        if (!build) return;
        try {
            build(scene);
        } catch (const std::exception& failure) {
            // For the player's log, which closes with the engine. Whoever catches it tells the terminal,
            // once.
            Log::Info("The game cannot start: {}", failure.what());
            throw;
        }
    };
}

} // namespace

void ReportFailure(const std::string& title, const std::string& message) {
    fmt::print(stderr, "{}\n", message);
    // On the display that the window would have opened on; without one the terminal has said it all. The
    // game has stopped, so a request to end it ends it, box or not.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // A sentence a line, since the box does not wrap its text.
    std::string lines = message;
    for (std::size_t end = lines.find(". "); end != std::string::npos; end = lines.find(". ", end))
        lines.replace(++end, 1, "\n");
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), lines.c_str(), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Application::Application(const Windowed& form, EngineOptions options)
    : dataLock(TakeFolders(options.folders)), window(std::make_unique<Window>(form.title, form.icon)) {
    options.virtualTime = false;
    BeforeTheGame(options, [this] {
        window->Serve(Engine::Current());
        AudioMixer::Current().OpenDevice();
    });
    engine.emplace(std::move(options));
}

Application::Application(const Windowless& form, EngineOptions options)
    : dataLock(TakeFolders(options.folders)) {
    options.virtualTime = true;
    BeforeTheGame(options, [&form] { Screen::SetMetrics({.size = form.screenSize}); });
    engine.emplace(std::move(options));
}

Application::~Application() = default;

void Application::Run() {
    if (window) return RunInRealTime();

    while (!engine->QuitRequested()) {
        Step();
    }
}

void Application::RunInRealTime() {
    auto previousFrame = WallClock::now();
    auto due = previousFrame;

    while (!engine->QuitRequested()) {
        if (engine->IsPaused()) {
            Log::CatchAll("the window", [this] { window->WaitForEvents(); });
            continue;
        }

        const auto now = WallClock::now();
        Step(std::chrono::duration<double>(now - std::exchange(previousFrame, now)).count());

        // Counted from when this frame was due, so that oversleeping does not add up; but a slow frame is not
        // made up for.
        due = std::max(due + std::chrono::round<WallClock::duration>(window->FrameInterval()),
                       WallClock::now());
        std::this_thread::sleep_until(due);
    }
}

void Application::Step(double seconds) {
    engine->Step(seconds);
}

void Application::Screenshot(const std::filesystem::path& path) {
    WriteFileAtomically(path, Renderer::Current().Capture().EncodePng());
}

void Application::Screenshot(const std::filesystem::path& path, Vec2 screenSize) {
    const auto refit = [this](const ScreenMetrics& metrics) {
        Screen::SetMetrics(metrics);
        Step(0);
    };

    const ScreenMetrics before = Screen::Metrics();
    refit({screenSize, before.density, before.dotsPerInch});
    const PixelImage picture = Renderer::Current().Capture();
    refit(before);
    WriteFileAtomically(path, picture.EncodePng());
}

} // namespace varelon
