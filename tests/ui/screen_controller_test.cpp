/*
 * Sends the screen controller the messages a game would send and checks which panel answers, which
 * sounds play and which notices go out. The fixture queues a message and steps the engine to have
 * it delivered; the tests then read the counters of a CountingPanel, the lists that Record fills,
 * or the log. Panels come from three places: registered ones, those of the loaded scene, and
 * copies made from templates. The tests pin down which of these wins and which are removed on
 * dismissal.
 */
#include "platform/engine/scene_manager.h"
#include "platform/library/text/enum_names.h"
#include "ui/screens/dynamic_ui_panels.h"
#include "ui/screens/panel_sounds.h"
#include "ui/screens/present_panel_button.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens/screen_view_tracker.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// Taken from PanelSounds itself, so a change of the default sounds does not break these tests.
constexpr const char* kOpen = PanelSounds::kDefaultPresentation;
constexpr const char* kClose = PanelSounds::kDefaultDismissal;

/// A controller with a Hearts panel of its own and the packed templates for Loader and Prompt.
struct Screens : ScreensTest {
    // Hearts is added under the controller's node before the first step. The wait matters for
    // Loader and Prompt, which can be copied only once their templates are loaded.
    Screens() {
        Node& node = AddNode("Screens");
        controller = node.Add<ScreenController>();
        hearts = AddPanel(node, PanelType::Hearts);
        EXPECT_TRUE(StepUntil([this] { return controller->HasLoadedTemplates(); }));
        Step();
    }

    static CountingPanel& AddPanel(Node& parent, PanelType type, bool withSounds = true) {
        Node& node = parent.AddChild(std::string(EnumName(type)));
        if (withSounds) node.Add<PanelSounds>();
        return node.Add<CountingPanel>(type);
    }

    // A queued message is not handled inside the call, so the steps belong to the helper; without
    // them an expectation on the next line would read the old state.
    void Present(PanelType type) {
        MessageCenter::QueueMessage<MessageID::PresentScreen>(type);
        Step(2);
    }

    void Dismiss(PanelType type) {
        MessageCenter::QueueMessage<MessageID::DismissScreen>(type);
        Step(2);
    }

    void ChangeScene() {
        // Immediate delivery, unlike the queued messages above: the controller has heard of the
        // change when this returns, and no step is needed.
        MessageCenter::QueueMessage<MessageID::SceneChanged>(std::string("Next"), Delivery::Immediate);
    }

    // Looks only beneath the controller's node, where copies of templates are placed. A panel that
    // a test adds under a node of its own is not counted, but the fixture's Hearts would be.
    std::vector<CountingPanel*> Copies(PanelType type) const {
        std::vector<CountingPanel*> copies;
        for (auto* panel : controller->GetNode().GetAllInChildren<CountingPanel>(Search::IncludeInactive)) {
            // A destroyed panel may still be found among the children, so the ones no longer alive
            // are left out.
            if (panel->type == type && panel->IsAlive()) copies.push_back(panel);
        }
        return copies;
    }

    Handle<ScreenController> controller;
    Handle<CountingPanel> hearts;
    // These initialisers run before the constructor body adds the controller, so the listeners are
    // in place first. Each reference stays good because the listener shares ownership of the list.
    const std::vector<std::string>& sounds = Record<MessageID::PlaySFX>();
    const std::vector<PanelType>& presented = Record<MessageID::ScreenPresented>();
    const std::vector<PanelType>& dismissed = Record<MessageID::ScreenDismissed>();
};

TEST_F(Screens, ReadsThePackedTemplatesAndSaysWhenTheUiIsReady) {
    EXPECT_EQ(log.Count("Loaded panel Loader as LoaderPanel"), 1);
    EXPECT_EQ(log.Count("Loaded panel Prompt as PromptPanel"), 1);
    EXPECT_TRUE(Copies(PanelType::Loader).empty()) << "the copy that showed the type is gone";
}

// The second request is dropped with a log line and without a sound or a ScreenPresented message.
// Dismissal lifts the block, so the third request brings the count to 2.
TEST_F(Screens, APanelIsPresentedOnceUntilItIsDismissed) {
    Present(PanelType::Hearts);
    Present(PanelType::Hearts);
    EXPECT_EQ(hearts->presented, 1);
    EXPECT_EQ(log.Count("[ScreenController] Already presenting panel Hearts. Ignoring."), 1);
    EXPECT_THAT(sounds, ElementsAre(kOpen));
    EXPECT_THAT(presented, ElementsAre(PanelType::Hearts));

    Dismiss(PanelType::Hearts);
    EXPECT_FALSE(hearts->GetNode().IsActive());
    EXPECT_THAT(sounds, ElementsAre(kOpen, kClose));
    EXPECT_THAT(dismissed, ElementsAre(PanelType::Hearts));

    Present(PanelType::Hearts);
    EXPECT_EQ(hearts->presented, 2);
}

// The request is logged before it is known to lead nowhere, so the log line alone does not prove
// that a panel was shown. Dismissing what never appeared sends no ScreenDismissed either.
TEST_F(Screens, ATypeWithNoPanelAndNoTemplateShowsNothing) {
    Present(PanelType::Mailbox);
    EXPECT_EQ(log.Count("[ScreenController] Presenting Panel Mailbox"), 1);
    EXPECT_FALSE(controller->IsPresented(PanelType::Mailbox));
    EXPECT_THAT(sounds, IsEmpty());

    Dismiss(PanelType::Mailbox);
    EXPECT_THAT(dismissed, IsEmpty());
}

TEST_F(Screens, EachPresentationOfATemplateShowsAFreshCopyThatGoesWithItsDismissal) {
    Present(PanelType::Loader);
    const auto first = Copies(PanelType::Loader);
    ASSERT_THAT(first, SizeIs(1));
    EXPECT_EQ(first[0]->presented, 1);
    EXPECT_EQ(first[0]->GetNode().Parent(), &controller->GetNode());

    Dismiss(PanelType::Loader);
    // One step more than Dismiss takes itself, before the copy is expected to be gone.
    Step();
    EXPECT_THAT(Copies(PanelType::Loader), IsEmpty());

    Present(PanelType::Loader);
    ASSERT_THAT(Copies(PanelType::Loader), SizeIs(1));
    EXPECT_NE(Copies(PanelType::Loader)[0], first[0]);
}

// The controller must still know its copy after the scene change: had it forgotten it, the second
// request would make another, and the dismissal would leave one behind.
TEST_F(Screens, ACopyThatIsUpAcrossASceneChangeIsNeitherDoubledNorLost) {
    Present(PanelType::Loader);
    ChangeScene();
    Present(PanelType::Loader);
    ASSERT_THAT(Copies(PanelType::Loader), SizeIs(1));

    Dismiss(PanelType::Loader);
    Step();
    EXPECT_THAT(Copies(PanelType::Loader), IsEmpty());
}

// No dismissal comes between the two requests. The scene change alone clears the presented state,
// so the same panel is asked again and the count reaches 2.
TEST_F(Screens, AfterASceneChangeAShowingPanelCanBePresentedAgain) {
    Present(PanelType::Hearts);
    ChangeScene();
    Present(PanelType::Hearts);
    EXPECT_EQ(hearts->presented, 2);
    EXPECT_EQ(log.Count("Already presenting"), 0);
}

// Both the new scene and the fixture have a Hearts panel, and the persistent one answers. Options
// exists only in the scene, so there the scene's panel is used.
TEST_F(Screens, APanelOfTheNewSceneIsFoundAfterThePersistentOnes) {
    SceneManager::Current().Define("Next", [](Scene& scene) {
        Screens::AddPanel(scene.Root(), PanelType::Options);
        Screens::AddPanel(scene.Root(), PanelType::Hearts);
    });
    // The scene is loaded and stepped before the change is announced, so its panels exist when the
    // controller hears of it.
    SceneManager::Current().Load("Next");
    Step();
    ChangeScene();

    Node& scene = SceneManager::Current().Active().Root();
    auto& options = scene.Find("Options")->Require<CountingPanel>();
    auto& sceneHearts = scene.Find("Hearts")->Require<CountingPanel>();
    Present(PanelType::Options);
    Present(PanelType::Hearts);
    EXPECT_EQ(options.presented, 1);
    EXPECT_EQ(sceneHearts.presented, 0);
    EXPECT_EQ(hearts->presented, 1);

    MessageCenter::QueueMessage<MessageID::DismissAllScreens>(true);
    Step();
    EXPECT_EQ(options.dismissed, 0) << "the scene's panels stay";
    EXPECT_EQ(hearts->dismissed, 1);
}

TEST_F(Screens, DismissingAllClosesEveryPersistentPanelAndCopyWithItsSound) {
    CountingPanel& quiet = AddPanel(AddNode("Quiet"), PanelType::Credits, false);
    controller->RegisterPanel(quiet);
    Present(PanelType::Prompt);
    // Marks where the list stood, so that only sounds played by the dismissal are compared below.
    const std::size_t before = sounds.size();

    MessageCenter::QueueMessage<MessageID::DismissAllScreens>(true);
    Step(2);
    EXPECT_EQ(hearts->dismissed, 1) << "even though it was not showing";
    EXPECT_EQ(quiet.dismissed, 1);
    EXPECT_THAT(Copies(PanelType::Prompt), IsEmpty());
    EXPECT_THAT(std::vector(sounds.begin() + static_cast<std::ptrdiff_t>(before), sounds.end()),
                ElementsAre(kClose))
        << "neither the registered panel nor the copy has sounds";
}

// While registered, the panel is used in place of the template for the same type. Once it is
// unregistered its count stays at 1 and a copy appears under the controller.
TEST_F(Screens, AnUnregisteredPanelIsLookedForInTheSceneAndThenMadeFromItsTemplate) {
    CountingPanel& mine = AddPanel(AddNode("Mine"), PanelType::Loader);
    controller->RegisterPanel(mine);
    Present(PanelType::Loader);
    EXPECT_EQ(mine.presented, 1);
    Dismiss(PanelType::Loader);

    controller->UnregisterPanel(mine);
    Present(PanelType::Loader);
    EXPECT_EQ(mine.presented, 1);
    EXPECT_THAT(Copies(PanelType::Loader), SizeIs(1));
}

// Panels are kept by the type they report, so the second registration takes the place of the first
// and only the second is presented.
TEST_F(Screens, PanelsThatAllReportInvalidShareOnePlace) {
    CountingPanel& first = AddPanel(AddNode("First"), PanelType::Invalid);
    CountingPanel& second = AddPanel(AddNode("Second"), PanelType::Invalid);
    controller->RegisterPanel(first);
    controller->RegisterPanel(second);

    Present(PanelType::Invalid);
    EXPECT_EQ(first.presented, 0);
    EXPECT_EQ(second.presented, 1);
}

TEST_F(Screens, AnEmptySoundIsSilent) {
    hearts->GetNode().Require<PanelSounds>().dismissalSound.clear();
    Present(PanelType::Hearts);
    Dismiss(PanelType::Hearts);
    EXPECT_THAT(sounds, ElementsAre(kOpen));
}

TEST_F(Screens, APanelThatHidesItselfNoLongerCountsAsPresented) {
    Present(PanelType::Hearts);
    // The qualified call skips CountingPanel's override and does not go through the controller, so
    // the controller has to notice by itself that the panel is hidden.
    hearts->PanelBase::Dismiss();
    Step();
    EXPECT_FALSE(controller->IsPresented(PanelType::Hearts));
}

// The panels become children of the spawner's parent, in the order of the list. Two children, not
// three, shows that the spawner has gone.
TEST_F(Screens, ExtraPanelsJoinTheSceneWhenItStartsAndTheirSpawnerGoes) {
    Node& holder = AddNode("Holder");
    holder.AddChild("Spawner").Add<DynamicUIPanels>(
        std::vector{TemplateRef("PromptPanel"), TemplateRef("LoaderPanel")});
    Step(2);

    ASSERT_THAT(holder.Children(), SizeIs(2));
    EXPECT_EQ(holder.Children()[0]->Require<CountingPanel>().type, PanelType::Prompt);
    EXPECT_EQ(holder.Children()[1]->Require<CountingPanel>().type, PanelType::Loader);
}

// The first view is opened by the button and the second by a message, and the tracker reports both
// alike.
TEST_F(Screens, AButtonCanOpenAPanelAndAScreenReportsEachViewOfIt) {
    const auto& views = Record<MessageID::ScreenView>();
    hearts->GetNode().Add<ScreenViewTracker>("Hearts");
    AddNode("Open").Add<PresentPanelButton>(PanelType::Hearts).PresentPanel();
    Step(2);
    Dismiss(PanelType::Hearts);
    Present(PanelType::Hearts);

    EXPECT_EQ(hearts->presented, 2);
    EXPECT_THAT(views, ElementsAre("Hearts", "Hearts"));
}

} // namespace
} // namespace varelon
