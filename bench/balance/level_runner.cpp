/*
 * Plays a level in a running game and reports how it ended. Play calls PlayOnce, which launches a
 * fresh game, brings the bot to rest, opens the level, sets the bot playing and waits until the
 * Watch has seen an end or a standstill. The Watch gathers the outcome from the game's messages,
 * so it is made after the game and dropped before it. Failures on the way travel as exceptions to
 * Play, which turns them into the error of the outcome. MapLevels stands apart and reads the
 * levels from the packed assets without a launch.
 */
#include "balance/level_runner.h"

#include "board/animation/grid_animator_interface.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase.h"
#include "content/bundles/data_bundle.h"
#include "core/messages/message_center.h"
#include "devtools/quibbot.h"
#include "flow/composition/run_long_context.h"
#include "flow/levels/puzzle_loader.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/clock.h"
#include "platform/engine/folders.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/random.h"
#include "support/game/first_level.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace varelon {
namespace {

/// What the bot says while it cannot find a move.
constexpr std::string_view kStuckWords = "I'm stuck";

std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "; ") + line;
    return joined;
}

} // namespace

std::vector<MapLevel> MapLevels(std::string_view mapName) {
    // Read before any launch, from the packed files beside the program.
    RegisterGameAssets();
    const std::shared_ptr<AssetBundle> bundle =
        AssetBundle::Open(Folders::Standard().readOnly / "Bundles" / DataBundle::kName);
    const auto map = bundle->Load<Map>(DataBundle::AssetPath("Map", mapName));
    if (!map) throw std::runtime_error(fmt::format("There is no map {}.", mapName));

    // The map names its levels by GUID; the folder of levels gives their names.
    const std::string folder = DataBundle::AssetPath("PuzzleBoard", "");
    // Cut after the last slash, so that it holds the folder alone and matches the path of whatever
    // lies in it.
    const std::string prefix = folder.substr(0, folder.rfind('/') + 1);
    std::map<std::string, std::string> names;
    for (const std::string& path : bundle->AssetNames()) {
        if (!path.starts_with(prefix)) continue;
        if (const auto level = bundle->Load<PuzzleBoard>(path)) names[level->ObjectID()] = level->Name();
    }

    std::vector<MapLevel> levels;
    for (const MapData& entry : map->Object()) {
        const auto name = names.find(entry.puzzle);
        // Throws rather than skips: a level's number comes from the count of levels before it, so
        // a skipped entry would shift the numbers of those that follow.
        if (name == names.end())
            throw std::runtime_error(
                fmt::format("The map {} lists a level that is not packed: {}.", mapName, entry.puzzle));
        levels.push_back({name->second, static_cast<int>(levels.size()) + 1, entry.puzzle});
    }
    return levels;
}

// Counts the thresholds reached: with 1000, 2000 and 3000 a score of 2500 gives 2. A score of 500
// reaches none, and the clamp lifts it to 1. It does not check that the game was won, so it is
// meant for wins alone.
int StarsForWin(const PuzzleBoard& level, std::uint64_t score) {
    const ScoreThreshold& thresholds = level.Object().puzzleGoal.scoreThreshold;
    int stars = 0;
    for (const std::uint32_t threshold : {thresholds.star1, thresholds.star2, thresholds.star3}) {
        if (score >= threshold) ++stars;
    }
    return std::clamp(stars, 1, 3);
}

/// Follows one game on the bus.
struct LevelRunner::Watch {
    Owner listener;
    // Null from a Reset until the next board starts, which is what PlayOnce waits for.
    std::shared_ptr<PuzzleBoard> board;
    bool ended = false;
    GameOutcome outcome;
    double lastProgress = 0;

    void Reset() {
        board.reset();
        ended = false;
        outcome = {};
        lastProgress = Clock::RealTime();
    }

    // The callbacks hold this and a reference to the game. The Watch therefore has to stay at one
    // address, as it does behind its unique_ptr, and the game has to outlive the listening.
    void Listen(GameDriver& game) {
        const auto progress = [this] { lastProgress = Clock::RealTime(); };
        MessageCenter::AddListener<MessageID::BoardStarted>(
            listener, [this, progress](const std::shared_ptr<PuzzleBoard>& started) {
                // A board that starts again begins with a blank outcome, so the moves and score of
                // a run before it are not counted in.
                board = started;
                ended = false;
                outcome = {};
                progress();
            });
        MessageCenter::AddListener<MessageID::TileMoved>(listener, [this, progress](int made) {
            static_cast<void>(made);
            ++outcome.movesMade;
            progress();
        });
        MessageCenter::AddListener<MessageID::ScoreChanged>(listener, [this, progress](std::uint64_t score) {
            outcome.score = score;
            progress();
        });
        MessageCenter::AddListener<MessageID::PuzzleVictoryStart>(
            listener, [this, progress, &game](const PuzzleGoal&) {
                // Read as the victory starts, because the moves left turn into a bonus afterwards.
                // Without a turn limit movesLeft keeps its 0.
                const auto& keeper = game.Service<PuzzleGoalKeeper>();
                if (keeper.HasTurnLimit()) outcome.movesLeft = keeper.TurnsLeft();
                progress();
            });
        // The game is over here and not at PuzzleVictoryStart, so changes of score between the two
        // still reach the outcome.
        MessageCenter::AddListener<MessageID::PuzzleVictory>(listener, [this](const PuzzleGoal&) {
            outcome.won = true;
            ended = true;
        });
        MessageCenter::AddListener<MessageID::OutOfMoves>(listener, [this] {
            outcome.won = false;
            outcome.movesLeft = 0;
            ended = true;
        });
    }
};

// Defined here, like the destructor, because the unique_ptr needs the complete Watch, which the
// header only declares.
LevelRunner::LevelRunner() = default;

void LevelRunner::Launch(std::uint64_t seed) {
    // The Watch goes first, as its callbacks refer to the game that is dropped next. It stays null
    // until the launch has come through, so Play can tell whether there is anything gathered to
    // keep.
    watch.reset();
    game.reset();
    game.emplace(GameDriver::WithDeveloperTools{}, Vec2{540, 960}, seed);
    OpenTheFirstLevel(*game);
    game->WaitFor(
        "the bot",
        [this] {
            const PuzzleGrid* grid = game->TryService<PuzzleGrid>();
            return grid && grid->HasPuzzleBoardData() && Quibbot::Bot() != nullptr;
        },
        30);
    watch = std::make_unique<Watch>();
    watch->Listen(*game);
}

LevelRunner::~LevelRunner() = default;

void LevelRunner::OpenLevel(const MapLevel& level) {
    const auto isOpen = [&] {
        const auto* grid = game->TryService<PuzzleGrid>();
        return grid && grid->HasPuzzleBoardData() && grid->BoardData()->ObjectID() == level.guid;
    };
    if (isOpen()) return;
    PuzzleLoader* loader = SceneManager::Current().Find<PuzzleLoader>();
    if (!loader) throw std::runtime_error("No board scene is open.");
    loader->PlayLevel(level.guid);
    game->WaitFor(fmt::format("the level {}", level.name), isOpen, 30);
}

void LevelRunner::WaitForTheIdleBot() {
    // This condition also acts: a ready bot in another state is sent to the idle state and the
    // answer is false, so a later check has to find it in a QueryState.
    game->WaitFor(
        "the bot to rest",
        [] {
            Quibbot* bot = Quibbot::Bot();
            if (!bot || bot->Phase() != Quibbot::StateResolveType::Ready) return false;
            if (dynamic_cast<const Quibbot::QueryState*>(bot->CurrentState())) return true;
            // Its statistics would replay the level after a countdown, with no seed of ours.
            bot->TransitionToState(Quibbot::IdleState("Waiting for the next game..."));
            return false;
        },
        30);
}

GameOutcome LevelRunner::PlayOnce(const MapLevel& level, std::uint64_t seed) {
    // A launch of its own for each game, so that a seed gives the same game whatever was played before.
    Launch(seed);
    WaitForTheIdleBot();
    OpenLevel(level);
    Quibbot* bot = Quibbot::Bot();
    if (!bot) throw std::runtime_error("The bot has left the board.");
    bot->TransitionToState(std::make_unique<Quibbot::AutoPlayState>());
    // Looks the bot up anew at each check, so the wait does not lean on the pointer taken before
    // the level started again.
    game->WaitFor("the bot to start", [] {
        const Quibbot* live = Quibbot::Bot();
        return live && dynamic_cast<const Quibbot::AutoPlayState*>(live->CurrentState()) != nullptr;
    });
    // The bot has asked for the level to start again; the board deals on the next frames.
    SeedRandom(seed);
    // Opening the level may have left its board in the Watch. Without the reset the wait below
    // could accept that one at once, instead of the board dealt from the seed.
    watch->Reset();
    game->WaitFor(fmt::format("the level {} to start again", level.name),
                  [&] { return watch->board && watch->board->ObjectID() == level.guid; });

    while (!watch->ended) {
        // Each move, change of score or start of a board pushes the limit on: with the last of
        // them at 100, the board counts as stuck once the clock is past 190. If a wait ends with
        // neither condition met, the loop waits again.
        const auto stalled = [&] { return Clock::RealTime() - watch->lastProgress > kStallSeconds; };
        game->WaitUntil([&] { return watch->ended || stalled(); }, kStallSeconds);
        if (!watch->ended && stalled()) {
            const PuzzleGrid* grid = game->TryService<PuzzleGrid>();
            const std::string speech = Quibbot::Bot() && game->IsShown("BotMenu/Speech")
                                           ? game->TextOf("BotMenu/Speech")
                                           : std::string();
            // The bot's words and the missing board only add hints to the message. Play catches
            // this and keeps the moves and the score gathered so far.
            throw std::runtime_error(
                fmt::format("The board is stuck after {} moves: nothing happened for {} seconds{}{}.",
                            watch->outcome.movesMade, kStallSeconds,
                            speech.find(kStuckWords) != std::string::npos ? "; the bot found no move" : "",
                            grid && grid->HasPuzzleBoardData() ? "" : "; no board is open"));
        }
    }
    GameOutcome outcome = watch->outcome;
    if (outcome.won) outcome.stars = StarsForWin(*watch->board, outcome.score);
    return outcome;
}

GameOutcome LevelRunner::Play(const MapLevel& level, std::uint64_t seed) {
    GameOutcome outcome;
    try {
        outcome = PlayOnce(level, seed);
    } catch (const std::exception& failure) {
        if (watch) outcome = watch->outcome;
        outcome.error = failure.what();
    }
    // Without a game the launch failed so early that there is no log to read.
    if (!game) return outcome;
    // Logged errors count even after a win: the outcome keeps its result but carries an error, and
    // Summarise then files it under the failures. An error A with the logged lines x and y becomes
    // "A; errors logged: x; y".
    if (const std::vector<std::string> errors = game->log.TakeErrors(); !errors.empty()) {
        outcome.error +=
            (outcome.error.empty() ? "" : "; ") + fmt::format("errors logged: {}", Joined(errors));
    }
    return outcome;
}

} // namespace varelon
