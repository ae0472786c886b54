/*
 * Plays whole levels through the running game and checks what the board's heads-up display shows
 * and does. The fixture listens to the message center and keeps the latest turn state, hints and
 * theme, while the tests act through taps, drags and queued messages. Each test begins at the
 * first turn of the first level, and those that need another board load it and wait for its turn.
 * Results are read from widgets, the grid and the save file, so a check is usually preceded by a
 * wait that lets messages and animations finish.
 */
#include "board/grid/puzzle_grid.h"
#include "board/hints/match_hint.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase.h"
#include "board/tiles/tile_extensions.h"
#include "board_view/animation/grid_animator.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "content/art/puzzle_art_theme.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/tween/lerp_tool.h"
#include "flow/levels/puzzle_loader.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "ui/hud/booster_widgets.h"
#include "ui/hud/charm_widgets.h"
#include "ui/hud/game_hud_panel.h"
#include "ui/hud/goal_hint_display.h"
#include "ui/hud/hud_controller.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

bool OnTheMap() {
    return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene;
}

/// A new player in the first level, at the first turn.
class HudJourney : public testing::Test {
protected:
    // The listeners are added before the level is opened, so the phases, hints and theme announced
    // while it loads are already recorded.
    HudJourney() {
        MessageCenter::AddListener<MessageID::GridPhaseUpdated>(owner, [this](const GridPhase& phase) {
            // Any other phase message, or the completion of the input phase, turns this off again,
            // so it holds only while a move is awaited.
            playersTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
        });
        MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
            owner, [this](const std::vector<MatchHint>& offered) { hints = offered; });
        MessageCenter::AddListener<MessageID::ArtThemeChanged>(
            owner, [this](const std::shared_ptr<PuzzleArtTheme>& shown) { theme = shown; });
        // The scene is looked at when the message arrives, not when the test checks it. The flag
        // stays false if no message comes, or if it comes with the menu scene already active.
        MessageCenter::AddListener<MessageID::BoardQuit>(owner, [this] { quitBeforeTheMap = !OnTheMap(); });
        OpenTheFirstLevel(game);
        WaitForTheTurn();
    }

    void WaitForTheTurn() {
        game.WaitFor("the player's turn", [this] {
            auto& animator = game.Service<GridAnimator>();
            // The phase alone is not enough: input must be enabled, no animation running or
            // queued, and the grid must hold board data. Otherwise a tap or a reading could fall
            // in the middle of a change.
            return playersTurn && game.Service<GridInput>().InputEnabled() && !animator.InAnimation() &&
                   animator.QueuedCount() == 0 && game.Service<PuzzleGrid>().HasPuzzleBoardData();
        });
    }

    void Play(const char* level) {
        SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(LevelGuid(level));
        // The flag from the level before may still be true here, so without this pause the wait
        // below could be met by the old board.
        game.Wait(0.5);
        WaitForTheTurn();
    }

    HUDController& Hud() {
        return game.Find("board-hud").Require<HUDController>();
    }

    /// Until the menu has risen, so that nothing on it is still faded.
    void OpenTheOptions() {
        game.Tap("Pause");
        game.WaitFor("the options",
                     [this] { return Hud().OptionsShown() && !Hud().ShowOptionsAnim->isPlaying; });
    }

    GameDriver game;
    // The listeners are registered under this owner. It is declared after the game and is
    // therefore destroyed before it.
    Owner owner;
    // Replaced as a whole by every new offer, so a reference to an entry does not outlast the next
    // message.
    std::vector<MatchHint> hints;
    std::shared_ptr<PuzzleArtTheme> theme;
    bool playersTurn = false;
    bool quitBeforeTheMap = false;
};

TEST_F(HudJourney, ThePauseButtonOpensTheOptionsWhoseSwitchesAreKeptAndTheCloseButtonShutsThem) {
    // The first level's own lesson tells its goal; a level without one shows the hint.
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(LevelGuid("Orchard6"));
    // The first level's turn may still be flagged, so the board's own id is awaited first. The
    // data is tested for null before its id is read.
    game.WaitFor("the seventh level", [&] {
        const auto& level = game.Service<PuzzleGrid>().BoardData();
        return level && level->ObjectID() == LevelGuid("Orchard6");
    });
    WaitForTheTurn();
    EXPECT_TRUE(game.IsShown("GoalHint")) << "a new player is told the goals";
    game.Tap("GoalGroup");
    game.Wait(0.5);
    EXPECT_FALSE(game.IsShown("GoalHint"));
    game.Tap("GoalGroup");
    game.Wait(0.5);
    EXPECT_TRUE(game.IsShown("GoalHint")) << "the goals open again on a tap";

    OpenTheOptions();
    EXPECT_FALSE(game.IsShown("Pause"));

    game.Tap("Music");
    game.Wait(0.3);
    // The default given is true, so false can only come from a stored value. The sound effects
    // check also passes when nothing is stored; it shows that the music switch did not turn them
    // off.
    EXPECT_FALSE(
        SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyMusicOn, true, SaveManager::kUserPrefsFile));
    EXPECT_TRUE(SaveManager::LoadOrGetDefault(SaveManager::kSaveKeySfxOn, true, SaveManager::kUserPrefsFile));

    game.Tap("CloseOptions");
    // The options stop counting as shown and the animation stops as two separate conditions, and
    // both are needed before the pause button is looked for.
    game.WaitFor("the options to close",
                 [this] { return !Hud().OptionsShown() && !Hud().ShowOptionsAnim->isPlaying; });
    EXPECT_TRUE(game.IsShown("Pause"));
    EXPECT_THROW(game.Tap("Quit"), std::exception) << "a shut menu cannot be used";
}

TEST_F(HudJourney, QuittingCountsDownAndLeavesForTheMapWithTheHeartSpent) {
    OpenTheOptions();
    game.Tap("Quit");
    EXPECT_EQ(game.TextOf("QuitCount"), "3");
    // Slightly more than one step of the count: it reads 3 at the tap and 2 after 1.2, which
    // leaves the map still some way off.
    game.Wait(1.2);
    EXPECT_EQ(game.TextOf("QuitCount"), "2");
    EXPECT_FALSE(OnTheMap());

    game.WaitFor("the map", OnTheMap, 20);
    EXPECT_TRUE(quitBeforeTheMap) << "the board hears that it was left before the map loads";
    game.WaitFor("the hearts", [this] { return game.IsShown("Hearts"); });
    game.Wait(1.5);
    EXPECT_EQ(game.TextOf("Hearts"), "4");
}

TEST_F(HudJourney, ClosingTheOptionsDuringTheCountdownStaysInTheLevel) {
    OpenTheOptions();
    game.Tap("Quit");
    game.Wait(1);
    game.Tap("CloseOptions");
    // Together with the wait before closing this makes 4, longer than a count from 3 takes at
    // about one step a second, so a countdown still running would have left the level.
    game.Wait(3);
    EXPECT_FALSE(OnTheMap());
    EXPECT_FALSE(game.IsShown("QuitCountdown"));
    EXPECT_TRUE(game.IsShown("Pause"));
}

TEST_F(HudJourney, TheHintOfALevelThatBringsAcornsDownMarksThemUntilTheFirstMove) {
    // Moves offered for the first level would satisfy the wait below at once, and the drag would
    // then be aimed at cells of the wrong board.
    hints.clear();
    SceneManager::Current().Find<PuzzleLoader>()->PlayLevel(LevelGuid("Harbour4"));
    game.Wait(0.5);
    WaitForTheTurn();
    game.WaitFor("a move", [this] { return !hints.empty(); });

    auto& hint = game.Find("board-hud").Require<GoalHintDisplay>();
    ASSERT_TRUE(hint.IsShown());
    const std::size_t acorns =
        game.Service<PuzzleGrid>()
            .QueryGrid([](IPuzzleTile* tile) {
                // Validity is asked first, so a tile that fails it is never dereferenced.
                return TileExtensions::IsValid(tile) && TileExtensions::IsType(*tile, TileType::Dropstacle);
            })
            .size();
    // With no such tiles the comparison below would pass on zero helpers and prove nothing.
    ASSERT_GT(acorns, 0u);
    EXPECT_EQ(hint.HelperCount(), acorns);

    // A copy, because the drag goes on while messages arrive, and a new offer would replace the
    // list it came from.
    const MatchHint move = hints.front();
    // Half a cell is added to reach the middle: cell (2, 3) is pressed at (2.5, 3.5) in the world,
    // then turned into a screen position.
    const auto at = [](Int2 cell) { return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f)); };
    game.pointer.Down(at(move.swapDestination));
    game.pointer.MoveTo(at(move.swapTarget), 6);
    game.pointer.Up();
    game.WaitFor("the hint to close", [&] { return !hint.IsShown(); });
    // The helpers are gone as soon as the hint says it is closed, while its node is given another
    // half second to disappear.
    EXPECT_EQ(hint.HelperCount(), 0u);
    game.Wait(0.5);
    EXPECT_FALSE(game.IsShown("GoalHint"));
}

TEST_F(HudJourney, TheSameThemeKeepsItsLayoutAndAnotherPutsUpAFreshOneThatIsWiredWhole) {
    auto& panel = game.Find("HUD").Require<GameHUDPanel>();
    ASSERT_TRUE(theme);
    // The handle turns false once its node is destroyed, which is how the replacement is noticed
    // further down. A plain pointer would stay non-null.
    const Handle<Node> first(*panel.CurrentHUD());

    MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(theme);
    // The message is only queued, so the game has to run for a moment before its effect, or the
    // lack of one, can be seen.
    game.Wait(0.2);
    EXPECT_EQ(panel.CurrentHUD(), first.Get());

    // It carries the same data as the current theme under a different id, so a fresh layout cannot
    // be put down to different contents.
    auto other = std::make_shared<PuzzleArtTheme>();
    other->SetData(theme->Object());
    other->oid = "0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f";
    MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(other);
    game.Wait(0.2);
    EXPECT_FALSE(first) << "the first layout is gone";
    ASSERT_NE(panel.CurrentHUD(), nullptr);
    EXPECT_TRUE(panel.CurrentHUD()->Require<PremiumItemDisplay>().BoundToLevel());
    EXPECT_NE(game.TextOf("MovesCount"), "") << "the moves left, heard before the layout, are shown";

    // A charm taken away leaves the gauge needing nothing.
    MessageCenter::QueueMessage<MessageID::SetBoonspark>(std::shared_ptr<CharmData>());
    game.Wait(0.2);
    EXPECT_EQ(panel.CurrentHUD()->Require<BoonsparkDisplay>().charmText->Text(), "0/0");
}

TEST_F(HudJourney, ATimedLevelCountsItsTimeWhereTheOthersCountTheirMoves) {
    EXPECT_EQ(game.TextOf("MovesCaption"), "Moves");
    Play("Harbour10");
    EXPECT_EQ(game.TextOf("MovesCaption"), "Time");
    // Only leading digits are read, so a display such as "1:25" would give 1 and fail the lower
    // bound: plain seconds are expected. The clock may already have run a little, hence a range of
    // 81 to 90.
    const int seconds = std::stoi(game.TextOf("MovesCount"));
    EXPECT_GT(seconds, 80);
    EXPECT_LE(seconds, 90);
}

TEST_F(HudJourney, TheHintOfALevelWithTwoGoalsReadsAsTwoSentences) {
    Play("Harbour11");
    auto& hint = game.Find("board-hud").Require<GoalHintDisplay>();
    // Both goals share one title, joined by a dot, while the hint text below sets their sentences
    // one after the other.
    EXPECT_EQ(hint.titleText->LabelText(), "Open the lockboxes · Clear the homework");
    EXPECT_EQ(hint.hintText->LabelText(),
              "Match beside the lockboxes to open them. Break the homework before it spreads.");
}

TEST_F(HudJourney, TwoGoalsStandSideBySideInsideTheTopPanelAndOneGoalStandsAloneAgain) {
    // The nodes are looked up on each call, so the bounds belong to the level now on the board.
    // World bounds let parts with different parents be compared.
    const auto boundsOf = [this](const char* goal, const char* part) {
        return UiRect::Of(*game.Find(goal).Find(part)).WorldBounds();
    };
    Play("Harbour11");
    const Rect panel = UiRect::Of(game.Find("TopPanel")).WorldBounds();
    for (const char* goal : {"PrimaryGoal", "SecondaryGoal"}) {
        for (const char* part : {"Icon", "Count"}) {
            const Rect drawn = boundsOf(goal, part);
            // With its lowest and highest corners inside, the whole rectangle lies inside the
            // panel.
            EXPECT_TRUE(panel.Contains(drawn.min) && panel.Contains(drawn.max)) << goal << " " << part;
        }
    }
    const Rect first = boundsOf("PrimaryGoal", "Icon");
    const Rect second = boundsOf("SecondaryGoal", "Icon");
    EXPECT_NEAR(first.Center().y, second.Center().y, 1);
    // The right edge of the first icon must come before the left edge of the second, so icons that
    // merely overlap do not pass.
    EXPECT_LT(first.max.x, second.min.x);

    // Loaded after the two-goal level on purpose: the second goal must be switched off, and the
    // first must return to full size and to the middle of its group.
    Play("Harbour10");
    EXPECT_FALSE(game.Find("GoalGroup").Find("SecondaryGoal")->IsActive());
    EXPECT_FLOAT_EQ(game.Find("PrimaryGoal").Scale().x, 1);
    EXPECT_NEAR(UiRect::Of(game.Find("PrimaryGoal")).WorldBounds().Center().x,
                UiRect::Of(game.Find("GoalGroup")).WorldBounds().Center().x, 1);
}

TEST_F(HudJourney, DropItemsAndTheLevelsItemEachHaveTheirOwnLook) {
    const TileGraphicDatabase* database = game.Service<TileLoader>().Database();
    ASSERT_NE(database, nullptr);
    // Makes the tile's art under the board's display, gives it a moment to set its sprite, and
    // returns the sprite's name. A missing template or renderer comes back as words, so a failed
    // comparison says which was absent.
    const auto spriteOf = [&](TileColor color, TileType type) {
        const TemplateRef* art = database->GetBaseGraphic({color, type, TileDecoratorType::None, 0});
        if (!art) return std::string("no art");
        Node& made = art->Instantiate(game.Find("board-hud"));
        game.Wait(0.1);
        const auto* sprite = made.GetInChildren<SpriteRenderer>();
        // The name is copied out before the node that owns the sprite is destroyed.
        std::string name = sprite ? sprite->sprite.Name() : "no sprite";
        made.Destroy();
        return name;
    };
    const std::string item = spriteOf(TileColor::None, TileType::CollectItem);
    EXPECT_EQ(item, "board/obstacles/acorn");
    // The drop item must look the same under either colour, and under neither may it fall back to
    // the collect item's picture.
    for (const TileColor color : {TileColor::None, TileColor::Obstacle}) {
        const std::string drop = spriteOf(color, TileType::Dropstacle);
        EXPECT_NE(drop, item);
        EXPECT_EQ(drop, "board/obstacles/seed-sack");
    }
}

} // namespace
} // namespace varelon
