/*
 * Exercises the developer views through the scene tree and the message bus. A test builds the
 * nodes a view needs, steps once so the view reaches its starting state, then clicks or queues a
 * message and looks at node activity, label text or what a listener received. Queued messages
 * arrive during a step, so checks on them follow one, while direct toggles show their effect at
 * once.
 */
#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"
#include "devtools/debug/debug_buttons.h"
#include "devtools/debug/debug_views.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class DebugViews : public EngineTest {
protected:
    // The message center is set up before a test body adds views or listeners that use it.
    DebugViews() {
        MessageCenter::Initialize();
    }

    Node& Root() {
        return RunLong().Root();
    }
};

TEST_F(DebugViews, ANotificationStaysTenSecondsFromTheLatestOne) {
    Node& line = Root().AddChild("Line");
    Label& label = line.Add<Label>();
    // The display has a node of its own, so hiding the line does not deactivate the display as
    // well.
    Root().AddChild("Display").Add<DebugNotificationDisplay>(Handle<Node>(line), Handle<Label>(label));
    Step();
    EXPECT_FALSE(line.IsActive()) << "it starts hidden";

    MessageCenter::QueueMessage<MessageID::DebugNotification>(std::string("first"));
    Step();
    EXPECT_TRUE(line.IsActive());
    StepSeconds(6);
    MessageCenter::QueueMessage<MessageID::DebugNotification>(std::string("second"));
    // Twelve seconds after the first message and six after the second: a timer not restarted by
    // the second would have hidden the line at ten.
    StepSeconds(6);
    EXPECT_TRUE(line.IsActive()) << "the second notification has its own ten seconds";
    EXPECT_EQ(label.Text(), "second");
    // This makes 10.5 seconds since the second message.
    StepSeconds(4.5);
    EXPECT_FALSE(line.IsActive());
}

TEST_F(DebugViews, AtMostOneFlyoutIsOpenAndItsToggleKeepsItOpen) {
    Node& a = Root().AddChild("A");
    Node& b = Root().AddChild("B");
    FlyoutView& viewA = a.Add<FlyoutView>();
    FlyoutView& viewB = b.Add<FlyoutView>();
    FlyoutToggle& toggleA = Root().AddChild("ToggleA").Add<FlyoutToggle>(Handle<FlyoutView>(viewA));
    FlyoutToggle& toggleB = Root().AddChild("ToggleB").Add<FlyoutToggle>(Handle<FlyoutView>(viewB));
    // Both flyouts are active when created and hide themselves in their first frame.
    Step();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    toggleA.Toggle();
    EXPECT_TRUE(a.IsActive());
    toggleA.Toggle();
    EXPECT_TRUE(a.IsActive()) << "a second click keeps it open";
    // Opening one flyout closes the other, although the two toggles hold no reference to each
    // other.
    toggleB.Toggle();
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
}

TEST_F(DebugViews, AButtonForTheBoardSendsOnlyWhileABoardRuns) {
    Node& node = Root().AddChild("Reset");
    node.Add<Button>();
    auto& button = node.Add<BooleanMessageButton<MessageID::ResetPuzzle>>(true, true);
    Owner listener;
    int resets = 0;
    MessageCenter::AddListener<MessageID::ResetPuzzle>(listener, [&] { ++resets; });
    Step();

    button.Click();
    Step();
    EXPECT_EQ(resets, 0) << "before any board";
    // The arrival of the message is what counts here; a null board is enough to let the button
    // send.
    MessageCenter::QueueMessage<MessageID::BoardStarted>(std::shared_ptr<PuzzleBoard>());
    Step();
    button.Click();
    Step();
    EXPECT_EQ(resets, 1);
    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>());
    Step();
    // The click is made after the completion has been delivered; in the same frame the button
    // could still count the board as running.
    button.Click();
    Step();
    EXPECT_EQ(resets, 1) << "after the board completed";
}

TEST_F(DebugViews, ALevelButtonRunsItsOwnLevelAndPutsItsMenuAway) {
    Node& menu = Root().AddChild("Menu");
    Node& node = menu.AddChild("Level");
    Button& control = node.Add<Button>();
    Label& label = node.AddChild("Name").Add<Label>();
    auto& button = node.Add<LoadPuzzleButton>();
    button.label = label;
    Owner listener;
    std::vector<std::shared_ptr<PuzzleBoard>> runs;
    MessageCenter::AddListener<MessageID::RunBoard>(
        listener, [&](const std::shared_ptr<PuzzleBoard>& board) { runs.push_back(board); });
    Step();

    // Raising the control's own event tests the link from the button to the loader, not just the
    // loader's method.
    control.clicked.Raise();
    Step();
    EXPECT_TRUE(runs.empty()) << "no level, no run";
    // A click without a level must not close the menu either, or the user would be left with
    // neither menu nor board.
    EXPECT_TRUE(menu.IsActive());

    auto level = std::make_shared<PuzzleBoard>();
    level->SetName("Orchard3");
    button.SetPuzzleBoard(level);
    // The label changes with the assignment, before any step.
    EXPECT_EQ(label.Text(), "Orchard3");
    control.clicked.Raise();
    Step();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], level) << "the level itself, not a copy";
    // The menu is the parent of the button's node, so the button disappears along with it.
    EXPECT_FALSE(menu.IsActive());
}

TEST_F(DebugViews, TheDeveloperViewFollowsItsMessageAndStartsHidden) {
    Node& view = Root().AddChild("View");
    // The toggle control is left empty on purpose of the test: the view must follow messages and
    // direct calls without one.
    auto& toggle = Root().AddChild("Toggle").Add<DebugViewToggle>(Handle<Toggle>(), Handle<Node>(view));
    Step();
    EXPECT_FALSE(view.IsActive());
    MessageCenter::QueueMessage<MessageID::ToggleDebugView>(true);
    Step();
    EXPECT_TRUE(view.IsActive());
    toggle.ToggleDebugView();
    EXPECT_FALSE(view.IsActive());
}

TEST_F(DebugViews, BannersSitAtTheirCornerAndOutsideTheListAtTheOrigin) {
    // Points are fractions of the screen with y growing upwards, so the top right is (1, 1). A
    // value outside the enumeration falls back to (0, 0).
    EXPECT_EQ(TestAdvertisement::BannerPoint(BannerAdPosition::TopRight), Vec2(1, 1));
    EXPECT_EQ(TestAdvertisement::BannerPoint(BannerAdPosition::CenterLeft), Vec2(0, 0.5f));
    EXPECT_EQ(TestAdvertisement::BannerPoint(static_cast<BannerAdPosition>(42)), Vec2(0, 0));
}

} // namespace
} // namespace varelon
