#include "board/grid/puzzle_grid.h"
#include "board/phases/grid_phase_manager.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/application/virtual_display.h"
#include "platform/engine/scene_manager.h"
#include "process_memory.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace varelon {
namespace {

constexpr int kLevels = 15;

bool InScene(std::string_view scene) {
    return SceneManager::Current().Active().Name() == scene;
}

/// Opens the level from the map, as the level tester does, and waits until its board takes a move.
void PlayLevelFromTheMap(GameDriver& game, const std::string& name) {
    auto& levels = game.Service<PuzzleGridLoader>();
    levels.SetPreloadedPuzzle(nullptr, false);
    levels.SetNextPuzzle(LevelGuid(name));
    game.Service<SceneLoader>().LoadGridScene();
    game.WaitFor(
        fmt::format("the board of {}", name),
        [&] {
            const auto* phases = game.TryService<GridPhaseManager>();
            return InScene(SceneLoader::kGridScene) && phases &&
                   phases->CurrentState() == GridPhase{GridPhaseType::PlayerInput, false};
        },
        60);
    game.Wait(1);
}

void BackToTheMap(GameDriver& game) {
    game.Service<SceneLoader>().LoadMenuScene();
    game.WaitFor("the map", [&] { return InScene(SceneLoader::kMenuScene) && game.IsShown("Map/View"); }, 60);
    game.Wait(1.5);
}

/// The game in a real window, in real time, with the workers that decode each scene's pictures as it is
/// built: the road's levels are opened one after another from the map, and the resident memory is read on the
/// map after each, with nothing trimmed by hand. It should stay level from level: what a level loads it gives
/// back when the map replaces it.
void LevelsInAWindow(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        std::optional<VirtualDisplay> display;
        try {
            display.emplace();
        } catch (const std::exception& failure) {
            state.SkipWithError(fmt::format("No X server can be started here: {}", failure.what()).c_str());
            return;
        }
        GameDriver game(GameDriver::InAWindow{});
        OpenTheMap(game);
        std::vector<double> resident;
        for (int level = 0; level < kLevels; ++level) {
            const std::string name = fmt::format("Orchard{}", level);
            PlayLevelFromTheMap(game, name);
            BackToTheMap(game);
            resident.push_back(ProcessMegabytes("VmRSS"));
            std::fprintf(stderr, "after level %d (%s): rss %.1f MB\n", level + 1, name.c_str(),
                         resident.back());
        }
        game.log.TakeErrors();
        state.counters["rss_after_1_mb"] = resident.front();
        state.counters["rss_after_15_mb"] = resident.back();
        state.counters["rss_growth_mb_per_level"] = (resident.back() - resident[4]) / (kLevels - 5);
    }
}

BENCHMARK(LevelsInAWindow)->Name("Memory/LevelsInAWindow")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace varelon
