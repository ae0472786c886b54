#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/rect_mask.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/widget_test.h"

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect kPlace{{100, 100}, {300, 300}};
constexpr Rect kWholeScreen{{0, 0}, {1080, 1920}};
constexpr Vec2 kMiddle{200, 200};

class ClickListener final : public Component, public IClickHandler {
public:
    void OnClick(const Pointer& /*pointer*/) override {
        clicked();
    }

    Callback<> clicked;
};

using Pointing = WidgetTest;

TEST_F(Pointing, ATapGoesToTheTopmostGraphicAndUpToItsButton) {
    AddButton(*canvas, kPlace, "Under");
    Button& over = AddButton(*canvas, {{150, 150}, {250, 250}}, "Over");
    AddBox(over.GetNode(), {{100, 100}, {400, 400}}, "Badge");
    canvas->AddChild("Caption").Add<Label>("Lets taps through").GetRect().Stretch();

    for (const Vec2 at : {kMiddle, Vec2(110, 110), Vec2(500, 500), Vec2(900, 900)}) {
        pointer.Tap(at);
    }

    EXPECT_THAT(heard, ElementsAre("Over", "Under", "Over"));
    EXPECT_TRUE(IsOverUi(kMiddle));
    EXPECT_FALSE(IsOverUi({900, 900}));
}

TEST_F(Pointing, WhatIsHiddenOrUnblockedLetsTapsThroughButWhatIsDisabledStopsThem) {
    const struct {
        const char* name;
        std::function<void(UiGroup&)> alter;
        std::vector<std::string> expected;
    } cases[] = {
        {"half faded", [](UiGroup& group) { group.alpha = 0.5f; }, {"Panel"}},
        {"faded out", [](UiGroup& group) { group.alpha = 0; }, {"Behind"}},
        {"not blocking", [](UiGroup& group) { group.blocksInput = false; }, {"Behind"}},
        {"not interactable", [](UiGroup& group) { group.SetInteractable(false); }, {}},
        {"inactive", [](UiGroup& group) { group.GetNode().SetActive(false); }, {"Behind"}},
        {"scaled to nothing", [](UiGroup& group) { group.GetNode().SetScale(0); }, {"Behind"}},
        {"masked",
         [](UiGroup& group) {
             UiRect::Of(group.GetNode().Add<RectMask>().GetNode()).SetOffsetMax({-900, 0});
         },
         {"Behind"}},
    };
    AddButton(*canvas, kWholeScreen, "Behind");

    for (const auto& [name, alter, expected] : cases) {
        Node& panel = UiRect::Of(canvas->AddChild("Panel")).Stretch().GetNode();
        AddButton(panel, kPlace, "Panel");
        alter(panel.Add<UiGroup>());

        pointer.Tap(kMiddle);
        EXPECT_EQ(TakeHeard(), expected) << name;
        panel.SetActive(false);
    }
}

TEST_F(Pointing, ANestedCanvasLiftsAButtonAboveADimmerUntilItIsRemoved) {
    Button& play = AddButton(*canvas, kPlace, "Play");
    Node& overlay = AddNode("Overlay");
    overlay.Add<Canvas>(Sorting{SortingLayer::UI, 50});
    AddButton(overlay, kWholeScreen, "Dimmer");
    Tap(play);

    auto& lift = play.GetNode().Add<Canvas>(Sorting{SortingLayer::UI, 52});
    EXPECT_THAT(OnScreen(play.GetNode()), Covers(kPlace.min, kPlace.max));
    Tap(play);
    lift.overrideSorting = false;
    Tap(play);
    lift.overrideSorting = true;
    lift.Remove();
    Step();
    Tap(play);

    EXPECT_THAT(heard, ElementsAre("Dimmer", "Play", "Dimmer", "Dimmer"));
}

TEST_F(Pointing, APressIsAClickOnlyIfItEndsOnTheButton) {
    const struct {
        const char* name;
        std::function<void(Button&)> whileDown;
        bool clicks;
    } cases[] = {
        {"slides within it", [&](Button&) { pointer.MoveTo(kMiddle); }, true},
        {"slides off", [&](Button&) { pointer.MoveTo({600, 600}); }, false},
        {"shrinks from under the finger", [](Button& button) { button.GetNode().SetScale(0.8f); }, true},
        {"is cancelled", [&](Button&) { pointer.Cancel(); }, false},
        {"is disabled", [](Button& button) { button.SetInteractable(false); }, false},
        {"is hidden", [](Button& button) { button.GetNode().SetActive(false); }, false},
        {"is covered", [&](Button&) { AddBox(*canvas, kWholeScreen); }, false},
    };
    for (const auto& [name, whileDown, clicks] : cases) {
        Button& button = AddButton(*canvas, kPlace, name);
        pointer.Down({105, 105});
        EXPECT_EQ(button.State(), ControlState::Pressed) << name;
        whileDown(button);
        pointer.Up();

        EXPECT_EQ(TakeHeard().size(), clicks ? 1 : 0) << name;
        EXPECT_NE(button.State(), ControlState::Pressed) << name;
        button.GetNode().SetActive(false);
    }
}

TEST_F(Pointing, AControlTellsItsLookOfEveryState) {
    auto& group = canvas->Add<UiGroup>();
    Button& button = AddButton(*canvas, kPlace, "Play");
    std::vector<ControlState> states;
    button.stateChanged.Add(owner, [&](ControlState state) { states.push_back(state); });

    Tap(button);
    group.SetInteractable(false);
    Tap(button);
    button.GetNode().SetActive(false);
    group.SetInteractable(true);
    button.GetNode().SetActive(true);

    using enum ControlState;
    EXPECT_THAT(states, ElementsAre(Pressed, Normal, Disabled, Normal));
}

TEST_F(Pointing, OtherListenersSeeTheControlAsThePlayerDid) {
    Button& button = AddButton(*canvas, kPlace, "Buy");
    button.clicked.Add(owner, [&] { button.SetInteractable(false); });
    button.GetNode().Add<ClickListener>().clicked = {
        owner, [&] { heard.emplace_back(button.IsInteractable() ? "ding" : "buzz"); }};

    Tap(button);
    Tap(button);

    EXPECT_THAT(heard, ElementsAre("ding", "Buy", "buzz"));
}

TEST_F(Pointing, ASecondFingerPressesNothing) {
    AddButton(*canvas, kPlace, "First");
    AddButton(*canvas, {{500, 500}, {700, 700}}, "Second");

    pointer.Down(kMiddle);
    TestPointer(1).Tap({600, 600});
    pointer.Up();

    EXPECT_THAT(heard, ElementsAre("First"));
}

TEST_F(Pointing, RoutingOutlivesHandlersThatDestroyOrThrow) {
    Button& doomed = AddButton(*canvas, kPlace, "Doomed");
    doomed.stateChanged.Add(owner, [&] { doomed.GetNode().Destroy(); });
    pointer.Tap(kMiddle);

    ScrollView& view = AddScrollView(*canvas, kPlace, {200, 900});
    pointer.Down(kMiddle);
    pointer.MoveTo({200, 250});
    view.GetNode().Destroy();
    pointer.MoveTo({200, 290});
    pointer.Up();
    EXPECT_THAT(heard, IsEmpty());

    Button& faulty = AddButton(*canvas, kPlace, "Faulty");
    faulty.clicked.Add(owner, [] { throw std::runtime_error("No gems"); });
    Tap(faulty);
    Tap(faulty);
    EXPECT_THAT(heard, ElementsAre("Faulty", "Faulty"));
    EXPECT_EQ(log.TakeErrors().size(), 2);
}

} // namespace
} // namespace varelon
