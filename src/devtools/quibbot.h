#pragma once

#include "board/hints/match_hint.h"
#include "board/input/grid_input_locks.h"
#include "platform/engine/component.h"
#include "platform/library/color.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Button;
class Image;
class Label;
class PuzzleBoard;
class PuzzleGrid;
class PuzzleStrategy;
class Texture;
struct GridPhase;
struct PuzzleGoal;

/// A robot companion for testing levels. It asks whether it should play the board's level; told yes, it
/// restarts the level and plays it swap by swap with the board's hint strategy, records each run under the
/// level's name, shows the statistics of all runs of that level and replays after a countdown.
///
/// It speaks through one line and two option buttons, all optional, so that a tool can run it with no
/// screen at all in virtual time. Its state machine steps once a frame, after the ordinary updates.
/// There is one live bot: a newer one destroys the older, and option actions reach the latest.
class Quibbot final : public Component {
public:
    enum class StateResolveType { EnteringState = 0, Ready = 1, ExitingState = 2 };

    struct StateOption {
        std::string Title;
        std::function<void()> SelectAction;
    };

    /// One run of a level.
    struct Results {
        std::string PuzzleName;
        bool IsWin = false;
        std::uint64_t Score = 0;
        std::int32_t ReshuffleCount = 0;
        std::int32_t MovesCount = 0;
    };

    /// A phase takes its time limit and then moves on; derived states decide what their ready phase does.
    class State {
    public:
        virtual ~State() = default;

        virtual void Enter(std::string& text);
        virtual void Exit(std::string& text);
        /// True when the phase is over.
        virtual bool Resolve(StateResolveType phase, std::string& text);

        bool CheckStateTime() const {
            return StateTime >= MaxStateTime;
        }
        void AdvanceStateTime();

        std::string DefaultOutput;
        std::optional<StateOption> OptionA;
        std::optional<StateOption> OptionB;
        /// In unscaled seconds, so that a sped-up board does not hurry the bot's talk.
        float StateTime = 0;
        float MaxStateTime = 2;
    };

    /// Waits for an answer.
    class QueryState final : public State {
    public:
        QueryState(std::string text, std::optional<StateOption> a = {}, std::optional<StateOption> b = {});
        void Enter(std::string& text) override;
        void Exit(std::string& text) override;
        bool Resolve(StateResolveType phase, std::string& text) override;
    };

    class ConfusedState final : public State {
    public:
        explicit ConfusedState(std::string subject);
        void Enter(std::string& text) override;
        void Exit(std::string& text) override;
    };

    /// Plays the level from its start until it is won or out of turns.
    class AutoPlayState final : public State, public Owner {
    public:
        AutoPlayState();
        void Enter(std::string& text) override;
        void Exit(std::string& text) override;
        bool Resolve(StateResolveType phase, std::string& text) override;

        PuzzleGrid* grid = nullptr;
        bool IsBoardComplete = false;
        /// Whether the board's input is locked, counted as the board counts its senders' locks.
        bool IsInputLocked = false;
        GridInputLocks inputLocks;
        bool IsReadyToSwap = false;
        /// Whether the turn is open for the player's move.
        bool IsPlayerTurn = false;
        std::vector<MatchHint> hints;
        Results results;

    private:
        void TrySwap(std::string& text);
        void RemoveListeners();
        bool listening = false;
    };

    /// Shows the statistics and replays after a countdown.
    class ResultsState final : public State {
    public:
        explicit ResultsState(const std::string& puzzleName);
        void Enter(std::string& text) override;
        void Exit(std::string& text) override;
        bool Resolve(StateResolveType phase, std::string& text) override;

        std::string timeLeft;
    };

    /// The bot's portrait, made from a pattern of 17 × 17 entries stored top row first.
    struct QuibbotPattern {
        static constexpr int PixelSize = 17;

        /// White, made on first use.
        static std::shared_ptr<const Texture> Default();
        static std::vector<float> GetDefaultPattern();
        /// Each pixel takes the colour, its alpha scaled by the pattern's entry. Null without a pattern.
        static std::shared_ptr<const Texture> GetTexture(const std::vector<float>* pattern, Color color);
        static std::shared_ptr<const Texture> GetTexture(const std::vector<float>* pattern);
    };

    /// The strategy becomes the one that every bot picks its swaps with.
    Quibbot(PuzzleGrid& grid, PuzzleStrategy& strategy);

    /// The live bot; null when there is none.
    static Quibbot* Bot();
    /// The strategy of the live bot; null when there is none.
    static PuzzleStrategy* Strategy();

    static std::unique_ptr<State> QueryAutoPlayState();
    static std::unique_ptr<State> IdleState(std::string comment);

    /// Only when no request is pending: the first request stands until the frame step takes it up.
    void TransitionToState(std::unique_ptr<State> state);
    void AddResults(const Results& results);
    /// Six lines; none when the level has no runs.
    std::optional<std::string> GetResultsOutput(const std::string& puzzleName) const;
    void Say(const std::string& text);
    void DisplayCurrentState();
    void HideButtons();
    void SanityCheck();

    /// After the turn's swap, once the board is at rest, the turn begins again, as a player's swap does.
    void RestartTurnAfterSwap();

    PuzzleGrid& Grid() const {
        return grid;
    }
    const State* CurrentState() const {
        return state.get();
    }
    StateResolveType Phase() const {
        return stateResolve;
    }
    const std::map<std::string, std::vector<Results>>& ResultsByPuzzleName() const {
        return resultsByPuzzleName;
    }

    // Scene-set.
    Handle<Image> QuibbotImage;
    Handle<Label> messageText;
    Handle<Button> buttonA;
    Handle<Label> buttonTextA;
    Handle<Button> buttonB;
    Handle<Label> buttonTextB;

private:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Step();
    void EnterRequested();
    Sequence TurnAfterSwap();

    PuzzleGrid& grid;
    PuzzleStrategy& strategy;
    StateResolveType stateResolve = StateResolveType::EnteringState;
    std::unique_ptr<State> state;
    /// Owned here until it becomes current; `pendingIsCurrent` marks the frames in which it is both.
    std::unique_ptr<State> nextState;
    bool pendingIsCurrent = false;
    std::string stateOutput;
    std::map<std::string, std::vector<Results>> resultsByPuzzleName;
    SequenceHandle turnRestart;
    bool boardAnimating = false;
};

} // namespace varelon
