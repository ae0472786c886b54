#include "platform/widgets/layout/linear_layout.h"

#include "platform/engine/node.h"
#include "platform/widgets/layout/content_fitter.h"

#include <algorithm>

namespace varelon {
namespace {

/// A fitter has its turn after its parent's, so its rectangle may not have the length yet.
float OwnLength(const UiRect& rect, Axis axis) {
    const auto* fitter = rect.GetNode().Get<ContentFitter>();
    const bool isFitted = fitter && fitter->IsEnabled() && fitter->Fits(axis);
    return isFitted ? RequestOf(rect, axis).preferred : rect.Size()[axis];
}

} // namespace

LayoutRequest LinearLayout::RequestOfChild(const UiRect& child, Axis axis) const {
    const ChildSize sizing = axis == kHorizontal ? childWidth : childHeight;
    if (sizing == ChildSize::Keep) {
        const float length = OwnLength(child, axis);
        return {.min = length, .preferred = length};
    }

    LayoutRequest request = RequestOf(child, axis);
    if (sizing == ChildSize::Expand) request.flexible = std::max(request.flexible, 1.0f);
    return request;
}

LayoutRequest LinearLayout::Measure(Axis axis) const {
    const auto combine = [&](float a, float b) { return axis == direction ? a + b : std::max(a, b); };
    const auto children = Members();

    LayoutRequest total;
    for (const UiRect* child : children) {
        const LayoutRequest request = RequestOfChild(*child, axis);
        total = {combine(total.min, request.min), combine(total.preferred, request.preferred),
                 combine(total.flexible, request.flexible)};
    }

    float gaps = PaddingAlong(axis);
    if (axis == direction && !children.empty()) gaps += spacing * static_cast<float>(children.size() - 1);
    return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
    axis == direction ? ArrangeAlong() : ArrangeAcross(axis);
}

void LinearLayout::ArrangeAlong() {
    const LayoutRequest total = Measure(direction);
    const float room = GetRect().Size()[direction];
    const float longest = total.flexible > 0 ? std::max(room, total.preferred) : total.preferred;
    const float used = std::clamp(room, total.min, longest);

    // The children first give up, or get, what lies between their least and their preferred length.
    const float shortage =
        used < total.preferred ? (total.preferred - used) / (total.preferred - total.min) : 0;
    const float share = used > total.preferred ? (used - total.preferred) / total.flexible : 0;

    float start = AlignedStart(direction, used - PaddingAlong(direction));
    for (UiRect* child : Members()) {
        const LayoutRequest request = RequestOfChild(*child, direction);
        const float length = Lerp(request.preferred, request.min, shortage) + request.flexible * share;
        child->TakeSlot(direction, start, length);
        start += length + spacing;
    }
}

void LinearLayout::ArrangeAcross(Axis axis) {
    const float room = GetRect().Size()[axis] - PaddingAlong(axis);
    for (UiRect* child : Members()) {
        const LayoutRequest request = RequestOfChild(*child, axis);
        const float length =
            std::max(request.min, request.flexible > 0 ? room : std::min(room, request.preferred));
        child->TakeSlot(axis, AlignedStart(axis, length), length);
    }
}

} // namespace varelon
