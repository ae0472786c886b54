/*
 * Runs the game one frame at a time and fixes the order in which everything takes its turn. The
 * constructor claims the single engine slot, resets the run state and builds the scene that lasts
 * the whole run. Step then moves clock, input, tasks, components, scenes and frame systems on.
 * ShutDown takes it all down again, both from the destructor and when the constructor fails.
 */
#include "platform/engine/engine.h"

#include "platform/engine/async/scheduler.h"
#include "platform/engine/async/workers.h"
#include "platform/engine/clock.h"
#include "platform/engine/component_list.h"
#include "platform/engine/input/input.h"
#include "platform/library/log.h"
#include "platform/library/random.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

Engine* currentEngine = nullptr;

} // namespace

Engine& Engine::Current() {
    if (!currentEngine) throw std::logic_error("No engine is running.");
    return *currentEngine;
}

std::string_view Engine::AppVersion() {
    return VARELON_VERSION;
}

Engine::Engine(EngineOptions options) {
    if (currentEngine) throw std::logic_error("Only one engine can run at a time.");
    ResetRunState();
    currentEngine = this;

    Folders::Use(std::move(options.folders));
    SeedRandom(options.seed);
    if (options.virtualTime) Clock::UseVirtualTime();
    Workers::Current().UseThreads(!options.virtualTime);

    try {
        scenes->BuildRunLong(options.buildRunLong ? options.buildRunLong : [](Scene&) {});
    } catch (...) {
        // A constructor that throws gets no destructor call, so the slot must be freed here or no
        // later engine could be made.
        ShutDown();
        throw;
    }
}

Engine::~Engine() {
    ShutDown();
}

void Engine::Step(double realSeconds) {
    Scheduler& scheduler = Scheduler::Current();
    ComponentList& components = ComponentList::Current();
    Clock::Advance(realSeconds);

    RunSystems(&FrameSystem::PollEvents);
    Input::BeginFrame();
    RunSystems(&FrameSystem::HandleInput);

    Workers::Current().Deliver();
    scheduler.ResumeTasks();

    components.StartNew();
    const bool firstSceneIsOpen = &scenes->Active() != &scenes->RunLong();
    // The flag is only used up once a scene other than the run-long one is active, so the first
    // announcement waits for that.
    if (firstSceneIsOpen && !std::exchange(launchAnnounced, true)) AnnouncePause();

    components.EarlyUpdate();
    components.Update();
    scheduler.ResumeSequences();
    components.Animate();
    components.LateUpdate();
    scheduler.ResumeEndOfFrameWaits();

    scenes->EndFrame();

    RunSystems(&FrameSystem::Layout);
    RunSystems(&FrameSystem::Present);
}

void Engine::SetPaused(bool pause) {
    if (std::exchange(paused, pause) != pause) AnnouncePause();
}

void Engine::AnnouncePause() {
    ComponentList::Current().SendPause(paused);
    pauseChanged.Raise(paused);
}

// The size is read again on each pass, so a system added during a step still gets that step in the
// same frame.
void Engine::RunSystems(void (FrameSystem::*step)()) {
    // By index: one system may add another.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        Log::CatchAll("a frame system", [&] { (*systems[i].*step)(); });
    }
}

void Engine::ShutDown() {
    ComponentList::Current().SendQuit();
    quitting.Raise();

    Workers::Current().Close();
    Scheduler::Current().StopEverything();
    scenes->CloseEverything();
    // Stops whatever was started while the scenes were closing.
    Scheduler::Current().StopEverything();
    scenes.reset();

    while (!systems.empty()) {
        // Off the list before it is destroyed, so FindSystem no longer meets it.
        const auto newest = std::move(systems.back());
        systems.pop_back();
    }
    ResetRunState();
    currentEngine = nullptr;
}

} // namespace varelon
