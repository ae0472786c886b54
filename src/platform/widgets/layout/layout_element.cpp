#include "platform/widgets/layout/layout_element.h"

#include "platform/engine/node.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/layout/layout_group.h"

#include <algorithm>

namespace varelon {
namespace {

LayoutRequest RequestOfContent(const Node& node, Axis axis) {
    if (const auto* group = node.Get<LayoutGroup>(); group && group->IsEnabled()) return group->Measure(axis);

    const auto* graphic = node.Get<Graphic>();
    return {.preferred = graphic && graphic->IsEnabled() ? graphic->PreferredLength(axis) : 0};
}

} // namespace

LayoutRequest RequestOf(const UiRect& rect, Axis axis) {
    LayoutRequest request = RequestOfContent(rect.GetNode(), axis);

    if (const auto* element = rect.GetNode().Get<LayoutElement>(); element && element->IsEnabled()) {
        const LayoutElement::Lengths& lengths = axis == kHorizontal ? element->width : element->height;
        request.preferred = lengths.preferred.value_or(request.preferred);
        request.min = lengths.min.value_or(std::min(request.min, request.preferred));
        request.flexible = lengths.flexible.value_or(request.flexible);
    }
    request.preferred = std::max(request.preferred, request.min);
    return request;
}

void LayoutElement::OnAttach() {
    UiRect::Of(GetNode());
}

} // namespace varelon
