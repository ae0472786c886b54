#pragma once

#include "platform/render/drawing/mesh.h"
#include "platform/render/sprite.h"

#include <array>
#include <span>

namespace varelon {

class Batcher;
class Typeface;

/// Takes the triangles of one Drawable, back to front. An empty sprite draws plain colour.
/// What lies off the screen or outside the clip is dropped here.
class DrawList {
public:
    /// For the renderer.
    DrawList(Batcher& batcher, const Affine& toWorld) : batcher(batcher), toWorld(toWorld) {}

    /// From the units of what is added next to the world's. It starts as the placement of the drawable's
    /// node.
    void SetTransform(const Affine& newToWorld) {
        toWorld = newToWorld;
    }

    /// How many pixels of the picture one of those units covers.
    float PixelsPerUnit() const;

    /// False when nothing inside the rectangle can be seen, so that the work of adding it can be skipped.
    bool IsVisible(const Rect& rect) const;

    /// Stretches the `uv` part of the sprite over the rectangle.
    void AddRect(const SpriteRef& sprite, const Rect& rect, Color color = kWhite,
                 const Rect& uv = {{0, 0}, {1, 1}});

    /// Stretches the middle of the sprite and keeps its border, at `borderScale` units to a canvas unit.
    /// Borders that do not fit shrink in proportion.
    void AddSliced(const SpriteRef& sprite, const Rect& rect, Color color = kWhite, float borderScale = 1);

    /// The corners go round the quad; it is split between the first and the third.
    void AddQuad(const SpriteRef& sprite, const std::array<Vertex, 4>& corners);

    /// Throws for an index that names no vertex.
    void AddTriangles(const SpriteRef& sprite, std::span<const Vertex> vertices,
                      std::span<const Mesh::Index> indices);

    /// For TextLayout. The glyph is made bolder by `outline` ems all round.
    void AddGlyph(Typeface& face, char32_t code, Vec2 pen, float fontSize, float outline, Color color);

private:
    Batcher& batcher;
    Affine toWorld;
};

} // namespace varelon
