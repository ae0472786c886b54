#pragma once

#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/pointer/hit_test.h"
#include "support/engine_test.h"
#include "support/test_pointer.h"

#include <gmock/gmock.h>

namespace varelon {

testing::Matcher<Vec2> IsAbout(Vec2 expected, float tolerance = 0.05f);
testing::Matcher<Rect> Covers(Vec2 min, Vec2 max);

/// A root canvas on a screen of 1080 by 1920 pixels, so that one canvas unit is one pixel.
/// The packed media are the default font, "disc" (plain, 40 by 20 units, red on the left and green on the
/// right) and "bar" (30 by 30 units: red, green and blue stripes, of which the outer two are its border).
class WidgetTest : public EngineTest {
public:
    WidgetTest();

    /// A white image, placed from the lower left corner of its parent.
    Image& AddBox(Node& parent, const Rect& place, std::string name = "Box");

    /// Its clicks are noted in `heard` by its name.
    Button& AddButton(Node& parent, const Rect& place, const std::string& name);

    /// A masked view that shows the top left corner of its content.
    ScrollView& AddScrollView(Node& parent, const Rect& place, Vec2 contentSize,
                              ScrollDirection direction = ScrollDirection::Vertical);

    /// At the middle of its node.
    void Tap(const Component& widget);

    static Rect OnScreen(const Node& node);

    /// What was heard since the last call.
    std::vector<std::string> TakeHeard();

    Handle<Node> canvas;
    TestPointer pointer;
    std::vector<std::string> heard;
};

} // namespace varelon
