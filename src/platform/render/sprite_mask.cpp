/*
 * Clips drawing to the world bounds of the unit square on another node.
 */
#include "platform/render/sprite_mask.h"

#include "platform/engine/node.h"

namespace varelon {

void SpriteMask::Modify(DrawState& state) const {
    if (shape) state.ClipTo(shape->ToWorld().MapBounds({Vec2(-0.5f), Vec2(0.5f)}));
}

} // namespace varelon
