#include "backend/caches/record_handlers.h"
#include "board/grid/puzzle_grid.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/animation/grid_animator.h"
#include "content/bundles/data_bundle.h"
#include "content/items/bonus_item.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/toggle.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace varelon {
namespace {

std::string ItemID(std::string_view name) {
    const auto item = DataBundle::OpenPacked()->Load<BonusItem>(DataBundle::AssetPath("BonusItem", name));
    return item ? item->ObjectID() : std::string();
}

bool OnTheBoard() {
    return SceneManager::Current().Active().Name() == SceneLoader::kGridScene;
}

/// The tiles of the board as they stood, by cell, so that a test can tell which of them were broken since.
struct BoardBefore {
    explicit BoardBefore(const PuzzleGrid& grid) {
        for (IPuzzleTile* tile : grid.GetAllTiles(false)) {
            if (TileExtensions::IsValid(tile) && TileExtensions::IsType(*tile, TileType::Basic))
                basic.emplace_back(tile->Position(), TileHandle(tile));
        }
    }

    /// Whether the basic tile that stood at the cell was broken; one that only fell is not.
    bool Broken(Int2 cell) const {
        for (const auto& [at, tile] : basic) {
            if (at == cell) return !tile.Get() || tile->IsBroken();
        }
        return false;
    }

    bool WasBasic(Int2 cell) const {
        return std::ranges::any_of(basic, [&](const auto& entry) { return entry.first == cell; });
    }

    std::vector<std::pair<Int2, TileHandle>> basic;
};

/// A new player's game, with the turns and the board's tap interception as they happen.
class BoosterJourney : public testing::Test {
protected:
    BoosterJourney() {
        MessageCenter::AddListener<MessageID::GridPhaseUpdated>(owner, [this](const GridPhase& phase) {
            playersTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
        });
        MessageCenter::AddListener<MessageID::InterceptGridInput>(
            owner, [this](bool on) { intercepts.push_back(on); });
    }

    bool Settled() {
        auto& animator = game.Service<GridAnimator>();
        return playersTurn && game.Service<GridInput>().InputEnabled() && !animator.InAnimation() &&
               animator.QueuedCount() == 0 && game.Service<PuzzleGrid>().HasPuzzleBoardData();
    }

    void WaitForTheTurn() {
        game.WaitFor("the player's turn", [this] { return Settled(); }, 30);
    }

    /// How many of the item the player owns, after one is given to a player who owns none.
    std::uint64_t Own(const std::string& item) {
        auto& backpack = game.Service<IBackpackHandler>();
        if (backpack.GetQuantity(item) == 0) {
            backpack.AddItem(item, 1);
            game.WaitFor("the booster in the backpack", [&] { return backpack.GetQuantity(item) == 1; });
        }
        return backpack.GetQuantity(item);
    }

    int CountOf(TileType type) {
        int count = 0;
        for (IPuzzleTile* tile : game.Service<PuzzleGrid>().GetAllTiles(false)) {
            if (TileExtensions::IsValid(tile) && tile->SpecialType() == type) ++count;
        }
        return count;
    }

    GameDriver game;
    Owner owner;
    bool playersTurn = false;
    std::vector<bool> intercepts;
};

/// A booster of the bar, and the cells around the tapped one that it must break.
struct BarBooster {
    const char* name;
    std::function<std::vector<Int2>(Int2 tapped, const PuzzleGrid& grid)> struck;

    friend void PrintTo(const BarBooster& booster, std::ostream* out) {
        *out << booster.name;
    }
};

std::vector<Int2> TheCell(Int2 tapped, const PuzzleGrid& /*grid*/) {
    return {tapped};
}

std::vector<Int2> TheBox(Int2 tapped, const PuzzleGrid& /*grid*/) {
    std::vector<Int2> cells;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
            cells.push_back({tapped.x + dx, tapped.y + dy});
    }
    return cells;
}

std::vector<Int2> TheRowAndColumn(Int2 tapped, const PuzzleGrid& grid) {
    std::vector<Int2> cells;
    for (int x = 0; x < grid.GridWidth(); ++x)
        cells.push_back({x, tapped.y});
    for (int y = 0; y < grid.GridHeight(); ++y) {
        if (y != tapped.y) cells.push_back({tapped.x, y});
    }
    return cells;
}

class BarBoosterJourney : public BoosterJourney, public testing::WithParamInterface<BarBooster> {};

// The player taps a booster on the bar at the foot of the board, then a tile; the booster breaks what it is
// made to break around that tile, and the bar counts one less of it. A new player owns Mallets and Bombs;
// the Cross Blast is given here. The bar opens from the fourth level on, once the Mallet has been taught.
TEST_P(BarBoosterJourney, ATappedBoosterStrikesAroundTheTappedTileAndIsSpent) {
    const BarBooster& booster = GetParam();
    OpenLevel(game, "Orchard3");
    WaitForTheTurn();
    auto& grid = game.Service<PuzzleGrid>();

    const std::string item = ItemID(booster.name);
    ASSERT_FALSE(item.empty());
    auto& backpack = game.Service<IBackpackHandler>();
    const std::uint64_t owned = Own(item);
    const std::string count = std::string(booster.name) + "/Count";
    const auto counts = [&](std::uint64_t n) {
        return game.IsShown(count) && game.TextOf(count) == std::to_string(n);
    };
    game.WaitFor("the bar to count them", [&] { return counts(owned); });

    game.Tap(booster.name);
    game.WaitFor("the board to wait for a tile", [&] { return !intercepts.empty() && intercepts.back(); });
    game.WaitFor("the booster to glow on the bar",
                 [&] { return game.Find(booster.name).Find("Active")->IsActive(); });

    // A tile away from the edges, so that every cell the booster reaches lies on the board.
    const BoardBefore before(grid);
    Int2 target{-1, -1};
    for (const auto& [cell, tile] : before.basic) {
        if (cell.x > 0 && cell.y > 0 && cell.x < grid.GridWidth() - 1 && cell.y < grid.GridHeight() - 1) {
            target = cell;
            break;
        }
    }
    ASSERT_NE(target, (Int2{-1, -1}));
    const std::size_t interceptsBefore = intercepts.size();
    game.pointer.Tap(Camera::Main().WorldToScreen(Vec2(target) + Vec2(0.5f)));
    game.WaitFor("the booster to end",
                 [&] { return intercepts.size() > interceptsBefore && !intercepts.back(); });
    WaitForTheTurn();

    int struck = 0;
    for (Int2 cell : booster.struck(target, grid)) {
        if (!before.WasBasic(cell)) continue;
        EXPECT_TRUE(before.Broken(cell)) << "the tile at " << cell.x << "," << cell.y << " is broken";
        ++struck;
    }
    EXPECT_GT(struck, 0);
    EXPECT_EQ(backpack.GetQuantity(item), owned - 1);
    EXPECT_FALSE(game.Find(booster.name).Find("Active")->IsActive());
    if (owned > 1) {
        game.WaitFor("the bar to count one less", [&] { return counts(owned - 1); });
    } else {
        game.WaitFor("the bar to offer to buy more",
                     [&] { return game.IsShown(std::string(booster.name) + "/Buy"); });
        EXPECT_FALSE(game.IsShown(count));
    }
}

INSTANTIATE_TEST_SUITE_P(EachOnTheBar, BarBoosterJourney,
                         testing::Values(BarBooster{"Mallet", TheCell}, BarBooster{"Bomb", TheBox},
                                         BarBooster{"CrossBlast", TheRowAndColumn}),
                         [](const testing::TestParamInfo<BarBooster>& info) { return info.param.name; });

// A Bomb tapped on the bar, then tapped again before any tile: it is put away, the item is kept, and the
// board takes moves again.
TEST_F(BoosterJourney, ABoosterTappedAgainWhileItWaitsIsPutAwayAndKept) {
    OpenLevel(game, "Orchard3");
    WaitForTheTurn();
    const std::string item = ItemID("Bomb");
    ASSERT_FALSE(item.empty());
    const std::uint64_t owned = Own(item);

    game.Tap("Bomb");
    game.WaitFor("the board to wait for a tile", [&] { return !intercepts.empty() && intercepts.back(); });
    game.Tap("Bomb");
    game.WaitFor("the board to take moves again",
                 [&] { return intercepts.size() >= 2 && !intercepts.back(); });
    WaitForTheTurn();
    EXPECT_FALSE(game.Find("Bomb").Find("Active")->IsActive());
    EXPECT_EQ(game.Service<IBackpackHandler>().GetQuantity(item), owned);
    EXPECT_EQ(game.TextOf("Bomb/Count"), std::to_string(owned));
}

/// A booster of the level-start panel, the special it leaves on the board as the level begins, and what the
/// player taps to take it: its check, or its picture.
struct StartBooster {
    const char* name;
    TileType special;
    const char* tapped;

    friend void PrintTo(const StartBooster& booster, std::ostream* out) {
        *out << booster.name;
    }
};

class StartBoosterJourney : public BoosterJourney, public testing::WithParamInterface<StartBooster> {};

// The player takes a booster on the level-start panel and plays; as the board is shown the booster turns
// one plain tile into its special, and the item is spent. A new player owns one Poof; a Mirrax is given
// here. A tap on the booster's picture takes it as a tap on its check does. (The Boonsurge, the third of the
// panel, fires the charm: see the charm's journey.)
TEST_P(StartBoosterJourney, ABoosterTakenBeforeTheLevelMakesItsSpecialAsTheBoardIsShown) {
    const StartBooster& booster = GetParam();
    OpenTheMap(game);

    const std::string item = ItemID(booster.name);
    ASSERT_FALSE(item.empty());
    auto& backpack = game.Service<IBackpackHandler>();
    const std::uint64_t owned = Own(item);

    game.Tap("FocusLevel");
    game.WaitFor("the level-start panel", [&] { return game.IsShown("StageSelect/Play"); });
    game.Wait(2);
    const std::string slot = booster.name;
    EXPECT_EQ(game.TextOf(slot + "/Button/Count"), std::to_string(owned));
    game.Tap(slot + "/" + booster.tapped);
    game.Wait(0.3);
    EXPECT_TRUE(game.Find(slot + "/Take").Require<Toggle>().IsOn());
    game.Tap("StageSelect/Play");

    game.WaitFor("the level", OnTheBoard, 20);
    WaitForTheTurn();
    EXPECT_EQ(CountOf(booster.special), 1) << "one tile became the special";
    EXPECT_EQ(backpack.GetQuantity(item), owned - 1) << "the booster is spent";
    EXPECT_TRUE(intercepts.empty()) << "a booster that picks its own tile never waits for a tap";
}

INSTANTIATE_TEST_SUITE_P(EachBeforeTheLevel, StartBoosterJourney,
                         testing::Values(StartBooster{"Poof", TileType::ColorClear, "Button"},
                                         StartBooster{"Mirrax", TileType::Transform, "Take"}),
                         [](const testing::TestParamInfo<StartBooster>& info) { return info.param.name; });

} // namespace
} // namespace varelon
