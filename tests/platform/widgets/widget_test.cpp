#include "platform/widgets/widget_test.h"

#include "platform/engine/input/screen.h"
#include "platform/library/disk/files.h"
#include "platform/library/pictures/pixel_image.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_mask.h"
#include "support/default_font.h"

namespace varelon {
namespace {

constexpr std::string_view kSpriteIndex = R"({
    "disc": {"page": "page.png", "x": 0, "y": 0, "w": 20, "h": 10, "width": 40, "height": 20,
             "border": [0, 0, 0, 0], "pivot": [0.5, 0.5], "pixelsPerUnit": 128},
    "bar": {"page": "page.png", "x": 0, "y": 0, "w": 30, "h": 10, "width": 30, "height": 30,
            "border": [10, 0, 10, 0], "pivot": [0.5, 0.5], "pixelsPerUnit": 128}})";

PixelImage Stripes() {
    constexpr std::array<Pixel, 3> kColors{{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}};
    PixelImage page(30, 10);
    for (std::size_t i = 0; i < page.Pixels().size(); ++i) {
        page.Pixels()[i] = kColors[i / 10 % 3];
    }
    return page;
}

} // namespace

testing::Matcher<Vec2> IsAbout(Vec2 expected, float tolerance) {
    return testing::AllOf(testing::Field("x", &Vec2::x, testing::FloatNear(expected.x, tolerance)),
                          testing::Field("y", &Vec2::y, testing::FloatNear(expected.y, tolerance)));
}

testing::Matcher<Rect> Covers(Vec2 min, Vec2 max) {
    return testing::AllOf(testing::Field("min", &Rect::min, IsAbout(min)),
                          testing::Field("max", &Rect::max, IsAbout(max)));
}

WidgetTest::WidgetTest() {
    WriteFileAtomically(folder / "packed/media/sprites.json", kSpriteIndex);
    WriteFileAtomically(folder / "packed/media/atlases/page.png", Stripes().EncodePng());
    InstallDefaultFont(folder / "packed/media");
    Relaunch([this](EngineOptions& options) { options.folders.readOnly = folder / "packed"; });

    Screen::SetMetrics({.size = Canvas::kLeastSize});
    AddNode("Camera").Add<Camera>();
    canvas = AddNode("Canvas");
    canvas->Add<Canvas>();
}

Image& WidgetTest::AddBox(Node& parent, const Rect& place, std::string name) {
    auto& image = parent.AddChild(std::move(name)).Add<Image>();
    image.GetRect().CenterOn(Align::kBottomLeft, place.Size(), place.Center());
    return image;
}

Button& WidgetTest::AddButton(Node& parent, const Rect& place, const std::string& name) {
    auto& button = AddBox(parent, place, name).GetNode().Add<Button>();
    button.clicked.Add(owner, [this, name] { heard.push_back(name); });
    return button;
}

ScrollView& WidgetTest::AddScrollView(Node& parent, const Rect& place, Vec2 contentSize,
                                      ScrollDirection direction) {
    Node& viewport = AddBox(parent, place, "Viewport").GetNode();
    viewport.Add<RectMask>();
    UiRect& content = UiRect::Of(viewport.AddChild("Content")).Pin(Align::kTopLeft, contentSize);
    return viewport.Add<ScrollView>(content, direction);
}

void WidgetTest::Tap(const Component& widget) {
    pointer.Tap(ScreenCenterOf(widget.GetNode()));
}

Rect WidgetTest::OnScreen(const Node& node) {
    const Rect bounds = node.Require<UiRect>().WorldBounds();
    return {Camera::Main().WorldToScreen(bounds.min), Camera::Main().WorldToScreen(bounds.max)};
}

std::vector<std::string> WidgetTest::TakeHeard() {
    return std::exchange(heard, {});
}

} // namespace varelon
