#pragma once

#include "platform/engine/component.h"
#include "platform/library/color.h"
#include "platform/render/drawing/draw_state.h"

namespace varelon {

class DrawList;
struct Mesh;

enum class Blend { Normal, Additive };

/// A component that is seen while it runs. It is asked for its triangles whenever a picture is made, so it
/// has nothing to mark as changed; and with no window that may be never, so Draw must not drive the game.
class Drawable : public Component {
public:
    /// Adds triangles in the units of its node. The list applies placement, tint, blend and clipping.
    /// Not called while it is fully transparent.
    virtual void Draw(DrawList& list) const = 0;

    /// Multiplies the colour of every vertex.
    Color color;
    Blend blend = Blend::Normal;
    /// Of no account under a canvas, or in any other unit (see DrawState).
    Sorting sorting;
};

/// While it runs, alters what the drawables of its own node draw: it may move, colour or add vertices.
class VertexEffect : public Component {
public:
    /// Called with each piece that a drawable adds, before placement and tint.
    virtual void Apply(Mesh& piece) const = 0;
};

} // namespace varelon
