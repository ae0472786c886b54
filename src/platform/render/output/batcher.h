#pragma once

#include "platform/render/drawing/drawable.h"
#include "platform/render/drawing/mesh.h"
#include "platform/render/output/frame.h"
#include "platform/render/output/sheet_cache.h"

#include <span>
#include <vector>

namespace varelon {

class Camera;

/// Turns the triangles of drawables into a Frame. It clips them itself, so that a mask does not end a batch.
/// Internal to drawing.
class Batcher {
public:
    /// Some triangles of the current drawable.
    struct Piece {
        const Affine& toWorld;
        std::span<const Vertex> vertices;
        std::span<const Mesh::Index> indices;
    };

    void BeginFrame(const Camera& camera, Vec2 screenSize);
    void BeginDrawable(const Drawable& drawable, const DrawState& state, bool hasEffects);

    /// Plain colour without a sprite.
    void AddSprite(const std::shared_ptr<const SpriteData>& sprite, const Piece& piece);
    void AddPatch(const Patch& patch, const Piece& piece);

    bool IsVisible(const Rect& worldRect) const;

    float PixelsPerWorldUnit() const {
        return worldToScreen.xAxis.x;
    }

    SheetCache& Sheets() {
        return sheets;
    }

    const Frame& GetFrame() const {
        return frame;
    }

private:
    /// Fills `placed`, and answers whether any of it may be seen.
    bool Place(const Piece& piece);
    Vec2 SpriteSizeOnScreen() const;
    void Emit(const Patch& patch);
    void EmitClipped(Mesh::Index a, Mesh::Index b, Mesh::Index c, const Patch& patch);
    void EmitVertices(std::span<const Vertex> vertices, const Patch& patch);

    SheetCache sheets;
    Frame frame;
    Affine worldToScreen;

    // Of the current drawable.
    Color tint;
    Blend blend = Blend::Normal;
    Rect clip;
    std::vector<const VertexEffect*> effects;

    /// The current piece in screen pixels, with its final colours.
    Mesh placed;
    Rect placedBounds;
    std::vector<Vertex> polygon;
    std::vector<Vertex> cutPolygon;
};

} // namespace varelon
