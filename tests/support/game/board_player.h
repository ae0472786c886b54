#pragma once

#include "board/hints/match_hint.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"

#include <optional>
#include <string>
#include <vector>

namespace varelon {

class GameDriver;
class PuzzleGrid;

/// Plays the board of the level that is open with the pointer, as a player who reads the board would.
/// It listens from when it is made, so make it before the board deals its first moves.
class BoardPlayer {
public:
    explicit BoardPlayer(GameDriver& game);

    PuzzleGrid& Board();

    /// The turn is the player's, the board is at rest, nothing holds the input and a move is offered.
    bool IsPlayersTurn();
    /// What keeps the turn from the player; nothing once it is theirs.
    std::optional<std::string> WhyNotTheTurn();
    void WaitForTheTurn(double limitSeconds = 20);
    /// Waits for the next turn or for the level to end, and says whether the turn came.
    bool WaitForTheNextTurn(double limitSeconds = 20);

    /// The moves that the board offers now.
    const std::vector<MatchHint>& Moves() const {
        return moves;
    }

    /// The move that works towards the level's first goal, else the one that the board's own strategy picks.
    MatchHint GoalMove();

    /// Drags the tile of one cell onto the other, as a finger would.
    void Drag(Int2 from, Int2 to);
    /// The same for a move that the board offers, and waits until the move counts.
    void Play(const MatchHint& move);

    /// Leaves the level one turn and plays it, so that the moves run out; waits for the offer of more.
    void PlayTheLastTurn();

    /// Plays goal moves until the level is won; throws if it is lost.
    void PlayUntilWon(int mostMoves = 60);

    /// Plays goal moves to the end of the level, and when the moves run out gives up and tries the level
    /// again, up to `mostTries` tries in all. Says whether the level was won.
    bool WinWithinTries(int mostTries);

    int MovesMade() const {
        return movesMade;
    }

    bool Won() const {
        return won;
    }

    /// How often the turn cycle has come to the player's input.
    int TurnsOffered() const {
        return turnsOffered;
    }

    int BoardsStarted() const {
        return boardsStarted;
    }

private:
    GameDriver& game;
    Owner listener;
    std::vector<MatchHint> moves;
    int movesMade = 0;
    int boardsStarted = 0;
    int turnsOffered = 0;
    bool playersTurn = false;
    bool won = false;
};

} // namespace varelon
