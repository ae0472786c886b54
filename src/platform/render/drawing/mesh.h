#pragma once

#include "platform/library/color.h"
#include "platform/library/geometry.h"

#include <cstdint>
#include <vector>

namespace varelon {

struct Vertex {
    Vec2 position{};
    /// A point of the sprite, wherever that is packed: (0, 0) is its lower left, (1, 1) its upper right.
    /// Sprites do not repeat, so it must stay within that square.
    Vec2 uv{};
    Color color;
};

/// Triangles, facing either way.
struct Mesh {
    using Index = std::uint16_t;

    std::vector<Vertex> vertices;
    /// Three to a triangle.
    std::vector<Index> indices;
};

} // namespace varelon
