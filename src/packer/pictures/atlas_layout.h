#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace varelon {

constexpr int kMaxPageSize = 2048;

/// How far each picture's edge is repeated outwards, so that filtering never reaches a neighbour.
constexpr int kExtrusion = 2;

/// Where pictures lie on one page of an atlas, in pixels from its top left.
struct PageLayout {
    struct Slot {
        /// The index of the picture among those that were laid out.
        std::size_t picture = 0;
        glm::ivec2 position{};
    };

    glm::ivec2 size{};
    std::vector<Slot> slots;
};

/// Spreads pictures of these sizes over pages. One that is too large to share a page fills its own exactly.
std::vector<PageLayout> LayOutAtlas(std::span<const glm::ivec2> sizes);

} // namespace varelon
