/*
 * Drives the board through a simulated pointer and checks which taps and drags become swaps. A
 * cell is turned into a screen point through the main camera, the pointer acts there, and a few
 * steps let the input and the messages run. Locks, animation, restrictions and the current phase
 * can each hold a swap back, so the tests mostly count TileMoved messages. Each test starts in the
 * player's turn on the same board.
 */
#include "board/board_fixture.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "support/test_pointer.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// The black tile at the top of column 1 makes a run of three in row 2 when it comes down one.
const std::vector<std::string> kBoard = {"GKPG", "KGKP", "PKRR", "KPRK"};

class Touches : public BoardTest {
public:
    // The camera comes first because At asks for the main camera, and it stands at (2, 2), the
    // middle of the four by four board. The turn is opened last, once the board is loaded.
    Touches() {
        Node& cameraNode = AddNode("Camera");
        cameraNode.SetPosition(Vec2{2, 2});
        cameraNode.Add<Camera>(3);
        input = &AddNode("Input").Add<GridInput>(*grid, nullptr, std::string());
        Load(kBoard);
        PlayerTurn();
    }

    void PlayerTurn() {
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(
            GridPhase{GridPhaseType::PlayerInput, false});
        Step(2);
    }

    // Adds half a cell to aim at the centre: cell (1, 3) is world point (1.5, 3.5), well away from
    // the edges where rounding could choose a neighbour.
    static Vec2 At(Int2 cell) {
        return Camera::Main().WorldToScreen({cell.x + 0.5f, cell.y + 0.5f});
    }

    void Tap(Int2 cell) {
        pointer.Tap(At(cell));
        Step(2);
    }

    GridInput* input = nullptr;
    TestPointer pointer;
};

TEST_F(Touches, TwoTapsOnNeighboursSwapAndATapOnTheSelectedCellCancels) {
    const auto& moves = Record<MessageID::TileMoved>();
    Tap({1, 3});
    EXPECT_EQ(input->SelectedTile(), Int2(1, 3));
    Tap({1, 3});
    EXPECT_FALSE(input->HasTileSelected());

    Tap({1, 3});
    Tap({1, 2});
    Step(5);
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_FALSE(input->HasTileSelected());
}

TEST_F(Touches, ADragPastItsNeighbourSwapsWithTheNeighbourTowardsIt) {
    const auto& moves = Record<MessageID::TileMoved>();
    // The drag ends two cells down, yet the swap goes one cell only, to (1, 2).
    pointer.Drag(At({1, 3}), At({1, 1}));
    Step(5);
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(grid->Mover().SwapDestination(), Int2(1, 2));
}

TEST_F(Touches, LocksCountAndNeverDropBelowNothing) {
    const auto& moves = Record<MessageID::TileMoved>();
    // Two locks and one unlock leave a count of 1, so input is still closed.
    for (const bool lock : {true, true, false}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(lock);
    }
    Step(2);
    pointer.Drag(At({1, 3}), At({1, 2}));
    Step(5);
    EXPECT_TRUE(moves.empty());

    // The first unlock takes the count from 1 to 0 and the second must leave it there. At -1 a
    // later lock would only bring it back to 0 and close nothing.
    for (const bool lock : {false, false}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(lock);
    }
    Step(2);
    EXPECT_EQ(input->LockCount(), 0);
    pointer.Drag(At({1, 3}), At({1, 2}));
    Step(5);
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Touches, ADragWhileTheBoardAnimatesIsDroppedAndTheNextOneAfterItSwaps) {
    const auto& moves = Record<MessageID::TileMoved>();
    MessageCenter::QueueMessage<MessageID::GridAnimationBegan>(false);
    Step(2);
    pointer.Drag(At({1, 3}), At({1, 2}));
    Step(5);
    EXPECT_TRUE(moves.empty()) << "a drag over a board that is still moving makes no swap";

    MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(false);
    Step(5);
    EXPECT_TRUE(moves.empty()) << "nor is it kept for later";
    pointer.Drag(At({1, 3}), At({1, 2}));
    Step(5);
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(Touches, ATutorialMayAllowSomeCellsOnlyOrHaveTapsReported) {
    const auto& moves = Record<MessageID::TileMoved>();
    const auto& clicks = Record<MessageID::GridTileClicked>();
    // The drag starts on a listed cell and ends on one that is not listed; both ends have to be
    // allowed.
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(
        std::optional<std::vector<Int2>>({{1, 3}, {0, 3}}));
    Step(2);
    pointer.Drag(At({1, 3}), At({1, 2}));
    Step(5);
    EXPECT_TRUE(moves.empty()) << "a drag onto a cell outside the list makes no swap";

    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::optional<std::vector<Int2>>());
    MessageCenter::QueueMessage<MessageID::InterceptGridInput>(true);
    Step(2);
    // While input is intercepted, a tap is reported with its tile and a drag swaps nothing.
    Tap({1, 3});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].Get(), grid->GetTileAtPoint({1, 3}));
    pointer.Drag(At({1, 3}), At({1, 2}));
    Step(5);
    EXPECT_TRUE(moves.empty());
}

TEST_F(Touches, AfterASwapTheTurnStartsAgainOnceTheBoardIsAtRest) {
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    // K and P trade places in the bottom row without making a run, so this swap is refused. The
    // new turn is announced between 0.2 and 0.5 seconds later, and it begins with the enemy phase,
    // not with the player's.
    Tap({0, 0});
    Tap({1, 0});
    StepSeconds(0.2);
    EXPECT_TRUE(phases.empty());
    StepSeconds(0.3);
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0], (GridPhase{GridPhaseType::EnemyAbility, false}));
}

// A quick player presses again while a refused swap is still settling and drags only once the turn has begun
// to come round again: the drag is held, and played when the turn opens.
TEST_F(Touches, ADragBegunWhileARefusedSwapSettlesIsPlayedWhenTheTurnOpens) {
    const auto& moves = Record<MessageID::TileMoved>();
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    Tap({0, 0});
    Tap({0, 1});
    ASSERT_TRUE(moves.empty()) << "these two make nothing";

    // The press happens during settling and the movement after it. Unlike a drag made wholly
    // during an animation, this one is kept until PlayerTurn opens the phase.
    pointer.Down(At({1, 3}));
    StepSeconds(0.4);
    ASSERT_EQ(phases.size(), 1u) << "the refused swap restarted the turn";
    pointer.MoveTo(At({1, 2}), 4);
    pointer.Up();
    Step(5);
    EXPECT_TRUE(moves.empty()) << "nothing is swapped before the turn is the player's";

    PlayerTurn();
    Step(2);
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(grid->Mover().SwapDestination(), Int2(1, 2));
}

} // namespace
} // namespace varelon
