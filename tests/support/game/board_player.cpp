/*
 * Follows the board through messages and answers it with drags of the pointer. The listeners keep
 * the offered moves, the count of moves made and the win; the waits hold these against the state
 * of the board's services. Play does not ask whose turn it is, so a wait for the turn has to come
 * before it. A turn that does not come in time, or a drag that does not count, ends in an
 * exception that says what stood in the way.
 */
#include "support/game/board_player.h"

#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/puzzle_strategy.h"
#include "board/input/grid_input.h"
#include "board/phases/grid_phase_manager.h"
#include "board_view/animation/grid_animator.h"
#include "core/messages/message_center.h"
#include "platform/library/text/enum_names.h"
#include "platform/render/camera.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/pointer/hit_test.h"
#include "support/game/game_driver.h"

namespace varelon {
namespace {

// A cell is one world unit wide and half a unit leads to its middle: cell (2, 3) is touched at
// world (2.5, 3.5).
Vec2 ScreenOf(Int2 cell) {
    return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f));
}

} // namespace

BoardPlayer::BoardPlayer(GameDriver& game) : game(game) {
    MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
        listener, [this](const std::vector<MatchHint>& offered) { moves = offered; });
    // The turn ends here, as soon as the move counts, so that a wait begun right after Play cannot
    // take the old turn for the next one.
    MessageCenter::AddListener<MessageID::TileMoved>(listener, [this](int made) {
        movesMade = made;
        playersTurn = false;
    });
    // The same phase is announced as begun and as completed; only the beginning opens a turn and
    // raises the count.
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(listener, [this](const GridPhase& phase) {
        playersTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
        turnsOffered += playersTurn ? 1 : 0;
    });
    // The move count and the win belong to one board, while `turnsOffered` and `boardsStarted` run
    // on across boards.
    MessageCenter::AddListener<MessageID::BoardStarted>(listener, [this] {
        movesMade = 0;
        won = false;
        ++boardsStarted;
    });
    MessageCenter::AddListener<MessageID::PuzzleVictory>(listener, [this] { won = true; });
}

PuzzleGrid& BoardPlayer::Board() {
    return game.Service<PuzzleGrid>();
}

std::optional<std::string> BoardPlayer::WhyNotTheTurn() {
    const auto* animator = game.TryService<GridAnimator>();
    const auto* input = game.TryService<GridInput>();
    const auto* phases = game.TryService<GridPhaseManager>();
    const auto* grid = game.TryService<PuzzleGrid>();
    if (!animator || !input || !phases || !grid || !grid->HasPuzzleBoardData()) return "no board is open";
    // The flag from the messages and the manager's present state must both agree, since a counted
    // move clears the flag whatever phase the manager still reports.
    if (!playersTurn || phases->CurrentState() != GridPhase{GridPhaseType::PlayerInput, false})
        return fmt::format("the board is in phase {} (completed: {})", EnumName(phases->CurrentState().Type),
                           phases->CurrentState().IsCompleted);
    if (animator->InAnimation() || animator->QueuedCount() > 0)
        return fmt::format("the view still plays {} animations", animator->QueuedCount());
    if (!input->InputEnabled()) return fmt::format("the input is held by {} locks", input->LockCount());
    if (moves.empty()) return "no move is offered";
    return std::nullopt;
}

bool BoardPlayer::IsPlayersTurn() {
    return !WhyNotTheTurn();
}

void BoardPlayer::WaitForTheTurn(double limitSeconds) {
    if (game.WaitUntil([this] { return IsPlayersTurn(); }, limitSeconds)) return;
    throw std::runtime_error(
        fmt::format("Waited in vain for the player's turn: {}.", WhyNotTheTurn().value_or("?")));
}

bool BoardPlayer::WaitForTheNextTurn(double limitSeconds) {
    const auto& keeper = game.Service<PuzzleGoalKeeper>();
    // Any goal state other than WaitingForMove is read as the end of the level, and the end
    // outweighs a turn: if both hold, the answer is false.
    const auto ended = [&] {
        return won || keeper.LevelState() != PuzzleGoalKeeper::PuzzleGoalState::WaitingForMove;
    };
    if (game.WaitUntil([&] { return ended() || IsPlayersTurn(); }, limitSeconds)) return !ended();
    throw std::runtime_error(
        fmt::format("Waited in vain for the player's turn: {}.", WhyNotTheTurn().value_or("?")));
}

MatchHint BoardPlayer::GoalMove() {
    PuzzleGrid& board = Board();
    // The strategies are built afresh from the board at each call, so they judge it as it stands
    // after the last move.
    GridDecoratorStrategy glaze(GridDecoratorType::Barrier);
    glaze.Init(board.Decorators());
    TileDecoratorStrategy lockboxes(TileDecoratorType::Lockbox);
    ObstacleStrategy obstacles;
    obstacles.Init(board);
    DropstacleStrategy items;
    items.Init(board);

    const MatchHint* move = nullptr;
    switch (board.BoardData()->data.puzzleGoal.primaryGoal.objective) {
    case PuzzleObjective::Glaze:
        move = glaze.GetMatch(moves);
        break;
    case PuzzleObjective::Jailbreak:
        move = lockboxes.GetMatch(moves);
        break;
    case PuzzleObjective::IceCream:
    case PuzzleObjective::Homework:
        move = obstacles.GetMatch(moves);
        break;
    case PuzzleObjective::ItemDrop:
        move = items.GetMatch(moves);
        break;
    default:
        break;
    }
    // Reached for an objective without a strategy of its own here, and also when the chosen
    // strategy finds nothing among the offered moves.
    if (!move) move = game.Service<PuzzleStrategy>().GetStrategicMatch(moves);
    if (!move) throw std::runtime_error("The board offers no move.");
    return *move;
}

void BoardPlayer::Drag(Int2 from, Int2 to) {
    game.pointer.Down(ScreenOf(from));
    game.pointer.MoveTo(ScreenOf(to), 6);
    game.pointer.Up();
}

void BoardPlayer::Play(const MatchHint& move) {
    // Read before the drag, so that a move which counts while the pointer is still being driven is
    // noticed: with 4 made before, the wait ends at 5, or at a win.
    const int before = movesMade;
    // The next turn offers its own.
    moves.clear();
    Drag(move.swapDestination, move.swapTarget);
    if (game.WaitUntil([&] { return movesMade > before || won; })) return;

    // Looks up what lies over the tile's cell, so that the error names a panel or other graphic
    // that took the touch.
    const Graphic* under = GraphicAt(ScreenOf(move.swapDestination));
    throw std::runtime_error(
        fmt::format("The move from ({}, {}) to ({}, {}) did not count; the finger was on {}.",
                    move.swapDestination.x, move.swapDestination.y, move.swapTarget.x, move.swapTarget.y,
                    under ? under->GetNode().Path() : "nothing"));
}

void BoardPlayer::PlayTheLastTurn() {
    WaitForTheTurn();
    const auto& keeper = game.Service<PuzzleGoalKeeper>();
    // Sends the difference to one turn: with 12 left it adds -11, with 1 left it adds 0. The
    // message is queued, so the count has to be awaited before the move is played.
    MessageCenter::QueueMessage<MessageID::AddTurns>(1 - static_cast<int>(keeper.TurnsLeft()));
    game.WaitFor("one turn to be left", [&] { return keeper.TurnsLeft() == 1; });
    Play(Moves().front());
    game.WaitFor("the offer of more moves", [this] { return game.IsShown("GiveUp"); }, 20);
}

void BoardPlayer::PlayUntilWon(int mostMoves) {
    // The first turn is awaited on its own, because WaitForTheNextTurn would take a goal state
    // that is not yet WaitingForMove for the end.
    WaitForTheTurn(60);
    // The loop also stops at `mostMoves`; a level neither won nor lost by then fails in the wait
    // for the victory below.
    for (int move = 0; move < mostMoves && WaitForTheNextTurn(60); ++move) {
        Play(GoalMove());
    }
    if (game.Service<PuzzleGoalKeeper>().LevelState() == PuzzleGoalKeeper::PuzzleGoalState::OutOfMoves)
        throw std::runtime_error("The level ran out of moves before it was won.");
    game.WaitFor("the victory", [this] { return won; }, 60);
}

bool BoardPlayer::WinWithinTries(int mostTries) {
    // The loop has no bound of its own and ends at one of the two returns. With `mostTries` at 2,
    // the second loss returns false and leaves the offer of more moves on the screen.
    for (int tries = 1;; ++tries) {
        WaitForTheTurn(60);
        while (WaitForTheNextTurn(60)) {
            Play(GoalMove());
        }
        // The last turn's cascade may still win the level after the moves have run out, so the end is what
        // the player is shown.
        game.WaitFor(
            "the victory or the offer of more moves", [this] { return won || game.IsShown("GiveUp"); }, 60);
        if (won) return true;
        if (tries == mostTries) return false;

        game.Tap("GiveUp");
        game.WaitFor("the way to try again", [this] { return game.IsShown("TryAgain"); }, 20);
        // Read before the tap, so that a board which starts during the tap is still seen as a new
        // one.
        const int boards = BoardsStarted();
        game.Tap("TryAgain");
        game.WaitFor("the level again", [this, boards] { return BoardsStarted() > boards; }, 20);
    }
}

} // namespace varelon
