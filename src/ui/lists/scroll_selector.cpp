/*
 * Runs an endless carousel by moving one content rectangle and shifting single cards by a whole
 * row length when they fall behind. A new list is laid out once; from then on OnScrolled owns the
 * card positions and runs each time the scrolled event is raised. A drag goes from Scrolling to
 * Slowing, and once slow enough to Focusing, which eases the chosen card into place and ends in
 * Idle. Positions are those of a card's left edge, in the content's space.
 */
#include "ui/lists/scroll_selector.h"

#include "core/tween/lerp_tool.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/layout/layout_controller.h"
#include "platform/widgets/ui_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varelon {

// ---- The row of cards

void ScrollSelector2dContent::SetScrollCardList(std::vector<IScrollSelectorItem*> cards) {
    ScrollCardList = std::move(cards);
    // Without this the next layout pass would leave the new cards unplaced.
    IsInitialized = false;
}

std::vector<IScrollSelectorItem*> ScrollSelector2dContent::GetActiveScrollCards() const {
    std::vector<IScrollSelectorItem*> active;
    for (IScrollSelectorItem* card : ScrollCardList) {
        if (card && card->GetRectTransform().GetNode().IsActive()) active.push_back(card);
    }
    return active;
}

Vec2 ScrollSelector2dContent::GetContentSize() const {
    const auto count = static_cast<float>(GetActiveScrollCards().size());
    // The gap after the last card is counted too: six cards of 200 with gaps of 20 give 1320. A
    // card moved by that length lands exactly one slot beyond the other end.
    return {(SpacingSize.x + ItemSize.x) * count, ItemSize.y};
}

LayoutRequest ScrollSelector2dContent::Measure(Axis axis) const {
    const float length = axis == kHorizontal ? GetContentSize().x : GetContentSize().y;
    return {length, length, 0};
}

void ScrollSelector2dContent::Arrange(Axis axis) {
    // Only the sideways pass places anything, and only once for each list.
    if (axis != kHorizontal || IsInitialized) return;
    // Later passes must not place the cards again, as that would undo the wrapping done while
    // scrolling.
    IsInitialized = true;

    constexpr Vec2 kTopLeft{0, 1};
    UiRect& content = GetRect();
    content.SetAnchors(kTopLeft, kTopLeft).SetPivot(kTopLeft);
    auto cards = GetActiveScrollCards();
    // Sorts a copy, so the list keeps its own order. Highest index first matches OnScrolled, which
    // gives index 0 to a card sent to the right end and the last index to one sent to the left
    // end.
    std::ranges::stable_sort(cards, [](IScrollSelectorItem* a, IScrollSelectorItem* b) {
        return a->GetRectTransform().GetNode().SiblingIndex() >
               b->GetRectTransform().GetNode().SiblingIndex();
    });
    float sum = 0;
    for (IScrollSelectorItem* card : cards) {
        UiRect& rect = card->GetRectTransform();
        rect.SetAnchors(kTopLeft, kTopLeft)
            .SetPivot(kTopLeft)
            .SetSize(ItemSize)
            .SetAnchoredPosition({sum, 0});
        sum += ItemSize.x + SpacingSize.x;
    }
    content.SetSize({sum, ItemSize.y});
}

// ---- The carousel

float ScrollSelector2d::viewportWidth() const {
    const UiRect* viewport = Viewport();
    // The width is used as a divisor, so it must never be 0.
    return viewport && viewport->Size().x > 0 ? viewport->Size().x : 1;
}

Vec2 ScrollSelector2d::GetSnapOffset() const {
    const float itemWidth = ContentLayout ? ContentLayout->ItemSize.x : 0;
    // A viewport of 1000 with the snap point at 0.5 and cards of 200 gives 500 - 100 = 400, which
    // centres the card on the point.
    return {NormalizedSnapValue * viewportWidth() - itemWidth * 0.5f, 0};
}

void ScrollSelector2d::Initialize(std::vector<IScrollSelectorItem*> cards) {
    direction = ScrollDirection::Horizontal;
    ends = ScrollEnds::Unrestricted;
    ContentLayout = content ? content->GetNode().Get<ScrollSelector2dContent>() : nullptr;
    if (!ContentLayout) return;

    ContentLayout->SetScrollCardList(std::move(cards));
    // The cards are placed now, so that the first snap aims at where they will be.
    LayOutNow();
    // Removing first leaves a single listener when Initialize is called again.
    scrolled.Remove(*this);
    scrolled.Add(*this, [this](Vec2) { OnScrolled(); });
    // Starts the content one whole row to the right, so that the first snap slides the cards in
    // from there.
    content->SetAnchoredPosition({ContentLayout->GetContentSize().x, 0});
    SnapToNearestCard();
    // Replaces the Focusing state that the snap has just set. The easing is the same, but
    // OnScrolled wraps no card during it, so the row arrives in one piece.
    if (FocusCard) State = ScrollSelectorIapState::Initializing;
}

IScrollSelectorItem* ScrollSelector2d::GetNearestItemToFocus() const {
    if (!ContentLayout || !content) return nullptr;
    const float offset = GetSnapOffset().x;
    const float contentX = content->AnchoredPosition().x;
    IScrollSelectorItem* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (IScrollSelectorItem* card : ContentLayout->GetActiveScrollCards()) {
        const float distance = std::abs(offset - (card->GetRectTransform().AnchoredPosition().x + contentX));
        if (distance < best) {
            best = distance;
            nearest = card;
        }
    }
    return nearest;
}

void ScrollSelector2d::SnapToNearestCard() {
    SetVelocity({0, 0});
    IScrollSelectorItem* nearest = GetNearestItemToFocus();
    if (!nearest) {
        State = ScrollSelectorIapState::Idle;
        return;
    }
    SnapToCard(*nearest);
}

void ScrollSelector2d::SnapToCard(IScrollSelectorItem& card) {
    if (!ContentLayout ||
        std::ranges::find(ContentLayout->ScrollCardList, &card) == ContentLayout->ScrollCardList.end()) {
        return;
    }
    FocusCard = &card;
    SnapTime = 0;
    // For a snap offset of 400 and a card at 440, the content has to come to rest at -40.
    FocusPosition = GetSnapOffset() - card.GetRectTransform().AnchoredPosition();
    State = ScrollSelectorIapState::Focusing;
}

void ScrollSelector2d::OnBeginDrag(const Pointer& pointer) {
    ScrollView::OnBeginDrag(pointer);
    State = ScrollSelectorIapState::Scrolling;
}

void ScrollSelector2d::OnEndDrag(const Pointer& pointer) {
    ScrollView::OnEndDrag(pointer);
    // A snap asked for during the drag has already changed the state, and the release must not
    // cancel it.
    if (State == ScrollSelectorIapState::Scrolling) State = ScrollSelectorIapState::Slowing;
}

void ScrollSelector2d::LateUpdate() {
    switch (State) {
    case ScrollSelectorIapState::Idle:
    case ScrollSelectorIapState::Scrolling:
        ScrollView::LateUpdate();
        break;
    case ScrollSelectorIapState::Slowing:
        ScrollView::LateUpdate();
        // In a viewport 1000 wide, the default threshold of 0.3 is reached at 300 units a second.
        if (std::abs(Velocity().x) / viewportWidth() <= SnapToFocusVelocityThreshold) SnapToNearestCard();
        break;
    case ScrollSelectorIapState::Initializing:
    case ScrollSelectorIapState::Focusing:
        // The base update is skipped here, so that its own movement doesn't work against the
        // easing.
        Focus();
        break;
    }
}

void ScrollSelector2d::Focus() {
    if (!content) return;
    SnapTime += Clock::Delta();
    // The curve gives a share of the distance still left, not of the whole way: with 260 to go,
    // 0.5 moves 130, and the next frame starts from the remaining 130. The clamp prevents
    // overshooting the target.
    const float t = std::clamp(FocusingCurve.Evaluate(SnapTime / FocusTime), 0.0f, 1.0f);
    const Vec2 at = content->AnchoredPosition();
    content->SetAnchoredPosition(at + (FocusPosition - at) * t);
    scrolled.Raise(NormalizedPosition());
    if (SnapTime >= FocusTime) {
        // Lands exactly on the target, whatever the curve's last value was.
        content->SetAnchoredPosition(FocusPosition);
        State = ScrollSelectorIapState::Idle;
    }
}

void ScrollSelector2d::OnScrolled() {
    if (!ContentLayout || !content) return;
    const float width = viewportWidth();
    // The x at which a card would be in focus. With an offset of 400 and the content at -300 it is
    // 700, and a viewport of 1000 snapping at 0.5 then reaches from 200 to 1200.
    const float focus = GetSnapOffset().x - content->AnchoredPosition().x;
    const float leftSpan = NormalizedSnapValue * width;
    const float rightSpan = (1 - NormalizedSnapValue) * width;
    const float leftEdge = focus - leftSpan;
    const float rightEdge = focus + rightSpan;
    const float fadeWidth = NormalizedFadeValue * width;
    const float contentWidth = ContentLayout->GetContentSize().x;
    const auto inside = [&](float x) { return leftEdge < x && x < rightEdge; };

    for (IScrollSelectorItem* card : ContentLayout->ScrollCardList) {
        if (!card) continue;
        UiRect& rect = card->GetRectTransform();
        float x = rect.AnchoredPosition().x;
        bool visible = inside(x);

        if (State != ScrollSelectorIapState::Initializing && !visible) {
            if (x < focus) {
                const float tried = x + contentWidth;
                // A card also moves when it would be less far outside on the other side. With
                // edges 200 and 1200 and a row of 1320, a card at 0 is 200 / 500 = 0.4 outside,
                // but at 1320 only 120 / 500 = 0.24, so it moves and is ready before it is needed.
                if (inside(tried) || (tried - rightEdge) / rightSpan < (leftEdge - x) / leftSpan) {
                    x = tried;
                    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
                    rect.GetNode().SetSiblingIndex(0);
                    visible = inside(x);
                }
            } else {
                const float tried = x - contentWidth;
                if (inside(tried) || (leftEdge - tried) / leftSpan < (x - rightEdge) / rightSpan) {
                    x = tried;
                    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
                    Node& node = rect.GetNode();
                    if (const Node* parent = node.Parent())
                        node.SetSiblingIndex(parent->Children().size() - 1);
                    visible = inside(x);
                }
            }
        }

        UiGroup* group = card->GetRenderGroup();
        if (!visible) {
            if (group) group->alpha = 0;
            continue;
        }
        LerpTool* anim = card->GetFocusAnim();
        if (x < focus) {
            // With a fade width of 200, a card 50 inside the left edge gets 0.25, and from 200
            // inwards it is opaque.
            if (group) group->alpha = std::clamp((x - leftEdge) / fadeWidth, 0.0f, 1.0f);
            if (anim) anim->SetAnimLerp(0.5f * std::clamp((x - leftEdge) / leftSpan, 0.0f, 1.0f));
        } else {
            if (group) group->alpha = std::clamp((rightEdge - x) / fadeWidth, 0.0f, 1.0f);
            if (anim) {
                // The right half runs from 0.5 to 1: with a span of 500, a card 125 short of the
                // right edge gets 0.5 + 0.5 * 0.75 = 0.875.
                anim->SetAnimLerp(0.5f + 0.5f * (1 - std::clamp((rightEdge - x) / rightSpan, 0.0f, 1.0f)));
            }
        }
    }
}

} // namespace varelon
