/*
 * Drives a HUD controller through direct calls and queued messages, and checks its options menu,
 * its quit countdown, its sound switches and the control groups it picks for a level's goals. The
 * fixture builds one layout in its constructor and keeps a handle to the controller, which the
 * tests reach through Hud(). A queued message is expected to take effect only after a Step(), so
 * the checks that depend on it come after that step, while direct calls are checked at once.
 */
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hud/hud_controller.h"
#include "ui/screens_test.h"

namespace varelon {
namespace {

// Divides evenly by the two ticks of the layout: thirds of 3 s fall at 1 s and 2 s, which the
// waits in the countdown tests rely on.
constexpr float kQuitSeconds = 3;

/// A controller with its two options buttons, the menu's slide, its switches and a countdown that steps once
/// a second, as the board's layout has them.
class HudControllerTest : public ScreensTest {
public:
    HudControllerTest() {
        AddNode("Hud").AddChild("Layout", [this](Node& node) {
            auto& hud = node.Add<HUDController>();
            hud.ShowOptionsButton = node.AddChild("Pause");
            hud.HideOptionsButton = node.AddChild("Close");
            hud.ShowOptionsAnim = node.AddChild("Menu").Add<LerpTool>();
            hud.ShowOptionsAnim->animDuration = 0.3f;
            hud.musicToggle = node.AddChild("Music").Add<Toggle>(true);
            hud.soundToggle = node.AddChild("Sound").Add<Toggle>(true);
            Node& countdown = node.AddChild("Countdown");
            hud.QuitCountdown = countdown;
            hud.QuitCountText = countdown.Add<Label>();
            auto& quit = countdown.Add<LerpTool>();
            quit.animDuration = kQuitSeconds;
            // Trigger times are shares of the tween's length, not seconds. With 3 s, 1/3 is 1 s
            // and 2/3 is 2 s, so the text goes from 3 to 2 to 1. Nothing ticks at the end of the
            // tween.
            for (const float at : {1.f / 3, 2.f / 3}) {
                LerpToolItem tick(countdown, LerpToolProperty::Trigger);
                tick.triggerTime = at;
                tick.triggerAction.Add(hud, &HUDController::UpdateQuitCountdown);
                quit.items.push_back(std::move(tick));
            }
            hud.QuitAnim = quit;
            // The order matters: the group test reads the battle group at index 0 and the glaze
            // group at index 1.
            for (const auto objective : {PuzzleObjective::EnemyBattle, PuzzleObjective::Glaze})
                hud.controls.push_back({objective, node.AddChild(fmt::format("Group{}", int(objective)))});
            controller = hud;
        });
        // Lets one frame pass on the finished layout before a test body touches it.
        Step();
    }

    HUDController& Hud() {
        return *controller;
    }

    std::string Count() {
        return Hud().QuitCountText->Text();
    }

    // Sets nothing but the two objectives, which is all that BoardStarted needs here to choose a
    // group.
    static std::shared_ptr<PuzzleBoard> Level(PuzzleObjective primary,
                                              PuzzleObjective secondary = PuzzleObjective::None) {
        auto level = std::make_shared<PuzzleBoard>();
        level->data.puzzleGoal.primaryGoal.objective = primary;
        level->data.puzzleGoal.secondaryGoal.objective = secondary;
        return level;
    }

    Handle<HUDController> controller;
};

TEST_F(HudControllerTest, TheMenuOpensOnlyWhileTheBoardTakesInput) {
    Hud().ShowOptions(true);
    EXPECT_TRUE(Hud().OptionsShown());
    EXPECT_FALSE(Hud().ShowOptionsButton->IsActive());
    EXPECT_TRUE(Hud().HideOptionsButton->IsActive());
    EXPECT_EQ(Hud().ShowOptionsAnim->mode, LerpTool::LerpMode::Forward);

    // A lock shuts it, and keeps it shut until it is lifted.
    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    Step();
    EXPECT_FALSE(Hud().OptionsShown());
    EXPECT_EQ(Hud().ShowOptionsAnim->mode, LerpTool::LerpMode::Reverse);
    Hud().ShowOptions(true);
    EXPECT_FALSE(Hud().OptionsShown());
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step();
    Hud().ShowOptions(true);
    EXPECT_TRUE(Hud().OptionsShown());

    // Two senders' locks overlap: the menu stays shut until the last is lifted, as the board does.
    for (const bool locked : {true, true, false}) {
        // Counted as locks, the three messages go 1, 2, 1, so the menu is still shut. A plain flag
        // would end at false and let it open. The lift sent further down brings the count to 0.
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step();
    Hud().ShowOptions(true);
    EXPECT_FALSE(Hud().OptionsShown());
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step();
    Hud().ShowOptions(true);
    EXPECT_TRUE(Hud().OptionsShown());

    // A level played again starts with none of the locks that its last play left, as the board does: a win
    // that came while the turns ran out leaves two, and the new start lifts one.
    for (const bool locked : {true, true}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step();
    // Immediate delivery clears the two locks before the next line queues its lift. Had they
    // stayed, that lift would leave one and the menu would remain shut. The board pointer is null,
    // so a listener has to accept a completion that carries no board.
    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>(),
                                                          Delivery::Immediate);
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step();
    Hud().ShowOptions(true);
    EXPECT_TRUE(Hud().OptionsShown()) << "the replayed level's menu opens";

    // So does a restriction, but its lifting closes nothing.
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::vector<Int2>{{1, 1}});
    Step();
    EXPECT_FALSE(Hud().OptionsShown());
    Hud().ShowOptions(true);
    EXPECT_FALSE(Hud().OptionsShown());
    MessageCenter::QueueMessage<MessageID::RestrictGridInput>(std::nullopt);
    Step();
    Hud().ShowOptions(true);
    EXPECT_TRUE(Hud().OptionsShown());
}

TEST_F(HudControllerTest, TheQuitCountdownStepsToZeroOnceAndAnAnimationOnTheBoardCancelsIt) {
    Hud().ShowOptions(true);
    Hud().StartQuitSequence();
    EXPECT_TRUE(Hud().QuitCountdown->IsActive());
    EXPECT_EQ(Count(), "3");
    // A tenth of a second past the first tick, so the check doesn't hang on the exact frame in
    // which the tick fires.
    StepSeconds(1.1);
    EXPECT_EQ(Count(), "2");

    // A second press does not start it over.
    Hud().StartQuitSequence();
    EXPECT_EQ(Count(), "2");
    // 2.1 s in all, just past the second tick. A countdown set back to 3 by the second press would
    // have had time for one tick at most and would show 2.
    StepSeconds(1);
    EXPECT_EQ(Count(), "1");
    // From 1, the first call gives 0 and the second would give -1 without a floor.
    Hud().UpdateQuitCountdown();
    Hud().UpdateQuitCountdown();
    EXPECT_EQ(Hud().CountdownValue(), 0) << "never below zero";

    MessageCenter::QueueMessage<MessageID::GridAnimationBegan>(true);
    Step();
    EXPECT_FALSE(Hud().OptionsShown());
    EXPECT_FALSE(Hud().QuitAnim->isPlaying);
    EXPECT_FALSE(Hud().QuitCountdown->IsActive());
}

TEST_F(HudControllerTest, TheCountdownRunsOutAndHidesItself) {
    Hud().StartQuitSequence();
    // Goes 0.2 s past the end. The layout's ticks come earlier, so the hiding can't come from
    // them.
    StepSeconds(kQuitSeconds + 0.2);
    EXPECT_FALSE(Hud().QuitAnim->isPlaying);
    EXPECT_FALSE(Hud().QuitCountdown->IsActive());
}

TEST_F(HudControllerTest, TheSwitchesFollowAndKeepTheSoundOptions) {
    EXPECT_TRUE(Hud().musicToggle->IsOn()) << "on when nothing was saved";
    std::vector<bool> music;
    MessageCenter::AddListener<MessageID::SetMusicOn>(owner, [&](bool on) { music.push_back(on); });
    Hud().SetMusicOn(false);
    Step();
    EXPECT_EQ(music, std::vector<bool>{false});
    // The fallback is true, so false can only have come from the file.
    EXPECT_FALSE(
        SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyMusicOn, true, SaveManager::kUserPrefsFile));
    EXPECT_TRUE(Hud().SfxOn());

    Relaunch();
    Node& again = AddNode("Again");
    Toggle* musicSwitch = nullptr;
    again.AddChild("Layout", [&](Node& node) {
        // Only the music switch is wired, so the controller has to start with the rest of its
        // layout unset. The toggle is made switched on, so finding it off shows that the saved
        // option was applied.
        auto& hud = node.Add<HUDController>();
        musicSwitch = &node.AddChild("Music").Add<Toggle>(true);
        hud.musicToggle = *musicSwitch;
    });
    Step();
    EXPECT_FALSE(musicSwitch->IsOn()) << "the saved option, after a relaunch";
}

TEST_F(HudControllerTest, OnlyTheFirstGroupThatFitsTheLevelsGoalsIsShown) {
    const auto group = [&](std::size_t index) { return Hud().controls[index].controls->IsActive(); };
    EXPECT_FALSE(group(0));
    EXPECT_FALSE(group(1));

    Hud().BoardStarted(*Level(PuzzleObjective::EnemyBattle, PuzzleObjective::Glaze));
    EXPECT_TRUE(group(0));
    EXPECT_FALSE(group(1)) << "the walk stops at the battle";

    // Score has no group of its own, so the secondary goal decides.
    Hud().BoardStarted(*Level(PuzzleObjective::Score, PuzzleObjective::Glaze));
    EXPECT_FALSE(group(0));
    EXPECT_TRUE(group(1));

    // No group fits, and the one shown for the previous board has to go as well.
    Hud().BoardStarted(*Level(PuzzleObjective::Homework));
    EXPECT_FALSE(group(0));
    EXPECT_FALSE(group(1));
}

} // namespace
} // namespace varelon
