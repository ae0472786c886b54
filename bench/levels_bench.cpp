#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "process_memory.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/rewards_walk.h"
#include "ui/menu/main_menu.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <cstdio>
#include <string>

namespace varelon {
namespace {

constexpr int kLevels = 30;

/// What the allocator has handed out and not had back, in megabytes.
double LiveMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool OnTheMap(GameDriver& game) {
    return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene && game.IsShown("Map/View");
}

void WaitForTheMap(GameDriver& game) {
    game.WaitFor("the map", [&] { return OnTheMap(game); }, 60);
    game.WaitFor(
        "the map's buttons", [&] { return game.Find("Map").Require<MainMenu>().ButtonsEnabled(); }, 60);
    game.Wait(1);
}

/// Plays the level that is open to its end: from a win through the rewards, from a loss through the defeat
/// panel, to the map.
void PlayToTheMap(GameDriver& game, BoardPlayer& player, bool onward) {
    try {
        if (onward) {
            player.PlayUntilWon(200);
        } else {
            player.PlayTheLastTurn();
        }
    } catch (const std::runtime_error&) {
        // Lost; or, for the last turn, perhaps won by it.
    }
    game.WaitFor("the end of the level", [&] { return game.IsShown("Next") || game.IsShown("GiveUp"); }, 60);
    if (game.IsShown("Next")) {
        game.Tap("Next");
        TapThroughTheRewards(game, {.done = [&] { return OnTheMap(game); }});
    } else {
        game.Tap("GiveUp");
        game.WaitFor("the defeat panel", [&] { return game.IsShown("Exit"); }, 60);
        game.Tap("Exit");
    }
    WaitForTheMap(game);
}

/// A player plays level after level, each time from the map, and the process's memory is read on the map
/// after each: it should stay level once the first few have loaded what every level shares, and grow only
/// with what a new level brings (its assets, the progress that is kept). With the argument 1 the player
/// loses the first level again and again, so that neither grows. The driver's log recorder keeps every
/// line the game logs, a few kilobytes a level, which the live bytes include.
void LevelAfterLevel(benchmark::State& state) {
    const bool onward = state.range(0) == 0;
    for ([[maybe_unused]] auto _ : state) {
        GameDriver game;
        game.log.TakeErrors();
        BoardPlayer player(game);
        OpenTheFirstLevel(game);
        std::vector<double> resident;
        std::vector<double> live;
        int won = 0;
        for (int level = 0; level < kLevels; ++level) {
            game.WaitFor(
                "the level's board",
                [&] {
                    const auto* grid = game.TryService<PuzzleGrid>();
                    return grid && grid->HasPuzzleBoardData();
                },
                60);
            const std::string name = game.Service<PuzzleGrid>().BoardData()->Name();
            PlayToTheMap(game, player, onward);
            won += player.Won() ? 1 : 0;
            malloc_trim(0);
            resident.push_back(ProcessMegabytes("VmRSS"));
            live.push_back(LiveMegabytes());
            std::fprintf(stderr, "after level %d (%s, %s after %d moves): rss %.2f MB, live %.3f MB\n",
                         level + 1, name.c_str(), player.Won() ? "won" : "lost", player.MovesMade(),
                         resident.back(), live.back());
            // Hearts come back while the player is away, so that a loss does not end the run.
            game.StayAway(std::chrono::hours(3));
            game.Tap("FocusLevel");
            TapPlayOnTheLevelStart(game);
            game.WaitFor(
                "the board",
                [] { return SceneManager::Current().Active().Name() != SceneLoader::kMenuScene; }, 60);
        }
        game.log.TakeErrors();
        state.counters["levels"] = kLevels;
        state.counters["levels_won"] = won;
        state.counters["rss_after_5_mb"] = resident[4];
        state.counters["rss_after_30_mb"] = resident.back();
        state.counters["live_after_5_mb"] = live[4];
        state.counters["live_after_30_mb"] = live.back();
        state.counters["live_growth_kb_per_level"] = (live.back() - live[9]) * 1024 / (kLevels - 10);
    }
}

BENCHMARK(LevelAfterLevel)->Name("Memory/Levels")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace varelon
