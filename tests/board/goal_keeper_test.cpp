/*
 * Drives the goal keeper with messages in place of real play: moves, ticks, scores and phases are
 * posted by hand, and the turns, panels and phases that result are checked. Start runs a level,
 * Moves or ticks use up its turns, and Judge brings it to the check that decides whether it goes
 * on. A recording of phases hears the test's own postings as well as the keeper's. The Phases
 * fixture tests the phase manager apart from the keeper.
 */
#include "board/board_fixture.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/phases/grid_phase_manager.h"
#include "core/messages/panel_type.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

const std::vector<std::string> kBoard = {"GKPG", "KGKP", "PKRR", "KPRK"};

class GoalKeeper : public BoardTest {
public:
    GoalKeeper() : goals(*grid), keeper(goals, nullptr, nullptr, nullptr) {
        keeper.Init();
    }

    /// A level of these turns with a score goal, started on the board.
    void Start(int turns, GameType type = GameType::MoveCounter, std::uint32_t goalValue = 500) {
        // The goal is edited between Make and Run, because the level starts in Run. The turn count
        // is stored in 8 bits, so 255 is the most a test can ask for, and 0 means no limit.
        PuzzleGoal& goal = Make(kBoard).data.puzzleGoal;
        goal.turnCount = static_cast<std::uint8_t>(turns);
        goal.gameType = type;
        goal.primaryGoal = {.objective = PuzzleObjective::Score, .goalValue = goalValue};
        Run();
        Step(2);
    }

    void Phase(GridPhaseType type, bool completed = false) {
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{type, completed});
        Step();
    }

    // Just the messages are sent; no tile is swapped, so the board stays as it was loaded.
    void Moves(int count) {
        for (int move = 0; move < count; ++move) {
            MessageCenter::QueueMessage<MessageID::TileMoved>(move + 1);
        }
        Step();
    }

    /// The board is judged in the turn's `CheckGoal` phase.
    void Judge() {
        Phase(GridPhaseType::CheckGoal);
        StepSeconds(0.5);
    }

    // Has to stay above keeper, which is built from it: members are built in the order they are
    // declared.
    GoalFactory goals;
    PuzzleGoalKeeper keeper;
};

TEST_F(GoalKeeper, EachMoveTakesATurnAndBonusTurnsCountForOneStartOnly) {
    // Delivered at once, so the bonus is there before the level starts: 20 + 3 = 23, then 21 after
    // two moves. The second start gives 20, as the bonus went to the first.
    MessageCenter::QueueMessage<MessageID::AddBonusTurns>(3, Delivery::Immediate);
    Start(20);
    EXPECT_EQ(keeper.TurnsLeft(), 23u);
    Moves(2);
    EXPECT_EQ(keeper.TurnsLeft(), 21u);

    MessageCenter::QueueMessage<MessageID::BoardStarted>(level);
    Step();
    EXPECT_EQ(keeper.TurnsLeft(), 20u);
}

TEST_F(GoalKeeper, RunningOutOfTurnsOffersAContinueAndDecliningEndsInDefeat) {
    const auto& panels = Record<MessageID::PresentScreen>();
    const auto& outOfMoves = Record<MessageID::OutOfMoves>();
    const auto& defeats = Record<MessageID::PuzzleDefeat>();
    Start(2);
    Moves(2);
    Judge();

    EXPECT_EQ(outOfMoves, std::vector<bool>{true});
    EXPECT_EQ(panels, std::vector<PanelType>{PanelType::AlmostDefeat});

    MessageCenter::QueueMessage<MessageID::OutOfMovesChoice>(
        OutOfMovesChoice{OutOfMovesChoiceType::ConfirmDefeat, 0});
    StepSeconds(0.5);
    EXPECT_EQ(defeats.size(), 1u);
    EXPECT_EQ(panels.back(), PanelType::Defeat);
    EXPECT_EQ(keeper.LevelState(), PuzzleGoalKeeper::PuzzleGoalState::LevelEnded);
}

TEST_F(GoalKeeper, AContinueGivesTurnsBackAndRestartsTheTurn) {
    Start(1);
    const auto& locks = Record<MessageID::LockGridInput>();
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    Moves(1);
    Judge();
    ASSERT_EQ(locks, std::vector<bool>{true});

    // The only turn is used up, so the 5 granted here are all there is. The answer also has to
    // unlock the input and post EnemyAbility, or the player could not go on.
    MessageCenter::QueueMessage<MessageID::OutOfMovesChoice>(
        OutOfMovesChoice{OutOfMovesChoiceType::WatchedAdForTurns, 5});
    Step(3);

    EXPECT_EQ(keeper.TurnsLeft(), 5u);
    EXPECT_EQ(keeper.LevelState(), PuzzleGoalKeeper::PuzzleGoalState::WaitingForMove);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(phases.back(), (GridPhase{GridPhaseType::EnemyAbility, false}));
}

TEST_F(GoalKeeper, TurnsThatArriveBeforeThePanelCallOffTheOutOfMovesSequence) {
    Start(1);
    const auto& panels = Record<MessageID::PresentScreen>();
    const auto& locks = Record<MessageID::LockGridInput>();
    Moves(1);

    // The sequence waits for the turn to reach its check; a charm grants turns first.
    MessageCenter::QueueMessage<MessageID::AddTurns>(3);
    // The turns have to arrive before Judge: the check then finds 3 left instead of 0, so neither
    // the panel nor the input lock comes.
    Step(2);
    Judge();

    EXPECT_TRUE(panels.empty());
    EXPECT_TRUE(locks.empty());
    EXPECT_EQ(keeper.TurnsLeft(), 3u);
}

TEST_F(GoalKeeper, AWonLevelTakesNoMoreTurnsAndLeavesTheCycleEnded) {
    const auto& panels = Record<MessageID::PresentScreen>();
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    const auto& flurries = Record<MessageID::StartPuzzleFlurry>();
    Start(10);
    MessageCenter::QueueMessage<MessageID::DisplayedScoreChanged>(std::uint64_t{600});
    Step();
    Judge();
    // A score of 600 passes the goal of 500 with no move made, so the flurry is given all 10
    // turns. The test then reports the flurry complete before it looks for the victory panel.
    ASSERT_EQ(flurries, std::vector<std::uint32_t>{10});
    MessageCenter::QueueMessage<MessageID::PuzzleFlurryComplete>(true);
    StepSeconds(0.5);

    EXPECT_EQ(panels, std::vector<PanelType>{PanelType::Victory});
    EXPECT_EQ(phases.back(), (GridPhase{GridPhaseType::LevelEnded, false}));

    MessageCenter::QueueMessage<MessageID::AddTurns>(5);
    // A check that comes after the end must not be answered as completed, since a completed phase
    // leads on to the next.
    Phase(GridPhaseType::CheckGoal);
    StepSeconds(0.5);
    EXPECT_EQ(keeper.TurnsLeft(), 10u);
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_NE(phases.back(), (GridPhase{GridPhaseType::CheckGoal, true}));
}

TEST_F(GoalKeeper, ALevelWithoutATurnLimitNeitherCountsNorAddsAndItsBonusGetsNothing) {
    const auto& flurries = Record<MessageID::StartPuzzleFlurry>();
    Start(0);
    Moves(3);
    MessageCenter::QueueMessage<MessageID::AddTurns>(5);
    Step();
    EXPECT_EQ(keeper.TurnsLeft(), PuzzleGoalKeeper::kNoTurnLimit);

    MessageCenter::QueueMessage<MessageID::DisplayedScoreChanged>(std::uint64_t{600});
    Step();
    // The flurry gets 0 here, not the marker value that TurnsLeft reports for a level without a
    // limit.
    Judge();
    EXPECT_EQ(flurries, std::vector<std::uint32_t>{0});
}

TEST_F(GoalKeeper, ATimedLevelIsJudgedWhenTimeRunsOutWithoutAnotherSwap) {
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    const auto& panels = Record<MessageID::PresentScreen>();
    Start(2, GameType::Time);
    Moves(1);
    EXPECT_EQ(keeper.TurnsLeft(), 2u);

    Phase(GridPhaseType::PlayerInput);
    // The move above cost nothing; these two ticks take the 2 down to 0. No swap follows to start
    // a turn, so the keeper has to post EnemyAbility itself for the check to be reached.
    MessageCenter::QueueMessage<MessageID::Tick>(1);
    MessageCenter::QueueMessage<MessageID::Tick>(2);
    Step(2);
    ASSERT_EQ(keeper.TurnsLeft(), 0u);
    EXPECT_EQ(phases.back(), (GridPhase{GridPhaseType::EnemyAbility, false}));

    Judge();
    EXPECT_EQ(panels, std::vector<PanelType>{PanelType::AlmostDefeat});
}

TEST_F(GoalKeeper, ATimedLevelWhoseTimeRunsOutBeforeTheBoardWaitsForAMoveIsStillJudged) {
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    const auto& panels = Record<MessageID::PresentScreen>();
    Start(2, GameType::Time);

    // The clock reaches 0 while the tutorial is checked after a move.
    Phase(GridPhaseType::CheckTutorial);
    MessageCenter::QueueMessage<MessageID::Tick>(1);
    MessageCenter::QueueMessage<MessageID::Tick>(2);
    Step(2);
    ASSERT_EQ(keeper.TurnsLeft(), 0u);
    // The time is already at 0 when the wait for a move begins, so the keeper has to act on this
    // phase, with no further tick to prompt it.
    Phase(GridPhaseType::PlayerInput);
    Step();
    EXPECT_EQ(phases.back(), (GridPhase{GridPhaseType::EnemyAbility, false}));

    Judge();
    EXPECT_EQ(panels, std::vector<PanelType>{PanelType::AlmostDefeat});
}

class Phases : public BoardTest {
public:
    Phases() : manager(AddNode("Phases").Add<GridPhaseManager>()) {}
    GridPhaseManager& manager;
};

TEST_F(Phases, AFirstTurnWaitsForTheArtAndTheStageAndEachCompletedPhaseLeadsToTheNext) {
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    Load(kBoard);
    // The art alone must not start the turn. The recording was made before the load, so a phase
    // sent too early would show up in it.
    MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(nullptr);
    Step(3);
    EXPECT_TRUE(phases.empty());

    MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
    Step(3);
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0], (GridPhase{GridPhaseType::EnemyAbility, false}));

    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::PlayerInput, true});
    Step(3);
    EXPECT_EQ(manager.CurrentState(), (GridPhase{GridPhaseType::LevelEnded, false}));

    // Completing LevelEnded leads nowhere: the state stays there, marked as completed, and no new
    // turn begins.
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::LevelEnded, true});
    Step(3);
    EXPECT_EQ(manager.CurrentState(), (GridPhase{GridPhaseType::LevelEnded, true}));
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

TEST_F(GoalKeeper, AGoalMetWhileTheBoardWaitsForAMoveEndsTheLevelWithoutOne) {
    const auto& phases = Record<MessageID::GridPhaseUpdated>();
    const auto& flurries = Record<MessageID::StartPuzzleFlurry>();
    Start(10);
    Phase(GridPhaseType::PlayerInput);

    // The last break of the cascade shows after the board has come to rest.
    MessageCenter::QueueMessage<MessageID::DisplayedScoreChanged>(std::uint64_t{600});
    // No move is coming to bring on the check, so the keeper starts the turn itself. That costs
    // nothing: the flurry still gets all 10 turns.
    Step(3);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), (GridPhase{GridPhaseType::EnemyAbility, false}));

    Judge();
    EXPECT_EQ(flurries, std::vector<std::uint32_t>{10});
    EXPECT_EQ(keeper.TurnsLeft(), 10u);
}

} // namespace
} // namespace varelon
