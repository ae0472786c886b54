#include "platform/video/color_key.h"

#include "platform/library/geometry.h"
#include "platform/render/textures/pixel_image.h"

#include <algorithm>

namespace varelon {
namespace {

/// Video keeps colour at half its resolution, so the background bleeds this many pixels into a figure.
constexpr int kBleed = 2;

/// Less of the background than this is not seen in a pixel.
constexpr float kLeastShare = 0.02f;

Vec3 RgbOf(Pixel pixel) {
    return Vec3(pixel.r, pixel.g, pixel.b) / 255.0f;
}

Vec3 WithoutGrey(Vec3 rgb) {
    return rgb - (rgb.r + rgb.g + rgb.b) / 3;
}

bool IsNearBackground(const PixelImage& image, int x, int row) {
    for (int nearRow = std::max(row - kBleed, 0); nearRow <= std::min(row + kBleed, image.Height() - 1);
         ++nearRow) {
        for (int nearX = std::max(x - kBleed, 0); nearX <= std::min(x + kBleed, image.Width() - 1); ++nearX) {
            if (image.At(nearX, nearRow).a == 0) return true;
        }
    }
    return false;
}

void RemoveFringe(PixelImage& image, Vec3 background) {
    const Vec3 hue = WithoutGrey(background);
    if (glm::length(hue) < kLeastShare) return;
    const Vec3 towardsBackground = hue / glm::dot(hue, hue);

    for (int row = 0; row < image.Height(); ++row) {
        for (int x = 0; x < image.Width(); ++x) {
            Pixel& pixel = image.At(x, row);
            if (pixel.a == 0) continue;

            // Never the whole pixel, or it would count as background for its neighbours.
            const float share = std::min(glm::dot(RgbOf(pixel), towardsBackground), 1 - kLeastShare);
            if (share < kLeastShare || !IsNearBackground(image, x, row)) continue;

            const Vec3 figure = (RgbOf(pixel) - background * share) / (1 - share);
            pixel = ToPixel({figure.r, figure.g, figure.b, 1 - share});
        }
    }
}

} // namespace

void RemoveBackground(PixelImage& image, const ColorKey& key) {
    const Vec3 background(key.color.r, key.color.g, key.color.b);
    for (Pixel& pixel : image.Pixels()) {
        const Vec3 difference = RgbOf(pixel) - background;
        if (glm::dot(difference, difference) <= key.tolerance * key.tolerance) pixel = {};
    }
    RemoveFringe(image, background);
}

} // namespace varelon
