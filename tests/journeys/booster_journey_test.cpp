#include "backend/caches/record_handlers.h"
#include "board/grid/puzzle_grid.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/animation/grid_animator.h"
#include "content/bundles/data_bundle.h"
#include "content/items/bonus_item.h"
#include "core/messages/message_center.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/render/camera.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

std::string ItemID(std::string_view name) {
    const auto item = DataBundle::OpenPacked()->Load<BonusItem>(DataBundle::AssetPath("BonusItem", name));
    return item ? item->ObjectID() : std::string();
}

// A new player owns three Mallets: one is tapped on the bar at the foot of the board, then a tile of the
// first level is tapped. The bar counts the Mallets the player has left.
TEST(BoosterJourney, AMalletFromTheBarBreaksTheTappedTileAndIsSpent) {
    GameDriver game;
    Owner owner;
    bool playersTurn = false;
    std::vector<bool> intercepts;
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(owner, [&](const GridPhase& phase) {
        playersTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
    });
    MessageCenter::AddListener<MessageID::InterceptGridInput>(owner,
                                                              [&](bool on) { intercepts.push_back(on); });
    OpenTheFirstLevel(game);
    auto& grid = game.Service<PuzzleGrid>();
    const auto settled = [&] {
        auto& animator = game.Service<GridAnimator>();
        return playersTurn && game.Service<GridInput>().InputEnabled() && !animator.InAnimation() &&
               animator.QueuedCount() == 0 && grid.HasPuzzleBoardData();
    };
    game.WaitFor("the player's turn", settled);

    const std::string mallet = ItemID("Mallet");
    ASSERT_FALSE(mallet.empty());
    auto& backpack = game.Service<IBackpackHandler>();
    const std::uint64_t owned = backpack.GetQuantity(mallet);
    ASSERT_GT(owned, 0u);

    EXPECT_EQ(game.TextOf("Mallet"), std::to_string(owned));

    game.Tap("Mallet");
    game.WaitFor("the board to wait for a tile", [&] { return !intercepts.empty() && intercepts.back(); });
    game.WaitFor("the Mallet to glow on the bar",
                 [&] { return game.Find("Mallet").Find("Active")->IsActive(); });

    Int2 target{-1, -1};
    for (IPuzzleTile* tile : grid.GetAllTiles(false)) {
        if (TileExtensions::IsValid(tile) && TileExtensions::IsType(*tile, TileType::Basic)) {
            target = tile->Position();
            break;
        }
    }
    ASSERT_NE(target, (Int2{-1, -1}));
    const TileHandle struck(grid.GetTileAtPoint(target));
    game.pointer.Tap(Camera::Main().WorldToScreen(Vec2(target) + Vec2(0.5f)));
    game.WaitFor("the Mallet to end", [&] { return intercepts.size() >= 2 && !intercepts.back(); });
    game.WaitFor("the player's turn again", settled);

    EXPECT_FALSE(struck.Get() && struck->Position() == target && !struck->IsBroken())
        << "the tile was broken";
    EXPECT_EQ(backpack.GetQuantity(mallet), owned - 1);
    EXPECT_FALSE(game.Find("Mallet").Find("Active")->IsActive());
    game.WaitFor("the bar to count one Mallet less",
                 [&] { return game.TextOf("Mallet") == std::to_string(owned - 1); });
}

} // namespace
} // namespace varelon
