/*
 * Plays the current puzzle by itself, talks to the developer through a label and two buttons, and
 * keeps statistics for each puzzle name. Step, run from LateUpdate, is the state machine: a
 * requested state waits in nextState while the current one exits, then enters, and shows its
 * buttons once ready. Button actions go through Request to the live bot, so they hold no pointer
 * to a state or bot. AutoPlayState follows the game through messages and swaps tiles, and
 * ResultsState then shows the statistics and counts down to a replay.
 */
#include "devtools/quibbot.h"

#include "board/animation/grid_animator_interface.h"
#include "board/goals/puzzle_goal.h"
#include "board/grid/puzzle_grid.h"
#include "board/hints/puzzle_strategy.h"
#include "board/input/grid_input.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/library/random.h"
#include "platform/library/run_state.h"
#include "platform/render/sprite.h"
#include "platform/render/textures/texture.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/out_of_moves/defeat_panel.h"
#include "ui/out_of_moves/out_of_moves_panel.h"
#include "ui/victory/victory_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

// Shown after the user stops play, and by Step when a state finishes without naming a successor.
constexpr const char* kIdleComment = "Whenever you're ready...";

/// What every bot shares: the live one and its strategy.
struct LiveBot {
    Handle<Quibbot> bot;
    PuzzleStrategy* strategy = nullptr;
};

LiveBot& Live() {
    return RunState<LiveBot>();
}

/// Option actions always reach the latest bot.
void Request(std::unique_ptr<Quibbot::State> state) {
    // With no live bot the state is simply destroyed, so an action that outlives the bot does
    // nothing.
    if (Quibbot* bot = Quibbot::Bot()) bot->TransitionToState(std::move(state));
}

Quibbot::StateOption Option(std::string title, std::function<void()> action) {
    return {std::move(title), std::move(action)};
}

template <class Panel>
void DismissIn(Scene& scene) {
    // Inactive panels are dismissed as well as the visible ones.
    for (Panel* panel : scene.Root().GetAllInChildren<Panel>(Search::IncludeInactive))
        panel->Dismiss();
}

/// The panels that end a level, which would otherwise cover the bot's menu.
void DismissLevelEndPanels(Scene& scene) {
    DismissIn<VictoryPanel>(scene);
    DismissIn<DefeatPanel>(scene);
    DismissIn<OutOfMovesPanel>(scene);
}

// clang-format off
constexpr int kPattern[Quibbot::QuibbotPattern::PixelSize * Quibbot::QuibbotPattern::PixelSize] = {
    0,0,0,0,0,0,1,1,1,1,1,0,0,0,0,0,0,
    0,0,0,0,1,1,1,1,1,1,1,1,1,0,0,0,0,
    0,0,0,1,1,0,0,1,1,1,0,0,1,1,0,0,0,
    0,0,1,1,1,1,1,1,1,1,1,1,1,1,1,0,0,
    0,1,1,1,0,0,0,1,1,1,0,0,0,1,1,1,0,
    0,1,1,0,1,0,0,0,1,0,1,0,0,0,1,1,0,
    1,1,1,0,0,0,0,0,1,0,0,0,0,0,1,1,1,
    1,1,1,0,0,0,0,0,1,0,0,0,0,0,1,1,1,
    1,1,1,1,0,0,0,1,1,1,0,0,0,1,1,1,1,
    1,1,1,1,1,1,1,0,0,0,1,1,1,1,1,1,1,
    1,1,1,1,1,0,0,0,1,0,0,0,1,1,1,1,1,
    0,1,1,1,1,1,1,1,0,1,1,1,1,1,1,1,0,
    0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0,
    0,0,1,1,1,1,1,1,1,1,1,1,1,1,1,0,0,
    0,0,0,1,1,1,1,1,1,1,1,1,1,1,0,0,0,
    0,0,0,0,1,1,1,1,1,1,1,1,1,0,0,0,0,
    0,0,0,0,0,0,1,1,1,1,1,0,0,0,0,0,0,
};
// clang-format on

} // namespace

// ---- States

void Quibbot::State::Enter(std::string& text) {
    text = "Let's see...";
    MaxStateTime = 1;
}

void Quibbot::State::Exit(std::string& text) {
    text = "Moving on then...";
    MaxStateTime = 1;
}

// Shared timer for the phases: returns false until StateTime reaches MaxStateTime, then true once,
// and resets the clock with a limit of 2 s for the next phase. Text is cleared on each call, which
// leaves the last spoken line on the label, since Step speaks only non-empty text. DefaultOutput,
// the state's real message, appears when entering ends.
bool Quibbot::State::Resolve(StateResolveType phase, std::string& text) {
    text.clear();
    if (StateTime < MaxStateTime) {
        AdvanceStateTime();
        return false;
    }
    if (phase == StateResolveType::EnteringState) text = DefaultOutput;
    StateTime = 0;
    MaxStateTime = 2;
    return true;
}

// Unscaled time keeps the bot's pace the same when game time is slowed, sped up or stopped.
void Quibbot::State::AdvanceStateTime() {
    StateTime += Clock::UnscaledDelta();
}

Quibbot::QueryState::QueryState(std::string text, std::optional<StateOption> a,
                                std::optional<StateOption> b) {
    DefaultOutput = std::move(text);
    OptionA = std::move(a);
    // A second option stands only beside a first.
    if (OptionA) OptionB = std::move(b);
}

void Quibbot::QueryState::Enter(std::string& text) {
    // The base call is needed for the time limit it sets; its text is then replaced. The other
    // Enter and Exit overrides do the same.
    State::Enter(text);
    text = "Let's see...";
}

void Quibbot::QueryState::Exit(std::string& text) {
    State::Exit(text);
    text = "Okay!";
}

// Once ready, a query never finishes by itself: only a button's request moves the bot on.
bool Quibbot::QueryState::Resolve(StateResolveType phase, std::string& text) {
    if (phase != StateResolveType::Ready) return State::Resolve(phase, text);
    text.clear();
    return false;
}

Quibbot::ConfusedState::ConfusedState(std::string subject) {
    DefaultOutput = std::move(subject);
    OptionA = Option("Try Again", [] { Request(QueryAutoPlayState()); });
}

void Quibbot::ConfusedState::Enter(std::string& text) {
    State::Enter(text);
    text = "Hold on a sec...";
}

void Quibbot::ConfusedState::Exit(std::string& text) {
    State::Exit(text);
    text = "Ah, there we go...";
}

Quibbot::AutoPlayState::AutoPlayState() {
    DefaultOutput = "Playing the game...";
    OptionA = Option("Stop Playing", [] { Request(IdleState(kIdleComment)); });
    OptionB = Option("Toggle Anims",
                     [] { IGridAnimator::SetSkipAnimationsFlag(!IGridAnimator::SkipAnimations()); });
}

// Without a live bot it returns before listening, so grid stays unset and RemoveListeners has
// nothing to do.
void Quibbot::AutoPlayState::Enter(std::string& text) {
    State::Enter(text);
    text = "Here we go...";
    Quibbot* bot = Bot();
    if (!bot) return;
    grid = &bot->Grid();

    DismissLevelEndPanels(bot->GetNode().GetScene());

    listening = true;
    // Keeps a copy of the hints, since TrySwap reads them in a later step.
    MessageCenter::AddListener<MessageID::MatchHintsAvailable>(
        *this, [this](const std::vector<MatchHint>& announced) { hints = announced; });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this, [this] { IsReadyToSwap = true; });
    MessageCenter::AddListener<MessageID::LockGridInput>(*this, [this](bool locked) {
        inputLocks.Apply(locked);
        IsInputLocked = inputLocks.Locked();
    });
    MessageCenter::AddListener<MessageID::PuzzleVictory>(*this, [this](const PuzzleGoal&) {
        results.IsWin = true;
        IsBoardComplete = true;
    });
    MessageCenter::AddListener<MessageID::OutOfMoves>(*this, [this] {
        results.IsWin = false;
        IsBoardComplete = true;
    });
    MessageCenter::AddListener<MessageID::AutoShuffle>(*this, [this] { ++results.ReshuffleCount; });
    MessageCenter::AddListener<MessageID::TileMoved>(*this, [this] { ++results.MovesCount; });
    MessageCenter::AddListener<MessageID::ScoreChanged>(
        *this, [this](std::uint64_t score) { results.Score = score; });
    MessageCenter::AddListener<MessageID::BoardStarted>(
        *this, [this](const std::shared_ptr<PuzzleBoard>& board) { results.PuzzleName = board->Name(); });
    // The bot moves only when the turn is open for a move, as a player can.
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, [this](const GridPhase& phase) {
        IsPlayerTurn = phase.Type == GridPhaseType::PlayerInput && !phase.IsCompleted;
    });

    // The reset is sent after the listeners are in place, so the new board's name, hints and
    // phases are all heard.
    MessageCenter::QueueMessage<MessageID::ResetPuzzle>(true);
    IsBoardComplete = false;
}

void Quibbot::AutoPlayState::Exit(std::string& text) {
    State::Exit(text);
    text = "Let's see how we did...";
    RemoveListeners();
}

// The flag makes a second call, or one after an Enter that stopped early, do nothing. The
// listeners capture this state, so they must be gone before it is destroyed.
void Quibbot::AutoPlayState::RemoveListeners() {
    if (!listening) return;
    listening = false;
    MessageCenter::RemoveListener<MessageID::MatchHintsAvailable>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    MessageCenter::RemoveListener<MessageID::LockGridInput>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictory>(*this);
    MessageCenter::RemoveListener<MessageID::OutOfMoves>(*this);
    MessageCenter::RemoveListener<MessageID::AutoShuffle>(*this);
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
    MessageCenter::RemoveListener<MessageID::ScoreChanged>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
}

// Entering and exiting use the shared timer; only the ready phase plays. There StateTime measures
// how long the bot has gone without a swap attempt.
bool Quibbot::AutoPlayState::Resolve(StateResolveType phase, std::string& text) {
    if (phase != StateResolveType::Ready) return State::Resolve(phase, text);
    text.clear();

    Quibbot* bot = Bot();
    if (IsBoardComplete) {
        // The run is stored first because the ResultsState constructor reads the statistics
        // straight away. Returning true makes Step ask for the idle state too, but that request is
        // dropped since ResultsState is already waiting.
        if (bot) {
            bot->AddResults(results);
            bot->TransitionToState(std::make_unique<ResultsState>(results.PuzzleName));
        }
        return true;
    }
    // Returning here also stops the clock, so time under an input lock does not count as being
    // stuck.
    if (IsInputLocked) return false;

    // A swap waits for the turn to open; until then the wish to swap is kept.
    if (IsReadyToSwap && IsPlayerTurn) {
        StateTime = 0;
        TrySwap(text);
        // Cleared even when TrySwap found no move; the next try waits for a finished grid
        // animation or for the time limit below.
        IsReadyToSwap = false;
    }
    // Gets play going again when no animation end arrives: the first limit is 2 s, left by
    // State::Resolve after entering, and later ones are 3 s. The swap itself still waits for the
    // player's turn.
    if (StateTime >= MaxStateTime) {
        StateTime = 0;
        MaxStateTime = 3;
        text = "Having some difficulty...";
        if (grid) grid->TryResolve();
        IsReadyToSwap = true;
    }
    AdvanceStateTime();
    return false;
}

// Makes at most one swap. With hints but no strategy, no chosen hint or no grid, it leaves quietly
// and the time limit in Resolve leads to another try.
void Quibbot::AutoPlayState::TrySwap(std::string& text) {
    if (hints.empty()) {
        text = "I'm stuck! Can you help me find a match?";
        return;
    }
    PuzzleStrategy* strategy = Strategy();
    const MatchHint* hint = strategy ? strategy->GetStrategicMatch(hints) : nullptr;
    if (!hint || !grid) return;

    constexpr const char* kPlaying[] = {"Playing the game.", "Playing the game .", "Playing the game  ."};
    text = kPlaying[SharedRandom().Next(3)];
    // Copied because the pointer may lead into hints, which a MatchHintsAvailable message replaces
    // as a whole.
    const MatchHint chosen = *hint;
    // Closes the turn before the swap, so no second swap starts until a GridPhaseUpdated opens it
    // again. Clearing it afterwards could wipe out an update sent during the swap.
    IsPlayerTurn = false;
    grid->TrySwapTiles(chosen.swapTarget, chosen.swapDestination, true);
    if (Quibbot* bot = Bot()) bot->RestartTurnAfterSwap();
}

// Reads the statistics once, so the finished run must already be in the bot's results.
Quibbot::ResultsState::ResultsState(const std::string& puzzleName) {
    const Quibbot* bot = Bot();
    const std::optional<std::string> statistics = bot ? bot->GetResultsOutput(puzzleName) : std::nullopt;
    DefaultOutput = statistics.value_or("Ending Current Game...");
    MaxStateTime = 5;
    // Matches the number in the button's first title, so the buttons are not redrawn until the
    // countdown reaches 4.
    timeLeft = "5";
    // Hands the statistics to the idle state as its text, so they stay readable without a
    // countdown.
    OptionA = Option("Wait", [comment = DefaultOutput] { Request(IdleState(comment)); });
    OptionB = Option(fmt::format("Replay ({0})", 5), [] { Request(std::make_unique<AutoPlayState>()); });
}

void Quibbot::ResultsState::Enter(std::string& text) {
    State::Enter(text);
    text = "Let's see...";
    // The results are read where the level's own panel would come up over them.
    if (Quibbot* bot = Bot()) DismissLevelEndPanels(bot->GetNode().GetScene());
}

void Quibbot::ResultsState::Exit(std::string& text) {
    State::Exit(text);
    text = "Moving on then...";
}

bool Quibbot::ResultsState::Resolve(StateResolveType phase, std::string& text) {
    if (phase != StateResolveType::Ready) {
        const bool done = State::Resolve(phase, text);
        // State::Resolve has just set the limit to 2 s; this restores the 5 s of the countdown.
        if (done && phase == StateResolveType::EnteringState) MaxStateTime = 5;
        return done;
    }
    text.clear();
    // Rounds up: at 0.1 s, 4.9 s are left and the button says 5; at 4.2 s, 0.8 s are left and it
    // says 1.
    const int secondsLeft = static_cast<int>(std::ceil(MaxStateTime - StateTime));
    const std::string shown = std::to_string(secondsLeft);
    if (shown != timeLeft) {
        timeLeft = shown;
        OptionB->Title = fmt::format("Replay ({0})", secondsLeft);
        // The label holds a copy of the title, so a new title shows only after the buttons are
        // filled again.
        if (Quibbot* bot = Bot()) bot->DisplayCurrentState();
    }
    if (StateTime < MaxStateTime) {
        AdvanceStateTime();
        return false;
    }
    StateTime = 0;
    // The action may replace this state's options; it runs from a copy.
    const auto replay = OptionB->SelectAction;
    // Runs the same action as the button. Its request for a new game comes before Step's idle
    // request, which is therefore dropped.
    replay();
    return true;
}

// ---- The portrait

std::vector<float> Quibbot::QuibbotPattern::GetDefaultPattern() {
    return {std::begin(kPattern), std::end(kPattern)};
}

std::shared_ptr<const Texture> Quibbot::QuibbotPattern::GetTexture(const std::vector<float>* pattern,
                                                                   Color color) {
    if (!pattern) return nullptr;
    PixelImage image(PixelSize, PixelSize);
    // The pattern's first row is the top of the picture, and so is the image's first row.
    for (int row = 0; row < PixelSize; ++row) {
        for (int x = 0; x < PixelSize; ++x) {
            const auto index = static_cast<std::size_t>(row * PixelSize + x);
            // A pattern shorter than the picture leaves the remaining pixels fully transparent.
            const float entry = index < pattern->size() ? (*pattern)[index] : 0.0f;
            image.At(x, row) = ToPixel(Color{color.r, color.g, color.b, color.a * entry});
        }
    }
    return std::make_shared<Texture>(std::move(image), TextureFilter::Point);
}

std::shared_ptr<const Texture> Quibbot::QuibbotPattern::GetTexture(const std::vector<float>* pattern) {
    return GetTexture(pattern, Color{0, 0, 0, 1});
}

// Builds the white portrait on first use and shares it among all bots of the same run.
std::shared_ptr<const Texture> Quibbot::QuibbotPattern::Default() {
    struct Cached {
        std::shared_ptr<const Texture> texture;
    };
    auto& cached = RunState<Cached>();
    if (!cached.texture) {
        const std::vector<float> pattern = GetDefaultPattern();
        cached.texture = GetTexture(&pattern, Color{1, 1, 1, 1});
    }
    return cached.texture;
}

// ---- The bot

Quibbot::Quibbot(PuzzleGrid& grid, PuzzleStrategy& strategy) : grid(grid), strategy(strategy) {
    Live().strategy = &strategy;
}

Quibbot* Quibbot::Bot() {
    return Live().bot.Get();
}

PuzzleStrategy* Quibbot::Strategy() {
    return Live().strategy;
}

// The menu the bot returns to. "Yes" starts a game; "No" leads to a farewell whose button destroys
// the bot's node.
std::unique_ptr<Quibbot::State> Quibbot::QueryAutoPlayState() {
    return std::make_unique<QueryState>(
        "Do you want me to play the current puzzle for you?",
        Option("Yes", [] { Request(std::make_unique<AutoPlayState>()); }), Option("No", [] {
            Request(std::make_unique<QueryState>("Okay, bye then!", Option("Ta-ta!", [] {
                                                     if (Quibbot* bot = Bot()) bot->GetNode().Destroy();
                                                 })));
        }));
}

std::unique_ptr<Quibbot::State> Quibbot::IdleState(std::string comment) {
    return std::make_unique<QueryState>(std::move(comment),
                                        Option("Continue", [] { Request(QueryAutoPlayState()); }));
}

// The first request wins: others are dropped until the requested state has finished entering.
// After "Stop Playing", for instance, a board that completes cannot put a results screen in its
// place.
void Quibbot::TransitionToState(std::unique_ptr<State> requested) {
    if (nextState || pendingIsCurrent) return;
    nextState = std::move(requested);
}

void Quibbot::AddResults(const Results& results) {
    // Creates the list on a puzzle's first run. Only games played to the end come here, so a
    // stopped game is not counted.
    resultsByPuzzleName[results.PuzzleName].push_back(results);
}

std::optional<std::string> Quibbot::GetResultsOutput(const std::string& puzzleName) const {
    const auto found = resultsByPuzzleName.find(puzzleName);
    // The empty check protects front() and the division by the number of runs below.
    if (found == resultsByPuzzleName.end() || found->second.empty()) return std::nullopt;
    const std::vector<Results>& runs = found->second;

    int wins = 0;
    // Starts from the first run, since starting at 0 would make every lowest score 0. Runs of 1200
    // and 800 points give "Score: 800-1200".
    std::uint64_t lowest = runs.front().Score;
    std::uint64_t highest = runs.front().Score;
    std::int64_t moves = 0;
    std::int32_t shuffles = runs.front().ReshuffleCount;
    for (const Results& run : runs) {
        if (run.IsWin) ++wins;
        lowest = std::min(lowest, run.Score);
        highest = std::max(highest, run.Score);
        moves += run.MovesCount;
        shuffles = std::max(shuffles, run.ReshuffleCount);
    }
    // Divides as floats to keep the fraction: 10 and 13 moves average 11.5.
    const float averageMoves = static_cast<float>(moves) / static_cast<float>(runs.size());
    return fmt::format("{0}\n", puzzleName) + fmt::format("Played: {0} times\n", runs.size()) +
           fmt::format("Wins: {0}\n", wins) + fmt::format("Score: {0}-{1}\n", lowest, highest) +
           fmt::format("AverageMoves: {0}\n", averageMoves) +
           fmt::format("MostShuffles: {0}\n", static_cast<float>(shuffles));
}

void Quibbot::Say(const std::string& text) {
    if (Label* line = messageText.Get()) {
        line->SetText(text);
        line->GetNode().SetActive(true);
    }
}

// Fills both buttons from the current state. A missing state or option hides its button and
// empties the label.
void Quibbot::DisplayCurrentState() {
    const auto show = [this](const Handle<Button>& button, const Handle<Label>& label,
                             const std::optional<StateOption>* option) {
        Button* control = button.Get();
        if (!control) return;
        const bool has = option && option->has_value();
        control->GetNode().SetActive(has);
        if (Label* text = label.Get()) text->SetText(has ? (*option)->Title : std::string());
        // The old action must go first: the results countdown calls this at each change of the
        // number, and the actions would otherwise pile up on one button.
        control->clicked.Clear();
        if (has) control->clicked.Add(*this, [action = (*option)->SelectAction] { action(); });
    };
    show(buttonA, buttonTextA, state ? &state->OptionA : nullptr);
    show(buttonB, buttonTextB, state ? &state->OptionB : nullptr);
}

void Quibbot::HideButtons() {
    if (Button* a = buttonA.Get()) a->GetNode().SetActive(false);
    if (Button* b = buttonB.Get()) b->GetNode().SetActive(false);
}

// Asks for the menu only when there is no state, no waiting request and none being entered, so it
// never interrupts anything.
void Quibbot::SanityCheck() {
    if (!state && !nextState && !pendingIsCurrent) TransitionToState(QueryAutoPlayState());
}

void Quibbot::RestartTurnAfterSwap() {
    RestartSequence(turnRestart, TurnAfterSwap());
}

Sequence Quibbot::TurnAfterSwap() {
    // Gives the swap's animation time to report its start; without the pause boardAnimating could
    // still be false and the next wait would end at once.
    co_await Seconds(0.3f);
    co_await Until([this] { return !boardAnimating; });
    GridInput::RestartGridPhaseCycle();
}

void Quibbot::Start() {
    // Only one bot lives at a time. The new one takes the live slot right after asking for the
    // earlier one's destruction.
    if (Quibbot* earlier = Bot(); earlier && earlier != this) earlier->GetNode().Destroy();
    Live().bot = *this;
    // Set again although the constructor did so, because the earlier bot's OnDestroy clears the
    // strategy if it runs while that bot is still the live one.
    Live().strategy = &strategy;
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this](bool skipped) {
        // Skipped animations don't count, so TurnAfterSwap has nothing to wait for beyond its
        // pause.
        if (!skipped) boardAnimating = true;
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this, [this] { boardAnimating = false; });
    if (Image* portrait = QuibbotImage.Get()) portrait->sprite = SpriteRef(QuibbotPattern::Default());
    TransitionToState(QueryAutoPlayState());
}

void Quibbot::LateUpdate() {
    Step();
}

// Needs a state in nextState. The move destroys the state that has just exited and empties
// nextState.
void Quibbot::EnterRequested() {
    state = std::move(nextState);
    // Keeps TransitionToState closed while the new state enters, now that nextState is empty. It
    // is set before Enter so that a request made there is dropped too.
    pendingIsCurrent = true;
    state->Enter(stateOutput);
    stateResolve = StateResolveType::EnteringState;
}

// Advances the machine by one step per frame. A click on "Yes" leads to Exit and hidden buttons,
// then the exit wait, then AutoPlayState's Enter and its wait, and finally its own buttons.
void Quibbot::Step() {
    const bool requested = nextState || pendingIsCurrent;
    if (!state && !requested) TransitionToState(QueryAutoPlayState());
    // Cleared each frame so that Say runs only for a new line and the label otherwise keeps the
    // old one.
    stateOutput.clear();

    if (!nextState && !pendingIsCurrent) {
        // A finished state may already have requested its successor; the idle request then has no
        // effect.
        if (state && state->Resolve(stateResolve, stateOutput)) TransitionToState(IdleState(kIdleComment));
    } else if (!state) {
        EnterRequested();
    } else {
        switch (stateResolve) {
        case StateResolveType::ExitingState:
            if (state->Resolve(StateResolveType::ExitingState, stateOutput)) EnterRequested();
            break;
        case StateResolveType::Ready:
            state->Exit(stateOutput);
            stateResolve = StateResolveType::ExitingState;
            // The buttons still carry the leaving state's actions, so they stay hidden until the
            // next state is ready.
            HideButtons();
            break;
        case StateResolveType::EnteringState:
            if (state->Resolve(StateResolveType::EnteringState, stateOutput)) {
                // Entering is over: from here on TransitionToState accepts requests again,
                // including those from the buttons shown below.
                pendingIsCurrent = false;
                stateResolve = StateResolveType::Ready;
                DisplayCurrentState();
            }
            break;
        }
    }
    if (!stateOutput.empty()) Say(stateOutput);
}

void Quibbot::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::GridAnimationBegan>(*this);
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    // Only the live bot gives up the shared strategy: a newer bot that replaced this one still needs it.
    if (Bot() == this) {
        Live().bot = {};
        Live().strategy = nullptr;
    }
    // The state gets its Exit here as well, so a game in progress removes its listeners. The
    // farewell text goes to a throwaway string and is not shown.
    if (state) {
        std::string discarded;
        state->Exit(discarded);
    }
}

} // namespace varelon
