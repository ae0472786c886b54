/*
 * Runs a level from board start to its ending, driven by messages. A board start builds the goals,
 * the continue allowance and the turn count; moves, ticks and added turns then pass through
 * SetTurns, which judges the level after each change. A decided level starts one of two
 * coroutines, victory or out of moves, which share one handle so that only one runs at a time.
 * Both wait for the CheckGoal phase and for animations to end, which the handlers report through
 * flags. Only the WaitingForMove state lets the level be judged.
 */
#include "board/goals/puzzle_goal_keeper.h"

#include "board/hints/puzzle_strategy.h"
#include "board/phases/grid_phase.h"
#include "board/scoring/tile_score_utils.h"
#include "content/assets/asset_loader.h"
#include "content/entities/friendly_data.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/library/log.h"

namespace varelon {
namespace {

bool ReadyOrAbsent(const IPuzzleGoal* goal) {
    return !goal || goal->Ready();
}

// An absent goal counts as met, so a missing second goal cannot block a win.
bool CompleteOrAbsent(const IPuzzleGoal* goal) {
    return !goal || goal->IsComplete();
}

void SendPhase(GridPhaseType type, bool completed) {
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{type, completed});
}

// The maximum decides, not the count: once a board has started, an unlimited kind stores -1 as its
// count, which must not be shown as a number.
std::string CountText(int maximum, int count) {
    return maximum == PuzzleGoalKeeper::kInfiniteContinues ? "∞" : std::to_string(count);
}

} // namespace

PuzzleGoalKeeper::PuzzleGoalKeeper(GoalFactory& goalFactory, PuzzleStrategy* puzzleStrategy,
                                   IContinueSettings* settings, AssetLoader<FriendlyData>* entityDataLoader)
    : goalFactory(goalFactory),
      puzzleStrategy(puzzleStrategy),
      settings(settings),
      entityDataLoader(entityDataLoader) {}

PuzzleGoalKeeper::~PuzzleGoalKeeper() = default;

void PuzzleGoalKeeper::Init() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &PuzzleGoalKeeper::OnBoardStarted);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, [this] { OnBoardEnded(); });
    // Quitting drops the lasting listeners too, so a later BoardStarted is not heard until Init
    // runs again. The grid answers a quit with BoardComplete as well, so OnBoardEnded can run
    // twice; the second run finds no goals to clean up.
    MessageCenter::AddListener<MessageID::BoardQuit>(*this, [this] {
        OnBoardEnded();
        MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
        MessageCenter::RemoveListener<MessageID::BoardComplete>(*this);
        MessageCenter::RemoveListener<MessageID::BoardQuit>(*this);
        MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
        MessageCenter::RemoveListener<MessageID::AddBonusTurns>(*this);
    });
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, &PuzzleGoalKeeper::OnGridPhaseUpdated);
    // Replaces an earlier bonus instead of adding to it. A negative amount becomes 0 before the
    // unsigned cast, which would turn -1 into more than four billion.
    MessageCenter::AddListener<MessageID::AddBonusTurns>(
        *this, [this](int turns) { bonusMoves = static_cast<std::uint32_t>(std::max(turns, 0)); });
}

std::string PuzzleGoalKeeper::GetGemContinues(int& count) const {
    count = continuesWithGems;
    return CountText(continuesWithGemsMax, count);
}

std::string PuzzleGoalKeeper::GetAdContinuesString(int& count) const {
    count = continuesWithAd;
    return CountText(continuesWithAdMax, count);
}

// The order matters: the listeners are in place before the goals are set up, so a goal that
// reports ready from its Init is heard, and SetTurns comes last because it judges the level by the
// goals and game type set before it.
void PuzzleGoalKeeper::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    gameSequence.Stop();
    levelState = PuzzleGoalState::WaitingForMove;
    choseToQuitLevel = false;
    outOfMovesLocked = false;
    waitingForGridAnimation = false;
    waitingForFlurry = false;
    skipSequence = false;
    RemoveBoardListeners();

    // A skipped animation does not raise the flag, so the endings do not wait for it.
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this](bool skipped) {
        if (!skipped) waitingForGridAnimation = true;
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this,
                                                                 [this] { OnGridAnimationComplete(); });
    MessageCenter::AddListener<MessageID::GoalReady>(*this, [this] { OnGoalReady(); });
    MessageCenter::AddListener<MessageID::GoalComplete>(*this, [this] { OnGoalComplete(); });
    MessageCenter::AddListener<MessageID::AddTurns>(*this, &PuzzleGoalKeeper::OnAddTurns);
    MessageCenter::AddListener<MessageID::OutOfMovesChoice>(*this, &PuzzleGoalKeeper::OnOutOfMovesChoice);
    MessageCenter::AddListener<MessageID::TileMoved>(*this, [this] { OnTileMoved(); });
    MessageCenter::AddListener<MessageID::Tick>(*this, [this] { OnTick(); });
    MessageCenter::AddListener<MessageID::PuzzleFlurryComplete>(*this, [this] { waitingForFlurry = false; });
    MessageCenter::AddListener<MessageID::SkipAnimations>(*this, [this](bool skip) {
        if (skip) MessageCenter::QueueMessage<MessageID::HideSkipPanel>(false);
        skipSequence = skip;
    });

    currentGoal = board->data.puzzleGoal;
    // The goal keeper, not the factory, initialises the goals.
    primaryGoal = goalFactory.CreateGoalFromType(currentGoal.primaryGoal);
    if (primaryGoal) primaryGoal->Init(currentGoal.primaryGoal);
    secondaryGoal = goalFactory.CreateGoalFromType(currentGoal.secondaryGoal);
    if (secondaryGoal) secondaryGoal->Init(currentGoal.secondaryGoal);

    gameType = currentGoal.gameType;
    if (puzzleStrategy) {
        puzzleStrategy->InitializeStrategies(currentGoal.primaryGoal.objective,
                                             currentGoal.secondaryGoal.objective);
    }

    // A level maximum of 0 or less means unlimited: 3 gives 3, 0 gives kInfiniteContinues.
    const auto allowance = [](int levelMax) { return levelMax > 0 ? levelMax : kInfiniteContinues; };
    continuesWithAdMax = continuesWithAd = allowance(board->MaxContinuesWithAd);
    continuesWithGemsMax = continuesWithGems = allowance(board->MaxContinuesWithGems);
    if (settings) {
        // Replaces both maxima and both counts. A 0 here stays 0 and allows none, unlike a 0 from
        // the level.
        if (const auto retries = settings->RetryMaxOverride()) {
            continuesWithAdMax = continuesWithGemsMax = continuesWithAd = continuesWithGems = *retries;
        }
    }

    if (!board->FriendlyData.empty()) {
        if (entityDataLoader && entityDataLoader->FindById(board->FriendlyData)) {
            TileScoreUtils::SetBonusColor(entityDataLoader->FindById(board->FriendlyData)->AffinityColor);
        } else if (entityDataLoader) {
            StartSequence(*this, SetBonusColorWhenLoaded(board->FriendlyData));
        }
    }

    // A turn count of 0 means no limit. Otherwise the stored bonus is spent here: 20 turns and a
    // bonus of 5 start the level at 25. An unlimited level leaves the bonus for a later one.
    if (currentGoal.turnCount != 0) {
        const std::uint32_t turns = currentGoal.turnCount + bonusMoves;
        bonusMoves = 0;
        SetTurns(turns);
    } else {
        SetTurns(kNoTurnLimit);
    }
}

// The id is taken by value because the coroutine still needs it after the load, when the board
// that supplied the string may be gone.
Sequence PuzzleGoalKeeper::SetBonusColorWhenLoaded(std::string friendlyID) {
    co_await entityDataLoader->LoadAssetByGUID(friendlyID);
    if (const auto friendly = entityDataLoader->FindById(friendlyID)) {
        TileScoreUtils::SetBonusColor(friendly->AffinityColor);
    }
}

// Must match the set added in OnBoardStarted. A handler left out here would go on running after
// the board's goals are destroyed.
void PuzzleGoalKeeper::RemoveBoardListeners() {
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::GoalReady>(*this);
    MessageCenter::RemoveListener<MessageID::GoalComplete>(*this);
    MessageCenter::RemoveListener<MessageID::AddTurns>(*this);
    MessageCenter::RemoveListener<MessageID::OutOfMovesChoice>(*this);
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
    MessageCenter::RemoveListener<MessageID::Tick>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleFlurryComplete>(*this);
    MessageCenter::RemoveListener<MessageID::SkipAnimations>(*this);
}

// The ending sequence is stopped first because it reads the goals, and the goals stop listening
// before they are destroyed.
void PuzzleGoalKeeper::OnBoardEnded() {
    gameSequence.Stop();
    RemoveBoardListeners();
    currentGoal = {};
    if (primaryGoal) primaryGoal->Cleanup();
    if (secondaryGoal) secondaryGoal->Cleanup();
    primaryGoal.reset();
    secondaryGoal.reset();
    levelState = PuzzleGoalState::LevelEnded;
}

// Runs for each GoalReady, but input is unlocked only once neither goal is still setting up.
void PuzzleGoalKeeper::OnGoalReady() {
    if (!ReadyOrAbsent(primaryGoal.get()) || !ReadyOrAbsent(secondaryGoal.get())) return;

    const bool affinity = (primaryGoal && primaryGoal->UseAffinityColor()) ||
                          (secondaryGoal && secondaryGoal->UseAffinityColor());
    TileScoreUtils::UseBonusColor(affinity);
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
}

void PuzzleGoalKeeper::OnGoalComplete() {
    if (levelState != PuzzleGoalState::WaitingForMove || gameSequence.IsRunning() || !GoalsComplete()) return;

    // A goal met by a break that showed after the board came to rest would otherwise wait for another move.
    CheckVictoryCondition();
    // The ending just started waits for a CheckGoal phase, which a board waiting for input does
    // not reach by itself. EnemyAbility sets the cycle going again.
    if (gameSequence.IsRunning() && phase == GridPhase{GridPhaseType::PlayerInput, false}) {
        SendPhase(GridPhaseType::EnemyAbility, false);
    }
}

// Every change of the turn count comes through here. Reaching 0 with unmet goals starts the
// out-of-moves sequence.
void PuzzleGoalKeeper::SetTurns(std::uint32_t turns) {
    turnsLeft = turns;
    CheckVictoryCondition();
    MessageCenter::QueueMessage<MessageID::TurnsChanged>(turnsLeft);
}

// Only levels that count moves pay for a swap, and tutorial moves are free. Stopping at 0 keeps
// the unsigned subtraction from wrapping round to kNoTurnLimit, which would make the level
// unlimited.
void PuzzleGoalKeeper::OnTileMoved() {
    if (levelState != PuzzleGoalState::WaitingForMove || TileScoreUtils::TutorialMode()) return;
    if (gameType != GameType::MoveCounter || !HasTurnLimit() || turnsLeft == 0) return;
    SetTurns(turnsLeft - 1);
}

// In a timed level turnsLeft counts ticks: a level of 60 is judged when the 60th tick brings it to
// 0, unless turns are added meanwhile, even if its goals are met sooner.
void PuzzleGoalKeeper::OnTick() {
    if (levelState != PuzzleGoalState::WaitingForMove || gameType != GameType::Time) return;
    if (!HasTurnLimit() || turnsLeft == 0) return;

    SetTurns(turnsLeft - 1);
    // Time runs out while the board waits for a move: the cycle must come round to judging the level.
    if (turnsLeft == 0 && phase == GridPhase{GridPhaseType::PlayerInput, false}) {
        SendPhase(GridPhaseType::EnemyAbility, false);
    }
}

void PuzzleGoalKeeper::OnGridPhaseUpdated(const GridPhase& update) {
    phase = update;
    if (phase.Type != GridPhaseType::CheckGoal) {
        // Each phase other than the check raises the flag again, so an ending that starts in the
        // middle of a cycle waits for that cycle's check.
        waitingForGridPhase = true;
        // A level decided between two checks (time ran out while a tutorial was checked) waits for the next
        // check, which a board at rest would only reach after another move.
        const bool decided =
            levelState == PuzzleGoalState::Victory || levelState == PuzzleGoalState::OutOfMoves;
        if (decided && gameSequence.IsRunning() && phase == GridPhase{GridPhaseType::PlayerInput, false}) {
            SendPhase(GridPhaseType::EnemyAbility, false);
        }
        return;
    }

    // Only an opening check is judged. If play goes on, the answer sent below is itself a phase
    // update; being completed, it is not judged a second time.
    if (!phase.IsCompleted && !gameSequence.IsRunning()) {
        CheckVictoryCondition();
        // Once the level is decided, the cycle must not run on behind the panels.
        if (!gameSequence.IsRunning() && levelState == PuzzleGoalState::WaitingForMove) {
            SendPhase(GridPhaseType::CheckGoal, true);
        }
    }
    // Lowered after the judging, so an ending that has just started can pass its first wait on
    // this same check.
    waitingForGridPhase = false;
}

void PuzzleGoalKeeper::OnGridAnimationComplete() {
    waitingForGridAnimation = false;
    if (!gameSequence.IsRunning()) CheckVictoryCondition();
}

// A goal that counts down is met when nothing is left: 3 left reads as 0 of 3, none left as 0 of
// 0.
bool PuzzleGoalKeeper::GoalsComplete() const {
    return CompleteOrAbsent(primaryGoal.get()) && CompleteOrAbsent(secondaryGoal.get());
}

// Goals are tested before turns, so a last move that meets them wins even with 0 turns left.
void PuzzleGoalKeeper::CheckVictoryCondition() {
    if (levelState != PuzzleGoalState::WaitingForMove) return;
    if (gameType == GameType::Time && turnsLeft > 0) return;

    if (GoalsComplete()) {
        StartGameSequence(RunVictory());
    } else if (turnsLeft == 0) {
        StartGameSequence(RunOutOfMoves());
    }
}

void PuzzleGoalKeeper::StartGameSequence(Sequence sequence) {
    RestartSequence(*this, gameSequence, std::move(sequence));
}

// Taking the Victory state first keeps later turn changes from judging the level again. The waits
// follow a fixed order: the check phase, the running animation, the flurry, then any animation
// still playing after it.
Sequence PuzzleGoalKeeper::RunVictory() {
    Log::Info("[GoalKeeper] Victory sequence started");
    levelState = PuzzleGoalState::Victory;
    Log::Info("[GoalKeeper] Victory sequence waiting for grid phase");
    co_await Until([this] { return !waitingForGridPhase; });

    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    MessageCenter::QueueMessage<MessageID::PuzzleVictoryStart>(currentGoal);
    Log::Info("[GoalKeeper] Victory sequence waiting for animation");
    co_await Until([this] { return !waitingForGridAnimation; });
    Log::Info("[GoalKeeper] Victory sequence waiting for video");

    // A level without a turn limit has no turns to spend.
    const std::uint32_t turns = HasTurnLimit() ? turnsLeft : 0;
    // The flag goes up before the flurry is asked for, so its completion cannot be overwritten.
    // With 0 turns the request still goes out, and the wait for the flurry passes at once.
    if (turns > 0) {
        MessageCenter::QueueMessage<MessageID::ShowSkipPanel>(false);
        waitingForFlurry = true;
    }
    MessageCenter::QueueMessage<MessageID::StartPuzzleFlurry>(turns);
    Log::Info("[GoalKeeper] Victory sequence waiting for flurry");
    co_await Until([this] { return !waitingForFlurry; });

    Log::Info("[GoalKeeper] Victory sequence waiting for grid animation");
    // A skip cuts short only this wait; the one before it still needs PuzzleFlurryComplete.
    co_await Until([this] { return skipSequence || !waitingForGridAnimation; });
    Log::Info("[GoalKeeper] Victory sequence waiting for flurry video");

    MessageCenter::QueueMessage<MessageID::PuzzleVictory>(currentGoal);
    Log::Info("[GoalKeeper] Victory sequence waiting for victory video");

    levelState = PuzzleGoalState::LevelEnded;
    // A skip has already hidden the panel, in the SkipAnimations listener.
    if (!skipSequence) MessageCenter::QueueMessage<MessageID::HideSkipPanel>(false);
    Log::Info("[GoalKeeper] Victory sequence presenting victory panel");
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Victory);
    Log::Info("[GoalKeeper] Victory sequence is complete");
    SendPhase(GridPhaseType::LevelEnded, false);
}

// A last move takes turnsLeft from 1 to 0 while its tiles may still be breaking, so defeat is
// decided only after the check phase and the animations. Until then OnAddTurns can call the
// sequence off.
Sequence PuzzleGoalKeeper::RunOutOfMoves() {
    levelState = PuzzleGoalState::OutOfMoves;
    co_await Until([this] { return !waitingForGridPhase; });

    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    outOfMovesLocked = true;
    co_await Seconds(0.2f);
    co_await Until([this] { return !waitingForGridAnimation; });

    // The last cascade may still have finished the goals.
    if (GoalsComplete()) {
        levelState = PuzzleGoalState::WaitingForMove;
        StartGameSequence(RunVictory());
        co_return;
    }

    const bool mayContinue = CanContinue();
    MessageCenter::QueueMessage<MessageID::OutOfMoves>(mayContinue);
    // Ends with the state still OutOfMoves and the input locked. The player's answer comes back
    // through OnOutOfMovesChoice and OnAddTurns.
    if (mayContinue) {
        MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::AlmostDefeat);
        co_return;
    }

    levelState = PuzzleGoalState::LevelEnded;
    MessageCenter::QueueMessage<MessageID::PuzzleDefeat>(currentGoal);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Defeat);
    SendPhase(GridPhaseType::LevelEnded, false);
}

bool PuzzleGoalKeeper::CanContinue() const {
    if (choseToQuitLevel) return false;
    if (continuesWithAdMax == kInfiniteContinues || continuesWithAd > 0) return true;
    if (continuesWithGemsMax == kInfiniteContinues || continuesWithGems > 0) return true;

    // Reached only when both kinds of continue are limited and used up. Without settings there is
    // no balance to pay from, so the answer is no.
    const std::uint32_t price =
        settings && settings->ContinuePrice() ? *settings->ContinuePrice() : kDefaultContinuePrice;
    return settings && settings->BasicCurrency() > price;
}

void PuzzleGoalKeeper::OnOutOfMovesChoice(const OutOfMovesChoice& choice) {
    if (choice.Choice == OutOfMovesChoiceType::ConfirmDefeat) {
        choseToQuitLevel = true;
    } else {
        if (continuesWithAdMax != kInfiniteContinues) continuesWithAd = std::max(continuesWithAd - 1, 0);
        if (continuesWithGemsMax != kInfiniteContinues)
            continuesWithGems = std::max(continuesWithGems - 1, 0);
    }
    // Sent for a confirmed defeat too. With 0 turns, OnAddTurns sets the count to 0 again, which
    // reruns the out-of-moves sequence; CanContinue now refuses, and the level ends in defeat
    // unless the goals are met.
    MessageCenter::QueueMessage<MessageID::AddTurns>(choice.TurnsMod);
}

void PuzzleGoalKeeper::OnAddTurns(int turns) {
    // A level that is won or over takes no more turns, and one without a limit has nothing to add to.
    if (levelState == PuzzleGoalState::Victory || levelState == PuzzleGoalState::LevelEnded) return;
    if (!HasTurnLimit()) return;

    // Turns that arrive while the out-of-moves sequence is on its way call it off. Only a lock that it took
    // is given back.
    if (turns > 0 && levelState == PuzzleGoalState::OutOfMoves) gameSequence.Stop();
    if (turnsLeft == 0 && turns != 0) {
        if (outOfMovesLocked) MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
        outOfMovesLocked = false;
        SendPhase(GridPhaseType::EnemyAbility, false);
    }

    levelState = PuzzleGoalState::WaitingForMove;
    // Summed in 64 bits because turns may be negative: 3 and -5 give -2, which is held at 0. The
    // upper bound is one below kNoTurnLimit, so added turns cannot turn a limited level into an
    // unlimited one.
    const std::int64_t total = std::int64_t{turnsLeft} + turns;
    SetTurns(static_cast<std::uint32_t>(std::clamp<std::int64_t>(total, 0, kNoTurnLimit - 1)));
}

} // namespace varelon
