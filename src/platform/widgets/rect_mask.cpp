/*
 * Narrows the clip to the upright world bounds of a rectangle that it ensures on attaching.
 */
#include "platform/widgets/rect_mask.h"

#include "platform/engine/node.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {

void RectMask::Modify(DrawState& state) const {
    state.ClipTo(GetNode().Require<UiRect>().WorldBounds());
}

void RectMask::OnAttach() {
    UiRect::Of(GetNode());
}

} // namespace varelon
