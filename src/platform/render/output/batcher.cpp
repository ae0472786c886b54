/*
 * Turns pieces of drawables into one list of screen triangles, grouped into batches by sheet.
 * BeginFrame sets the mapping to pixels, then BeginDrawable sets tint, blend, clip and effects,
 * and then pieces may be added. Place puts a piece into the shared `placed` mesh and rejects what
 * cannot be seen; Emit appends the rest to the frame, cutting triangles at the clip where needed.
 * Since `placed` holds one piece at a time, each is emitted before the next is placed.
 */
#include "platform/render/output/batcher.h"

#include "platform/engine/node.h"
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace varelon {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Also makes zero of what is not a number.
float Saturate(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0;
}

Color Premultiplied(Color color, Blend blend) {
    // Half-opaque red (1, 0, 0, 0.5) becomes (0.5, 0, 0, 0.5), or (0.5, 0, 0, 0) when additive:
    // with no alpha it hides nothing beneath it.
    const float alpha = Saturate(color.a);
    return {Saturate(color.r) * alpha, Saturate(color.g) * alpha, Saturate(color.b) * alpha,
            blend == Blend::Additive ? 0 : alpha};
}

std::uint8_t ToByte(float channel) {
    // Rounds to the nearest, so 0.5 gives 128. The channel must already lie between 0 and 1.
    return static_cast<std::uint8_t>(channel * 255 + 0.5f);
}

/// Keeps the part of a convex polygon that lies above a limit on one axis, or with a `side` of -1 below it.
void Cut(const std::vector<Vertex>& polygon, int axis, float limit, float side, std::vector<Vertex>& kept) {
    const auto depth = [&](const Vertex& vertex) { return (vertex.position[axis] - limit) * side; };

    // Always from the inside out, so that two triangles cut their shared edge at the very same point.
    const auto crossing = [&](const Vertex& inside, const Vertex& outside) {
        // The inside depth is zero or more and the outside one is negative, so the divisor is
        // above zero. Depths of 3 and -1 give 3 / 4 of the way out.
        const float factor = Saturate(depth(inside) / (depth(inside) - depth(outside)));
        Vertex vertex{Lerp(inside.position, outside.position, factor), Lerp(inside.uv, outside.uv, factor),
                      Lerp(inside.color, outside.color, factor)};
        // Interpolation may round to just beside the limit; this puts the corner exactly on it.
        vertex.position[axis] = limit;
        return vertex;
    };

    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        // A corner on the limit counts as inside. The polygon is treated as closed, so the last
        // corner is followed by the first.
        if (depth(from) >= 0) {
            kept.push_back(from);
            if (depth(to) < 0) kept.push_back(crossing(from, to));
        } else if (depth(to) >= 0) {
            kept.push_back(crossing(to, from));
        }
    }
}

} // namespace

void Batcher::BeginFrame(const Camera& camera, Vec2 screenSize) {
    sheets.BeginFrame();

    frame.width = static_cast<int>(screenSize.x);
    frame.height = static_cast<int>(screenSize.y);
    frame.background = ToPixel(camera.background.WithAlpha(1));
    frame.vertices.clear();
    frame.indices.clear();
    frame.batches.clear();

    const Rect view = camera.View();
    // The height of the view sets the scale on both axes. The y axis flips because screen rows
    // count downwards: with a view from y -5 to 5 on 1000 pixels, the scale is 100, y 5 lands on
    // row 0 and y -5 on row 1000.
    const float scale = screenSize.y / view.Size().y;
    worldToScreen = {{scale, 0}, {0, -scale}, Vec2(-view.min.x, view.max.y) * scale};
}

void Batcher::BeginDrawable(const Drawable& drawable, const DrawState& state, bool hasEffects) {
    tint = drawable.color.WithAlpha(drawable.color.a * state.alpha);
    blend = drawable.blend;

    // Needs the frame size and mapping from BeginFrame. That mapping only scales, flips and
    // shifts, so the bounds of a mapped clip are exactly the clip.
    clip = {{0, 0}, Vec2(frame.width, frame.height)};
    if (state.clip)
        clip = state.clip->IsEmpty() ? Rect{} : clip.Intersection(worldToScreen.MapBounds(*state.clip));

    // Cleared before the early return, or the effects of the previous drawable would act on this
    // one.
    effects.clear();
    if (!hasEffects) return;
    for (const auto& component : drawable.GetNode().Components()) {
        const auto* effect = dynamic_cast<const VertexEffect*>(component.get());
        if (effect && effect->IsRunning()) effects.push_back(effect);
    }
}

void Batcher::AddSprite(const std::shared_ptr<const SpriteData>& sprite, const Piece& piece) {
    // Place must come first: the size on screen is measured from what it leaves in `placed`.
    // Sprites that cannot be seen are never looked up.
    if (Place(piece)) Emit(sprite ? sheets.FindSprite(sprite, SpriteSizeOnScreen()) : sheets.Solid());
}

void Batcher::AddPatch(const Patch& patch, const Piece& piece) {
    if (Place(piece)) Emit(patch);
}

bool Batcher::IsVisible(const Rect& worldRect) const {
    // An effect may move anything into view.
    return !effects.empty() || !clip.Intersection(worldToScreen.MapBounds(worldRect)).IsEmpty();
}

bool Batcher::Place(const Piece& piece) {
    // Effects change this copy, not the caller's vertices, and run in the order of the node's
    // components.
    placed.vertices.assign(piece.vertices.begin(), piece.vertices.end());
    placed.indices.assign(piece.indices.begin(), piece.indices.end());
    for (const VertexEffect* effect : effects) {
        effect->Apply(placed);
    }

    // Checked after the effects, since they may have added or removed vertices and indices.
    if (placed.indices.empty()) return false;
    if (placed.indices.size() % 3 != 0 ||
        *std::max_element(placed.indices.begin(), placed.indices.end()) >= placed.vertices.size()) {
        throw std::out_of_range("A mesh needs three indices for each triangle, and a vertex for each index.");
    }

    const Affine toScreen = worldToScreen * piece.toWorld;
    // Starts inside out, so that the first vertex sets both corners.
    placedBounds = {Vec2(kInfinity), Vec2(-kInfinity)};
    bool hasColor = false;
    for (Vertex& vertex : placed.vertices) {
        vertex.position = toScreen.MapPoint(vertex.position);
        // The sum is not finite if either coordinate is not, so one test serves both. A single
        // such vertex drops the whole piece.
        if (!std::isfinite(vertex.position.x + vertex.position.y)) return false;

        placedBounds = {glm::min(placedBounds.min, vertex.position),
                        glm::max(placedBounds.max, vertex.position)};
        vertex.color = Premultiplied(vertex.color * tint, blend);
        hasColor = hasColor || vertex.color != kClear;
    }
    return hasColor && !clip.Intersection(placedBounds).IsEmpty();
}

/// Judged by the first triangle that has an area, which in a nine-slice is a corner.
Vec2 Batcher::SpriteSizeOnScreen() const {
    for (std::size_t i = 0; i < placed.indices.size(); i += 3) {
        const Vertex& a = placed.vertices[placed.indices[i]];
        const Vertex& b = placed.vertices[placed.indices[i + 1]];
        const Vertex& c = placed.vertices[placed.indices[i + 2]];
        const Affine onScreen{b.position - a.position, c.position - a.position};
        const Affine onSprite{b.uv - a.uv, c.uv - a.uv};
        if (onScreen.Determinant() == 0 || onSprite.Determinant() == 0) continue;

        // Maps steps across the sprite to steps on the screen, so its axes are as long as the
        // whole sprite is wide and high. A triangle that spans half the sprite's width in 50
        // pixels gives 100.
        const Affine spriteToScreen = onScreen * onSprite.Inverse();
        return {glm::length(spriteToScreen.xAxis), glm::length(spriteToScreen.yAxis)};
    }
    return Vec2(kInfinity);
}

void Batcher::Emit(const Patch& patch) {
    if (!patch.sheet) return;
    // Only the latest batch may grow; joining an earlier one with the same sheet would break the
    // back-to-front order.
    if (frame.batches.empty() || frame.batches.back().sheet != patch.sheet) {
        frame.batches.push_back(
            {.sheet = patch.sheet, .firstVertex = frame.vertices.size(), .firstIndex = frame.indices.size()});
    }
    Batch& batch = frame.batches.back();

    // Bounds that the clip leaves unchanged lie wholly inside it, so the mesh goes in uncut and
    // keeps its shared vertices.
    if (clip.Intersection(placedBounds) == placedBounds) {
        for (const Mesh::Index index : placed.indices) {
            // vertexCount must still be the count before this piece: with 4 vertices in the batch,
            // index 2 becomes 6. EmitVertices raises it afterwards.
            frame.indices.push_back(static_cast<int>(batch.vertexCount + index));
        }
        EmitVertices(placed.vertices, patch);
    } else {
        for (std::size_t i = 0; i < placed.indices.size(); i += 3) {
            EmitClipped(placed.indices[i], placed.indices[i + 1], placed.indices[i + 2], patch);
        }
    }
    batch.indexCount = frame.indices.size() - batch.firstIndex;
}

void Batcher::EmitClipped(Mesh::Index a, Mesh::Index b, Mesh::Index c, const Patch& patch) {
    polygon = {placed.vertices[a], placed.vertices[b], placed.vertices[c]};
    for (const int axis : {0, 1}) {
        // The two buffers take turns, and after each axis the result is back in `polygon`.
        Cut(polygon, axis, clip.min[axis], 1, cutPolygon);
        Cut(cutPolygon, axis, clip.max[axis], -1, polygon);
    }

    const int first = static_cast<int>(frame.batches.back().vertexCount);
    // A fan from the first corner: five corners make the triangles 0-1-2, 0-2-3 and 0-3-4. Fewer
    // than three corners make none.
    for (int corner = 2; corner < std::ssize(polygon); ++corner) {
        frame.indices.insert(frame.indices.end(), {first, first + corner - 1, first + corner});
    }
    EmitVertices(polygon, patch);
}

void Batcher::EmitVertices(std::span<const Vertex> vertices, const Patch& patch) {
    const Vec2 sheetSize(patch.sheet->Image().Width(), patch.sheet->Image().Height());
    const Vec2 topLeft = Vec2(patch.area.x, patch.area.y) / sheetSize;
    const Vec2 size = Vec2(patch.area.width, patch.area.height) / sheetSize;

    for (const auto& [position, uv, color] : vertices) {
        frame.vertices.push_back({position,
                                  {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
                                  topLeft + size * Vec2(Saturate(uv.x), 1 - Saturate(uv.y))});
    }
    frame.batches.back().vertexCount += vertices.size();
}

} // namespace varelon
