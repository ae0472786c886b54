#pragma once

#include "board/goals/goals.h"
#include "board/goals/out_of_moves_choice.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase.h"
#include "platform/di/service.h"
#include "platform/engine/async/sequence.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace varelon {

class FriendlyData;
class PuzzleStrategy;
template <class T>
class AssetLoader;

/// What the backend says about continues: how many a remote setting allows, what one costs, and what the
/// player has. The composition provides it; without it, each level's own allowance holds, at the usual price.
class IContinueSettings {
public:
    virtual ~IContinueSettings() = default;

    /// The continues of each kind allowed by a valid remote setting, whatever the level says.
    virtual std::optional<int> RetryMaxOverride() const = 0;
    /// The price of one continue, when the settings give one.
    virtual std::optional<std::uint32_t> ContinuePrice() const = 0;
    virtual std::uint64_t BasicCurrency() const = 0;
};

/// Decides when a level ends. At board start it makes the level's goals and sets the turns and continues;
/// during play it counts turns and checks the goals in the `CheckGoal` phase and after every board
/// animation. Met goals run the victory (input lock, bonus, victory panel); used-up turns run the
/// out-of-moves sequence, which offers a continue or ends in defeat.
class PuzzleGoalKeeper final : public Service {
public:
    enum class PuzzleGoalState : std::int32_t {
        WaitingForMove = 0,
        Victory = 1,
        OutOfMoves = 2,
        Defeat = 3,
        LevelEnded = 4
    };

    static constexpr int kInfiniteContinues = -1;
    /// The turns of a level without a turn limit.
    static constexpr std::uint32_t kNoTurnLimit = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::uint32_t kDefaultContinuePrice = 10;

    PuzzleGoalKeeper(GoalFactory& goalFactory, PuzzleStrategy* puzzleStrategy, IContinueSettings* settings,
                     AssetLoader<FriendlyData>* entityDataLoader);
    ~PuzzleGoalKeeper() override;

    /// Starts listening, for the keeper's life.
    void Init() override;

    std::uint32_t TurnsLeft() const {
        return turnsLeft;
    }
    bool HasTurnLimit() const {
        return turnsLeft != kNoTurnLimit;
    }
    std::uint32_t BonusMoves() const {
        return bonusMoves;
    }
    IPuzzleGoal* PrimaryGoal() const {
        return primaryGoal.get();
    }
    IPuzzleGoal* SecondaryGoal() const {
        return secondaryGoal.get();
    }
    PuzzleGoalState LevelState() const {
        return levelState;
    }
    int ContinuesWithAd() const {
        return continuesWithAd;
    }
    int ContinuesWithGems() const {
        return continuesWithGems;
    }
    /// The count, and "∞" when it is unlimited.
    std::string GetGemContinues(int& count) const;
    std::string GetAdContinuesString(int& count) const;

private:
    void OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board);
    void OnBoardEnded();
    void OnGoalReady();
    void OnGoalComplete();
    void OnGridPhaseUpdated(const GridPhase& update);
    void OnTileMoved();
    void OnTick();
    void OnAddTurns(int turns);
    void OnOutOfMovesChoice(const OutOfMovesChoice& choice);
    void OnGridAnimationComplete();
    void SetTurns(std::uint32_t turns);
    void CheckVictoryCondition();
    bool GoalsComplete() const;
    bool CanContinue() const;
    void StartGameSequence(Sequence sequence);
    Sequence RunVictory();
    Sequence RunOutOfMoves();
    Sequence SetBonusColorWhenLoaded(std::string friendlyID);
    void RemoveBoardListeners();

    GoalFactory& goalFactory;
    PuzzleStrategy* puzzleStrategy;
    IContinueSettings* settings;
    AssetLoader<FriendlyData>* entityDataLoader;

    PuzzleGoal currentGoal;
    bool choseToQuitLevel = false;
    PuzzleGoalState levelState = PuzzleGoalState::LevelEnded;
    GameType gameType = GameType::MoveCounter;
    bool waitingForGridAnimation = false;
    bool waitingForFlurry = false;
    bool skipSequence = false;
    bool waitingForGridPhase = true;
    GridPhase phase;
    bool outOfMovesLocked = false;
    int continuesWithAdMax = kInfiniteContinues;
    int continuesWithGemsMax = kInfiniteContinues;
    int continuesWithAd = 0;
    int continuesWithGems = 0;
    SequenceHandle gameSequence;
    std::unique_ptr<IPuzzleGoal> primaryGoal;
    std::unique_ptr<IPuzzleGoal> secondaryGoal;
    std::uint32_t bonusMoves = 0;
    std::uint32_t turnsLeft = 0;
};

} // namespace varelon
