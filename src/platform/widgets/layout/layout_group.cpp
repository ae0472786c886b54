#include "platform/widgets/layout/layout_group.h"

#include "platform/engine/node.h"

namespace varelon {

std::span<UiRect* const> LayoutGroup::Members() const {
    members.clear();
    for (const auto& child : GetNode().Children()) {
        if (!child->IsActive()) continue;

        const auto* element = child->Get<LayoutElement>();
        if (element && element->IsEnabled() && element->ignoreLayout) continue;
        if (auto* childRect = child->Get<UiRect>()) members.push_back(childRect);
    }
    return members;
}

float LayoutGroup::PaddingAlong(Axis axis) const {
    return axis == kHorizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::AlignedStart(Axis axis, float length) const {
    const float spare = GetRect().Size()[axis] - PaddingAlong(axis) - length;
    return axis == kHorizontal ? padding.left + spare * alignment.x : padding.top + spare * (1 - alignment.y);
}

} // namespace varelon
