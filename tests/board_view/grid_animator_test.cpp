/*
 * Checks how the animator shows the board's changes, by loading small boards from letters, making
 * swaps and stepping time, then comparing recorded messages, the queue and the tiles' views with
 * the board model. The model changes at once and the views catch up as queued animations play, so
 * a case either looks at what is still waiting or compares once things have settled. Rows are
 * written from the top down while cells count from the bottom left, so {2, 0} is the third letter
 * of the last row. Recorders are references that keep filling, so sizes read later include newer
 * messages.
 */
#include "board_view/animation/grid_animations.h"
#include "board_view/board_view_fixture.h"
#include "board_view/graphics/grid_decorator_graphic.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

using Text = std::vector<std::string>;

class GridAnimatorTest : public BoardViewTest {};

TEST_F(GridAnimatorTest, ARunOfAnimationsIsFramedOnceAndAWaitRunsItsWholeTime) {
    const auto& began = Record<MessageID::GridAnimationBegan>();
    const auto& complete = Record<MessageID::GridAnimationComplete>();

    animator->AnimateWait(0.5f, {});
    // The empty creation gives the queue something behind the wait. When the wait ends, the run is
    // therefore not over: it begins a second time but completes only once.
    animator->AnimateTileCreation({}, {});
    Step(2);
    EXPECT_EQ(animator->CurrentAnimationName(), "WaitAnimation");
    EXPECT_EQ(began.size(), 1u);

    // 0.4 of the 0.5 seconds leaves the wait running. Another 0.2 takes it past its end, and the
    // two steps after that let the creation behind it finish.
    StepSeconds(0.4);
    EXPECT_TRUE(animator->InAnimation()) << "a wait ignores reports and runs its full time";
    StepSeconds(0.2);
    Step(2);
    EXPECT_FALSE(animator->InAnimation());
    EXPECT_EQ(began.size(), 2u) << "a wait that runs out of time while another waits begins the run again";
    EXPECT_EQ(complete.size(), 1u);
}

TEST_F(GridAnimatorTest, TheBoardsEndResolvesEverythingInOrderWithoutAnnouncingIt) {
    const auto& complete = Record<MessageID::GridAnimationComplete>();
    // Three waits of five seconds cannot run out within the few steps taken here, so only the
    // board's end can empty the queue.
    animator->AnimateWait(5, {});
    animator->AnimateWait(5, {});
    animator->AnimateWait(5, {});
    Step(2);
    ASSERT_TRUE(animator->InAnimation());

    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>());
    Step(2);
    EXPECT_FALSE(animator->InAnimation());
    EXPECT_EQ(animator->QueuedCount(), 0u);
    EXPECT_TRUE(complete.empty());
}

TEST_F(GridAnimatorTest, ABoardThatEndsWhileItsBreaksWaitInTheQueueTakesTheirViewsWithIt) {
    Load({"GKPY", "KGKO", "RRKY", "KPRG"});
    // This wait holds the front of the queue, so the break stays behind it and the broken tiles
    // keep their views after the model has dropped them.
    animator->AnimateWait(5, {});
    ASSERT_TRUE(grid->TrySwapTiles({2, 0}, {2, 1}, true));
    grid->TryResolve();
    Step(3);
    ASSERT_EQ(animator->CurrentAnimationName(), "WaitAnimation");
    ASSERT_GT(views->GetAllInChildren<PuzzleTileGraphic>().size(), grid->GetAllTiles(false).size())
        << "the broken tiles' views wait for their break";

    grid->ExitBoard(false);
    Step(2);
    EXPECT_TRUE(views->GetAllInChildren<PuzzleTileGraphic>().empty()) << "a view outlived its board";
}

TEST_F(GridAnimatorTest, WhileAnimationsAreSkippedEachEndsAtOnceAndItsBreaksStillScore) {
    Load({"GKPY", "KGKO", "RRKY", "KPRG"});
    IGridAnimator::SetSkipAnimationsFlag(true);
    animator->AnimateWait(5, {});
    Step(3);
    EXPECT_FALSE(animator->InAnimation()) << "a long wait is cut short";

    const auto& breaks = Record<MessageID::TileBreakAnimation>();
    EXPECT_TRUE(Swap({2, 0}, {2, 1}));
    EXPECT_EQ(breaks.size(), 3u);
    EXPECT_EQ(scores->DisplayedScore(), 90u) << "the score goal counts what is shown";
    ExpectViewFollowsModel();
    // The flag is set on the class, not on this test's animator, so it is cleared before another
    // test runs. The checks above are EXPECTs, which carry on after a failure and still reach this
    // line.
    IGridAnimator::SetSkipAnimationsFlag(false);
}

TEST_F(GridAnimatorTest, AfterAMoveEveryTileIsShownRestingOnItsCell) {
    Load({"GKPY", "KGKO", "RRKY", "KPRG"});
    ExpectViewFollowsModel();

    const auto& breaks = Record<MessageID::TileBreakAnimation>();
    const auto& began = Record<MessageID::GridAnimationBegan>();
    const auto& complete = Record<MessageID::GridAnimationComplete>();
    // The R from {2, 0} lands on {2, 1} and completes R R R in that row: three breaks of 30
    // points, 90 in all.
    EXPECT_TRUE(Swap({2, 0}, {2, 1}));

    ExpectViewFollowsModel();
    ASSERT_EQ(breaks.size(), 3u);
    for (const auto& broken : breaks)
        EXPECT_EQ(broken.Score, 30u);
    EXPECT_EQ(scores->DisplayedScore(), 90u);
    EXPECT_FALSE(began.empty());
    // How many runs a move takes is left open; the two counts only have to match.
    EXPECT_EQ(complete.size(), began.size()) << "every run that began also ended";
}

TEST_F(GridAnimatorTest, ARefusedSwapGoesThereAndBackAndReportsTheDrag) {
    Load({"GKP", "KGK", "RPK", "KPR"});
    const auto& begun = Record<MessageID::DragBegin>();
    const auto& ended = Record<MessageID::DragEnd>();

    // Neither the K nor the P lines up with two of its kind after the swap, so it is undone. Each
    // of the two tiles begins one drag but ends two, one for each direction.
    EXPECT_FALSE(Swap({0, 0}, {1, 0}));

    ExpectViewFollowsModel();
    EXPECT_EQ(begun.size(), 2u);
    EXPECT_EQ(ended.size(), 4u) << "two tiles, each going and coming back";
}

TEST_F(GridAnimatorTest, SwappedSpecialsStayInViewUnlessTheyCombineAndBreak) {
    const Legend specials = {{'c', {TileColor::Red, TileType::CrossClear, TileDecoratorType::None, 0}},
                             {'b', {TileColor::Green, TileType::BoxClear, TileDecoratorType::None, 0}},
                             {'r', {TileColor::Purple, TileType::RowClear, TileDecoratorType::None, 0}}};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"a cross and a box do not combine", {"GKPY", "KGKO", "cbKY", "KPRG"}},
        {"two row clears combine", {"GKPY", "KGKO", "rrKY", "KPRG"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.rows, specials);
        // The result is left unchecked because the cases differ in whether the pair combines. What
        // both must keep is that views and model agree afterwards.
        Swap({0, 1}, {1, 1});
        ExpectViewFollowsModel();
        // The old board is left and its animations settled before the next case loads, so its
        // views cannot be mistaken for those of the next board.
        grid->ExitBoard(false);
        Settle();
    }
}

TEST_F(GridAnimatorTest, AStrikeWhoseProjectileNeverLandsStillBreaksItsTileWhenTimeRunsOut) {
    Load({"GKPY", "KGKO", "RYKY", "KPRG"});
    const auto& breaks = Record<MessageID::TileBreakAnimation>();
    IPuzzleTile* origin = grid->GetTileAtPoint({0, 1});
    IPuzzleTile* target = grid->GetTileAtPoint({3, 0});
    // No match is made here, so the score and the broken mark that the break relies on are set by
    // hand.
    target->SetTileScore(30);
    target->SetBroken(true);

    // No effect player runs here, so no projectile ever arrives.
    const TilePoof strikes[] = {{.originTile = origin, .targetTile = target}};
    animator->AnimateTilePoof(strikes, {});
    StepSeconds(1.5);

    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].Score, 30u);
    EXPECT_EQ(PuzzleTileGraphic::Of(target), nullptr) << "the struck tile left the board with its view";
}

TEST_F(GridAnimatorTest, APlateHitBesideAMatchAndAgainByASpecialPlaysBothHitsAndLeavesWithItsView) {
    // The cross is in the match, so the plate above it takes a hit from the match and one from the cross.
    const Legend legend = {{'c', {TileColor::Red, TileType::CrossClear, TileDecoratorType::None, 0}},
                           {'I', {TileColor::Obstacle, TileType::IceCream, TileDecoratorType::None, 2}}};
    // The swap lifts the R from {2, 0} to {2, 1}, which makes R c R in the row just below the
    // plate at {1, 2}.
    Load({"GKPY", "KIKO", "RcKY", "KPRG"}, legend);
    // A handle is kept rather than a pointer because the tile should be gone by the time it is
    // tested, and the handle then reads as false.
    const TileHandle plate = grid->GetTileAtPoint({1, 2});
    const auto& breaks = Record<MessageID::TileBreakAnimation>();

    EXPECT_TRUE(Swap({2, 0}, {2, 1}));

    EXPECT_FALSE(plate) << "both hits broke the plate";
    const auto plateBreaks =
        std::ranges::count_if(breaks, [&](const TileScore& score) { return score.Tile == plate; });
    EXPECT_EQ(plateBreaks, 2) << "each hit is played";
    ExpectViewFollowsModel();
}

TEST_F(GridAnimatorTest, AHitOnGlazeIsAnnouncedAndShownAsOneLayerLess) {
    Load({"GKPY", "KGKO", "RRKY", "KPRG"});
    // The cell is the middle of the coming match, {0, 1} to {2, 1}. One match takes one of the two
    // layers, so the view must show 1 and stay active.
    grid->AddGridDecoratorAtPosition({1, 1}, GridDecoratorType::Barrier, 2);
    Step();
    const auto& broken = Record<MessageID::GridDecoratorBroken>();
    IGridDecorator* glaze = grid->Decorators().GetGridDecorator({1, 1});
    ASSERT_NE(glaze, nullptr);
    auto* view = dynamic_cast<GridDecoratorGraphic*>(glaze->Graphic());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->DisplayedLife(), 2);

    EXPECT_TRUE(Swap({2, 0}, {2, 1}));
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(view->DisplayedLife(), 1);
    EXPECT_TRUE(view->GetNode().IsActive());
}

/// A board that plays the sounds of a match by the step of its cascade, and of a special that a match leaves.
class BoardSoundsTest : public BoardViewTest {
public:
    // Each sound has its own name, so a test can tell from the message which one was picked.
    BoardSoundsTest()
        : BoardViewTest(
              {.matchSounds = {SoundGroup(std::string("match 1")), SoundGroup(std::string("match 2"))},
               .specialMadeSound = SoundGroup(std::string("special made"))}) {}
};

TEST_F(BoardSoundsTest, AMatchOfFourIsHeardAtTheChainsFirstStepAndSoIsTheSpecialItLeaves) {
    const auto& sounds = Record<MessageID::PlaySFX>();
    Load({"GKPY", "KGKO", "RRKR", "KPRG"});
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));

    ASSERT_FALSE(sounds.empty());
    // Only the first sound is compared, since tiles that fall afterwards may match and add more.
    EXPECT_EQ(sounds.front(), "match 1");
    EXPECT_EQ(std::ranges::count(sounds, "special made"), 1);
}

} // namespace
} // namespace varelon
