#pragma once

#include "platform/engine/animation/curve.h"
#include "platform/library/geometry.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/layout_group.h"

#include <vector>

namespace varelon {

class LerpTool;
class UiGroup;

/// A card of a carousel: what fades it, what it plays as it nears and passes the focus, and its rectangle.
class IScrollSelectorItem {
public:
    virtual ~IScrollSelectorItem() = default;

    virtual UiGroup* GetRenderGroup() = 0;
    virtual LerpTool* GetFocusAnim() = 0;
    virtual UiRect& GetRectTransform() = 0;
};

/// Lays a carousel's cards out in one row from the top left corner, once for each new list of cards: the
/// card with the highest sibling index comes first. It holds the rectangles it places, so they cannot be
/// moved by hand until the next list.
class ScrollSelector2dContent final : public LayoutGroup {
public:
    void SetScrollCardList(std::vector<IScrollSelectorItem*> cards);
    /// The cards whose nodes are active, in the list's order.
    std::vector<IScrollSelectorItem*> GetActiveScrollCards() const;
    /// One card's width and one gap for each active card, by one card's height.
    Vec2 GetContentSize() const;

    LayoutRequest Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

    Vec2 ItemSize{200, 200};
    /// Its x is the gap between two cards.
    Vec2 SpacingSize{};
    std::vector<IScrollSelectorItem*> ScrollCardList;
    bool IsInitialized = false;
};

/// A sideways carousel that never ends: cards that leave one edge come round at the other, fade towards
/// the edges, and play their focus animation from 0 at the left edge through 0.5 at the focus point to 1 at
/// the right. Released slowly enough, it eases the nearest card onto the focus point.
class ScrollSelector2d final : public ScrollView {
public:
    enum class ScrollSelectorIapState { Initializing, Idle, Scrolling, Slowing, Focusing };

    ScrollSelector2d() : ScrollView({}, ScrollDirection::Horizontal) {}
    explicit ScrollSelector2d(Handle<UiRect> content)
        : ScrollView(std::move(content), ScrollDirection::Horizontal) {}

    /// Needs a ScrollSelector2dContent on the content; without one it does nothing.
    void Initialize(std::vector<IScrollSelectorItem*> cards);
    void SnapToNearestCard();
    /// Only a card of the list.
    void SnapToCard(IScrollSelectorItem& card);
    /// The active card nearest to the focus point, the first on ties; null without any.
    IScrollSelectorItem* GetNearestItemToFocus() const;
    /// Where a focused card's left edge sits, in the content's space.
    Vec2 GetSnapOffset() const;
    /// 1 without a viewport that has a width.
    float viewportWidth() const;

    void OnBeginDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer& pointer) override;

    Curve FocusingCurve = Ease::InOut;
    /// From 0.01 to 1 of the viewport's width, from its left edge.
    float NormalizedSnapValue = 0.5f;
    /// The fade at each edge, from 0.01 to 1 of the viewport's width.
    float NormalizedFadeValue = 0.2f;
    /// Viewport widths a second.
    float SnapToFocusVelocityThreshold = 0.3f;
    float FocusTime = 0.5f;

    ScrollSelector2dContent* ContentLayout = nullptr;
    ScrollSelectorIapState State = ScrollSelectorIapState::Idle;
    Vec2 FocusPosition{};
    IScrollSelectorItem* FocusCard = nullptr;
    float SnapTime = 0;

protected:
    void LateUpdate() override;

private:
    void Focus();
    /// Wraps, fades and animates each card for where the content now is.
    void OnScrolled();
};

} // namespace varelon
