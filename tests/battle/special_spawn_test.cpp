/*
 * Tests the charm effects that turn chosen tiles into specials, on the live board and on a
 * simulated grid. GetTargets draws kinds into typesToSpawn and picks tiles for them; ApplyEffects
 * then takes one kind for each handle it is given, so the order of the two lists matters. Simulate
 * does the choosing and the changing in one call through a tracker, and a few of its results
 * differ from the live board. The last test loads a packed charm and its item and checks their
 * data level by level.
 */
#include "battle/battle_fixture.h"
#include "battle/charms/charm_assets.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "battle/charms/special_spawn_charm_effects.h"
#include "board_view/board_view_assets.h"
#include "board_view/effects/tile_effect_tables.h"
#include "content/bundles/data_bundle.h"
#include "content/content_assets.h"
#include "content/entities/charm_data.h"
#include "content/items/charm_item.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/library/text/enum_names.h"

#include <gtest/gtest.h>

#include <set>

namespace varelon {
namespace {

using Cells = std::vector<Int2>;

// Capitals here are the jailed tile, the ice cream and the item, lower-case letters the specials.
// The specials have real colours, since an upgrade must keep the colour of its tile.
const Legend kTiles = {
    {'J', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 2)},
    {'I', Tile(TileColor::Obstacle, TileType::IceCream, TileDecoratorType::None, 1)},
    {'D', Tile(TileColor::None, TileType::CollectItem, TileDecoratorType::None, 1)},
    {'c', Tile(TileColor::Black, TileType::ColumnClear)},
    {'r', Tile(TileColor::Green, TileType::RowClear)},
    {'x', Tile(TileColor::Purple, TileType::CrossClear)},
    {'b', Tile(TileColor::Purple, TileType::BoxClear)},
    {'z', Tile(TileColor::Orange, TileType::ColorClear)},
    {'t', Tile(TileColor::Yellow, TileType::Transform)},
};

// Keeps the order of the tiles, so comparisons with a list of cells check the order too.
Cells Positions(const std::vector<TilePos>& tiles) {
    Cells cells;
    for (const TilePos& tile : tiles) {
        cells.push_back(tile.pos);
    }
    return cells;
}

class SpecialSpawn : public CharmTest {
public:
    void SetGoals(PuzzleObjective primary, PuzzleObjective secondary = PuzzleObjective::None) {
        level->data.puzzleGoal.primaryGoal.objective = primary;
        level->data.puzzleGoal.secondaryGoal.objective = secondary;
    }

    /// Starts the rows with these goals, and aims a Spotwing that makes only `kind`.
    Cells Aim(const std::vector<std::string>& rows, PuzzleObjective primary, PuzzleObjective secondary,
              TileType kind) {
        Start(rows, kTiles);
        SetGoals(primary, secondary);
        // With one kind to draw from, chance has no part in which special is made.
        spotwing.possibleTileTypes = {kind};
        return Positions(spotwing.GetTargets(*loader));
    }

    SpotwingCharmEffect spotwing;
};

TEST_F(SpecialSpawn, TheTileIsChosenBesideASpecialThenForTheGoalThenAnywhere) {
    using enum PuzzleObjective;
    // Rows are written from the top while y counts from the bottom: in "c.." over "RKJ" the column
    // clear is at (0, 1) and the red tile below it at (0, 0). The dots are holes, which leaves
    // these small boards few tiles to choose from.
    const struct {
        const char* why;
        std::vector<std::string> rows;
        PuzzleObjective primary, secondary;
        TileType kind;
        Int2 chosen;
    } cases[] = {
        // (0, 0) can be swapped with the column clear at once; the jail is the goal, but a double comes
        // first.
        {"beside a swappable special", {"c..", "RKJ"}, Jailbreak, None, TileType::RowClear, {0, 0}},
        {"a row clear in the ice cream's row", {"RKG", "GI."}, IceCream, None, TileType::RowClear, {0, 0}},
        {"a column clear in the ice cream's column",
         {"RKG", "GI."},
         IceCream,
         None,
         TileType::ColumnClear,
         {1, 1}},
        // Bringing the item down goes before the jail, whichever goal is first.
        {"under the item to bring down", {"D.K", "RKJ"}, Jailbreak, ItemDrop, TileType::ColumnClear, {0, 0}},
        {"in the jail's column otherwise", {"..K", "RKJ"}, Jailbreak, None, TileType::ColumnClear, {2, 1}},
        // Only the jailed tiles would strike the jails, so any tile will do, and a free one comes first.
        {"a free tile before jailed ones", {"JJ.K"}, Jailbreak, None, TileType::BoxClear, {3, 0}},
        {"a jailed tile when nothing else is left", {"J"}, Score, None, TileType::BoxClear, {0, 0}},
        // A special may be chosen too, when it is all there is.
        {"a special as a last resort", {".b."}, Score, None, TileType::RowClear, {1, 0}},
    };
    for (const auto& c : cases) {
        const Cells chosen = Aim(c.rows, c.primary, c.secondary, c.kind);
        ASSERT_EQ(chosen.size(), 1u) << c.why;
        EXPECT_EQ(chosen[0], c.chosen) << c.why;
        // GetTargets leaves the kind in the queue; ApplyEffects is what takes it out.
        EXPECT_EQ(spotwing.typesToSpawn, std::deque<TileType>{c.kind}) << c.why;
    }
}

TEST_F(SpecialSpawn, OnAScoreLevelATileOfSomeMoveIsChosen) {
    // Swapping the black tile with the red beside it lines up three reds; the black tile matches nothing.
    for (int firing = 0; firing < 24; ++firing) {
        // The choice is random, so it is repeated. Picked evenly from four tiles, the black one
        // would stay out of 24 firings about once in a thousand runs.
        const Cells chosen = Aim({"RRKR"}, PuzzleObjective::Score, PuzzleObjective::None, TileType::RowClear);
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_NE(chosen[0], Int2(2, 0));
    }
}

TEST_F(SpecialSpawn, OneFiringDrawsDifferentKindsAndKeepsThoseThatFoundNoTile) {
    Start({"GKPR", "KGRK", "RPKG"}, kTiles);
    SpotwingCharmEffectC twice;
    for (int firing = 0; firing < 12; ++firing) {
        // No kind is applied in this loop, so the two from the last firing are still queued when
        // the next begins. The size of 2 shows that a firing does not pile new kinds on top.
        const Cells chosen = Positions(twice.GetTargets(*loader));
        ASSERT_EQ(chosen.size(), 2u);
        EXPECT_NE(chosen[0], chosen[1]);
        ASSERT_EQ(twice.typesToSpawn.size(), 2u);
        EXPECT_NE(twice.typesToSpawn[0], twice.typesToSpawn[1]);
    }

    // A board of one tile has room for one special; the second kind stays queued until the next choice.
    Start({"R"}, kTiles);
    EXPECT_EQ(Positions(twice.GetTargets(*loader)), (Cells{{0, 0}}));
    EXPECT_EQ(twice.typesToSpawn.size(), 2u);
    EXPECT_EQ(Positions(twice.GetTargets(*loader)), (Cells{{0, 0}}));
    EXPECT_EQ(twice.typesToSpawn.size(), 2u);
}

TEST_F(SpecialSpawn, EachFamilyMakesItsNumberOfSpecials) {
    Start({"GKPR", "KGRK", "RPKG"}, kTiles);
    // In each family the plain effect and B choose the same number and C one more: 1, 1, 2, then
    // 2, 2, 3, then 0, 0, 1.
    const std::pair<std::shared_ptr<SpecialSpawnCharmEffect>, std::size_t> cases[] = {
        {std::make_shared<SpotwingCharmEffect>(), 1},  {std::make_shared<SpotwingCharmEffectB>(), 1},
        {std::make_shared<SpotwingCharmEffectC>(), 2}, {std::make_shared<SignaraCharmEffect>(), 2},
        {std::make_shared<SignaraCharmEffectB>(), 2},  {std::make_shared<SignaraCharmEffectC>(), 3},
        {std::make_shared<SilentoCharmEffect>(), 0},   {std::make_shared<SilentoCharmEffectB>(), 0},
        {std::make_shared<SilentoCharmEffectC>(), 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].first->GetTargets(*loader).size(), cases[i].second) << "effect " << i;
    }
}

TEST_F(SpecialSpawn, AChosenSpecialIsUpgradedAndTheBoardKeepsTheLargerKind) {
    // source is the tile on the board, drawn the kind the charm asks for. In these rows a chosen
    // clear moves up a step whatever was drawn: a column or row clear becomes a box clear, a box
    // clear a color clear, and a color clear a transformation. The cross clear takes no such step:
    // on the live board it outranks the row clear asked for but gives way to the box clear.
    const struct {
        char source;
        TileType drawn;
        TileType live;
        TileType simulated;
    } cases[] = {
        {'R', TileType::RowClear, TileType::RowClear, TileType::RowClear},
        {'c', TileType::RowClear, TileType::BoxClear, TileType::BoxClear},
        {'r', TileType::Transform, TileType::BoxClear, TileType::BoxClear},
        {'b', TileType::RowClear, TileType::ColorClear, TileType::ColorClear},
        {'z', TileType::ColumnClear, TileType::Transform, TileType::Transform},
        // The live board merges a transformation into the larger kind; the simulator takes it as asked.
        {'t', TileType::RowClear, TileType::Transform, TileType::RowClear},
        {'x', TileType::RowClear, TileType::CrossClear, TileType::RowClear},
        {'x', TileType::BoxClear, TileType::BoxClear, TileType::BoxClear},
    };
    for (const auto& c : cases) {
        // Three characters in braces make the string "R.K" for a source of R. The hole leaves the
        // tile under test without a neighbour beside it.
        const std::string row = {c.source, '.', 'K'};
        Start({row}, kTiles);
        spotwing.typesToSpawn = {c.drawn};
        spotwing.ApplyEffects(*grid, {TileHandle(grid->GetTileAtPoint({0, 0}))});
        Settle();
        EXPECT_EQ(TypeAt({0, 0}), c.live) << c.source << " asked for " << EnumName(c.drawn);
        EXPECT_TRUE(spotwing.typesToSpawn.empty());

        // The same tile alone on a simulated board, where it is the only choice.
        SimulatedGrid cells(1, 1);
        cells.At(0, 0) = SimulatedTile(legend.at(c.source), {0, 0});
        SimulatedGridDecorators decorators;
        SimulationJewelTracker tracker(cells, decorators, level->data);
        spotwing.possibleTileTypes = {c.drawn};
        // Starts with a value, an empty list, so that the check below proves Simulate resets it.
        std::optional<std::vector<SimulatedTile>> toBreak = std::vector<SimulatedTile>();
        spotwing.Simulate(tracker, toBreak);
        EXPECT_FALSE(toBreak.has_value());
        EXPECT_EQ(cells.At(0, 0).type(), c.simulated) << c.source << " asked for " << EnumName(c.drawn);
        EXPECT_EQ(cells.At(0, 0).color(), legend.at(c.source).tileColor);
    }
}

TEST_F(SpecialSpawn, AnAppliedTileThatHasGoneStillUsesUpItsKind) {
    Start({"RGK"}, kTiles);
    // The empty handle uses up the column clear, so the tile at (1, 0) gets the row clear. If a
    // gone tile did not take its kind, (1, 0) would get the column clear meant for the other tile.
    spotwing.typesToSpawn = {TileType::ColumnClear, TileType::RowClear};
    spotwing.ApplyEffects(*grid, {TileHandle(), TileHandle(grid->GetTileAtPoint({1, 0}))});
    Settle();
    EXPECT_EQ(TypeAt({0, 0}), TileType::Basic);
    EXPECT_EQ(TypeAt({1, 0}), TileType::RowClear);
}

TEST_F(SpecialSpawn, SignaraShufflesFirstAndSilentoAsksForABooster) {
    Start({"GKPR", "KGRK", "RPKG"}, kTiles);
    const auto& shuffles = Record<MessageID::AbilityShuffle>();
    const auto& items = Record<MessageID::ActivateItem>();
    const auto& announced = Record<MessageID::CharmEffectActivated>();

    const auto signara = std::make_shared<SignaraCharmEffect>();
    signara->Activate(*loader);
    // The messages are queued by Activate and reach the records in this step.
    Step();
    ASSERT_EQ(shuffles.size(), 1u);
    EXPECT_TRUE(shuffles[0]);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].tiles.size(), 2u);
    EXPECT_TRUE(items.empty());

    const auto silento = std::make_shared<SilentoCharmEffect>();
    silento->pokeZuvisIds = {"poof", "mirrax"};
    silento->Activate(*loader);
    Step();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0] == "poof" || items[0] == "mirrax") << items[0];
    // The record goes on from Signara's activation, so Silento's entry is the second.
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_TRUE(announced[1].tiles.empty());

    // Without ids the request names none, which the boosters ignore.
    silento->pokeZuvisIds.clear();
    silento->Activate(*loader);
    Step();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], "");
}

TEST_F(SpecialSpawn, SilentosTwinMakesItsSpecialAndAsksForNoBooster) {
    const auto& items = Record<MessageID::ActivateItem>();
    SimulatedGrid cells(2, 1);
    cells.At(0, 0) = SimulatedTile(Tile(TileColor::Red), {0, 0});
    // A placeholder stands for a hole, which leaves (0, 0) as the only tile to change.
    cells.At(1, 0) = SimulatedTile::Placeholder({1, 0});
    SimulatedGridDecorators decorators;
    SimulationJewelTracker tracker(cells, decorators, PuzzleData());
    SilentoCharmEffectC silento;
    silento.pokeZuvisIds = {"poof"};
    std::optional<std::vector<SimulatedTile>> toBreak;
    silento.Simulate(tracker, toBreak);
    // Gives a request that had been queued time to arrive before items is found empty.
    Step(2);
    EXPECT_TRUE(HasAny(cells.At(0, 0).type(), TileType::SpecialTile));
    EXPECT_TRUE(items.empty());
}

TEST_F(SpecialSpawn, TheSimulatedCharmChargesOnItsColourAndFiresWhenFull) {
    SimulatedGrid cells(1, 1);
    cells.At(0, 0) = SimulatedTile(Tile(TileColor::Green), {0, 0});
    SimulatedGridDecorators decorators;
    SimulationJewelTracker tracker(cells, decorators, PuzzleData());
    const auto twin = std::make_shared<SpotwingCharmEffect>();
    twin->RequiredFill = 3;
    charm->Effects = {AssetLink<CharmEffect>(twin)};
    tracker.Initialize(charm, 0);

    const SimulatedTile red(Tile(TileColor::Red), {0, 0});
    const SimulatedTile green(Tile(TileColor::Green), {0, 0});
    // Two reds count and the green does not, so the charge is 2 of 3 and resolving below does
    // nothing.
    tracker.OnTilesBroken({red, green, red});
    EXPECT_FALSE(tracker.IsCharged());
    std::optional<std::vector<SimulatedTile>> toBreak;
    tracker.ResolvePlayerAbility(toBreak);
    EXPECT_EQ(tracker.JewelUses(), 0);
    EXPECT_EQ(cells.At(0, 0).type(), TileType::Basic);

    // 2 and 2 make 4: the charge may pass the required 3, and the tile beyond it still counts.
    tracker.OnTilesBroken({red, red});
    EXPECT_EQ(tracker.CurrentCharge(), 4);
    tracker.ResolvePlayerAbility(toBreak);
    EXPECT_EQ(tracker.JewelUses(), 1);
    // Firing empties the charge; the 1 above the required 3 is not carried over.
    EXPECT_EQ(tracker.CurrentCharge(), 0);
    EXPECT_TRUE(HasAny(cells.At(0, 0).type(), TileType::SpecialTile));

    // Without a charm nothing charges.
    tracker.Initialize(nullptr, 0);
    tracker.OnTilesBroken({red, red, red, red});
    EXPECT_FALSE(tracker.IsCharged());
}

TEST_F(SpecialSpawn, TheSimulatedTrackerSeesOnlyLiveTilesInsideTheGrid) {
    SimulatedGrid cells(2, 2);
    cells.At(0, 0) = SimulatedTile(Tile(TileColor::Red), {0, 0});
    cells.At(1, 0) = SimulatedTile(Tile(TileColor::Black), {1, 0});
    cells.At(0, 1) = SimulatedTile::Placeholder({0, 1});
    cells.At(1, 1) = SimulatedTile(Tile(TileColor::Green), {1, 1});
    SimulatedGridDecorators decorators;
    // The barrier is added to the cell, not to the tile, so its life comes from the decorators and
    // is read back through the tile's position below.
    decorators.AddDecorator({1, 1}, GridDecoratorType::Barrier, 2);
    SimulationJewelTracker tracker(cells, decorators, PuzzleData());

    EXPECT_EQ(Positions(tracker.QueryGrid([](const TilePos&) { return true; })),
              (Cells{{0, 0}, {1, 0}, {1, 1}}));
    // Left, right, above, below; the hole above (0, 0) is left out.
    EXPECT_EQ(Positions(tracker.GetAdjacentTiles({0, 0})), (Cells{{1, 0}}));
    // Left comes before above, while right and below are outside the 2 by 2 grid.
    EXPECT_EQ(Positions(tracker.GetAdjacentTiles({1, 0})), (Cells{{0, 0}, {1, 1}}));
    EXPECT_EQ(tracker.GetTilePosAtPosition({1, 1}).gridDecoratorLife, 2);
    // A cell outside the grid gives an invalid position, not an error.
    EXPECT_FALSE(tracker.GetTilePosAtPosition({5, 0}).IsValid());
    EXPECT_TRUE(tracker.GetHintMatchs().empty());
}

class PackedCharms : public EngineTest {};

// What the game brings: the charm of every new player, at its three levels, with its item and art.
TEST_F(PackedCharms, TheDefaultCharmIsSpotwingAtThreeLevels) {
    RegisterContentAssets();
    RegisterBoardViewAssets();
    RegisterCharmAssets();
    const auto bundle = DataBundle::OpenPacked();
    const auto data = bundle->Load<CharmData>(DataBundle::AssetPath("CharmData", "Spotwing"));
    ASSERT_TRUE(data);
    // The item and the effects refer to the charm by this id, as the checks below compare.
    EXPECT_EQ(data->ObjectID(), "c34cc293ef1245842bc67261cdf4669b");
    EXPECT_EQ(data->AffinityColor, TileColor::Red);
    EXPECT_TRUE(data->BreakVFX.Get());
    EXPECT_TRUE(data->Icon().Exists());

    // Pairs of a level, counted from 0, and its fill. The second level needs less charge, 10
    // instead of 12, and the third keeps 10 but gains a second target.
    const std::pair<int, std::uint16_t> levels[] = {{0, 12}, {1, 10}, {2, 10}};
    std::set<const CharmEffect*> seen;
    for (const auto& [charmLevel, fill] : levels) {
        const auto effect = data->GetCharmEffectForLevel(charmLevel).Get();
        ASSERT_TRUE(effect) << charmLevel;
        // Compared by address: two levels linked to one effect object would fail here.
        EXPECT_TRUE(seen.insert(effect.get()).second) << "each level has an effect of its own";
        EXPECT_EQ(effect->RequiredFill, fill) << charmLevel;
        EXPECT_EQ(effect->RequiredCharm, data->ObjectID());
        EXPECT_TRUE(effect->VFXProjectile) << charmLevel;
        EXPECT_TRUE(effect->VFXMuzzleFlash.IsValid()) << charmLevel;
        EXPECT_FALSE(effect->activationSound.soundEffects.empty()) << charmLevel;
        // The cast accepts a derived effect too, so a level may use a variant of its own.
        const auto* spotwing = dynamic_cast<const SpotwingCharmEffect*>(effect.get());
        ASSERT_TRUE(spotwing) << charmLevel;
        EXPECT_EQ(spotwing->targetCount(), charmLevel == 2 ? 2 : 1);
    }

    const auto item = bundle->Load<CharmItem>(DataBundle::AssetPath("CharmItem", "Spotwing"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Charm, data->ObjectID());
    EXPECT_EQ(item->AffinityColor, data->AffinityColor);
    EXPECT_TRUE(item->PipSprite.Exists());
    EXPECT_TRUE(item->Object()._icon.Exists());
    EXPECT_EQ(item->charmLevelDescriptionKeys.size(), 3u);
}

} // namespace
} // namespace varelon
