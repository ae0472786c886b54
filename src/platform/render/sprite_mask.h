#pragma once

#include "platform/render/drawing/draw_state.h"

namespace varelon {

/// Clips its node and everything below it to a rectangle of the world, as the board hides the tiles that wait
/// above it. The rectangle is the unit square centred on another node: move and scale that one to place it.
class SpriteMask final : public DrawModifier {
public:
    explicit SpriteMask(Handle<Node> shape) : shape(std::move(shape)) {}

    void Modify(DrawState& state) const override;

    /// Nothing is clipped while it is empty.
    Handle<Node> shape;
};

} // namespace varelon
