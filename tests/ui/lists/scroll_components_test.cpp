/*
 * Tests scrolling by pages, fitting panels to the screen, and a carousel whose cards come round in
 * a loop. The fixtures build small node trees with fixed sizes, so that the expected positions,
 * scales and fades can be worked out by hand. Sizes and children are in place before the layout
 * runs, and the layout runs before anything is measured; the tests then move the content or send a
 * message and read the result.
 */
#include "ads/ad_fakes.h"
#include "core/bus_test.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/widgets/layout/layout_controller.h"
#include "platform/widgets/layout/linear_layout.h"
#include "platform/widgets/ui_group.h"
#include "ui/lists/indexed_scroll_rect.h"
#include "ui/lists/screen_fitting.h"
#include "ui/lists/scroll_selector.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct PagedView : BusTest {
    /// A view 300 wide over three pages of 300 with gaps of 20, or over nothing.
    IndexedScrollRect& Make(bool withPages) {
        Node& view = AddNode("View");
        // Kept inactive until the scroll component exists with its content and pages, so it does
        // not start on a half-built view. The layout then runs at once and a test can measure
        // without stepping a frame.
        view.SetActive(false);
        UiRect::Of(view).SetSize({300, 200});
        Node& content = view.AddChild("Content");
        // Three pages of 300 and two gaps of 20 make 940.
        UiRect::Of(content).SetSize({940, 200});
        if (withPages) {
            content.Add<HorizontalLayout>(20);
            for (int i = 0; i < 3; ++i) {
                Node& page = content.AddChild("Page");
                auto& element = page.Add<LayoutElement>();
                element.width.min = 300;
                UiRect::Of(page).SetSize({300, 200});
            }
        }
        auto& scroll =
            view.Add<IndexedScrollRect>(Handle<UiRect>(UiRect::Of(content)), ScrollDirection::Horizontal);
        view.SetActive(true);
        LayOutNow();
        return scroll;
    }
};

TEST_F(PagedView, MeasuresItsPagesFromItsRow) {
    IndexedScrollRect& scroll = Make(true);
    EXPECT_EQ(scroll.horizontalPages(), 3);
    EXPECT_EQ(scroll.horizontalSpacing(), 20);
    EXPECT_EQ(scroll.horizontalPageWidth(), 300);
    EXPECT_EQ(scroll.verticalPages(), 0);

    // Each page is 320 on from the last; a position halfway between two goes to the even one.
    EXPECT_EQ(scroll.GetNearestHorizontalPage(-320), 0);
    // The row is centred, so page 0 lies at -320, page 1 at 0 and page 2 at 320. A position of 160
    // is page 1.5, which goes to the even page 2; 480 is page 2.5 and goes to 2 as well.
    EXPECT_EQ(scroll.GetNearestHorizontalPage(0), 1);
    EXPECT_EQ(scroll.GetNearestHorizontalPage(160), 2);
    EXPECT_EQ(scroll.GetNearestHorizontalPage(480), 2);
    // A page that does not exist has position 0.
    EXPECT_EQ(scroll.GetPagePositionX(7), 0);
}

TEST_F(PagedView, WithoutARowKeepsItsDefaultsAndStillSettlesOnAPage) {
    IndexedScrollRect& scroll = Make(false);
    EXPECT_EQ(scroll.horizontalPages(), 0);
    // With no row to measure, the page width stays at its default of 100.
    EXPECT_EQ(scroll.horizontalPageWidth(), 100);

    std::vector<std::int32_t> raised;
    scroll.PageChanged.Add(owner, [&raised](std::int32_t page) { raised.push_back(page); });
    // Dragged far to the right: the page is below 0, and is told as it is but kept as 0.
    scroll.content->SetAnchoredPosition({1200, 0});
    scroll.OnEndDrag({});
    EXPECT_THAT(raised, ElementsAre(Lt(0)));
    EXPECT_EQ(scroll.page(), 0);
    // A scroll position is the content's offset with its sign turned, so content at 1200 is logged
    // as -1200.
    EXPECT_EQ(log.Count("Ended at position -1200, page "), 1);
}

TEST_F(PagedView, ADragThatEndsBetweenPagesSettlesOnTheNearest) {
    IndexedScrollRect& scroll = Make(true);
    std::vector<std::int32_t> raised;
    scroll.PageChanged.Add(owner, [&raised](std::int32_t page) { raised.push_back(page); });
    const float secondPage = scroll.GetPagePositionX(1);
    // 470 is half of the content's 940, and 470 less the page's position is the offset at which
    // the second page is settled. The drag ends 100 beyond that. Pages are 320 apart, so anything
    // under 160 still belongs to the same page.
    scroll.content->SetAnchoredPosition({470 - secondPage - 100, 0});
    scroll.OnEndDrag({});
    EXPECT_THAT(raised, ElementsAre(1));
    EXPECT_EQ(scroll.page(), 1);
    EXPECT_FLOAT_EQ(scroll.content->AnchoredPosition().x, 470 - secondPage);
}

struct Fitting : BusTest {
    Node& Panel() {
        Node& node = AddNode("Panel");
        UiRect::Of(node);
        return node;
    }
};

TEST_F(Fitting, APanelScalesWithTheWidthWithinItsLimits) {
    // The scale is the canvas width over 720, with the width held between 480 and 1080. So 360
    // counts as 480 and gives two thirds, 900 is within the limits and gives 1.25, and 2000 counts
    // as 1080 and gives 1.5.
    const struct {
        float width;
        float scale;
    } cases[] = {{360, 480.0f / 720}, {900, 900.0f / 720}, {2000, 1080.0f / 720}};
    for (const auto& c : cases) {
        Node& node = Panel();
        Node& canvas = AddNode("Canvas");
        UiRect::Of(canvas).SetSize({c.width, 100});
        // The component needs its canvas before it becomes active, so the panel is off while the
        // canvas is set.
        node.SetActive(false);
        auto& resize = node.Add<ResizeToResolution>();
        resize._canvasRect = UiRect::Of(canvas);
        node.SetActive(true);
        Step();
        EXPECT_FLOAT_EQ(node.Scale().x, c.scale) << c.width;
    }
}

TEST_F(Fitting, TheSafeAreaLeavesRoomForABannerOnceOneShows) {
    Screen::SetMetrics({.size = {1000, 2000}});
    FakeAdHandler ads;
    Node& node = Panel();
    auto& safe = node.Add<SafeAreaAdjustment>(&ads);
    Step();
    EXPECT_EQ(UiRect::Of(node).AnchorMin(), Vec2(0, 0));

    // The fake is changed before the message is sent: the message carries only a bool, so the
    // banner's height has to come from the ad handler.
    ads.bannerShown = true;
    ads.bannerSize = {1000, 150};
    MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
    Step();
    // The banner takes 150 of the screen's 2000, which lifts the lower anchor to 0.075. The upper
    // anchor stays at the top.
    EXPECT_EQ(UiRect::Of(node).AnchorMin(), Vec2(0, 150.0f / 2000));
    EXPECT_EQ(UiRect::Of(node).AnchorMax(), Vec2(1, 1));

    // Hiding the banner keeps the room.
    ads.bannerShown = false;
    MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(false);
    Step();
    EXPECT_EQ(UiRect::Of(node).AnchorMin(), Vec2(0, 150.0f / 2000));
    static_cast<void>(safe);
}

// A card makes its group and its animation when first asked for them, so neither call returns
// null. The tests read both back with Get and therefore depend on the carousel having asked.
class Card final : public Component, public IScrollSelectorItem {
public:
    UiGroup* GetRenderGroup() override {
        return &GetNode().GetOrAdd<UiGroup>();
    }
    LerpTool* GetFocusAnim() override {
        return &GetNode().GetOrAdd<LerpTool>();
    }
    UiRect& GetRectTransform() override {
        return UiRect::Of(GetNode());
    }
};

struct Carousel : BusTest {
    /// Five cards 100 wide with gaps of 20 in a view 400 wide, focused on its middle.
    ScrollSelector2d& Make(bool withLayout = true) {
        Node& view = AddNode("View");
        UiRect::Of(view).SetSize({400, 100});
        Node& content = view.AddChild("Content");
        if (withLayout) {
            auto& layout = content.Add<ScrollSelector2dContent>();
            layout.ItemSize = {100, 100};
            layout.SpacingSize = {20, 0};
        }
        for (int i = 0; i < 5; ++i)
            cards.push_back(&content.AddChild("Card" + std::to_string(i)).Add<Card>());
        auto& carousel = view.Add<ScrollSelector2d>(Handle<UiRect>(UiRect::Of(content)));
        carousel.FocusingCurve = Curve::Linear(0, 0, 1, 1);
        // A vector of cards is not a vector of items, even though each card is one. Building it
        // from the range converts the pointers one by one.
        std::vector<IScrollSelectorItem*> items(cards.begin(), cards.end());
        // The layout runs before Initialize so that the cards have their sizes and places when
        // they are handed over, and again after it so that a test starts from the finished
        // arrangement.
        LayOutNow();
        carousel.Initialize(items);
        LayOutNow();
        return carousel;
    }

    float Alpha(std::size_t card) const {
        return cards[card]->GetNode().Get<UiGroup>()->alpha;
    }

    std::vector<Card*> cards;
};

TEST_F(Carousel, WithoutItsLayoutDoesNothing) {
    ScrollSelector2d& carousel = Make(false);
    EXPECT_EQ(carousel.ContentLayout, nullptr);
    EXPECT_EQ(carousel.FocusCard, nullptr);
    // With the layout present the state is Initializing at this point; without it the carousel
    // does not begin at all.
    EXPECT_EQ(carousel.State, ScrollSelector2d::ScrollSelectorIapState::Idle);
}

TEST_F(Carousel, EasesTheNearestCardOntoTheFocusAndFadesTheCardsTowardsTheEdges) {
    ScrollSelector2d& carousel = Make();
    EXPECT_EQ(carousel.State, ScrollSelector2d::ScrollSelectorIapState::Initializing);
    // The view is 400 wide and a card 100, so a centred card has its left edge at (400 - 100) / 2
    // = 150.
    EXPECT_EQ(carousel.GetSnapOffset(), Vec2(150, 0));
    // Enough time for the easing to finish, as the Idle state below confirms.
    StepSeconds(0.6);
    EXPECT_EQ(carousel.State, ScrollSelector2d::ScrollSelectorIapState::Idle);
    ASSERT_NE(carousel.FocusCard, nullptr);

    // The focused card sits with its left edge at the snap offset, fully shown and halfway through its
    // animation; the cards two places off are beyond the edges of the view.
    auto* focused = dynamic_cast<Card*>(carousel.FocusCard);
    // A card's position is relative to the content, so the content's own offset is added to get
    // its place in the view.
    const float focusedX =
        focused->GetRectTransform().AnchoredPosition().x + carousel.content->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(focusedX, 150);
    EXPECT_FLOAT_EQ(focused->GetNode().Get<UiGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(focused->GetNode().Get<LerpTool>()->animLerp, 0.5f);
    for (Card* card : cards) {
        const float x =
            card->GetRectTransform().AnchoredPosition().x + carousel.content->AnchoredPosition().x;
        const float alpha = card->GetNode().Get<UiGroup>()->alpha;
        // The view shows from -50 to 350 of the content, and fades over its outer 80 on each side.
        if (x <= -50 || x >= 350) EXPECT_EQ(alpha, 0) << x;
        // The card right of the focus is at 150 + 120 = 270, which is exactly where the outer 80
        // before 350 begins, so it is still fully shown. Two places off, at 390 or -90, a card is
        // beyond the edge and has an alpha of 0.
        if (x == 270) EXPECT_FLOAT_EQ(alpha, 1) << x;
    }
}

TEST_F(Carousel, CardsComeRoundAtTheOtherEdgeOnceItIsScrolled) {
    ScrollSelector2d& carousel = Make();
    StepSeconds(0.6);
    const float width = carousel.ContentLayout->GetContentSize().x;
    // Five cards of 100, each with its gap of 20. The last card's gap counts as well, so the
    // spacing stays even where the row closes on itself.
    EXPECT_FLOAT_EQ(width, 600);

    // Moved on by a whole card: every card stays in one window of the row's width around the focus.
    const Vec2 at = carousel.content->AnchoredPosition();
    // Six steps of 120 make 720, more than the row's 600, so the loop goes past a full turn and
    // the cards have to be moved round. Each offset is taken from the starting place, so errors do
    // not add up.
    for (int step = 1; step <= 6; ++step) {
        carousel.content->SetAnchoredPosition(at - Vec2(120.0f * static_cast<float>(step), 0));
        Step();
        // The focus is fixed in the view, so in the content's coordinates it moves against the
        // content: with the content 120 further left, it is 120 further right.
        const float focus = carousel.GetSnapOffset().x - carousel.content->AnchoredPosition().x;
        for (Card* card : cards) {
            const float x = card->GetRectTransform().AnchoredPosition().x;
            EXPECT_LT(std::abs(x - focus), width) << "step " << step;
        }
    }
}

} // namespace
} // namespace varelon
