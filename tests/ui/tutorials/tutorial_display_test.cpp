/*
 * Drives tutorials in a running game and checks what the tutorial display does to the scene, to
 * input and to the record of seen tutorials. The map tests lift controls above a dimmer, tap them
 * and look at what is left afterwards; the board tests drag tiles and follow the grid phase
 * messages. A tutorial ends either with success, which marks its id as seen, or by force, which
 * leaves it unseen, and many checks turn on that difference. Requests and endings take effect a
 * little later, so the tests let game time pass before they look.
 */
#include "backend/caches/record_handlers.h"
#include "battle/boosters/player_bonus_loader.h"
#include "board/grid/puzzle_grid.h"
#include "board/level/puzzle_board.h"
#include "board/phases/grid_phase.h"
#include "content/audio/sound_player.h"
#include "core/messages/message_center.h"
#include "flow/tutorials/gameplay_tutorial_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/pointer/hit_test.h"
#include "scenes/kit/kit.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/tutorial_stage.h"
#include "ui/map/main_screen_panel.h"
#include "ui/tutorials/board_tutorials.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr const char* kTutorial = "0f4c2a8e6b1d4e7f9a3c5b2d8e6f1a4c";
/// "SoundEffectData/TutorialShow".
constexpr const char* kShowSound = "8207423d1bb2464c8749055d66dcb5d1";

// ---- On the map

struct MapTutorial : Test {
    MapTutorial() {
        OpenTheMap(game);
        // Counts the levels chosen, which shows whether a tap got through to a map button.
        MessageCenter::AddListener<MessageID::MapNodeSelected>(listener, [this] { ++selected; });
    }

    /// Puts a tutorial that ends at a tap anywhere in place of the running one.
    void ReplaceByTapTutorial() {
        auto next = std::make_shared<PressButtonTutorial>();
        // This setting makes a tap on the TutorialTap node end the tutorial, which EndByTap relies
        // on.
        next->UseFullScreenButton = true;
        TheTutorialDisplay().Load(kNext, next);
    }

    /// Ends the tap tutorial with its tap.
    void EndByTap() {
        game.Tap("TutorialTap");
        game.Wait(0.2);
        EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
        EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kNext));
    }

    // Differs from kTutorial so that the seen mark of the old tutorial and that of its replacement
    // can be read apart.
    static constexpr const char* kNext = "9e1d7c5b3a2f4e6d8c0b1a2f3e4d5c6b";
    GameDriver game;
    Owner listener;
    int selected = 0;
};

TEST_F(MapTutorial, ALiftedButtonTakesItsTapWhileTheDimmerStopsAllOthersAndASuccessIsSeen) {
    FocusOnButton(game, "FocusLevel", kTutorial);
    game.Wait(0.1);
    EXPECT_TRUE(game.Service<SoundPlayer>().IsPlaying(kShowSound)) << "the tutorial came in silently";
    game.Wait(0.4);
    TutorialDisplay& display = TheTutorialDisplay();
    EXPECT_EQ(display.GetMainScreenPanel(), game.Find("Map").Get<MainScreenPanel>())
        << "map tutorials read it";
    EXPECT_TRUE(game.IsShown("DarkOverlay"));
    EXPECT_TRUE(game.IsShown("TutorialDisplay/Pointers/Hand"));

    // Level1 is not lifted, so the dimmer must be the graphic found at its centre. Checking that
    // first shows that the tap below is stopped by the dimmer and does not merely miss the level.
    const Vec2 level = ScreenCenterOf(game.Find("Level1"));
    const Graphic* cover = GraphicAt(level);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetNode().Name(), "DarkOverlay");
    game.pointer.Tap(level);
    game.Wait(0.3);
    EXPECT_EQ(selected, 0) << "a level under the dimmer was chosen";
    EXPECT_TRUE(display.HasActiveTutorial());
    EXPECT_FALSE(display.IsCompleted(kTutorial));

    // One tap has two results here: the button does its own work, which brings the count to 1, and
    // the tutorial ends with success and takes its dimmer, hand and canvas away.
    game.Tap("FocusLevel");
    game.Wait(0.3);
    EXPECT_EQ(selected, 1) << "the lifted button did not do its own work";
    EXPECT_FALSE(display.HasActiveTutorial());
    EXPECT_TRUE(display.IsCompleted(kTutorial));
    EXPECT_FALSE(game.IsShown("DarkOverlay"));
    EXPECT_FALSE(game.IsShown("TutorialDisplay/Pointers/Hand"));
    EXPECT_EQ(game.Find("FocusLevel").Get<Canvas>(), nullptr) << "the lift's own canvas was left behind";
}

TEST_F(MapTutorial, TheHandStrokesFromAboveOntoItsButtonAgainAndAgain) {
    FocusOnButton(game, "FocusLevel", kTutorial);
    const Vec3 button = game.Find("FocusLevel").WorldPosition();
    // The path is in world units and in stroke order: it starts one unit above the button and ends
    // on it.
    EXPECT_THAT(TheTutorialDisplay().HandAnimationPositions(), ElementsAre(button + Vec3(0, 1, 0), button));

    // Over two strokes the hand reaches each end of its way twice.
    const Node& hand = game.Find("TutorialDisplay/Pointers/Hand");
    const Vec2 ends[] = {Vec2(button) + Vec2(0, 1), Vec2(button)};
    // Remembers the end reached last, so that a hand resting there for several frames counts once.
    // Frames near the top, the top, the button and the top again give two arrivals at the top and
    // one at the button.
    int lastEnd = -1;
    int arrivals[2] = {0, 0};
    // 170 frames of 1/60 s make about 2.8 s of game time, stepped finely enough to catch the hand
    // within 0.02 of an end.
    for (int frame = 0; frame < 170; ++frame) {
        game.Wait(1.0 / 60);
        for (int end = 0; end < 2; ++end) {
            if (glm::distance(Vec2(hand.WorldPosition()), ends[end]) < 0.02f && lastEnd != end) {
                ++arrivals[end];
                lastEnd = end;
            }
        }
    }
    const int atTop = arrivals[0];
    const int atButton = arrivals[1];
    EXPECT_GE(atTop, 2);
    EXPECT_GE(atButton, 2);
}

TEST_F(MapTutorial, ARequestForTheRunningTutorialForASeenOneOrForNoneChangesNothing) {
    const auto running = FocusOnButton(game, "FocusLevel", kTutorial);
    game.Wait(0.2);
    TutorialDisplay& display = TheTutorialDisplay();
    // The first request names the tutorial that is already running and the second names none.
    // Comparing pointers also catches a restart under the same id, which a comparison of ids would
    // miss.
    for (const char* asked : {kTutorial, ""}) {
        MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::string(asked));
        game.Wait(0.2);
        EXPECT_EQ(display.ActiveTutorial(), running.get()) << "asked for \"" << asked << "\"";
        EXPECT_TRUE(game.IsShown("DarkOverlay"));
    }

    game.Tap("FocusLevel");
    game.Wait(0.2);
    ASSERT_TRUE(display.IsCompleted(kTutorial));
    // No tutorial would be active here even if the display had searched for this one and failed,
    // so the error log is what tells a request turned down early from a failed search.
    MessageCenter::QueueMessage<MessageID::ShowTutorial>(std::string(kTutorial));
    game.Wait(0.5);
    EXPECT_FALSE(display.HasActiveTutorial());
    EXPECT_THAT(game.log.TakeErrors(), IsEmpty()) << "a seen tutorial was looked for";
}

/// A panel with a canvas of its own, one nested in it, and three controls, for a tutorial to lift.
void BuildLiftedPanel(Kit& kit) {
    auto& own = kit.Root().Add<Canvas>(Sorting{SortingLayer::UI, 7});
    // The two canvases start out different, this one without a sorting of its own and the inner
    // one with it. Putting them back therefore has to remember each flag, as one fixed value would
    // be wrong for one of them.
    own.overrideSorting = false;
    const auto inner = kit.Box("Inner").With<Canvas>(Sorting{SortingLayer::Effects, 3});
    // A scale other than 1 shows whether the old scale is remembered or merely reset.
    inner.GetNode().SetScale(0.75f);
    const auto go = kit.Button("Go", "Go");
    const auto off = kit.Button("Off", "Off");
    // Off is disabled before any tutorial comes, so an ending that simply enabled each control
    // would be noticed.
    off->SetInteractable(false);
    const auto sound = kit.Switch("Sound");
    inner.Add(go, off);
    sound.At(Align::kBottom, {0, 300});
    const auto aside = kit.Box("Aside").Size({400, 400}).At(Align::kTop, {0, -300});
    aside.Add(kit.Button("Help", "?"), kit.CheckBox("Hints"));
}

TEST_F(MapTutorial, AnEndedTutorialPutsEveryCanvasPlaceAndControlBackAsItWas) {
    Node& panel = game.Show("Lifted", BuildLiftedPanel);
    game.Wait(0.5);
    auto& focus = panel.Add<TutorialFocus>();
    focus.SetFocus(kTutorial, &game.Find("Sound").Require<Toggle>(), TutorialFocusType::Arrow, 0);
    focus.RegisterIfValid();
    auto& aside = game.Find("Aside").Add<TutorialFocus>();
    // The cast names the control type, which a bare nullptr would leave open. Aside is thus lifted
    // without any control of its own to press.
    aside.SetFocus(kTutorial, static_cast<Button*>(nullptr), TutorialFocusType::TextBox, 1);
    aside.RegisterIfValid();
    auto tutorial = std::make_shared<PressButtonTutorial>();
    tutorial->UseDarkOverlay = true;
    tutorial->Arrow.IsUsed = true;
    tutorial->Arrow.Direction = SwipeDirection::Down;
    // Both elements were registered under this id beforehand, which is how the tutorial finds what
    // to lift.
    TheTutorialDisplay().Load(kTutorial, tutorial);
    game.Wait(0.2);

    Canvas& own = panel.Require<Canvas>();
    Canvas& inner = game.Find("Inner").Require<Canvas>();
    // The inner canvas has to be raised as well: it sorts on its own, so it would not follow its
    // parent above the dimmer.
    for (const Canvas* lifted : {&own, &inner}) {
        EXPECT_EQ(lifted->sorting, (Sorting{SortingLayer::UI, TutorialDisplay::kTutorialSortIndex}));
        EXPECT_TRUE(lifted->overrideSorting);
    }
    EXPECT_FALSE(game.Find("Go").Require<Button>().IsSelfInteractable()) << "only the target may be pressed";
    EXPECT_TRUE(game.Find("Sound").Require<Toggle>().IsSelfInteractable());
    EXPECT_FALSE(game.Find("Help").Require<Button>().IsSelfInteractable()) << "an element with no target";
    EXPECT_FALSE(game.Find("Hints").Require<Toggle>().IsSelfInteractable());
    const Node& arrow = game.Find("TutorialDisplay/Pointers/Arrow");
    // The arrow is turned to the chosen direction, and Down is a half turn.
    EXPECT_EQ(arrow.Rotation().z, 180);
    EXPECT_LT(glm::distance(Vec2(arrow.WorldPosition()), Vec2(panel.WorldPosition())), 0.01f)
        << "the arrow does not follow its element";

    // A shrink in the lift's frame is undone at its end.
    game.Find("Inner").SetScale(0.5f);
    // Sound is the focused target and still takes taps, so this tap ends the tutorial with success
    // and starts the putting back.
    game.Tap("Sound");
    game.Wait(0.2);

    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
    EXPECT_EQ(own.sorting, (Sorting{SortingLayer::UI, 7}));
    EXPECT_FALSE(own.overrideSorting);
    EXPECT_EQ(inner.sorting, (Sorting{SortingLayer::Effects, 3}));
    EXPECT_TRUE(inner.overrideSorting);
    EXPECT_EQ(game.Find("Inner").Scale(), Vec3(0.75f));
    EXPECT_TRUE(game.Find("Go").Require<Button>().IsSelfInteractable());
    EXPECT_FALSE(game.Find("Off").Require<Button>().IsSelfInteractable()) << "a control that was off came on";
    EXPECT_TRUE(game.Find("Help").Require<Button>().IsSelfInteractable());
    EXPECT_TRUE(game.Find("Hints").Require<Toggle>().IsSelfInteractable());
    // Aside had no canvas before the tutorial, so none may remain on it.
    EXPECT_EQ(game.Find("Aside").Get<Canvas>(), nullptr);
    EXPECT_FALSE(game.IsShown("TutorialDisplay/Pointers/Arrow"));
}

TEST_F(MapTutorial, ANewTutorialEndsTheRunningOneByForceAndOnlyTheNewOneIsSeen) {
    FocusOnButton(game, "FocusLevel", kTutorial);
    game.Wait(0.2);
    ReplaceByTapTutorial();
    game.Wait(0.2);

    EXPECT_EQ(TheTutorialDisplay().ActiveTutorialID(), kNext) << "the old one's completion ended the new one";
    EXPECT_FALSE(game.IsShown("DarkOverlay"));
    EXPECT_EQ(game.Find("FocusLevel").Get<Canvas>(), nullptr);

    EndByTap();
    // Checked after the new tutorial has ended too, so a late success credited to the replaced one
    // would also show.
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted(kTutorial));
}

TEST_F(MapTutorial, ATutorialThatEndedItselfAndIsReplacedAtOnceIsSeenAndTheNewOneRunsOn) {
    auto first = FocusOnButton(game, "FocusLevel", kTutorial);
    game.Wait(0.2);
    // All in one frame: the first one's success is still on its way when the second one takes over.
    first->Dismiss(false);
    // A second request to end in the same frame must change nothing: the success still counts once
    // for this tutorial and does not reach the next.
    first->Dismiss(false);
    ReplaceByTapTutorial();
    game.Wait(0.2);

    // The success belongs to the tutorial that ended, not to the one that is active when the news
    // arrives. Crediting the active one would mark kNext as seen and end it before its tap.
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(kTutorial)) << "the first one's success was lost";
    EXPECT_EQ(TheTutorialDisplay().ActiveTutorialID(), kNext)
        << "the first one's completion ended the new one";
    EXPECT_FALSE(TheTutorialDisplay().IsCompleted(kNext));
    EndByTap();
}

/// A tutorial whose condition does not hold.
struct NeverDue final : TutorialEvent {
    bool CheckTrigger(TutorialDisplay& /*display*/) override {
        return false;
    }
};

TEST_F(MapTutorial, ChoosingALevelAsksForTheFirstUnseenTutorialOfThatMomentWhoseConditionHolds) {
    constexpr const char* kSeen = "1a2b3c4d5e6f40718293a4b5c6d7e8f9";
    constexpr const char* kNotDue = "2b3c4d5e6f7a4182939a4b5c6d7e8f90";
    constexpr const char* kDue = "3c4d5e6f7a8b4293a4b5c6d7e8f90a1b";
    constexpr const char* kLater = "4d5e6f7a8b9c43a4b5c6d7e8f90a1b2c";
    game.Service<ITutorialDataHandler>().SetTutorialSeen(kSeen);
    const auto due = std::make_shared<PressButtonTutorial>();
    auto& moments = game.Find("TutorialMoments").Require<OrganicTutorialManager>();
    // Traced for SelectLevel: the first entry belongs to another moment, kSeen is already seen,
    // and the condition of kNotDue fails, so kDue is asked for. kLater would qualify as well, but
    // one moment asks for one tutorial only.
    moments.tutorialTriggers = {
        {TutorialTriggerType::MapEnter, kTutorial, due},
        {TutorialTriggerType::SelectLevel, kSeen, due},
        {TutorialTriggerType::SelectLevel, kNotDue, std::make_shared<NeverDue>()},
        {TutorialTriggerType::SelectLevel, kDue, due},
        {TutorialTriggerType::SelectLevel, kLater, due},
    };
    std::vector<std::string> asked;
    MessageCenter::AddListener<MessageID::ShowTutorial>(listener,
                                                        [&](const std::string& id) { asked.push_back(id); });

    game.Tap("Level1");
    game.Wait(1);
    game.log.TakeErrors();
    EXPECT_THAT(asked, ElementsAre(kDue));
}

// ---- On the board

struct BoardTutorial : Test {
    BoardTutorial() {
        OpenTheFirstLevel(game);
        // Moves made under a tutorial are not counted off the turns, so they are heard as they are made.
        MessageCenter::AddListener<MessageID::TileMoved>(listener, [this] { ++moves; });
    }

    /// Drags the tile of one cell onto its neighbour.
    void Drag(Int2 from, Int2 to) {
        // A cell's coordinates name its corner, so half a cell is added to press its middle: cell
        // {3, 3} is pressed at world point (3.5, 3.5).
        const auto at = [](Int2 cell) { return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f)); };
        game.pointer.Down(at(from));
        game.pointer.MoveTo(at(to), 6);
        game.pointer.Up();
        // Lets the swap and what follows from it play out before the caller counts moves or drags
        // again.
        game.Wait(1.5);
    }

    GameDriver game;
    Owner listener;
    int moves = 0;
};

TEST_F(BoardTutorial, UnderTheOverlayOnlyTheFocusedMoveCanBeMadeAndTheHandShowsIt) {
    const auto tutorial = FocusOnMove(game, kTutorial);
    TutorialDisplay& display = TheTutorialDisplay();
    game.Wait(0.5);

    const TutorialGridDisplay& overlay = *display.GridOverlay;
    const Int2 a = tutorial->openCells[0];
    const Int2 b = tutorial->openCells[1];
    EXPECT_EQ(overlay.PieceIndex(a), 16) << "a focused cell is covered";
    EXPECT_EQ(overlay.PieceIndex(b), 16);
    EXPECT_GT(overlay.GetNode().Children().size(), 40u);
    // The hand moves between the centres of the two open cells. Which of them it starts from is
    // left open.
    EXPECT_THAT(display.HandAnimationPositions(),
                UnorderedElementsAre(Vec3(Vec2(a) + Vec2(0.5f), 0), Vec3(Vec2(b) + Vec2(0.5f), 0)));
    EXPECT_TRUE(game.Service<IStoryDisplayState>().HasActiveTutorial()) << "the booster bar does not see it";

    // Another good move, away from the focus, is refused.
    const auto elsewhere = std::ranges::find_if(display.GetHints(), [&](const MatchHint& hint) {
        return !std::ranges::count(tutorial->openCells, hint.swapTarget) &&
               !std::ranges::count(tutorial->openCells, hint.swapDestination);
    });
    ASSERT_NE(elsewhere, display.GetHints().end()) << "the board offers one move only";
    // A copy, since the iterator points into the display's own list of hints, which may be
    // replaced once tiles move.
    const MatchHint other = *elsewhere;
    // Starts the count afresh, so that moves made while the stage was set up do not mix in.
    moves = 0;
    Drag(other.swapDestination, other.swapTarget);
    EXPECT_EQ(moves, 0) << "a move outside the focus was made";

    Drag(a, b);
    EXPECT_EQ(moves, 1) << "the focused move was refused";

    tutorial->Dismiss(false);
    game.Wait(0.2);
    EXPECT_TRUE(overlay.GetNode().Children().empty()) << "the overlay outlived its tutorial";
    EXPECT_TRUE(display.IsCompleted(kTutorial));
}

TEST_F(BoardTutorial, ALevelNamingItsOwnTutorialAsksForItOnceTheBoardIsReadyAndTheTurnWaitsForIt) {
    auto& grid = game.Service<PuzzleGrid>();
    game.WaitFor("the board", [&] { return grid.BoardData() != nullptr; });
    std::vector<std::string> asked;
    bool readyWhenAsked = false;
    MessageCenter::AddListener<MessageID::ShowTutorial>(listener, [&](const std::string& tutorial) {
        asked.push_back(tutorial);
        // Has to be read inside the listener: what matters is whether the board was ready at the
        // moment of the request, and a look after the wait could no longer tell.
        readyWhenAsked = TheTutorialDisplay().IsReadyForGridTutorials();
    });
    bool phaseDone = false;
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(listener, [&](const GridPhase& phase) {
        // The end of the tutorial check counts only if the request came before it. If the turn
        // went on without asking, the flag stays false and the wait below does not end.
        if (phase == GridPhase{GridPhaseType::CheckTutorial, true}) phaseDone = !asked.empty();
    });

    // The level asset is shared, so the test puts it back as it found it.
    const std::shared_ptr<PuzzleBoard> level = grid.BoardData();
    level->GameplayTutorial = kTutorial;
    // The board's opening has already run, so the level's tutorial is noticed only when a reset
    // plays the opening again.
    grid.ResetBoard(true);
    game.WaitFor("the turn to go on after the tutorial", [&] { return phaseDone; });
    level->GameplayTutorial.clear();
    game.log.TakeErrors();

    EXPECT_THAT(asked, ElementsAre(kTutorial));
    EXPECT_TRUE(readyWhenAsked);
}

TEST_F(BoardTutorial, ARestartEndsAWaitingBoardTutorialByForceAndTheNewBoardIsReadyForItAgain) {
    FocusOnMove(game, kTutorial);
    game.Wait(0.2);
    // A restart is no success, so the id stays unseen and the same tutorial can come again on the
    // new board.
    game.Service<PuzzleGrid>().ResetBoard(true);
    game.Wait(0.2);
    TutorialDisplay& display = TheTutorialDisplay();
    EXPECT_FALSE(display.HasActiveTutorial());
    EXPECT_FALSE(display.IsCompleted(kTutorial));
    EXPECT_TRUE(display.GridOverlay->GetNode().Children().empty());
    game.WaitFor("the board to be ready again", [&] { return display.IsReadyForGridTutorials(); });
}

/// A board tutorial that the board always has a move for while it suggests one.
struct MoveOnTheBoard final : OrganicLevelTutorial {
    std::optional<MatchHint> GetTriggerHint(TutorialDisplay& display) override {
        // An empty list has no front element to return, so it gives no hint, which means that the
        // tutorial is not due.
        if (display.GetHints().empty()) return std::nullopt;
        return display.GetHints().front();
    }
};

TEST_F(BoardTutorial, ATutorialDuringPlayIsLedInByItsDialogOnlyWithTurnsToSpareAndTheTurnAlwaysGoesOn) {
    // Ended by force, so that kTutorial stays unseen. As a seen tutorial it would be passed over
    // in the cases below, and the first one could not lead in.
    FocusOnMove(game, kTutorial)->Dismiss(true);
    game.Wait(0.2);
    auto& manager = game.Find("Tutorials").Require<GameplayTutorialManager>();
    const std::string level = game.Service<PuzzleGrid>().BoardData()->ObjectID();
    std::vector<std::string> dialogs;
    MessageCenter::AddListener<MessageID::ShowDialog>(listener,
                                                      [&](const std::string& d) { dialogs.push_back(d); });
    int phasesDone = 0;
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(listener, [&](const GridPhase& phase) {
        if (phase == GridPhase{GridPhaseType::CheckTutorial, true}) ++phasesDone;
    });

    auto organic = std::make_shared<MoveOnTheBoard>();
    organic->StartDialog = "lead-in";
    auto otherKind = std::make_shared<PressButtonTutorial>();
    // The later cases each change one condition of the first: 15 turns instead of 16, the level
    // put on the list without tutorials, or a tutorial that is no OrganicLevelTutorial. The
    // lead-in therefore needs more than 15 turns, and 15 itself is already too few.
    const struct {
        const char* what;
        std::uint32_t turns;
        std::shared_ptr<TutorialEvent> tutorial;
        bool listed;
        bool leadsIn;
    } cases[] = {
        {"turns to spare", 16, organic, false, true},
        {"exactly the cutoff", 15, organic, false, false},
        {"a level without tutorials", 16, organic, true, false},
        {"a tutorial of another kind", 16, otherKind, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // Reset for each case, or the finished phase of the case before would end the wait at
        // once.
        phasesDone = 0;
        manager.tutorialTriggers = {{TutorialTriggerType::Gameplay, kTutorial, c.tutorial}};
        manager.NonTutorialLevels = c.listed ? std::vector{level} : std::vector<std::string>{};
        // The turns are counted as a move is made, well before its turn reaches the tutorials.
        MessageCenter::QueueMessage<MessageID::TurnsChanged>(c.turns);
        game.Wait(0.1);
        // Starts the tutorial check by hand, as a turn would. The matching finished phase has to
        // come back even when nothing is led in, because the turn does not go on without it.
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(
            GridPhase{GridPhaseType::CheckTutorial, false});
        game.WaitFor("the turn to go on", [&] { return phasesDone > 0; });
        EXPECT_EQ(dialogs, c.leadsIn ? std::vector<std::string>{"lead-in"} : std::vector<std::string>{});
        // The lead-in is no dialog of the game's, so the dialogs say that they cannot find it.
        game.log.TakeErrors();
    }
}

TEST_F(BoardTutorial, ATutorialTurnOfTheLastBoardDoesNotServeTheNextOne) {
    FocusOnMove(game, kTutorial)->Dismiss(true);
    game.Wait(0.2);
    std::vector<std::pair<GridPhase, double>> phases;
    // Stores each phase with the game time at which it was heard, so that the length of the
    // tutorial check can be worked out afterwards.
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(
        listener, [&](const GridPhase& phase) { phases.emplace_back(phase, Clock::GameTime()); });
    // This check begins 0.05 s before the reset. If its ending were taken for the new board's,
    // that one would end at least as much too early and miss the 0.19 s asked for below.
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::CheckTutorial, false});
    game.Wait(0.05);
    // Drops what the old board reported, so that the searches below find the new board's phases.
    phases.clear();
    game.Service<PuzzleGrid>().ResetBoard(true);
    game.WaitFor("the new board's turn", [&] {
        return std::ranges::count(phases, GridPhase{GridPhaseType::PlayerInput, false},
                                  &std::pair<GridPhase, double>::first) > 0;
    });

    // The projection compares only the phase of each pair and leaves its time aside.
    const auto began = std::ranges::find(phases, GridPhase{GridPhaseType::CheckTutorial, false},
                                         &std::pair<GridPhase, double>::first);
    const auto done = std::ranges::find(phases, GridPhase{GridPhaseType::CheckTutorial, true},
                                        &std::pair<GridPhase, double>::first);
    // Both searches must have succeeded, because the iterators are dereferenced next.
    ASSERT_NE(began, phases.end());
    ASSERT_NE(done, phases.end());
    EXPECT_GE(done->second - began->second, 0.19) << "the last board's tutorial turn ended the new board's";
}

} // namespace
} // namespace varelon
