/*
 * Each Add method turns a shape into vertices and triangle indices in local coordinates and hands
 * them to the batcher together with the toWorld transform. Sprites go through AddTriangles,
 * whether as a quad or as a sliced grid, while glyphs take their picture from the batcher's sheets
 * and go in as patches.
 */
#include "platform/render/drawing/draw_list.h"

#include "platform/render/output/batcher.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

// Two triangles that share the diagonal from corner 0 to corner 2, in the order that CornersOf
// lists the corners.
constexpr std::array<Mesh::Index, 6> kQuadIndices{0, 1, 2, 2, 3, 0};

/// The nine cells between four rows of four vertices.
constexpr auto kSlicedIndices = [] {
    std::array<Mesh::Index, 9 * kQuadIndices.size()> indices{};
    auto next = indices.begin();
    // The lower left vertex of each cell. Vertices 3 and 7 and the top row begin no cell.
    for (const int corner : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        // Steps of 1 go right and of 4 go up a row, in the same winding as the quad: cell 5 uses
        // 5, 9, 10, 10, 6, 5.
        for (const int step : {0, 4, 5, 5, 1, 0}) {
            *next++ = static_cast<Mesh::Index>(corner + step);
        }
    }
    return indices;
}();

std::array<Vertex, 4> CornersOf(const Rect& rect, Color color, const Rect& uv) {
    return {{{rect.min, uv.min, color},
             {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color},
             {rect.max, uv.max, color},
             {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color}}};
}

/// The four lines that slice one axis.
std::array<float, 4> SliceLines(float from, float to, float firstBorder, float lastBorder) {
    const float borders = firstBorder + lastBorder;
    // Borders that need more room than there is shrink in proportion, so the inner lines meet
    // instead of crossing. From 0 to 10 with borders 15 and 5, the fit is 0.5 and both lie at 7.5.
    const float fit = borders > to - from ? (to - from) / borders : 1;
    return {from, from + firstBorder * fit, to - lastBorder * fit, to};
}

} // namespace

float DrawList::PixelsPerUnit() const {
    // The longer axis decides, so that glyphs under an uneven scale get enough pixels in both
    // directions.
    return batcher.PixelsPerWorldUnit() * std::max(glm::length(toWorld.xAxis), glm::length(toWorld.yAxis));
}

// The Add methods do not ask this themselves; it is for callers that want to skip the work.
bool DrawList::IsVisible(const Rect& rect) const {
    return batcher.IsVisible(toWorld.MapBounds(rect));
}

void DrawList::AddRect(const SpriteRef& sprite, const Rect& rect, Color color, const Rect& uv) {
    AddQuad(sprite, CornersOf(rect, color, uv));
}

void DrawList::AddSliced(const SpriteRef& sprite, const Rect& rect, Color color, float borderScale) {
    if (rect.IsEmpty()) return;
    const Insets border = sprite.Border();
    if (border == Insets{}) return AddRect(sprite, rect, color);

    const Vec2 size = sprite.Size();
    const auto xs = SliceLines(rect.min.x, rect.max.x, border.left * borderScale, border.right * borderScale);
    const auto ys = SliceLines(rect.min.y, rect.max.y, border.bottom * borderScale, border.top * borderScale);
    // Texture lines use the border's share of the sprite, untouched by borderScale: 8 of 32 gives
    // 0.25. The scale changes just how large the border is drawn.
    const auto us = SliceLines(0, 1, border.left / size.x, border.right / size.x);
    const auto vs = SliceLines(0, 1, border.bottom / size.y, border.top / size.y);

    std::array<Vertex, 16> vertices;
    // Row by row from the bottom, four to a row, as kSlicedIndices expects.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::size_t column = i % 4;
        const std::size_t row = i / 4;
        vertices[i] = {{xs[column], ys[row]}, {us[column], vs[row]}, color};
    }
    AddTriangles(sprite, vertices, kSlicedIndices);
}

void DrawList::AddQuad(const SpriteRef& sprite, const std::array<Vertex, 4>& corners) {
    AddTriangles(sprite, corners, kQuadIndices);
}

void DrawList::AddTriangles(const SpriteRef& sprite, std::span<const Vertex> vertices,
                            std::span<const Mesh::Index> indices) {
    const auto& data = sprite.Data();
    // A sprite that is set but has no data is skipped, while an unset one still goes to the
    // batcher.
    if (data || !sprite) batcher.AddSprite(data, {toWorld, vertices, indices});
}

void DrawList::AddGlyph(Typeface& face, char32_t code, Vec2 pen, float fontSize, float outline, Color color) {
    const int size = SheetCache::GlyphSizeFor(fontSize * PixelsPerUnit());
    // The outline is a share of the font size, at most half of it.
    const float outlinePixels = std::clamp(outline, 0.0f, 0.5f) * size;
    // The outline enters the key in whole quarter pixels, so close values share one: 0.1 at size
    // 32 is 3.2 pixels and gives 12.
    const auto& glyph = batcher.Sheets().FindGlyph({&face, code, size, static_cast<int>(outlinePixels * 4)});

    // Glyph bounds are in units of the font size, so the rectangle does not depend on the pixel
    // size chosen above.
    const Rect rect{pen + glyph.bounds.min * fontSize, pen + glyph.bounds.max * fontSize};
    batcher.AddPatch(glyph.patch, {toWorld, CornersOf(rect, color, {{0, 0}, {1, 1}}), kQuadIndices});
}

} // namespace varelon
