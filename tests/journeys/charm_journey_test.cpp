/*
 * Plays a new player's game to see the charm fill from red tiles and, once filled by a booster,
 * turn a tile into a special. The fixture subscribes to the charm's messages as it is built, so
 * announcements and completions gather in its fields while a test taps, drags and waits. One test
 * enters the first level directly and compares the charm's charge before and after a dragged move.
 * The other starts on the map, because the booster has to be taken on the panel before the level
 * begins, and then reads what the fixture gathered.
 */
#include "backend/caches/record_handlers.h"
#include "battle/charms/charm_activation_message.h"
#include "battle/charms/charm_effect_loader.h"
#include "battle/charms/special_spawn_charm_effects.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/tile_hint_finder.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase_manager.h"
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

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// A cell's position is one corner of its square, so half a cell is added on each axis to touch the
// middle: cell (2, 3) is touched at world (2.5, 3.5).
Vec2 ScreenOf(Int2 cell) {
    return Camera::Main().WorldToScreen({cell.x + 0.5f, cell.y + 0.5f});
}

// Tells only that the board's scene is the active one; the first turn may still be to come, so
// play needs a further wait.
bool OnTheBoard() {
    return SceneManager::Current().Active().Name() == SceneLoader::kGridScene;
}

/// A new player's game, with what the charm announces and how it ends, as it happens.
struct CharmJourney : Test {
    CharmJourney() {
        MessageCenter::AddListener<MessageID::CharmEffectActivated>(
            listener, [this](const CharmActivationMessage& message) {
                // The message is copied, so that a test can still look at it long after this call
                // has returned.
                activations.push_back(message);
                for (const TileHandle& tile : message.tiles) {
                    // The cell is noted now, because the tile may move or break before the test
                    // looks. An empty handle is passed over, so there can be fewer targets than
                    // announced tiles.
                    if (tile) targets.push_back(tile->Position());
                }
            });
        MessageCenter::AddListener<MessageID::CharmEffectCompleted>(listener, [this] { ++firings; });
    }

    // The phase alone is not enough for a drag: input may still be locked, or animations running
    // or queued, while the phase already is the player's. The false asks for a phase that is not
    // yet completed.
    bool PlayersTurn() {
        const auto& animator = game.Service<GridAnimator>();
        return game.Service<GridPhaseManager>().CurrentState() ==
                   GridPhase{GridPhaseType::PlayerInput, false} &&
               game.Service<GridInput>().InputEnabled() && !animator.InAnimation() &&
               animator.QueuedCount() == 0;
    }

    // An item that cannot be loaded gives an empty string, so a caller asserts on the result
    // before using it as an id.
    static std::string ItemID(std::string_view name) {
        const auto item = DataBundle::OpenPacked()->Load<BonusItem>(DataBundle::AssetPath("BonusItem", name));
        return item ? item->ObjectID() : std::string();
    }

    // Declared before the owner of the subscriptions, so the game is built before the
    // constructor's body subscribes, and is destroyed after that owner.
    GameDriver game;
    Owner listener;
    std::vector<CharmActivationMessage> activations;
    /// The cells of the announced tiles, as they were announced.
    std::vector<Int2> targets;
    // Counted at the completion message, not at the announcement, so a wait on it ends after the
    // charm has done its work.
    int firings = 0;
};

// Every player starts with Spotwing, which the first level brings without being asked.
TEST_F(CharmJourney, TheDefaultCharmChargesFromRedTilesThatThePlayerBreaks) {
    OpenTheFirstLevel(game);
    game.WaitFor("the player's turn", [&] { return PlayersTurn(); }, 30);

    auto& charm = game.Service<CharmEffectLoader>();
    // The cast gives null for any other kind of effect. The colour and the amounts checked next
    // belong to this charm, so the test stops here if it is another.
    ASSERT_TRUE(dynamic_cast<const SpotwingCharmEffect*>(charm.Effect().get())) << "the charm is Spotwing";
    EXPECT_EQ(charm.AffinityColor(), TileColor::Red);
    EXPECT_EQ(charm.ChargeRequired(), 12);
    EXPECT_EQ(charm.Charge(), 0);

    // A move that lines up red tiles.
    const auto hints = game.Service<PuzzleGrid>().HintFinder().GetHints();
    const auto red = std::ranges::find_if(hints, [](const MatchHint& hint) {
        // The emptiness check has to come first, as front() of an empty list is undefined.
        return !hint.potentialMatch.Tiles.empty() &&
               hint.potentialMatch.Tiles.front()->Color() == TileColor::Red;
    });
    ASSERT_NE(red, hints.end()) << "the first board has a red move";
    game.pointer.Drag(ScreenOf(red->swapDestination), ScreenOf(red->swapTarget));
    // The wait is on the charge shown and the check after it on the charge itself, so view and
    // model both have to get there. Three is a lower bound, since tiles that fall afterwards may
    // add more red.
    game.WaitFor("the move to play out", [&] { return charm.ShownCharge() >= 3; }, 10);
    EXPECT_GE(charm.Charge(), 3);
    EXPECT_EQ(game.log.Count("no tiles possible"), 0);
}

// The player takes a Boonsurge on the level-start panel; it fills Spotwing as the level begins, and
// Spotwing turns a tile into a special.
TEST_F(CharmJourney, ABoonsurgeTakenBeforeTheLevelFiresTheCharmWhichMakesASpecial) {
    OpenTheMap(game);

    const std::string boonsurge = ItemID("Boonsurge");
    ASSERT_FALSE(boonsurge.empty());
    auto& backpack = game.Service<IBackpackHandler>();
    backpack.AddItem(boonsurge, 1);
    // An exact count of 1 also means that the player had none before; the label read on the panel
    // below relies on it.
    game.WaitFor("the Boonsurge in the backpack", [&] { return backpack.GetQuantity(boonsurge) == 1; });

    game.Tap("FocusLevel");
    game.WaitFor("the level-start panel", [&] { return game.IsShown("StageSelect/Play"); });
    game.Wait(2);
    EXPECT_EQ(game.TextOf("Boonsurge/Button/Count"), "1");
    game.Tap("Boonsurge/Take");
    game.Wait(0.3);
    EXPECT_TRUE(game.Find("Boonsurge/Take").Require<Toggle>().IsOn());
    game.Tap("StageSelect/Play");

    game.WaitFor("the level", OnTheBoard, 20);
    game.WaitFor("the charm to fire", [&] { return firings > 0; }, 30);
    // An announcement is expected by the time the firing has completed; exactly one shows that the
    // charm fired once.
    ASSERT_EQ(activations.size(), 1u);
    ASSERT_EQ(activations[0].tiles.size(), 1u) << "level A makes one special";
    // Checked apart from the announced tiles, because an empty handle would have left no cell to
    // look up.
    ASSERT_EQ(targets.size(), 1u);
    // Nothing has moved since: the special waits where it was made.
    const IPuzzleTile* special = game.Service<PuzzleGrid>().GetTileAtPoint(targets[0]);
    ASSERT_TRUE(special);
    EXPECT_TRUE(TileExtensions::IsType(*special, TileType::SpecialTile)) << special->ToString();
    EXPECT_EQ(backpack.GetQuantity(boonsurge), 0u) << "the Boonsurge is spent";

    game.WaitFor("the player's turn", [&] { return PlayersTurn(); }, 30);
    EXPECT_EQ(game.Service<CharmEffectLoader>().Charge(), 0) << "the charm starts again from empty";
}

} // namespace
} // namespace varelon
