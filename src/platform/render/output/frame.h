#pragma once

#include "platform/render/output/sheet.h"

#include <span>
#include <vector>

namespace varelon {

struct ScreenVertex {
    /// In pixels from the top left corner, and within the picture.
    Vec2 position{};
    /// Multiplied by its alpha. Light is added by a colour whose alpha is then zero, so that one blend rule
    /// serves everything and a change of blend does not end a batch.
    Pixel color;
    /// From (0, 0) at the top left of the sheet to (1, 1).
    Vec2 uv{};
};

/// Triangles from one sheet: one draw call.
struct Batch {
    Sheet* sheet = nullptr;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

/// A picture that is ready to be painted, by a window or by `Rasterize`.
struct Frame {
    int width = 0;
    int height = 0;
    Pixel background;
    std::vector<ScreenVertex> vertices;
    /// They count from the first vertex of their batch.
    std::vector<int> indices;
    std::vector<Batch> batches;

    std::span<const ScreenVertex> VerticesOf(const Batch& batch) const {
        return std::span(vertices).subspan(batch.firstVertex, batch.vertexCount);
    }

    std::span<const int> IndicesOf(const Batch& batch) const {
        return std::span(indices).subspan(batch.firstIndex, batch.indexCount);
    }
};

} // namespace varelon
