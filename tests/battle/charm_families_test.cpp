/*
 * Checks the tile choice and the result of each charm family, on the live board and on a simulated
 * one. GetTargets takes either board and returns positions; ApplyEffects changes the live grid,
 * while Simulate, called the twin here, changes the simulated board and may fill a list of tiles
 * to break. Tests call Start first, then use Simulated for exact boards or ChooseAndApply for the
 * full path on the grid. The last test sends every level through the battle's own phases. Rows are
 * written top first, but y counts from the bottom.
 */
#include "battle/battle_fixture.h"
#include "battle/charms/families/area_charm_effects.h"
#include "battle/charms/families/blocker_conversion_charm_effects.h"
#include "battle/charms/families/shaped_charm_effects.h"
#include "battle/charms/families/special_making_charm_effects.h"
#include "battle/charms/families/tile_breaking_charm_effects.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "content/entities/charm_data.h"
#include "support/log_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace varelon {
namespace {

using Cells = std::vector<Int2>;

// The last number is the layers of the jail or lockbox, or the lives of a blocker. Tests count
// hits against it: J and X start at three, so two hits leave one. Small j is a jailed special,
// unlike the plain jailed tile J.
const Legend kTiles = {
    {'J', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 3)},
    {'j', Tile(TileColor::Green, TileType::ColumnClear, TileDecoratorType::Jail, 2)},
    {'L', Tile(TileColor::Green, TileType::Basic, TileDecoratorType::Lockbox, 1)},
    {'X', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 3)},
    {'T', Tile(TileColor::Obstacle, TileType::TrashObstacle, TileDecoratorType::None, 1)},
    {'M', Tile(TileColor::Obstacle, TileType::Multiplier, TileDecoratorType::None, 1)},
    {'c', Tile(TileColor::Black, TileType::ColumnClear)},
    {'b', Tile(TileColor::Purple, TileType::BoxClear)},
};

// Keeps order and repeats, since several tests compare the order in which tiles were chosen.
Cells Positions(const std::vector<TilePos>& tiles) {
    Cells cells;
    for (const TilePos& tile : tiles) {
        cells.push_back(tile.pos);
    }
    return cells;
}

class CharmFamilies : public CharmTest {
public:
    /// The rows as a simulated board, where no shuffle or fall changes them; top row first.
    SimulationJewelTracker& Simulated(const std::vector<std::string>& rows) {
        // The first row sets the width, so there must be at least one row and none may be shorter
        // than the first.
        const auto width = static_cast<int>(rows[0].size());
        const auto height = static_cast<int>(rows.size());
        cells = SimulatedGrid(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Turns the rows upside down: with seven rows, y = 0 reads rows[6], the last one
                // written. A dot leaves the cell as SimulatedGrid made it.
                const char c = rows[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)];
                if (c != '.') cells.At(x, y) = SimulatedTile(legend.at(c), {x, y});
            }
        }
        decorators = SimulatedGridDecorators();
        // Overwrites the size that Start gave the level, because the tracker is built from this
        // data and has to match the simulated board rather than the live one.
        level->data.gridWidth = static_cast<std::uint8_t>(width);
        level->data.gridHeight = static_cast<std::uint8_t>(height);
        tracker.emplace(cells, decorators, level->data);
        return *tracker;
    }

    /// Starts the rows, then applies the effect to the tiles that it chooses there.
    Cells ChooseAndApply(CharmEffect& chosen, const std::vector<std::string>& rows) {
        Start(rows, kTiles);
        // Calls the effect directly, without Activate or a phase, so nothing here depends on
        // charge or turn order. The positions are taken before the effect runs and are returned as
        // chosen, whatever the board looks like after Settle.
        const std::vector<TilePos> targets = chosen.GetTargets(*loader);
        std::vector<TileHandle> tiles;
        for (const TilePos& target : targets) {
            tiles.emplace_back(grid->GetTileAtPoint(target.pos));
        }
        chosen.ApplyEffects(*grid, tiles);
        Settle();
        return Positions(targets);
    }

    SimulatedGrid cells;
    SimulatedGridDecorators decorators;
    // Declared after the grid and the decorators it is built from, so it is destroyed before them.
    std::optional<SimulationJewelTracker> tracker;
};

TEST_F(CharmFamilies, EachFamilyChoosesWhatSetsItApart) {
    // Builds the step that stands in for the player's tap. The inner function holds its own copy
    // of the cell, so it can be kept in the table, and it changes only the two families that have
    // a centre.
    const auto tapped = [](Int2 cell) {
        return [cell](CharmEffect& effect) {
            if (auto* dreadmire = dynamic_cast<DreadmireCharmEffect*>(&effect)) dreadmire->centre = cell;
            if (auto* perfumina = dynamic_cast<PerfuminaCharmEffect*>(&effect)) perfumina->centre = cell;
        };
    };
    const struct {
        const char* why;
        std::shared_ptr<CharmEffect> effect;
        std::vector<std::string> rows;
        Cells chosen;
        std::function<void(CharmEffect&)> prepare = nullptr;
        /// Equal candidates come in the order of a shuffle.
        bool anyOrder = false;
    } cases[] = {
        {"Hummex pairs a plain tile beside a special with a plain neighbour",
         std::make_shared<HummexCharmEffect>(),
         {"cRG"},
         {{1, 0}, {2, 0}}},
        {"Hummex with nothing else pairs any two neighbours",
         std::make_shared<HummexCharmEffect>(),
         {"RG"},
         {{0, 0}, {1, 0}},
         nullptr,
         true},
        {"Shellon takes the tile beside a special",
         std::make_shared<ShellonCharmEffect>(),
         {"cRG"},
         {{1, 0}}},
        {"Shellon C takes it and a plain partner",
         std::make_shared<ShellonCharmEffectC>(),
         {"cRG"},
         {{1, 0}, {2, 0}}},
        {"Corvel takes the one blocker", std::make_shared<CorvelCharmEffect>(), {"RGJ"}, {{2, 0}}},
        {"Corvel without blockers takes any tile", std::make_shared<CorvelCharmEffect>(), {"R"}, {{0, 0}}},
        {"Patrolex takes only jails, not lockboxes",
         std::make_shared<PatrolexCharmEffectC>(),
         {"JLR"},
         {{0, 0}}},
        {"Fizzwick takes the two blockers and two lockbox cells first",
         std::make_shared<FizzwickCharmEffect>(),
         {"XJLL"},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         nullptr,
         true},
        {"Kitsel takes the multiplier, then jail, plate and trash",
         std::make_shared<KitselCharmEffect>(),
         {"RMJXTG"},
         {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
         nullptr,
         true},
        {"Kitsel takes every tile of a small board",
         std::make_shared<KitselCharmEffectC>(),
         {"RG"},
         {{0, 0}, {1, 0}}},
        {"Coovet C takes the trash and fills up with the rest, then twice over",
         std::make_shared<CoovetCharmEffectC>(),
         {"TRX"},
         {{0, 0}, {1, 0}}},
        {"Spotwing Holiday leaves red for last",
         std::make_shared<SpotwingHolidayCharmEffect>(),
         {"RRG"},
         {{2, 0}}},
        {"Dreadmire on the left edge takes the strip to the right",
         std::make_shared<DreadmireCharmEffect>(),
         {"RGKPO"},
         {{0, 0}, {1, 0}, {2, 0}},
         tapped({0, 0})},
        {"Dreadmire beside a hole takes what is left of its strip",
         std::make_shared<DreadmireCharmEffect>(),
         {"R.GK", "PGKR"},
         {{2, 1}, {3, 1}},
         tapped({2, 1})},
        {"Dreadmire C on a board five wide takes the whole row",
         std::make_shared<DreadmireCharmEffectC>(),
         {"RGKPO"},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         tapped({2, 0})},
        {"Perfumina takes the square from its top row down",
         std::make_shared<PerfuminaCharmEffect>(),
         {"RG", "KP"},
         {{0, 1}, {1, 1}, {0, 0}, {1, 0}},
         tapped({0, 1})},
    };
    for (const auto& c : cases) {
        Start(c.rows, kTiles);
        // Comes after Start and before GetTargets, which is where the centre is read.
        if (c.prepare) c.prepare(*c.effect);
        Cells chosen = Positions(c.effect->GetTargets(*loader));
        // Sorting by x alone is enough because each case with anyOrder has a single row. A case
        // with more rows would need y in the key too.
        if (c.anyOrder) std::ranges::sort(chosen, {}, [](Int2 cell) { return cell.x; });
        EXPECT_EQ(chosen, c.chosen) << c.why;
    }
}

TEST_F(CharmFamilies, SpotwingHolidayCTakesHalfAColourRoundedUpFromTheBottom) {
    Start({"RG"}, kTiles);
    SpotwingHolidayCharmEffectC holiday;
    // Five greens and two reds: red comes last, and three of the five greens are taken, bottom first.
    SimulationJewelTracker& board = Simulated({"G", "R", "G", "R", "G", "G", "G"});
    // From the bottom the greens lie at y = 0, 1, 2, 4 and 6. Half of five is 2.5, rounded up to
    // three, so the lowest three are taken and those at 4 and 6 stay.
    EXPECT_EQ(Positions(holiday.GetTargets(board)), (Cells{{0, 0}, {0, 1}, {0, 2}}));

    std::optional<std::vector<SimulatedTile>> toBreak;
    holiday.Simulate(board, toBreak);
    ASSERT_TRUE(toBreak.has_value());
    ASSERT_EQ(toBreak->size(), 3u);
    for (const SimulatedTile& tile : *toBreak) {
        // The tiles handed over for breaking are already line clears, so the change into specials
        // comes before the break.
        EXPECT_TRUE(tile.type() == TileType::RowClear || tile.type() == TileType::ColumnClear);
    }
}

TEST_F(CharmFamilies, ShellonFindsNothingWithoutASpecialAGoalOrAMove) {
    Start({"RG"}, kTiles);
    ShellonCharmEffect shellon;
    // Each of the three colours appears only twice here, so no swap can line up three, and there
    // is no special to stand beside.
    EXPECT_TRUE(shellon.GetTargets(Simulated({"RGK", "GKR"})).empty());
}

TEST_F(CharmFamilies, OnlyAPairWithoutAPartnerWarnsOfOneTile) {
    // Shellon's single box clear is one tile by design, not a pair that lacks its partner.
    Start({"cRG"}, kTiles);
    LogRecorder log;
    // On this row the first effect chooses one tile and level C chooses two, as in the table
    // above, so neither may log the warning.
    std::make_shared<ShellonCharmEffect>()->Activate(*loader);
    std::make_shared<ShellonCharmEffectC>()->Activate(*loader);
    EXPECT_EQ(log.Count("not enough adjacent tiles"), 0);
}

TEST_F(CharmFamilies, SabrathMakesOneSpecialAndFiveRedTiles) {
    Start({"RG"}, kTiles);
    SabrathCharmEffect sabrath;
    const std::vector<TilePos> chosen = sabrath.GetTargets(Simulated({"GKP", "KGK", "YPK", "KPO"}));
    // One tile for the special, which comes first in the list, and five to turn red.
    ASSERT_EQ(chosen.size(), 6u);
    for (std::size_t i = 1; i < chosen.size(); ++i) {
        EXPECT_NE(chosen[i].color, TileColor::Red);
        EXPECT_NE(chosen[i].pos, chosen[0].pos);
    }

    // The twin only recolours, the special's tile too.
    std::optional<std::vector<SimulatedTile>> toBreak;
    sabrath.Simulate(*tracker, toBreak);
    // An empty list means that the twin breaks nothing. The board had no red tile before, so the
    // six found below are exactly the five recoloured tiles and the special's.
    EXPECT_FALSE(toBreak.has_value());
    const std::vector<TilePos> red =
        tracker->QueryGrid([](const TilePos& tile) { return tile.color == TileColor::Red; });
    EXPECT_EQ(red.size(), 6u);
}

TEST_F(CharmFamilies, MordarroBreaksHalfAColourAndMakesASpecialPerSeven) {
    Start({"RG"}, kTiles);
    const struct {
        std::vector<std::string> rows;
        std::size_t chosen;
    } cases[] = {
        {{"GGGGGGG", "GGGGGGG"}, 8}, // seven to break and one special
        {{"GGGGGGG", "GGGGGG."}, 6}, // six to break and none
        {{"G"}, 0},                  // half of one is none
    };
    MordarroCharmEffect mordarro;
    // With green as the only colour open to it, the choice cannot fall on a colour that the board
    // lacks.
    mordarro.availableColors = {TileColor::Green};
    for (const auto& c : cases) {
        // Half is rounded down: 14 greens give 7 to break and 7 / 7 = 1 special, 8 in all; 13 give
        // 6, too few for a special; 1 gives 0.
        EXPECT_EQ(mordarro.GetTargets(Simulated(c.rows)).size(), c.chosen) << c.rows.size();
    }
}

TEST_F(CharmFamilies, AreaFamiliesStrikeTheLineOrCrossWorthMost) {
    Start({"RG"}, kTiles);
    const std::vector<std::string> lines = {"RGK", "XJP", "GKR"};
    ProwletCharmEffect prowlet;
    // The middle row holds both the plate and the jail, so it is worth more than any other line.
    // The board for the column version has the same two blockers one above the other at x = 1.
    EXPECT_EQ(Positions(prowlet.GetTargets(Simulated(lines))), (Cells{{0, 1}, {1, 1}, {2, 1}}));
    SelvaneCharmEffect selvane;
    EXPECT_EQ(Positions(selvane.GetTargets(Simulated({"RXG", "KJP", "GKR"}))),
              (Cells{{1, 0}, {1, 1}, {1, 2}}));

    // Two crosses hold both jails; the one through the column clear would waste it.
    GalethraCharmEffect galethra;
    const std::vector<std::string> board = {"RGKPO", "GKPJR", "KPORG", "PJOcK", "ORGKP"};
    // The jails lie at {3, 3} and {1, 1}. The crosses on {1, 3} and {3, 1} both cover the two, but
    // the second has the column clear at its centre. The first wins with five cells in its column
    // and four more in its row, listed by x and then by y.
    EXPECT_EQ(Positions(galethra.GetTargets(Simulated(board))),
              (Cells{{0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {3, 3}, {4, 3}}));
    EXPECT_FALSE(galethra.GridTargetCheck({0, 0}, {2, 2}));
    // A cell two steps away on both axes is outside the cross of the first level but inside the
    // shape of level C.
    EXPECT_TRUE(GalethraCharmEffectC().GridTargetCheck({0, 0}, {2, 2}));
}

TEST_F(CharmFamilies, LinesHitTheirToughTilesTwice) {
    // A jail of three takes two hits and keeps one layer.
    ProwletCharmEffect prowlet;
    ChooseAndApply(prowlet, {"JRG"});
    const IPuzzleTile* jailed = grid->GetTileAtPoint({0, 0});
    // Stops the test if the jail is gone, since the next line reads the life through the
    // decorator.
    ASSERT_EQ(jailed->DecoratorType(), TileDecoratorType::Jail);
    EXPECT_EQ(jailed->Decorator()->Life(), 1);

    // So does a plate of three.
    SelvaneCharmEffect selvane;
    ChooseAndApply(selvane, {"X", "R", "G"});
    ASSERT_EQ(TypeAt({0, 2}), TileType::PlateObstacle);
    EXPECT_EQ(grid->GetTileAtPoint({0, 2})->TileLife(), 1);

    // The twin lists each tile once per layer: level C hits every tile two or three times.
    SelvaneCharmEffectC deeper;
    std::optional<std::vector<SimulatedTile>> toBreak;
    deeper.Simulate(Simulated({"R", "G"}), toBreak);
    ASSERT_TRUE(toBreak.has_value());
    // Two tiles with two or three hits each give 2 * 2 = 4 to 2 * 3 = 6 entries, so the size is
    // checked as a range.
    EXPECT_GE(toBreak->size(), 4u);
    EXPECT_LE(toBreak->size(), 6u);
}

TEST_F(CharmFamilies, BlockersAreRemadeAsTheFamilyAsks) {
    // A jailed special loses its jail and goes one step up; a deep jail keeps a layer.
    PatrolexCharmEffect patrolex;
    ChooseAndApply(patrolex, {"jRG"});
    // The jail of j has two layers and comes off whole, and the column clear inside becomes a box
    // clear. The jail of J has three, so the same effect leaves it standing.
    EXPECT_EQ(TypeAt({0, 0}), TileType::BoxClear);
    EXPECT_EQ(grid->GetTileAtPoint({0, 0})->DecoratorType(), TileDecoratorType::None);

    ChooseAndApply(patrolex, {"JRG"});
    EXPECT_EQ(grid->GetTileAtPoint({0, 0})->DecoratorType(), TileDecoratorType::Jail);

    // A tile that is no longer jailed when the change comes is left as it is.
    Start({"JRG"}, kTiles);
    // Passes a plain tile straight to ApplyEffects, which GetTargets would not choose beside a
    // jail. It stands for a target that lost its jail between the choice and the change.
    patrolex.ApplyEffects(*grid, {TileHandle(grid->GetTileAtPoint({1, 0}))});
    Settle();
    EXPECT_EQ(TypeAt({1, 0}), TileType::Basic);
    EXPECT_EQ(grid->GetTileAtPoint({1, 0})->DecoratorType(), TileDecoratorType::None);

    CorvelCharmEffect corvel;
    ChooseAndApply(corvel, {"JGP"});
    const IPuzzleTile* box = grid->GetTileAtPoint({0, 0});
    EXPECT_EQ(box->SpecialType(), TileType::BoxClear);
    EXPECT_EQ(box->Color(), TileColor::Black);
    EXPECT_EQ(box->DecoratorType(), TileDecoratorType::None);

    // A plate among other blockers turns yellow and plain.
    SandkhanCharmEffect sandkhan;
    ChooseAndApply(sandkhan, {"XRG"});
    // The plate has three lives, yet it is remade in one go; lives count for hits, not for this
    // change.
    EXPECT_EQ(TypeAt({0, 0}), TileType::Basic);
    EXPECT_EQ(grid->GetTileAtPoint({0, 0})->Color(), TileColor::Yellow);
}

TEST_F(CharmFamilies, SandkhanWithoutBlockersMakesOneSpecial) {
    SandkhanCharmEffectC sandkhan;
    // Fires eight times from the same fresh row, so the rule has to hold for whichever special
    // comes out. The check is against the mask of all specials, not one type.
    for (int firing = 0; firing < 8; ++firing) {
        const Cells chosen = ChooseAndApply(sandkhan, {"RGKP"});
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_TRUE(HasAny(TypeAt(chosen[0]), TileType::SpecialTile));
    }
}

TEST_F(CharmFamilies, FizzwickHitsAToughBlockerUpToItsLayers) {
    // Three lives, two hits: the plate is still there, with one life.
    FizzwickCharmEffect fizzwick;
    ChooseAndApply(fizzwick, {"XRG"});
    // Checks the type first, because if the plate were gone the life below would be that of some
    // other tile.
    ASSERT_EQ(TypeAt({0, 0}), TileType::PlateObstacle);
    EXPECT_EQ(grid->GetTileAtPoint({0, 0})->TileLife(), 1);
}

TEST_F(CharmFamilies, DreadmiresTwinAimsAtTheMiddleWithItsOwnStrips) {
    Start({"RG"}, kTiles);
    const auto broken = [this](DreadmireCharmEffect& dreadmire) {
        std::optional<std::vector<SimulatedTile>> toBreak;
        dreadmire.Simulate(Simulated({"RGKPO"}), toBreak);
        Cells cells;
        for (const SimulatedTile& tile : toBreak.value()) {
            cells.push_back(tile.position);
        }
        return cells;
    };
    DreadmireCharmEffect three;
    three.centre = {0, 0};
    // The middle of five is x = 2, so three wide covers 1 to 3. The live centre at {0, 0} would
    // have given 0 to 2; the twin neither uses it nor leaves it changed.
    EXPECT_EQ(broken(three), (Cells{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(three.centre, Int2(0, 0));
    DreadmireCharmEffectC five;
    EXPECT_EQ(broken(five), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(CharmFamilies, MirraxGivesMovesAndAnnouncesNoTiles) {
    Start({"RGK"}, kTiles);
    // Both recordings start before Activate so that they catch what it sends, and they are read
    // after a step.
    const auto& turns = Record<MessageID::AddTurns>();
    const auto& announced = Record<MessageID::CharmEffectActivated>();
    const auto mirrax = std::make_shared<MirraxCharmEffectC>();
    mirrax->Activate(*loader);
    Step();
    EXPECT_EQ(turns, (std::vector<int>{2}));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(announced[0].tiles.empty());
}

/// Every level of every family fired through the runtime on boards that give it little to work with; each
/// firing ends and hands the turn back, and each twin runs on the same board.
TEST_F(CharmFamilies, EveryLevelFiresOnAwkwardBoardsAndHandsTheTurnBack) {
    // Functions rather than finished effects, so that each board gets a new object and no charge
    // or centre carries over from the last firing. Families stand in blocks of three, in the order
    // of their levels.
    const std::vector<std::function<std::shared_ptr<CharmEffect>()>> makers = {
        [] { return std::make_shared<ProwletCharmEffect>(); },
        [] { return std::make_shared<ProwletCharmEffectB>(); },
        [] { return std::make_shared<ProwletCharmEffectC>(); },
        [] { return std::make_shared<SelvaneCharmEffect>(); },
        [] { return std::make_shared<SelvaneCharmEffectB>(); },
        [] { return std::make_shared<SelvaneCharmEffectC>(); },
        [] { return std::make_shared<GalethraCharmEffect>(); },
        [] { return std::make_shared<GalethraCharmEffectB>(); },
        [] { return std::make_shared<GalethraCharmEffectC>(); },
        [] { return std::make_shared<HummexCharmEffect>(); },
        [] { return std::make_shared<HummexCharmEffectB>(); },
        [] { return std::make_shared<HummexCharmEffectC>(); },
        [] { return std::make_shared<ShellonCharmEffect>(); },
        [] { return std::make_shared<ShellonCharmEffectB>(); },
        [] { return std::make_shared<ShellonCharmEffectC>(); },
        [] { return std::make_shared<SabrathCharmEffect>(); },
        [] { return std::make_shared<SabrathCharmEffectB>(); },
        [] { return std::make_shared<SabrathCharmEffectC>(); },
        [] { return std::make_shared<MordarroCharmEffect>(); },
        [] { return std::make_shared<MordarroCharmEffectB>(); },
        [] { return std::make_shared<MordarroCharmEffectC>(); },
        [] { return std::make_shared<CorvelCharmEffect>(); },
        [] { return std::make_shared<CorvelCharmEffectB>(); },
        [] { return std::make_shared<CorvelCharmEffectC>(); },
        [] { return std::make_shared<SandkhanCharmEffect>(); },
        [] { return std::make_shared<SandkhanCharmEffectB>(); },
        [] { return std::make_shared<SandkhanCharmEffectC>(); },
        [] { return std::make_shared<PatrolexCharmEffect>(); },
        [] { return std::make_shared<PatrolexCharmEffectB>(); },
        [] { return std::make_shared<PatrolexCharmEffectC>(); },
        [] { return std::make_shared<FizzwickCharmEffect>(); },
        [] { return std::make_shared<FizzwickCharmEffectB>(); },
        [] { return std::make_shared<FizzwickCharmEffectC>(); },
        [] { return std::make_shared<KitselCharmEffect>(); },
        [] { return std::make_shared<KitselCharmEffectB>(); },
        [] { return std::make_shared<KitselCharmEffectC>(); },
        [] { return std::make_shared<CoovetCharmEffect>(); },
        [] { return std::make_shared<CoovetCharmEffectB>(); },
        [] { return std::make_shared<CoovetCharmEffectC>(); },
        [] { return std::make_shared<SpotwingHolidayCharmEffect>(); },
        [] { return std::make_shared<SpotwingHolidayCharmEffectB>(); },
        [] { return std::make_shared<SpotwingHolidayCharmEffectC>(); },
        [] { return std::make_shared<MirraxCharmEffect>(); },
        [] { return std::make_shared<MirraxCharmEffectB>(); },
        [] { return std::make_shared<MirraxCharmEffectC>(); },
        [] { return std::make_shared<DreadmireCharmEffect>(); },
        [] { return std::make_shared<DreadmireCharmEffectB>(); },
        [] { return std::make_shared<DreadmireCharmEffectC>(); },
        [] { return std::make_shared<PerfuminaCharmEffect>(); },
        [] { return std::make_shared<PerfuminaCharmEffectB>(); },
        [] { return std::make_shared<PerfuminaCharmEffectC>(); },
    };
    const std::vector<std::vector<std::string>> boards = {
        {"XX", "XX"},          // all blockers
        {"R.G", ".K.", "G.R"}, // holes
        {"R", "G", "K", "P"},  // one column
        {"JjLT", "MXcb"},      // every kind of blocker and two specials, no move
    };
    const auto& completed = Record<MessageID::CharmEffectCompleted>();
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    // A failure prints m: m / 3 gives the family and m % 3 the level. For 10 that is family 3,
    // counted from 0, and level 1, so HummexCharmEffectB. In all, 51 effects run on 4 boards, 204
    // firings.
    for (std::size_t m = 0; m < makers.size(); ++m) {
        for (const auto& rows : boards) {
            const std::shared_ptr<CharmEffect> fired = makers[m]();
            // The lowest fill lets the single red break below charge the charm. The effect is put
            // in the charm before Start, so that the battle begins with it.
            fired->RequiredFill = 1;
            charm->Effects = {AssetLink<CharmEffect>(fired)};
            Start(rows, kTiles);
            // The recordings grow over all the firings, so each round compares with the count from
            // before it rather than with a fixed number.
            const std::size_t before = completed.size();
            const auto handedBack = [&] {
                return std::ranges::count_if(phases, [](const GridPhase& phase) {
                    return phase.Type == GridPhaseType::PlayerAbility && phase.IsCompleted;
                });
            };
            const auto backBefore = handedBack();
            Break(TileColor::Red);
            Step();
            // Opens the phase in which a charged charm fires; the break and a step have to come
            // first, or there is no charge to spend.
            BeginPhase(GridPhaseType::PlayerAbility);
            ASSERT_TRUE(StepUntil([&] { return completed.size() > before; })) << "effect " << m;
            // The phase is reported complete after the effect is, so two more steps are given
            // before the count is read.
            Step(2);
            EXPECT_GT(handedBack(), backBefore) << "effect " << m;

            std::optional<std::vector<SimulatedTile>> toBreak;
            // Builds the original rows again, because the firing has changed the live board.
            // Nothing is expected of the result; the twin only has to get through a board with
            // holes, blockers or no move.
            fired->Simulate(Simulated(rows), toBreak);
        }
    }
}

} // namespace
} // namespace varelon
