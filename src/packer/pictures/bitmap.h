#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace varelon {

/// A picture with straight alpha, its top row first.
class Bitmap {
public:
    using Pixel = glm::vec<4, std::uint8_t>;

    /// Wholly transparent.
    explicit Bitmap(glm::ivec2 size);

    static Bitmap LoadPng(const std::filesystem::path& file);
    void SavePng(const std::filesystem::path& file);

    glm::ivec2 Size() const {
        return size;
    }

    Pixel& At(int x, int y) {
        return pixels[static_cast<std::size_t>(y) * size.x + x];
    }

    const Pixel& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * size.x + x];
    }

    /// Gives transparent pixels the colour of their visible neighbours, so that filtering adds no dark
    /// fringe.
    void BleedColors();

    /// Copies a picture that fits at that position, and repeats its edge for `extrusion` pixels around it.
    void Paste(const Bitmap& picture, glm::ivec2 position, int extrusion);

private:
    Pixel VisibleColorAround(int x, int y) const;

    glm::ivec2 size;
    std::vector<Pixel> pixels;
};

} // namespace varelon
