/*
 * Drives the display that wiggles the tiles of a possible match, mostly through messages: hints
 * arrive, the player's phase begins, input is locked or unlocked, and time is stepped to see
 * whether a hint appears. The fixture builds the display on its own node, and each case loads a
 * board whose views have a part for the wiggle to move. Messages are queued, so their effect is
 * checked only after a step. The idle wait ends between 5 and 6 seconds; 7 is used where the exact
 * moment does not matter.
 */
#include "board/hints/match_hint.h"
#include "board/hints/puzzle_strategy.h"
#include "board/phases/grid_phase.h"
#include "board_view/board_view_fixture.h"
#include "board_view/hints/tile_hint_display.h"
#include "core/saves/save_manager.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class HintDisplayTest : public BoardViewTest {
protected:
    // The template finds the part to move by the name "Graphic", so LoadWithArt must add a child
    // with that same name to each view. The wiggle loops, so it does not end by itself while a
    // hint is up.
    HintDisplayTest() {
        Node& node = AddNode("Hints");
        auto& wiggle = node.Add<LerpTool>();
        wiggle.animDuration = 1;
        wiggle.isLooping = true;
        LerpToolItem sway;
        sway.property = LerpToolProperty::RotationZ;
        sway.animCurve = Curve(Ease::Linear);
        sway.animEndRotation = {0, 0, 10};
        // The views of this board have no art, so the wiggle moves their art's holder.
        display = &node.Add<TileHintDisplay>(strategy, wiggle,
                                             std::vector<TileHintDisplay::TemplateItem>{{"Graphic", sway}});
        MessageCenter::AddListener<MessageID::ExpressionSmile>(owner, [this] { ++smiles; });
    }

    /// A view's first child holds its art; each gets a part for the wiggle to move.
    void LoadWithArt() {
        Load({"GKPY", "KGKO", "RRKY", "KPRG"});
        for (IPuzzleTile* tile : grid->GetAllTiles(false)) {
            PuzzleTileGraphic::Of(tile)->GraphicParent().AddChild("Art").AddChild("Graphic");
        }
    }

    // The step delivers the phase together with any hints queued just before it.
    void StartTheTurn() {
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(
            GridPhase{GridPhaseType::PlayerInput, false});
        Step();
    }

    PuzzleStrategy strategy;
    TileHintDisplay* display = nullptr;
    int smiles = 0;
};

TEST_F(HintDisplayTest, AHintShowsAfterTheIdleTimeAndALockTakesItAwayAtOnce) {
    LoadWithArt();
    const auto& hints = grid->HintFinder().GetHints();
    ASSERT_FALSE(hints.empty());
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(hints);
    StartTheTurn();

    StepSeconds(5);
    EXPECT_FALSE(display->IsShowingHint());
    StepSeconds(1);
    EXPECT_TRUE(display->IsShowingHint());
    EXPECT_EQ(smiles, 1);

    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    Step();
    EXPECT_FALSE(display->IsShowingHint());
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    StepSeconds(5);
    EXPECT_FALSE(display->IsShowingHint()) << "unlocking starts a new wait";
    StepSeconds(1);
    EXPECT_TRUE(display->IsShowingHint());

    // Locks are counted, not merely switched: two locks and one unlock leave 2 - 1 = 1 held, so
    // even 7 seconds show nothing.
    for (const bool locked : {true, true, false}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    StepSeconds(7);
    EXPECT_FALSE(display->IsShowingHint()) << "one of two locks is still held";
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    StepSeconds(7);
    EXPECT_TRUE(display->IsShowingHint());

    // The level played again starts with none of the locks that its last play left, as the board does.
    for (const bool locked : {true, true}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step();
    MessageCenter::QueueMessage<MessageID::ResetPuzzle>(true);
    Step();
    // Had the reset kept the two locks, this single unlock would leave one held and the hint would
    // stay away.
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(grid->HintFinder().GetHints());
    StartTheTurn();
    StepSeconds(7);
    EXPECT_TRUE(display->IsShowingHint()) << "in the level played again";
}

TEST_F(HintDisplayTest, AnEmptyListLeavesNoHintForAnUnlockToShow) {
    LoadWithArt();
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(grid->HintFinder().GetHints());
    StartTheTurn();
    // The empty list replaces hints that were already delivered but whose wait has not run out.
    // The lock and unlock then start a fresh wait, which must find nothing to show.
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(std::vector<MatchHint>());
    Step();
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    Step();
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    StepSeconds(7);
    EXPECT_TRUE(display->HintTiles().empty());
    EXPECT_EQ(smiles, 0);
}

TEST_F(HintDisplayTest, APlayerWhoSwitchedHintsOffIsShownNone) {
    // The fixture has already built the display at this point, so the setting has to be read later
    // than its construction to count.
    SaveManager::Save(SaveManager::kSaveKeyHintsOn, false, SaveManager::kUserPrefsFile);
    LoadWithArt();
    MessageCenter::QueueMessage<MessageID::MatchHintsAvailable>(grid->HintFinder().GetHints());
    StartTheTurn();
    StepSeconds(7);
    EXPECT_FALSE(display->IsShowingHint());
    EXPECT_EQ(smiles, 0);
}

} // namespace
} // namespace varelon
