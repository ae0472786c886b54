#include "platform/video/color_key.h"

#include "platform/library/geometry.h"
#include "platform/library/pictures/pixel_image.h"

#include <algorithm>

namespace varelon {
namespace {

/// Smoothing and compression mix the background this many pixels deep into a figure.
constexpr int kEdgeWidth = 2;

Vec3 RgbOf(Pixel pixel) {
    return Vec3(pixel.r, pixel.g, pixel.b) / 255.0f;
}

template <class Visitor>
void ForEachNear(const PixelImage& image, int x, int row, int reach, const Visitor& visit) {
    const int lastX = std::min(x + reach, image.Width() - 1);
    const int lastRow = std::min(row + reach, image.Height() - 1);
    for (int nearRow = std::max(row - reach, 0); nearRow <= lastRow; ++nearRow) {
        for (int nearX = std::max(x - reach, 0); nearX <= lastX; ++nearX) {
            visit(image.At(nearX, nearRow));
        }
    }
}

bool IsAtEdge(const PixelImage& image, int x, int row) {
    bool atEdge = false;
    ForEachNear(image, x, row, kEdgeWidth, [&](Pixel near) { atEdge |= near.a == 0; });
    return atEdge;
}

/// A pixel at the edge is part background, part figure. Its own colour cannot tell how much of each, as the
/// figure may be green itself, so the neighbour that is least like the background stands for the figure.
Pixel Unmixed(const PixelImage& image, int x, int row, Vec3 background) {
    const Vec3 mixed = RgbOf(image.At(x, row)) - background;
    Vec3 figure = mixed;
    ForEachNear(image, x, row, 1, [&](Pixel near) {
        const Vec3 other = RgbOf(near) - background;
        if (near.a != 0 && glm::dot(other, other) > glm::dot(figure, figure)) figure = other;
    });

    const Vec3 color = background + figure;
    return ToPixel({color.r, color.g, color.b, glm::dot(mixed, figure) / glm::dot(figure, figure)});
}

} // namespace

void RemoveBackground(PixelImage& image, const ColorKey& key) {
    const Vec3 background(key.color.r, key.color.g, key.color.b);
    for (Pixel& pixel : image.Pixels()) {
        const Vec3 difference = RgbOf(pixel) - background;
        if (glm::dot(difference, difference) <= key.tolerance * key.tolerance) pixel = {};
    }

    const PixelImage cutOut = image;
    for (int row = 0; row < image.Height(); ++row) {
        for (int x = 0; x < image.Width(); ++x) {
            if (cutOut.At(x, row).a != 0 && IsAtEdge(cutOut, x, row)) {
                image.At(x, row) = Unmixed(cutOut, x, row, background);
            }
        }
    }
}

} // namespace varelon
