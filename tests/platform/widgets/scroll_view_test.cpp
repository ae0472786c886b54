#include "platform/widgets/widget_test.h"

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A view 1000 high on a content 5000 high that is one big button.
class Scrolling : public WidgetTest {
public:
    float Scrolled() const {
        return view.content->AnchoredPosition().y;
    }

    ScrollView& view = AddScrollView(*canvas, {{0, 0}, {1000, 1000}}, {1000, 5000});
    Button& row = AddButton(view.content->GetNode(), {{0, 0}, {1000, 5000}}, "Row");
};

TEST_F(Scrolling, ADragMovesTheContentAndCancelsTheClickButAWobbleDoesNot) {
    std::vector<Vec2> announced;
    Step();
    view.scrolled.Add(owner, [&](Vec2 position) { announced.push_back(position); });
    pointer.Drag({500, 100}, {503, 104});
    EXPECT_THAT(TakeHeard(), ElementsAre("Row"));
    EXPECT_THAT(announced, IsEmpty());

    pointer.Down({500, 100});
    pointer.MoveTo({500, 120}, 1);
    EXPECT_EQ(row.State(), ControlState::Normal);
    pointer.MoveTo({700, 520});
    pointer.MoveTo({700, 520}, 30);
    pointer.Up();
    StepSeconds(1);

    EXPECT_THAT(view.content->AnchoredPosition(), IsAbout({0, 400}));
    EXPECT_NEAR(announced.back().y, 0.9, 0.001);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Scrolling, AFlickCoastsToRestAndATouchStopsItWithoutPressing) {
    pointer.Flick({500, 100}, {500, 400});
    EXPECT_NEAR(view.Velocity().y, 1800, 150);
    StepSeconds(4);
    EXPECT_NEAR(Scrolled(), 1150, 100);
    EXPECT_EQ(view.Velocity(), Vec2(0));

    pointer.Flick({500, 100}, {500, 400});
    const float caughtAt = Scrolled();
    pointer.Tap({500, 500});
    StepSeconds(1);
    EXPECT_EQ(Scrolled(), caughtAt);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Scrolling, TheEndsGiveWayHoldOrAreNotThere) {
    const struct {
        ScrollEnds ends;
        float whilePulled;
        float atRest;
    } cases[] = {
        {ScrollEnds::Elastic, -199, 0}, {ScrollEnds::Clamped, 0, 0}, {ScrollEnds::Unrestricted, -450, -450}};

    for (const auto& [ends, whilePulled, atRest] : cases) {
        view.ends = ends;
        pointer.Down({500, 900});
        pointer.MoveTo({500, 400});
        pointer.MoveTo({500, 400}, 30);
        EXPECT_NEAR(Scrolled(), whilePulled, 1);
        pointer.Up();
        StepSeconds(1);
        EXPECT_NEAR(Scrolled(), atRest, 0.01);
    }
}

TEST_F(Scrolling, AFlingIntoTheEndSettlesThereEvenInLongFrames) {
    for (const double frameSeconds : {kFrameSeconds, 0.3}) {
        view.SetNormalizedPosition(kVertical, 0.1f);
        view.SetVelocity({0, 5000});
        for (double time = 0; time < 2; time += frameSeconds) {
            engine->Step(frameSeconds);
        }
        EXPECT_NEAR(Scrolled(), 4000, 0.01);
    }
}

TEST_F(Scrolling, TheWheelGlidesAndStopsAtTheEnd) {
    pointer.Wheel({500, 500}, {0, -2});
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Gt(0), testing::Lt(320)));
    StepSeconds(1);
    EXPECT_NEAR(Scrolled(), 320, 0.01);

    pointer.Wheel({500, 500}, {0, 9});
    EXPECT_FALSE(StepUntil([&] { return Scrolled() < -0.01f; }, 1));
    EXPECT_NEAR(Scrolled(), 0, 0.01);
}

TEST_F(Scrolling, ScaledAndShortContentKeepTheirEnds) {
    view.content->GetNode().SetScale(0.5f);
    view.SetNormalizedPosition(kVertical, 0);
    EXPECT_NEAR(OnScreen(view.content->GetNode()).min.y, 0, 0.05);

    view.content->SetSize({1000, 400});
    StepSeconds(1);
    EXPECT_NEAR(OnScreen(view.content->GetNode()).max.y, 1000, 0.05);
}

TEST_F(Scrolling, NestedViewsShareThePointerByDirection) {
    ScrollView& shelf = AddScrollView(view.content->GetNode(), {{0, 4000}, {1000, 5000}}, {3000, 1000},
                                      ScrollDirection::Horizontal);

    pointer.Drag({800, 500}, {300, 550});
    EXPECT_EQ(Scrolled(), 0);
    pointer.Drag({500, 500}, {450, 700});
    pointer.Wheel({500, 900}, {0, -1});
    StepSeconds(1);

    EXPECT_THAT(shelf.content->AnchoredPosition(), IsAbout({-450, 0}));
    EXPECT_NEAR(Scrolled(), 180 + 160, 0.05);
}

} // namespace
} // namespace varelon
