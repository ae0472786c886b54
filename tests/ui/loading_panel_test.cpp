/*
 * Checks a LoadingPanel that counts the open requests for its overlay and shows it while the count
 * is above zero, with a separate count for the mini loader. Requests and dismissals arrive as
 * queued messages and act on the next Step, so those sent within one frame are settled together.
 * The fixture starts the panel with plain nodes that are switched on and off; the last test adds
 * an animator to the overlay.
 */
#include "platform/engine/animation/animator.h"
#include "ui/dialogs/loading_panel.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

/// An overlay and a mini loader that are switched on and off.
struct Loading : ScreensTest {
    Loading() {
        // The content's own loading has ended by then.
        WaitForTexts();

        Node& node = AddNode("Loading");
        // Off until the panel has both nodes, so it does not start without them.
        node.SetActive(false);
        overlay = node.AddChild("Overlay");
        mini = node.AddChild("Mini");
        panel = node.Add<LoadingPanel>();
        panel->loadingPanel = *overlay;
        panel->miniLoader = *mini;
        node.SetActive(true);
        Step();
    }

    // The count travels in one message: Send(2) opens or ends two requests at once.
    template <MessageID kId>
    void Send(int count) {
        MessageCenter::QueueMessage<kId>(count);
    }

    Handle<Node> overlay;
    Handle<Node> mini;
    Handle<LoadingPanel> panel;
};

TEST_F(Loading, TheOverlayIsUpWhileAnyRequestIsOpen) {
    EXPECT_FALSE(overlay->IsActive()) << "it starts hidden";

    struct Case {
        const char* what;
        int presents;
        int dismissals;
        bool shown;
    };
    // The cases build on one another. The open requests go 1, 2, 1, 0, then stay at 0 on the extra
    // dismissal, then 1. The last case adds one and ends two in the same frame, which makes 0.
    const Case cases[] = {
        {"one request", 1, 0, true},           {"a second one", 1, 0, true},
        {"one of them ends", 0, 1, true},      {"the last one ends", 0, 1, false},
        {"an extra dismissal", 0, 1, false},   {"a request after it", 1, 0, true},
        {"two that end at once", 1, 2, false},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        if (step.presents) Send<MessageID::PresentLoadingPanel>(step.presents);
        if (step.dismissals) Send<MessageID::DismissLoadingPanel>(step.dismissals);
        Step();
        EXPECT_EQ(overlay->IsActive(), step.shown);
        EXPECT_GE(panel->PanelDependencies(), 0);
    }
}

TEST_F(Loading, ARequestThatEndsInTheFrameItBeganLeavesTheOverlayDown) {
    // The dismissal is sent first, yet it still cancels the request. Taken one at a time with a
    // floor of 0, the two would leave 1 open and the overlay up; added up over the frame they give
    // 0.
    Send<MessageID::DismissLoadingPanel>(1);
    Send<MessageID::PresentLoadingPanel>(1);
    Step();
    EXPECT_FALSE(overlay->IsActive());
}

TEST_F(Loading, TheMiniLoaderCountsApart) {
    // Two mini requests with one dismissal leave one open, while the overlay's single request has
    // already ended.
    Send<MessageID::PresentMiniLoader>(2);
    Send<MessageID::PresentLoadingPanel>(1);
    Step();
    Send<MessageID::DismissLoadingPanel>(1);
    Send<MessageID::DismissMiniLoader>(1);
    Step();
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_TRUE(mini->IsActive());

    Send<MessageID::DismissMiniLoader>(1);
    Step();
    EXPECT_FALSE(mini->IsActive());
}

TEST_F(Loading, ClearingForgetsTheRequests) {
    Send<MessageID::PresentLoadingPanel>(2);
    Step();
    // With false only the count is cleared and the overlay stays as it is; with true, further
    // down, it is hidden as well.
    MessageCenter::QueueMessage<MessageID::ClearLoader>(false);
    Step();
    EXPECT_TRUE(overlay->IsActive()) << "it was not asked to go";
    EXPECT_EQ(log.Count("ClearLoader"), 1);

    // From a cleared count this pair comes to 0 and the overlay goes. Had the first two requests
    // still counted, 2 would be open and it would stay up.
    Send<MessageID::PresentLoadingPanel>(1);
    Send<MessageID::DismissLoadingPanel>(1);
    Step();
    EXPECT_FALSE(overlay->IsActive()) << "the two earlier requests are forgotten";

    Send<MessageID::PresentLoadingPanel>(1);
    Step();
    MessageCenter::QueueMessage<MessageID::ClearLoader>(true);
    Step();
    EXPECT_FALSE(overlay->IsActive());
}

TEST_F(Loading, AnAnimatedOverlayOpensAndClosesByItsTriggers) {
    auto& animator = overlay->Add<Animator>();
    Node& cover = overlay->AddChild("Cover");
    // The clips switch a child and not the overlay itself, so the test can see which state the
    // animator is in.
    animator.AddState("Closed", AnimationClip().Hide(cover));
    animator.AddState("Open", AnimationClip().Show(cover));
    animator.AddTransition({.to = "Open", .trigger = "Present"});
    animator.AddTransition({.to = "Closed", .trigger = "Dismiss"});

    Send<MessageID::PresentLoadingPanel>(1);
    Step(2);
    EXPECT_TRUE(panel->IsOverlayShown());
    EXPECT_TRUE(cover.IsActive());

    Send<MessageID::DismissLoadingPanel>(1);
    Step(2);
    // With an animator the overlay's node stays active when closed, so its activity no longer
    // tells whether the overlay is shown.
    EXPECT_FALSE(panel->IsOverlayShown());
    EXPECT_TRUE(overlay->IsActive()) << "the animator stays on to close it";
    EXPECT_FALSE(cover.IsActive());
}

} // namespace
} // namespace varelon
