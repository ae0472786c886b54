/*
 * Adds layout components to a 600 by 400 panel and compares where the children end up on the
 * screen. Changed settings take effect at the next Step or LayOutNow, so each check follows one of
 * them. Expected numbers can be worked out from the panel's size, the padding, the spacing and the
 * cells.
 */
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/layout/grid_layout.h"
#include "platform/widgets/layout/linear_layout.h"
#include "platform/widgets/widget_test.h"

#include <sanitizer/allocator_interface.h>

namespace varelon {
namespace {

/// A panel of 600 by 400 in the lower left corner of the screen.
class Layouts : public WidgetTest {
public:
    // Every cell starts in the panel's lower left corner, so a cell found elsewhere was moved by a
    // layout.
    Node& AddCell(Vec2 size = {100, 50}) {
        return AddBox(panel, {{0, 0}, size}).GetNode();
    }

    Node& panel = AddBox(*canvas, {{0, 0}, {600, 400}}).GetNode();
};

TEST_F(Layouts, ARowSkipsWhatIsInactiveOrIgnoredAndAlignsTheRest) {
    auto& row = panel.Add<HorizontalLayout>(10.0f);
    // Left, top, right, bottom. That leaves 540 by 320 for the children.
    row.padding = {20, 30, 40, 50};
    const Node& first = AddCell();
    AddCell().SetActive(false);
    Node& ignored = AddCell();
    ignored.Add<LayoutElement>().ignoreLayout = true;
    const Node& last = AddCell({200, 100});

    // The two cells and the gap take 100 + 10 + 200 = 310. Centred, they start at 20 + (540 - 310)
    // / 2 = 135. Each cell is aligned vertically on its own, so their lower edges differ by 25
    // there.
    const std::tuple<Vec2, Vec2, Vec2> cases[] = {{Align::kTopLeft, {20, 320}, {130, 270}},
                                                  {Align::kCenter, {135, 185}, {245, 160}},
                                                  {Align::kBottomRight, {250, 50}, {360, 50}}};
    for (const auto& [alignment, firstCorner, lastCorner] : cases) {
        row.alignment = alignment;
        Step();
        EXPECT_THAT(OnScreen(first), Covers(firstCorner, firstCorner + Vec2(100, 50)));
        EXPECT_THAT(OnScreen(last), Covers(lastCorner, lastCorner + Vec2(200, 100)));
    }
    // Neither placed nor counted, it stays where it was added.
    EXPECT_THAT(OnScreen(ignored), Covers({0, 0}, {100, 50}));
}

TEST_F(Layouts, ARowSharesOutSpareRoomAndShortage) {
    // Spare room goes by flexible shares: 400 left over at 3 to 1 adds 300 and 100. Expand splits
    // it evenly, so 200 left over adds 100 to each. In a shortage a child shrinks no further than
    // its minimum, so b alone gives up the missing 200. Minimums that exceed the panel are kept
    // and overflow it.
    const struct {
        ChildSize sizing;
        LayoutElement::Lengths a;
        LayoutElement::Lengths b;
        Vec2 widths;
    } cases[] = {
        {ChildSize::Preferred, {.preferred = 100}, {.min = 200}, {100, 200}},
        {ChildSize::Preferred,
         {.preferred = 100, .flexible = 3},
         {.preferred = 100, .flexible = 1},
         {400, 200}},
        {ChildSize::Expand, {.preferred = 300}, {.preferred = 100}, {400, 200}},
        {ChildSize::Preferred, {.min = 400, .preferred = 400}, {.preferred = 400}, {400, 200}},
        {ChildSize::Preferred, {.min = 500}, {.min = 500}, {500, 500}},
    };
    auto& row = panel.Add<HorizontalLayout>();
    auto& a = AddCell().Add<LayoutElement>();
    auto& b = AddCell().Add<LayoutElement>();

    for (const auto& test : cases) {
        row.childWidth = test.sizing;
        a.width = test.a;
        b.width = test.b;
        LayOutNow();
        EXPECT_THAT(Vec2(OnScreen(a.GetNode()).Size().x, OnScreen(b.GetNode()).Size().x),
                    IsAbout(test.widths));
    }
}

TEST_F(Layouts, APanelGrowsAroundWrappedTextAndNestedListsInOnePass) {
    auto& column = panel.Add<VerticalLayout>(10.0f);
    column.childWidth = ChildSize::Expand;
    panel.Add<ContentFitter>();
    auto& text = panel.AddChild("Text").Add<Label>("Pears and plums and quinces and cherries and apricots");
    text.GetNode().Add<ContentFitter>();
    Node& list = panel.AddChild("List");
    // Two columns of 250 fit in 600, so five cells need three rows of 70.
    list.Add<GridLayout>(Vec2(250, 70));
    list.Add<ContentFitter>();
    for (int cell = 0; cell < 5; ++cell) {
        AddBox(list, {});
    }

    // A single pass has to settle the widths first, as the text's height depends on where it
    // wraps, and the panel's height on both children.
    LayOutNow();

    EXPECT_EQ(text.Layout().LineCount(), 2);
    EXPECT_NEAR(text.GetRect().Size().y, text.Layout().Bounds().Size().y, 1);
    EXPECT_EQ(UiRect::Of(panel).Size().y, text.GetRect().Size().y + 10 + 3 * 70);
    EXPECT_NEAR(OnScreen(list).min.y, OnScreen(panel).min.y, 0.05);
}

TEST_F(Layouts, AFittedLabelFollowsItsTextAndItsFormat) {
    auto& label = panel.AddChild("Text").Add<Label>("Pears");
    label.GetNode().Add<ContentFitter>(FitContent::Both);
    const auto width = [&] {
        Step();
        // Fitted in both directions, the label widens with its text and must not wrap.
        EXPECT_EQ(label.Layout().LineCount(), 1);
        EXPECT_NEAR(label.Layout().Bounds().Size().x, label.GetRect().Size().x, 1);
        return label.GetRect().Size().x;
    };

    const float oneWord = width();
    label.SetText("Pears and plums");
    const float threeWords = width();
    EXPECT_GT(threeWords, oneWord * 2);
    // Written straight to the field, with no setter to announce it, and the layout must still
    // notice.
    label.format.size *= 2;
    EXPECT_NEAR(width(), threeWords * 2, 2);
}

TEST_F(Layouts, AGridWrapsAtItsWidthOrAtItsColumnCount) {
    // Three columns fill the width exactly: 3 * 180 + 2 * 30 = 600. The fourth cell starts the
    // second row, at y 400 - 100 - 20 - 100 = 180.
    auto& grid = panel.Add<GridLayout>(Vec2(180, 100), Vec2(30, 20));
    grid.alignment = Align::kTop;
    for (int cell = 0; cell < 3; ++cell) {
        AddCell();
    }
    const Node& fourth = AddCell();

    Step();
    EXPECT_THAT(OnScreen(fourth), Covers({0, 180}, {180, 280}));
    grid.columns = 2;
    Step();
    // Two columns are 390 wide and start at (600 - 390) / 2 = 105, so the second one is at 105 +
    // 180 + 30 = 315.
    EXPECT_THAT(OnScreen(fourth), Covers({315, 180}, {495, 280}));
}

TEST_F(Layouts, AnAnimationMayMoveAChildUntilItsSlotChanges) {
    panel.Add<HorizontalLayout>();
    Node& cell = AddCell();
    Step();

    cell.SetPosition(cell.Position() + Vec3(30, 0, 0));
    Step();
    // Centred at 300, the cell keeps the 30 it was moved by, since its slot is still the same. A
    // second cell shifts the slot to 200 through 300, and the layout places the cell there without
    // the offset.
    EXPECT_THAT(ScreenCenterOf(cell), IsAbout({330, 200}));

    AddCell();
    Step();
    EXPECT_THAT(ScreenCenterOf(cell), IsAbout({250, 200}));
}

#if __has_feature(address_sanitizer)
// Compiled only with the address sanitizer, which supplies the allocation hook.
TEST_F(Layouts, AnIdleFrameAllocatesNothing) {
    Node& list = AddScrollView(panel, {{0, 0}, {600, 400}}, {600, 0}).content->GetNode();
    list.Add<VerticalLayout>().childWidth = ChildSize::Expand;
    list.Add<ContentFitter>();
    list.AddChild("Text")
        .Add<Label>("Pears and plums and quinces and cherries")
        .GetNode()
        .Add<ContentFitter>();
    // Lets the first layout and its allocations finish before counting starts.
    Step(2);

    // The hook takes no context, and cannot be removed.
    thread_local int allocations = 0;
    // The counter is thread local, so a lambda without captures can reach it and allocations on
    // other threads do not disturb the count.
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { ++allocations; },
                                              [](const volatile void*) {});
    const int before = allocations;
    Step(3);
    EXPECT_EQ(allocations, before);
}
#endif

} // namespace
} // namespace varelon
