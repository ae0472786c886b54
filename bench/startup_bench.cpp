#include "flow/loading/scene_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/drawing/draw_state.h"
#include "platform/render/renderer.h"
#include "platform/widgets/pointer/hit_test.h"
#include "process_memory.h"
#include "scenes/composition.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace varelon {
namespace {

using Wall = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(1.0 / 60));

/// The most memory that the process has held since the last ResetPeakMemory, in megabytes.
double PeakMegabytes() {
    return ProcessMegabytes("VmHWM");
}

void ResetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool IsShown(std::string_view name) {
    const Node* node = SceneManager::Current().FindNode(name);
    return node && DrawStateOf(*node).alpha > 0;
}

/// A player who has won the first level, as the data folder keeps them.
FolderSet AReturningPlayer(GameDriver& game) {
    BoardPlayer player(game);
    OpenTheFirstLevel(game);
    player.PlayUntilWon();
    game.WaitFor("the victory panel", [&] { return game.IsShown("Next"); }, 30);
    return game.Quit();
}

/// A returning player launches the game and taps Play as soon as it is offered; timed until the map is shown
/// and the overlay has gone. It runs in real time, with worker threads, at sixty frames a second; each frame
/// is built for drawing, and only the GPU's part is left out.
void StartupToMap(benchmark::State& state) {
    GameDriver setUp;
    const FolderSet folders = AReturningPlayer(setUp);

    double seconds = 0;
    double peak = 0;
    double before = 0;
    int frames = 0;
    for ([[maybe_unused]] auto _ : state) {
        ResetPeakMemory();
        before = std::max(before, PeakMegabytes());
        const auto start = Wall::now();
        {
            Engine engine({.folders = folders, .virtualTime = false, .buildRunLong = [](Scene& scene) {
                               Screen::SetMetrics({.size = {720, 1280}});
                               ComposeGame(scene);
                           }});
            SceneManager& scenes = engine.Scenes();
            const auto onTheMap = [&] {
                return scenes.Active().Name() == SceneLoader::kMenuScene && IsShown("Map/View") &&
                       !IsShown("LoadingPanel/Overlay/Cover");
            };

            std::optional<Vec2> pressed;
            auto last = Wall::now();
            frames = 0;
            while (!onTheMap()) {
                const auto frameStart = Wall::now();
                engine.Step(
                    std::chrono::duration<double>(frameStart - std::exchange(last, frameStart)).count());
                Renderer::Current().BuildFrame();
                ++frames;

                // Down on one frame, and up on the next, as a finger would.
                if (pressed) {
                    Input::Push(PointerEvent{PointerEvent::Kind::Up, *pressed});
                    pressed.reset();
                } else if (const Node* play = scenes.FindNode("Returning/Play");
                           play && IsShown("Returning/Play") && TapTargetAt(ScreenCenterOf(*play)) == play) {
                    pressed = ScreenCenterOf(*play);
                    Input::Push(PointerEvent{PointerEvent::Kind::Down, *pressed});
                }

                if (Wall::now() - start > std::chrono::seconds(60)) {
                    state.SkipWithError("The map never came.");
                    return;
                }
                std::this_thread::sleep_until(std::max(frameStart + kFrame, Wall::now()));
            }
            seconds += std::chrono::duration<double>(Wall::now() - start).count();
            peak = std::max(peak, PeakMegabytes());
        }
    }

    state.counters["seconds"] = {seconds, benchmark::Counter::kAvgIterations};
    state.counters["peak_mb"] = peak;
    // What the process held before the launch: the set-up's launch leaves some behind.
    state.counters["before_mb"] = before;
    state.counters["frames"] = frames;
}

BENCHMARK(StartupToMap)->Name("Startup/ToMap")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace varelon
