#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/requests/tile_requests.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/animation/grid_animator.h"
#include "board_view/stage/playfield.h"
#include "content/assets/asset_manager.h"
#include "flow/levels/puzzle_grid_loader.h"
#include "platform/application/application.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/renderer.h"
#include "scenes/board/board_scene.h"
#include "scenes/composition.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace varelon {
namespace {

constexpr double kFrame = 1.0 / 60;

/// The whole board breaks at once, with its effects and sounds, and the board refills; each frame of that is
/// timed with everything the game does for it but the GPU's work: the rules, the view, the effects, and
/// sorting and batching what is drawn.
void CascadeFrame(benchmark::State& state) {
    const TempFolder folder;
    Application game(Windowless{{720, 1280}},
                     {.folders = {folder / "data", folder / "cache", Folders::Standard().readOnly},
                      .buildRunLong = ComposeGame});
    Engine& engine = game.GetEngine();
    SceneManager& scenes = engine.Scenes();

    // Every frame is drawn, as in play, so that nothing is left to be done on the first frame timed.
    const auto step = [&] {
        engine.Step(kFrame);
        Renderer::Current().BuildFrame();
    };
    for (int frame = 0; frame < 600 && !scenes.Active().Services().TryResolve<AssetManager>(); ++frame)
        step();
    // The board scene plays the level that the hand-off names, as the map names it.
    scenes.Active().Services().Resolve<PuzzleGridLoader>().SetNextPuzzle(kFirstLevel);
    scenes.Load(kBoardScene);
    for (int frame = 0; frame < 600; ++frame)
        step();

    auto& grid = scenes.Active().Services().Resolve<PuzzleGrid>();
    auto& animator = scenes.Active().Services().Resolve<GridAnimator>();

    // A level that no clear can win, so that what is timed is the cascade and not the end of the level.
    const PuzzleBoard& first = *grid.BoardData();
    auto level = std::make_shared<PuzzleBoard>();
    level->data = first.data;
    level->artTheme = first.artTheme;
    level->LocaleID = first.LocaleID;
    level->data.puzzleGoal.primaryGoal = {.objective = PuzzleObjective::Score, .goalValue = 100'000'000};
    level->data.puzzleGoal.secondaryGoal = {};
    level->data.puzzleGoal.turnCount = 250;
    grid.ExitBoard(false);
    grid.StartBoard(level);
    for (int frame = 0; frame < 600; ++frame)
        step();

    // The stage's clips are decoded on workers in a real run, which a run in virtual time has none of: they
    // would be timed on this thread, so the stage is left out.
    if (auto* stage = scenes.Find<Playfield>()) stage->GetNode().SetActive(false);

    std::vector<double> frames;
    double firstClearLongest = 0;
    int mostDrawCalls = 0;
    const auto cascade = [&](bool timed) {
        TileBreakMessage::SendImmediate(
            [](const IPuzzleTile& tile) { return TileExtensions::IsValid(&tile); }, TileType::BoxClear,
            grid.GridWidth() / 2, grid.GridHeight() / 2);
        grid.ManualResolve();
        for (int frame = 0; frame < 400; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            step();
            const auto end = std::chrono::steady_clock::now();
            const double took = std::chrono::duration<double, std::milli>(end - start).count();
            if (!timed) firstClearLongest = std::max(firstClearLongest, took);
            if (timed) {
                frames.push_back(took);
                mostDrawCalls = std::max(mostDrawCalls, Renderer::Current().Stats().drawCalls);
            }
            if (frame > 30 && !animator.InAnimation() && animator.QueuedCount() == 0) break;
        }
    };
    // The first one, which also loads the effects, is timed apart: a slow frame there is a hitch that the
    // player sees once a launch.
    cascade(false);
    for ([[maybe_unused]] auto _ : state)
        cascade(true);

    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames[static_cast<std::size_t>(share * static_cast<double>(frames.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["draw_calls"] = mostDrawCalls;
    state.counters["first_clear_max_ms"] = firstClearLongest;
    state.counters["frames"] = static_cast<double>(frames.size());
}

BENCHMARK(CascadeFrame)->Name("Frame/Cascade")->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varelon
