#pragma once

#include "platform/engine/folders.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/callback.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace varelon {

/// Work that happens once a frame for the whole game: the window, the pointer, layout, drawing, sound.
/// Within each step the systems run in the order they were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;

    /// First in the frame, before Input changes: the time to push input events.
    virtual void PollEvents() {}
    /// Once Input has changed.
    virtual void HandleInput() {}
    /// After destruction and scene replacement.
    virtual void Layout() {}
    /// Last in the frame.
    virtual void Present() {}
};

struct EngineOptions {
    FolderSet folders;
    /// Every random generator of the run follows from it.
    std::uint64_t seed = 1;
    /// Frames last what Step is told, the date is fixed and there are no worker threads, so that a run
    /// repeats.
    bool virtualTime = true;
    /// Binds the services that last the whole run. It may also define scenes and register templates.
    Scene::Builder buildRunLong;
};

/// One run of the game: its scenes and the order of its frame. It knows nothing of windows or drawing.
/// There is one at a time; making it and destroying it resets all run state.
class Engine {
public:
    /// Throws when there is none.
    static Engine& Current();

    /// The version text that the build was given, such as "1.0.0".
    static std::string_view AppVersion();

    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Sends OnQuit, closes every scene and cancels whatever is still under way.
    ~Engine();

    /// Runs one frame that took so long.
    void Step(double realSeconds);

    SceneManager& Scenes() {
        return *scenes;
    }

    template <std::derived_from<FrameSystem> T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems.push_back(std::move(system));
        return added;
    }

    template <std::derived_from<FrameSystem> T>
    T* FindSystem() const {
        for (const auto& system : systems) {
            if (auto* match = dynamic_cast<T*>(system.get())) return match;
        }
        return nullptr;
    }

    /// The system of that type, added on first use.
    template <std::derived_from<FrameSystem> T>
    T& System() {
        T* system = FindSystem<T>();
        return system ? *system : AddSystem<T>();
    }

    /// Tells the components and `pauseChanged`. Whoever drives the frames decides whether they go on.
    void SetPaused(bool pause);

    bool IsPaused() const {
        return paused;
    }

    /// Asks whoever drives the frames to end the run after this one.
    void RequestQuit() {
        quitRequested = true;
    }

    bool QuitRequested() const {
        return quitRequested;
    }

    /// OnPause and OnQuit, for what is not a component.
    Event<bool> pauseChanged;
    Event<> quitting;

private:
    void RunSystems(void (FrameSystem::*step)());
    void AnnouncePause();
    void ShutDown();

    std::vector<std::unique_ptr<FrameSystem>> systems;
    std::unique_ptr<SceneManager> scenes = std::make_unique<SceneManager>();
    bool paused = false;
    bool launchAnnounced = false;
    bool quitRequested = false;
};

} // namespace varelon
