#include "battle/abilities/ability_simulation.h"
#include "battle/abilities/special_ability.h"
#include "battle/battle_fixture.h"
#include "battle/charms/families/area_charm_effects.h"
#include "battle/charms/families/blocker_conversion_charm_effects.h"
#include "battle/charms/families/shaped_charm_effects.h"
#include "battle/charms/families/special_making_charm_effects.h"
#include "battle/charms/families/tile_breaking_charm_effects.h"
#include "battle/charms/special_spawn_charm_effects.h"
#include "battle/enemy/abilities/blocking_abilities.h"
#include "battle/enemy/abilities/mixed_blocker_abilities.h"
#include "battle/enemy/abilities/moving_abilities.h"
#include "board/board_fixture.h"
#include "board/breaking/tile_break_records.h"
#include "board/goals/goals.h"
#include "board_view/vfx/vfx_path.h"
#include "content/entities/charm_data.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"
#include "simulator/rules/simulation_matcher.h"
#include "simulator/rules/simulation_mover.h"
#include "simulator/run/puzzle_grid_simulation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The live board and the simulator play the same rules apart, on purpose, in a few places: where a match
// leaves its special and which one, which step of a cascade a score counts from, what a clear scores, in
// which order tiles slide round what stays in its cell, how wide a fog lies and when the holes that a special
// pair leaves fill. Each case here is a board on which both promise the same cells, grid decorators, tiles
// hit and goals, played by the same swap; the score is compared only where both score the same tiles, and
// then with the simulator's steps counted from 0 and the board's from 1, ten points a tile apart. New tiles
// have no colour on both, so that what falls in matches nothing by chance.

namespace varelon {
namespace {

using Text = std::vector<std::string>;

const Legend kKinds = {
    {'-', Tile(TileColor::Red, TileType::RowClear)},
    {'|', Tile(TileColor::Red, TileType::ColumnClear)},
    {'B', Tile(TileColor::Red, TileType::BoxClear)},
    {'b', Tile(TileColor::Green, TileType::BoxClear)},
    {'*', Tile(TileColor::None, TileType::ColorClear)},
    {'j', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)},
    {'J', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2)},
    {'l', Tile(TileColor::Green, TileType::Basic, TileDecoratorType::Lockbox, 1)},
    {'X', Tile(TileColor::Obstacle, TileType::PlateObstacle)},
    {'x', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 2)},
    {'W', Tile(TileColor::Obstacle, TileType::TrashObstacle)},
    {'C', Tile(TileColor::Obstacle, TileType::IceCream)},
    {'I', Tile(TileColor::None, TileType::CollectItem)},
    {'H', Tile(TileColor::Obstacle, TileType::Homework)},
    {'M', Tile(TileColor::Obstacle, TileType::Multiplier)},
};

/// One cell as both engines can show it: colour, kind, decorator and the hits that the tile (or its
/// decorator) still takes, as "R-j1"; "." for an empty cell and "_" for a hole. While `masked`, a special
/// shows only that it is one.
bool masked = false;

std::string Cell(TileColor color, TileType type, TileDecoratorType decorator, int life) {
    if (masked && HasAny(type, TileType::SpecialTile)) return fmt::format("?S{}{}", ' ', life);
    static const std::map<TileColor, char> colors = {{TileColor::None, 'n'},   {TileColor::Red, 'R'},
                                                     {TileColor::Black, 'K'},  {TileColor::Green, 'G'},
                                                     {TileColor::Purple, 'P'}, {TileColor::Orange, 'O'},
                                                     {TileColor::Yellow, 'Y'}, {TileColor::Obstacle, 'o'}};
    static const std::map<TileType, char> kinds = {
        {TileType::Basic, ' '},      {TileType::ColumnClear, '|'},   {TileType::RowClear, '-'},
        {TileType::CrossClear, '+'}, {TileType::BoxClear, 'B'},      {TileType::ColorClear, '*'},
        {TileType::Transform, 'T'},  {TileType::PlateObstacle, 'X'}, {TileType::TrashObstacle, 'W'},
        {TileType::IceCream, 'C'},   {TileType::Homework, 'H'},      {TileType::CollectItem, 'I'}};
    static const std::map<TileDecoratorType, char> decorators = {
        {TileDecoratorType::None, ' '}, {TileDecoratorType::Jail, 'j'}, {TileDecoratorType::Lockbox, 'l'}};
    const auto name = [](const auto& names, auto key) {
        const auto found = names.find(key);
        return found == names.end() ? '?' : found->second;
    };
    return fmt::format("{}{}{}{}", name(colors, color), name(kinds, type), name(decorators, decorator), life);
}

/// The cells row by row, the top row first.
std::vector<std::string> Lines(const std::vector<std::string>& cells, int width) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i % static_cast<std::size_t>(width) == 0) lines.emplace_back();
        lines.back() += fmt::format("{:<5}", cells[i]);
    }
    return lines;
}

struct Case {
    friend void PrintTo(const Case& row, std::ostream* out) {
        *out << row.name;
    }

    const char* name;
    Text rows;
    Int2 origin;
    Int2 destination;
    PuzzleObjective objective = PuzzleObjective::None;
    /// Glazed cells, each of one life.
    std::vector<Int2> glaze = {};
    /// Only matches break, so both score the same tiles.
    bool scored = true;
    /// The swap leaves a special in a cell that both choose; which kind and colour is theirs to say.
    bool special = false;
    /// A special pair's holes wait in the simulator for the next fall, which the board makes at once.
    bool holesWait = false;
};

/// Beside every case, on the right: a move that outlasts the case's own, so that the board has no reason to
/// reshuffle, in colours that no case uses.
Text WithSpareMove(Text rows) {
    const std::size_t height = rows.size();
    const std::string left = "YYOYOYOYOY";
    const std::string right = "OOYOYOYOYO";
    for (std::size_t y = 0; y < height; ++y) {
        rows[height - 1 - y] += left[y];
        rows[height - 1 - y] += right[y];
    }
    return rows;
}

class LiveAndSimulated : public CharmTest, public ::testing::WithParamInterface<Case> {
public:
    std::vector<std::string> LiveCells() const {
        std::vector<std::string> cells;
        for (int y = grid->GridHeight() - 1; y >= 0; --y) {
            for (int x = 0; x < grid->GridWidth(); ++x) {
                const IPuzzleTile* tile = grid->GetTileAtPoint({x, y});
                if (!tile || tile->IsBroken()) {
                    cells.emplace_back("_");
                } else if (tile->IsEmpty()) {
                    cells.emplace_back(".");
                } else if (const ITileDecorator* decorator = tile->Decorator()) {
                    cells.push_back(
                        Cell(tile->Color(), tile->SpecialType(), decorator->Type(), decorator->Life()));
                } else {
                    // A special that a match leaves keeps life 0 on the board and takes its one hit all the
                    // same.
                    cells.push_back(Cell(tile->Color(), tile->SpecialType(), TileDecoratorType::None,
                                         std::max<int>(1, tile->TileLife())));
                }
            }
        }
        return Lines(cells, grid->GridWidth());
    }

    static std::vector<std::string> SimulatedCells(const SimulatedGrid& tiles) {
        std::vector<std::string> cells;
        for (int y = tiles.Height() - 1; y >= 0; --y) {
            for (int x = 0; x < tiles.Width(); ++x) {
                const SimulatedTile& tile = tiles.At(x, y);
                if (tile.IsEmpty()) {
                    cells.emplace_back(".");
                } else if (tile.IsBroken()) {
                    cells.emplace_back("_");
                } else if (tile.decoratorLife != 0) {
                    cells.push_back(
                        Cell(tile.color(), tile.type(), tile.decoratorType(), tile.decoratorLife));
                } else {
                    cells.push_back(Cell(tile.color(), tile.type(), TileDecoratorType::None, tile.tileLife));
                }
            }
        }
        return Lines(cells, tiles.Width());
    }

    /// Each grid decorator where it lies, with its life: the board's fog covers the cells beside it too, the
    /// simulator's only its own.
    void ExpectSameGridDecorators(const SimulatedGridDecorators& decorators) const {
        std::vector<std::string> live;
        for (const IGridDecorator* decorator : grid->Decorators().Decorators()) {
            live.push_back(fmt::format("{} {} {}", decorator->Position().ToString(),
                                       static_cast<int>(decorator->DecoratorType()), decorator->Life()));
        }
        std::vector<std::string> simulated;
        for (const SimulatedGridDecorator& decorator : decorators.decorators) {
            simulated.push_back(fmt::format("{} {} {}", decorator.position.ToString(),
                                            static_cast<int>(decorator.decoratorType), decorator.life));
        }
        EXPECT_EQ(simulated, live) << "grid decorators";
    }

    /// What is left to do of a goal that counts what the board holds.
    static std::uint32_t Left(std::uint32_t required, std::uint32_t current) {
        return required > current ? required - current : 0;
    }

    /// Starts both on the rows, with a spare move beside them, glaze on those cells and a goal of that
    /// objective.
    void BeginBoth(const Text& rows, const std::vector<Int2>& glaze, PuzzleObjective objective) {
        PuzzleBoard& board = Make(WithSpareMove(rows), kKinds);
        // New tiles have no colour: they fill the columns on both alike, and match nothing.
        board.data.tileSpawnWeights = {WeightedTileData(Tile(TileColor::None), 1)};
        for (const Int2 cell : glaze) {
            GridTileSlot slot;
            slot.x = static_cast<std::uint8_t>(cell.x);
            slot.y = static_cast<std::uint8_t>(cell.y);
            slot.decorator = {GridDecoratorType::Barrier, 1};
            board.data.initialSpawns.push_back(slot);
        }
        threshold = {.objective = objective, .goalValue = 1};
        board.data.puzzleGoal.primaryGoal = threshold;
        board.data.puzzleGoal.turnCount = 10;

        simulation = std::make_unique<PuzzleGridSimulation>();
        simulation->Begin(board.data, 7);
        Run();
        goal = factory.CreateGoalFromType(threshold);
        goal->Init(threshold);
        Step();
        ASSERT_EQ(SimulatedCells(simulation->Tiles()), LiveCells()) << "the two start apart";
        chains = &Record<MessageID::TileChain>();
    }

    /// Plays the swap on both and compares the cells, the tiles hit and what is left of the goal; the score
    /// too when `scored`. False when the board refused the swap.
    bool PlayBoth(Int2 origin, Int2 destination, bool scored, bool holesWait = false) {
        const bool stood = Swap(origin, destination);
        EXPECT_TRUE(stood) << "the board refuses the swap";
        if (!stood) return false;
        simulation->PlaySwap(origin, destination);
        // The counting goals count again as the view shows a break.
        if (IPuzzleTile* any = grid->GetTileAtPoint({0, 0})) {
            MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(TileScore(*any, {}, 0));
            Step();
        }

        SimulatedGrid played = simulation->Tiles();
        if (holesWait) simulation->mover.DropTiles(played);
        EXPECT_EQ(SimulatedCells(played), LiveCells());
        ExpectSameGridDecorators(simulation->gridDecorators);

        // The board may record a tile twice in one pass, when two requests of a pair take it.
        std::uint32_t breaks = 0;
        for (const TileChain& chain : *chains) {
            std::vector<TileHandle> hit;
            for (const TileBreakData& record : chain.UniqueTiles) {
                if (std::ranges::find(hit, record.targetTile) == hit.end()) hit.push_back(record.targetTile);
            }
            breaks += static_cast<std::uint32_t>(hit.size());
        }
        SimulationResult result;
        simulation->moveTracker.ReportResults(result);
        EXPECT_EQ(result.totalBreaks, breaks) << "tiles hit";

        EXPECT_EQ(Left(simulation->goalKeeper.primary->Required, simulation->goalKeeper.primary->Current),
                  Left(goal->Required(), goal->Current()))
            << "left of the goal";

        if (scored) {
            EXPECT_EQ(static_cast<std::uint64_t>(simulation->scoreKeeper.currentScore) + 10u * breaks,
                      scores->CurrentScore());
        }
        return true;
    }

    ~LiveAndSimulated() override {
        if (goal) goal->Cleanup();
    }

    std::unique_ptr<PuzzleGridSimulation> simulation;
    GoalFactory factory{*grid};
    GoalThreshold threshold;
    std::unique_ptr<IPuzzleGoal> goal;
    const std::vector<TileChain>* chains = nullptr;
};

TEST_P(LiveAndSimulated, OneSwapLeavesTheSameCellsBreaksAndGoals) {
    const Case& row = GetParam();
    masked = row.special;
    BeginBoth(row.rows, row.glaze, row.objective);
    PlayBoth(row.origin, row.destination, row.scored, row.holesWait);
}

const Case kCases[] = {
    {"a row of three", {"GKP", "KGK", "RRK", "KPR"}, {2, 0}, {2, 1}},
    {"a column of three and a cascade", {"KGP", "GKG", "RGK", "RKG", "GRG"}, {0, 0}, {1, 0}},
    {"an L of five leaves a special where the swap ends",
     {"RKG", "RGK", "KRR", "RGP"},
     {0, 0},
     {0, 1},
     PuzzleObjective::None,
     {},
     true,
     true},
    {"a jail that breaks with its tile",
     {"GKP", "KGK", "jRK", "KPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::None,
     {},
     false},
    {"a jail that survives holds its tile",
     {"GKP", "KGK", "JRK", "KPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::None,
     {},
     false},
    {"a lockbox opened", {"RKP", "KRK", "lGK", "KPG"}, {2, 0}, {2, 1}, PuzzleObjective::Jailbreak, {}, false},
    {"a plate beside the match",
     {"GKP", "KGK", "RRK", "XPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::None,
     {},
     false},
    {"a plate of two lives", {"GKP", "KGK", "RRK", "xPR"}, {2, 0}, {2, 1}, PuzzleObjective::None, {}, false},
    {"an ice cream", {"GKP", "KGK", "RRK", "CPR"}, {2, 0}, {2, 1}, PuzzleObjective::IceCream, {}, false},
    {"trash", {"GKP", "KGK", "RRK", "WPR"}, {2, 0}, {2, 1}, PuzzleObjective::None, {}, false},
    {"glaze under the match",
     {"GKP", "KGK", "RRK", "KPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::Glaze,
     {{0, 1}, {1, 1}, {2, 3}}},
    {"an item brought down",
     {"GIP", "RGK", "KRG", "GRK"},
     {0, 2},
     {1, 2},
     PuzzleObjective::ItemDrop,
     {},
     false},
    {"a row clear in a match",
     {"GKP", "KGK", "R-K", "KPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::None,
     {},
     false},
    {"a row clear swapped onto a column clear",
     {"GKPG", "KGKP", "P-|K", "KPGP"},
     {1, 1},
     {2, 1},
     PuzzleObjective::None,
     {},
     false,
     false,
     true},
    {"two box clears swapped",
     {"GKPGKP", "KGKPGK", "PBbKPG", "KPGPKG"},
     {1, 1},
     {2, 1},
     PuzzleObjective::None,
     {},
     false,
     false,
     true},
    {"two colour clears swapped",
     {"GKP", "K**", "PGK"},
     {1, 1},
     {2, 1},
     PuzzleObjective::None,
     {},
     false,
     false,
     true},
    {"homework beside the match",
     {"GKP", "KGK", "RRK", "HPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::Homework,
     {},
     false},
    {"a multiplier beside the match",
     {"GKP", "KGK", "RRK", "MPR"},
     {2, 0},
     {2, 1},
     PuzzleObjective::None,
     {},
     false},
};

INSTANTIATE_TEST_SUITE_P(Board, LiveAndSimulated, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

/// A board of plain tiles with trash strewn over it and jails, lockboxes, plates and ice creams along the
/// bottom, drawn from the seed, with no run of three: rows of `width` cells, the top row first. What stays in
/// its cell stands only on the bottom row, where nothing needs to slide round it: the two let tiles slide in
/// their own orders.
Text SeededBoard(unsigned seed, int width, int height) {
    std::mt19937 random(seed);
    const std::string colors = "RKGP";
    const std::string bottomKinds = "jJlXxWC";
    // The colour that each character lines up in.
    const auto colorOf = [](char c) { return c == 'j' || c == 'J' ? 'R' : c == 'l' ? 'G' : c; };
    Text rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), ' '));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = [&](int cx, int cy) {
                return colorOf(rows[static_cast<std::size_t>(height - 1 - cy)][static_cast<std::size_t>(cx)]);
            };
            char c = ' ';
            do {
                const std::string kinds = y == 0 ? bottomKinds : "W";
                c = random() % 6 == 0 ? kinds[random() % kinds.size()] : colors[random() % colors.size()];
            } while ((x >= 2 && at(x - 1, y) == colorOf(c) && at(x - 2, y) == colorOf(c)) ||
                     (y >= 2 && at(x, y - 1) == colorOf(c) && at(x, y - 2) == colorOf(c)));
            rows[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)] = c;
        }
    }
    return rows;
}

/// The first swap of plain tiles, left to right and bottom up, that lines up runs of exactly three on the
/// simulated board: a run of four or more would leave a special where the two choose differently.
std::optional<std::pair<Int2, Int2>> PlainSwap(const SimulatedGrid& tiles, int width) {
    SimulationMatcher matcher;
    SimulationMover mover;
    const auto plain = [&tiles](Int2 cell) {
        const SimulatedTile& tile = tiles.At(cell);
        return tile.tileLife != 0 && tile.type() == TileType::Basic && tile.decoratorLife == 0 &&
               tile.color() != TileColor::None;
    };
    for (int y = 0; y < tiles.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            for (const Int2 step : {Int2{1, 0}, Int2{0, 1}}) {
                const Int2 origin{x, y};
                const Int2 destination = origin + step;
                if (destination.x >= width || destination.y >= tiles.Height()) continue;
                if (!plain(origin) || !plain(destination)) continue;
                SimulatedGrid swapped = tiles;
                mover.SwapTiles(origin, destination, swapped);
                const std::vector<Match>& matches = matcher.GetMatches(swapped);
                if (!matches.empty() && std::ranges::all_of(matches, [](const Match& match) {
                        return match.tiles.size() == 3;
                    })) {
                    return std::pair{origin, destination};
                }
            }
        }
    }
    return std::nullopt;
}

// Seeded boards of every kind, each played for a few moves while both can be held to the same promise: a
// cascade that makes a special, where the two choose its cell and kind each in its own way, ends the play.
TEST_F(LiveAndSimulated, SeededBoardsOfEveryKindPlayAlikeMoveByMove) {
    const PuzzleObjective objectives[] = {PuzzleObjective::Jailbreak, PuzzleObjective::IceCream,
                                          PuzzleObjective::Glaze, PuzzleObjective::None};
    int compared = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        if (goal) goal->Cleanup();
        constexpr int kWidth = 6;
        const Text rows = SeededBoard(seed, kWidth, 6);
        const std::vector<Int2> glaze = {{static_cast<int>(seed % kWidth), 0},
                                         {1, static_cast<int>(seed % 6)}};
        // Which special a cascade leaves, and its colour, is each engine's own.
        masked = true;
        BeginBoth(rows, glaze, objectives[seed % std::size(objectives)]);
        if (HasFatalFailure()) return;
        for (int move = 0; move < 4; ++move) {
            const std::optional<std::pair<Int2, Int2>> swap = PlainSwap(simulation->Tiles(), kWidth);
            if (!swap) break;
            const std::size_t before = chains->size();
            if (!PlayBoth(swap->first, swap->second, false)) break;
            ++compared;
            const bool madeSpecial =
                std::any_of(chains->begin() + static_cast<std::ptrdiff_t>(before), chains->end(),
                            [](const TileChain& chain) {
                                return std::ranges::any_of(chain.Matches,
                                                           [](const TileMatch& m) { return m.Count() > 3; });
                            });
            if (madeSpecial || HasFailure()) break;
        }
    }
    EXPECT_GE(compared, 12) << "too few moves held to the promise";
}

// The enemies' abilities on boards where each has one choice only, since the live form and its twin draw from
// generators of their own: what both promise is the board that the choice leaves.

// A projectile that lands in a few frames.
const TemplateRef kBullet("test-bullet", [](Node& node) {
    auto& path = node.Add<VFXPath>();
    path.Duration = 0.05f;
    path.HitDuration = 0.05f;
});

const Legend kPowers = {
    {'#', Tile(TileColor::Obstacle, TileType::PlateObstacle)},
    {'2', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 2)},
    {'W', Tile(TileColor::Obstacle, TileType::TrashObstacle)},
    {'m', Tile(TileColor::Obstacle, TileType::Multiplier)},
    {'r', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)},
    {'k', Tile(TileColor::Black, TileType::Basic, TileDecoratorType::Jail, 1)},
    {'s', Tile(TileColor::Red, TileType::ColumnClear)},
};

using MakeAbility = std::function<std::shared_ptr<EnemyAbility>()>;

template <class T>
MakeAbility With(std::function<void(T&)> tune) {
    return [tune] {
        auto ability = std::make_shared<T>();
        tune(*ability);
        return ability;
    };
}

struct PowerCase {
    const char* name;
    MakeAbility ability;
    Text rows;
};

TEST_F(LiveAndSimulated, EachEnemyAbilityAndItsTwinLeaveTheSameBoard) {
    const PowerCase cases[] = {
        {"Fizzwick jails the one free plain tile",
         With<FizzwickAbility>(
             [](auto& a) { a.TargetType = TileType::Basic, a.TargetCount = 3, a.BubbleBullet = kBullet; }),
         {"#R#", "r##"}},
        {"Sabrath makes one multiplier",
         With<SabrathAbility>(
             [](auto& a) { a.TargetType = TileType::Basic, a.TargetCount = 2, a.AttackBullet = kBullet; }),
         {"#R#", "#r#"}},
        {"Mordarro trashes the one tile of its colour",
         With<MordarroAbility>(
             [](auto& a) { a.PossibleColors = {TileColor::Red}, a.AttackBullet = kBullet; }),
         {"KRG"}},
        {"Dreadmire lays a strip of plates across the row",
         With<DreadmireAbility>(
             [](auto& a) { a.TargetType = TileType::Basic, a.TargetCount = 1, a.AttackBullet = kBullet; }),
         {"KRG", "#2#"}},
        {"Mr Coovet trashes the plain tiles of its area",
         With<MrCoovetAbility>([](auto& a) { a.BirdBullet = kBullet; }),
         {"#R#", "#K#", "###"}},
        {"Sandkhan makes a plate", With<SandkhanAbility>([](auto& a) { a.AttackBullet = kBullet; }), {"#R#"}},
        {"Patrolex jails a whole column",
         With<PatrolexAbility>([](auto& a) { a.RedBullet = kBullet, a.BlueBullet = kBullet; }),
         {"R"}},
        {"Gravolith's rematch makes multipliers on both sides",
         With<GravolithRematchAbility>([](auto& a) {
             a.MinimumTargetsPerSide = 1, a.MaximumTargetsPerSide = 2, a.AttackBullet = kBullet;
         }),
         {"R#K"}},
        {"Inkmaul gives its group its kind",
         With<InkmaulAbility>([](auto& a) {
             a.PossibleTypes = {InkmaulAbility::TargetTileType::Trash}, a.MaxTypes = 2, a.MaxCountPerType = 2,
             a.AttackBullet = kBullet;
         }),
         {"#R#"}},
        {"Gravolith breaks its area and leaves the obstacles",
         With<GravolithAbility>([](auto& a) { a.AttackBullet = kBullet; }),
         {"#KGPO", "KGPOR", "GPORK", "PORKG", "RRKGP"}},
        {"Clockrend absorbs the one special", With<ClockrendAbility>([](auto&) {}), {"RsK"}},
        {"Perfumina fogs the one inner cell",
         With<PerfuminaAbility>([](auto& a) { a.AttackBullet = kBullet; }),
         {"KRG"}},
        {"Mirrax plays the one move for the enemy",
         With<MirraxAbility>([](auto& a) { a.AttackBullet = kBullet; }),
         {"RRKR"}},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.name);
        masked = false;
        PuzzleBoard& board = Make(c.rows, kPowers);
        board.data.tileSpawnWeights = {WeightedTileData(Tile(TileColor::None), 1)};
        Run();

        EnemyData enemy;
        enemy.data.abilityData = AssetLink<SpecialAbility>(c.ability());
        BattleInfo battle;
        battle.turnCounter = 1;
        PuzzleGridSimulation simulation;
        simulation.Begin(board.data, 7, EnemyAbilityFactory::SetupSimulation(FriendlyData{}, enemy, battle));
        ASSERT_EQ(SimulatedCells(simulation.Tiles()), LiveCells());

        const std::shared_ptr<EnemyAbility> live = c.ability();
        live->Initialize(*grid);
        // The board tells the moves that it has, which Mirrax plays from, once it has settled.
        grid->ValidateBoardState();
        Step();
        std::vector<Int2> targets;
        live->Activate(targets);
        Step(60);

        simulation.PlayEnemyTurn();
        // What the twin breaks waits in the run for the next fall, which the board makes at once.
        SimulatedGrid simulated = simulation.Tiles();
        simulation.mover.DropTiles(simulated);
        const SimulatedGridDecorators& decorators = simulation.gridDecorators;

        EXPECT_EQ(SimulatedCells(simulated), LiveCells());
        ExpectSameGridDecorators(decorators);
        live->Cleanup();
    }
}

// Every level of every charm family, fired on boards of one cell, where the live form and its twin have the
// same one choice whatever they draw.

struct CharmCase {
    std::function<std::shared_ptr<CharmEffect>()> make;
    /// The one-cell boards that it fires on, by their cell.
    std::string cells;
};

// Left out, where the two forms differ as they are meant to: a tile that the twin lists twice takes one hit
// in the run's breaking step (Prowlet, Selvane C on a jail); the twin frees a jail that the live form keeps
// (Sabrath, Corvel); the twin hits, or recolours, where the live form makes a special (Sandkhan, Patrolex on
// plain tiles and jails); the live form hits a blocker for each layer and a plain tile not at all, the twin
// each once (Fizzwick); the twin of Perfumina changes nothing.
const CharmCase kCharmCases[] = {
    {[] { return std::make_shared<ProwletCharmEffect>(); }, "RX-"},
    {[] { return std::make_shared<ProwletCharmEffectB>(); }, "RX-"},
    {[] { return std::make_shared<ProwletCharmEffectC>(); }, "RX-"},
    {[] { return std::make_shared<SelvaneCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<SelvaneCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<SelvaneCharmEffectC>(); }, "RX-"},
    {[] { return std::make_shared<GalethraCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<GalethraCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<GalethraCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<HummexCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<HummexCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<HummexCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<ShellonCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<ShellonCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<ShellonCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<SabrathCharmEffect>(); }, "RX-"},
    {[] { return std::make_shared<SabrathCharmEffectB>(); }, "RX-"},
    {[] { return std::make_shared<SabrathCharmEffectC>(); }, "RX-"},
    {[] { return std::make_shared<MordarroCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<MordarroCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<MordarroCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<CorvelCharmEffect>(); }, "RX-"},
    {[] { return std::make_shared<CorvelCharmEffectB>(); }, "RX-"},
    {[] { return std::make_shared<CorvelCharmEffectC>(); }, "RX-"},
    {[] { return std::make_shared<SandkhanCharmEffect>(); }, "X-"},
    {[] { return std::make_shared<SandkhanCharmEffectB>(); }, "X-"},
    {[] { return std::make_shared<SandkhanCharmEffectC>(); }, "X-"},
    {[] { return std::make_shared<PatrolexCharmEffect>(); }, "X"},
    {[] { return std::make_shared<PatrolexCharmEffectB>(); }, "X"},
    {[] { return std::make_shared<PatrolexCharmEffectC>(); }, "X"},
    {[] { return std::make_shared<FizzwickCharmEffect>(); }, "X"},
    {[] { return std::make_shared<FizzwickCharmEffectB>(); }, "X"},
    {[] { return std::make_shared<FizzwickCharmEffectC>(); }, "X"},
    {[] { return std::make_shared<KitselCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<KitselCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<KitselCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<CoovetCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<CoovetCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<CoovetCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<SpotwingHolidayCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<SpotwingHolidayCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<SpotwingHolidayCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<MirraxCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<MirraxCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<MirraxCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<DreadmireCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<DreadmireCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<DreadmireCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<PerfuminaCharmEffect>(); }, "X-"},
    {[] { return std::make_shared<PerfuminaCharmEffectB>(); }, "X-"},
    {[] { return std::make_shared<PerfuminaCharmEffectC>(); }, "X-"},
    {[] { return std::make_shared<SpotwingCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<SpotwingCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<SpotwingCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<SignaraCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<SignaraCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<SignaraCharmEffectC>(); }, "RJX-"},
    {[] { return std::make_shared<SilentoCharmEffect>(); }, "RJX-"},
    {[] { return std::make_shared<SilentoCharmEffectB>(); }, "RJX-"},
    {[] { return std::make_shared<SilentoCharmEffectC>(); }, "RJX-"},
};

TEST_F(LiveAndSimulated, EachCharmEffectAndItsTwinLeaveTheSameBoard) {
    const auto& completed = Record<MessageID::CharmEffectCompleted>();
    for (std::size_t i = 0; i < std::size(kCharmCases); ++i) {
        const CharmCase& c = kCharmCases[i];
        for (const char cell : c.cells) {
            const Text rows = {std::string(1, cell)};
            const std::shared_ptr<CharmEffect> fired = c.make();
            SCOPED_TRACE(fmt::format("charm case {} on {}", i, cell));
            // The kinds of the specials that charms make are drawn, by each form from its own generator.
            masked = true;
            fired->RequiredFill = 1;
            charm->Effects = {AssetLink<CharmEffect>(fired)};
            Start(rows, kKinds);

            PuzzleGridSimulation simulation;
            simulation.Begin(level->data, 7, {}, PlayerAbilityFactory::SetupSimulation(charm, 0));
            ASSERT_EQ(SimulatedCells(simulation.Tiles()), LiveCells());

            const std::size_t before = completed.size();
            Break(TileColor::Red);
            Step();
            BeginPhase(GridPhaseType::PlayerAbility);
            ASSERT_TRUE(StepUntil([&] { return completed.size() > before; }));
            Settle();

            simulation.jewelTracker->OnTilesBroken({SimulatedTile(Tile(TileColor::Red), {0, 0})});
            simulation.PlayCharm();
            SimulatedGrid simulated = simulation.Tiles();
            simulation.mover.DropTiles(simulated);
            EXPECT_EQ(SimulatedCells(simulated), LiveCells());
        }
    }
}

} // namespace
} // namespace varelon
