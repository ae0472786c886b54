#include "platform/engine/input/screen.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/widget_test.h"

namespace varelon {
namespace {

using Placement = WidgetTest;

TEST_F(Placement, RectanglesLieWhereTheyArePutWhateverThePivotOfTheirParent) {
    const struct {
        const char* name;
        std::function<void(UiRect&)> place;
        Rect expected;
    } cases[] = {
        {"untouched", [](UiRect&) {}, {{150, 250}, {250, 350}}},
        {"stretched", [](UiRect& rect) { rect.Stretch({1, 2, 3, 4}); }, {{1, 4}, {397, 598}}},
        {"at the top", [](UiRect& rect) { rect.Dock(Edge::Top, 50, {1, 2, 3, 4}); }, {{1, 548}, {397, 598}}},
        {"at the left", [](UiRect& rect) { rect.Dock(Edge::Left, 50, {1, 2, 3, 4}); }, {{1, 4}, {51, 598}}},
        {"pinned",
         [](UiRect& rect) { rect.Pin(Align::kTopRight, {40, 20}, {-5, -5}); },
         {{355, 575}, {395, 595}}},
        {"on a corner",
         [](UiRect& rect) { rect.CenterOn(Align::kTopRight, {40, 20}); },
         {{380, 590}, {420, 610}}},
        {"one corner moved",
         [](UiRect& rect) { rect.Stretch().SetOffsetMin({30, 40}); },
         {{30, 40}, {400, 600}}},
        {"sized", [](UiRect& rect) { rect.Stretch().SetSize(kHorizontal, 100); }, {{150, 0}, {250, 600}}},
    };
    Node& parent = canvas->AddChild("Parent");
    UiRect::Of(parent).Pin(Align::kBottomLeft, {400, 600});

    for (const auto& [name, place, expected] : cases) {
        Node& child = parent.AddChild(name);
        place(UiRect::Of(child));
        EXPECT_THAT(OnScreen(child), Covers(expected.min, expected.max)) << name;
    }
}

TEST_F(Placement, SizesFollowAtOnceWhileBuildingInactiveOrMoved) {
    Node& panel = AddNode("Screen").AddChild("Canvas", [](Node& root) {
        root.Add<Canvas>();
        UiRect& inner = UiRect::Of(root.AddChild("Inner")).Stretch(40);
        EXPECT_EQ(inner.Size(), Vec2(1000, 1840));
    });
    UiRect& inner = UiRect::Of(*panel.Find("Inner"));
    UiRect& leaf = UiRect::Of(inner.GetNode().AddChild("Leaf")).Stretch();
    std::vector<Vec2> sizes;
    inner.sizeChanged.Add(owner, [&] { sizes.push_back(leaf.Size()); });

    inner.GetNode().SetActive(false);
    inner.Stretch(90);
    inner.SetPivot(Align::kTop);
    inner.GetNode().SetParent(AddBox(*canvas, {{0, 0}, {200, 300}}).GetNode());

    EXPECT_THAT(sizes, testing::ElementsAre(Vec2(900, 1740), Vec2(20, 120)));
}

TEST_F(Placement, ANodeKeepsItsPlaceOnScreenWhenAskedTo) {
    Node& box = AddBox(*canvas, {{100, 100}, {200, 200}}).GetNode();
    box.SetParent(AddBox(*canvas, {{500, 700}, {900, 900}}).GetNode(), Node::Keep::WorldPlacement);
    Step();
    EXPECT_THAT(OnScreen(box), Covers({100, 100}, {200, 200}));

    box.SetWorldPosition(Camera::Main().ScreenToWorld({50, 50}));
    Step();
    EXPECT_THAT(OnScreen(box), Covers({0, 0}, {100, 100}));
}

TEST_F(Placement, ASecondRectangleOnANodeIsRefused) {
    EXPECT_THROW(AddBox(*canvas, {}).GetNode().Add<UiRect>(), std::logic_error);
}

TEST_F(Placement, TheCanvasGrowsWhereTheScreenHasRoom) {
    const std::pair<Vec2, Vec2> cases[] = {
        {{540, 960}, {1080, 1920}}, {{1920, 960}, {3840, 1920}}, {{540, 1200}, {1080, 2400}}};
    for (const auto& [screen, size] : cases) {
        Screen::SetMetrics({.size = screen});
        EXPECT_EQ(UiRect::Of(*canvas).Size(), size);
        EXPECT_THAT(OnScreen(*canvas), Covers({0, 0}, screen));
    }
}

TEST_F(Placement, TheCanvasStaysOnTheScreenWhateverTheCameraDoes) {
    Node& second = AddNode("Board").AddChild("Camera", [](Node& node) {
        node.SetPosition(Vec2(4, 5));
        node.Add<Camera>(8.0f);
    });
    EXPECT_THAT(OnScreen(*canvas), Covers({0, 0}, {1080, 1920}));

    second.SetPosition(Vec2(4.2f, 4.9f));
    second.Require<Camera>().halfHeight = 7;
    Step();
    EXPECT_THAT(OnScreen(*canvas), Covers({0, 0}, {1080, 1920}));
}

TEST_F(Placement, ARootCanvasThatIsMovedUnderAnotherFillsItsNewParent) {
    Node& panel = AddNode("Panel");
    panel.Add<Canvas>();
    panel.SetParent(AddBox(*canvas, {{100, 100}, {300, 400}}).GetNode());
    EXPECT_THAT(OnScreen(panel), Covers({100, 100}, {300, 400}));
}

} // namespace
} // namespace varelon
