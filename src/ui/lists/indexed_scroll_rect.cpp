/*
 * Finds the pages below the view on creation and takes their count, spacing and width from the row
 * or column that holds them. When a drag ends, the content's position becomes a page number, the
 * content moves onto that page, and the number is announced and then stored. The number comes from
 * the measured width and spacing, but the resting place comes from the page's own rectangle.
 */
#include "ui/lists/indexed_scroll_rect.h"

#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/rounding.h"
#include "platform/widgets/layout/layout_element.h"
#include "platform/widgets/layout/linear_layout.h"

#include <algorithm>

namespace varelon {

void IndexedScrollRect::OnCreate() {
    Measure();
}

void IndexedScrollRect::Measure() {
    _layoutElements.clear();
    for (LayoutElement* element : GetNode().GetAllInChildren<LayoutElement>(Search::IncludeInactive)) {
        // An element on the view's own node is left out, as it would count as a page.
        if (&element->GetNode() != &GetNode()) _layoutElements.emplace_back(*element);
    }
    LayoutGroup* group = layoutGroup();
    // Only the first element's minimum is read, so pages are taken to be equally long. The list
    // must not be empty here, which is why both callers check the count.
    const auto firstSize = [&](Axis axis) {
        const LayoutElement& first = *_layoutElements.front();
        const auto& lengths = axis == kHorizontal ? first.width : first.height;
        return lengths.min.value_or(0);
    };
    const auto count = static_cast<std::int32_t>(_layoutElements.size());
    if (auto* row = dynamic_cast<HorizontalLayout*>(group)) {
        _horizontalSpacing = row->spacing;
        _horizontalPages = count;
        if (count > 0) _horizontalPageWidth = firstSize(kHorizontal);
    } else if (auto* column = dynamic_cast<VerticalLayout*>(group)) {
        _verticalSpacing = column->spacing;
        _verticalPages = count;
        if (count > 0) _verticalPageWidth = firstSize(kVertical);
    }
}

LayoutGroup* IndexedScrollRect::layoutGroup() {
    // The search runs once even if it finds nothing; after that only SetLayoutGroup can supply a
    // group.
    if (!_layoutGroup && !layoutGroupLooked) {
        layoutGroupLooked = true;
        for (const auto& child : GetNode().Children()) {
            if (LayoutGroup* found = child->GetInChildren<LayoutGroup>(Search::IncludeInactive)) {
                _layoutGroup = *found;
                break;
            }
        }
    }
    return _layoutGroup.Get();
}

void IndexedScrollRect::SetLayoutGroup(LayoutGroup& group) {
    _layoutGroup = group;
}

std::int32_t IndexedScrollRect::horizontalPages() const {
    return std::max(_horizontalPages, 0);
}

std::int32_t IndexedScrollRect::verticalPages() const {
    return std::max(_verticalPages, 0);
}

float IndexedScrollRect::horizontalSpacing() const {
    return std::max(_horizontalSpacing, 0.0f);
}

float IndexedScrollRect::verticalSpacing() const {
    return std::max(_verticalSpacing, 0.0f);
}

void IndexedScrollRect::SetPage(std::int32_t page) {
    _page = std::max(page, 0);
}

void IndexedScrollRect::TriggerPageChanged(std::int32_t index) {
    PageChanged.Raise(index);
}

std::int32_t IndexedScrollRect::GetNearestHorizontalPage(float x) {
    const float step = std::max(_horizontalPageWidth + horizontalSpacing(), 0.0f);
    if (step <= 0) return 0;
    const LayoutGroup* group = layoutGroup();
    const float leftPadding = group ? group->padding.left : 0;
    const float contentWidth = content ? content->Size().x : 0;
    // With three pages of 200, gaps of 20, no padding and content 640 wide, x = 0 gives (320 -
    // 100) / 220 = 1, the middle page. At x = 110 the result is 1.5, and the tie goes to the even
    // page 2.
    return RoundHalfToEven((contentWidth * 0.5f + x - (leftPadding + _horizontalPageWidth * 0.5f)) / step);
}

float IndexedScrollRect::GetPagePositionX(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _layoutElements.size()) return 0;
    const LayoutElement* element = _layoutElements[static_cast<std::size_t>(index)].Get();
    const UiRect* rect = element ? element->GetNode().Get<UiRect>() : nullptr;
    return rect ? rect->AnchoredPosition().x : 0;
}

void IndexedScrollRect::ScrollToPageX(std::int32_t index) {
    if (!content) return;
    // Speed left from the drag would carry the content off the page again.
    SetVelocity({0, 0});
    const Vec2 at = content->AnchoredPosition();
    // In content 640 wide, a page at 320 puts the content at 0, and a page at 100 puts it at 220.
    content->SetAnchoredPosition({content->Size().x * 0.5f - GetPagePositionX(index), at.y});
}

void IndexedScrollRect::OnEndDrag(const Pointer& pointer) {
    ScrollView::OnEndDrag(pointer);
    if (!content) return;
    // Content moves left to show pages further right, so the sign is turned round.
    const float position = -content->AnchoredPosition().x;
    const std::int32_t nearest = GetNearestHorizontalPage(position);
    Log::Info("Ended at position {0}, page {1}, scroll position {2}", position, nearest,
              GetPagePositionX(nearest));
    ScrollToPageX(nearest);
    // A drag far past the first page can give -1: the event carries -1, while SetPage stores 0.
    TriggerPageChanged(nearest);
    SetPage(nearest);
}

} // namespace varelon
