/*
 * Paints a Frame into an image in memory, batch by batch, so that later triangles cover earlier
 * ones. PaintTriangle finds the covered columns of each row in whole-number steps, then reads the
 * sheet and the tint at each pixel centre and blends over what is there. Coverage uses snapped
 * corners, while colours and sheet points are interpolated from the unsnapped ones. Both ends of a
 * span follow the same rounding rule, so triangles that share an edge neither overlap nor leave a
 * gap along it.
 */
#include "platform/render/output/rasterizer.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

namespace varelon {
namespace {

/// Corners are snapped to this many steps a pixel, so that coverage is decided in exact arithmetic.
constexpr std::int64_t kSteps = 256;

using Point = glm::vec<2, std::int64_t>;

Point Snap(Vec2 position) {
    return {std::llround(position.x * kSteps), std::llround(position.y * kSteps)};
}

std::int64_t DivideRoundingUp(std::int64_t dividend, std::int64_t positiveDivisor) {
    // Division drops the fraction towards zero, which already rounds a negative result up. So 5 /
    // 2 gives 3 and -5 / 2 gives -2.
    return dividend / positiveDivisor + (dividend % positiveDivisor > 0 ? 1 : 0);
}

/// The first row or column whose centre is not before the coordinate.
int FirstPixelFrom(std::int64_t coordinate) {
    // Centres lie half a pixel in. A coordinate of 384 steps, or 1.5 pixels, gives 1, whose centre
    // is right on it; 385 gives 2.
    return static_cast<int>(DivideRoundingUp(coordinate - kSteps / 2, kSteps));
}

/// The first column whose centre is not left of an edge, in a row that the edge crosses.
int FirstColumnFrom(Point top, Point bottom, int row) {
    const Point along = bottom - top;
    // The row's centre lies between the two ends, so along.y is above zero as the division
    // requires.
    return FirstPixelFrom(top.x + DivideRoundingUp(along.x * (row * kSteps + kSteps / 2 - top.y), along.y));
}

/// A value that changes evenly across a triangle.
template <class T>
struct Gradient {
    // The axes of toTriangle tell how far one pixel right or down moves along the sides a-b and
    // a-c; weighting the differences in value by that gives the change per pixel.
    Gradient(const Affine& toTriangle, T a, T b, T c)
        : perColumn((b - a) * toTriangle.xAxis.x + (c - a) * toTriangle.xAxis.y),
          perRow((b - a) * toTriangle.yAxis.x + (c - a) * toTriangle.yAxis.y),
          atFirstCorner(a) {}

    T At(Vec2 fromFirstCorner) const {
        return atFirstCorner + perColumn * fromFirstCorner.x + perRow * fromFirstCorner.y;
    }

    T perColumn;
    T perRow;
    T atFirstCorner;
};

/// Mixes by a weight out of 256, two channels to a multiplication.
Pixel Mix(Pixel from, Pixel to, std::uint32_t weight) {
    constexpr std::uint32_t kEveryOther = 0x00FF00FF;
    const auto mixPair = [&](int shift) {
        // Each channel gets 16 bits to itself. The largest sum, 255 * 256 + 128, is 65408 and
        // still fits, so nothing spills into its neighbour.
        const std::uint32_t a = std::bit_cast<std::uint32_t>(from) >> shift & kEveryOther;
        const std::uint32_t b = std::bit_cast<std::uint32_t>(to) >> shift & kEveryOther;
        // The added 0x80 in each half rounds to the nearest: 0 and 200 at weight 128 give 25728 >>
        // 8, which is 100.
        return ((a * (256 - weight) + b * weight + 0x00800080) >> 8 & kEveryOther) << shift;
    };
    return std::bit_cast<Pixel>(mixPair(0) | mixPair(8));
}

/// At a point in the sheet's pixels.
Pixel Sample(const Sheet& sheet, Vec2 point) {
    const PixelImage& image = sheet.Image();
    const auto inSteps = [](float coordinate, int length) {
        // Counts in 256ths from the centre of the first texel. The upper limit leaves room for a
        // right or lower neighbour: with a length of 4 it is 767, which is texel 2 and a weight of
        // 255 towards texel 3.
        return static_cast<int>(
            std::clamp((coordinate - 0.5f) * 256 + 0.5f, 0.0f, (length - 1) * 256.0f - 1));
    };
    const int x = inSteps(point.x, image.Width());
    const int y = inSteps(point.y, image.Height());
    if (sheet.Filter() == TextureFilter::Point) return image.At((x + 128) / 256, (y + 128) / 256);

    const Pixel* upper = &image.At(x / 256, y / 256);
    // The next row starts one width further on, as the pixels are stored row after row.
    const Pixel* lower = upper + image.Width();
    return Mix(Mix(upper[0], upper[1], x % 256), Mix(lower[0], lower[1], x % 256), y % 256);
}

glm::vec4 Channels(Pixel pixel) {
    return {pixel.r, pixel.g, pixel.b, pixel.a};
}

void PaintOver(Pixel& target, Pixel texel, glm::vec4 tint) {
    // Texel and tint are both taken as multiplied by alpha. A texel of 255 with a tint of 0.5 over
    // 100 gives 178 at tint alpha 0.5, and 228 at alpha 0, where it only adds light.
    const float showThrough = 1 - texel.a * tint.a / 255;
    const auto blend = [&](std::uint8_t under, float over) {
        return static_cast<std::uint8_t>(std::clamp(over + under * showThrough + 0.5f, 0.0f, 255.0f));
    };
    target = {blend(target.r, texel.r * tint.r), blend(target.g, texel.g * tint.g),
              blend(target.b, texel.b * tint.b), 255};
}

void PaintTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const Sheet& sheet,
                   PixelImage& picture) {
    const Affine toScreen{b.position - a.position, c.position - a.position};
    // A sliver with next to no area has no usable inverse.
    if (std::abs(toScreen.Determinant()) < 1e-6f) return;

    const Affine toTriangle = toScreen.Inverse();
    const Vec2 sheetSize(sheet.Image().Width(), sheet.Image().Height());
    const Gradient points(toTriangle, a.uv * sheetSize, b.uv * sheetSize, c.uv * sheetSize);
    const Gradient tints(toTriangle, Channels(a.color) / 255.0f, Channels(b.color) / 255.0f,
                         Channels(c.color) / 255.0f);

    std::array corners{Snap(a.position), Snap(b.position), Snap(c.position)};
    // Sorted by height, the edge from top to bottom spans each row, and the other side changes
    // edge at the middle corner.
    std::sort(corners.begin(), corners.end(), [](Point p, Point q) { return p.y < q.y; });
    const auto [top, middle, bottom] = corners;

    const int endRow = std::min(FirstPixelFrom(bottom.y), picture.Height());
    for (int row = std::max(FirstPixelFrom(top.y), 0); row < endRow; ++row) {
        const int longEdge = FirstColumnFrom(top, bottom, row);
        const int shortEdge = row < FirstPixelFrom(middle.y) ? FirstColumnFrom(top, middle, row)
                                                             : FirstColumnFrom(middle, bottom, row);
        // The middle corner may lie on either side of the long edge, so the smaller column begins
        // the span, whichever way the triangle faces.
        const int begin = std::max(std::min(longEdge, shortEdge), 0);
        const int end = std::min(std::max(longEdge, shortEdge), picture.Width());

        // Measured from `a`, where the gradients start, not from the top corner, and after the
        // span is cut to the picture.
        const Vec2 start = Vec2(begin, row) + 0.5f - a.position;
        const Vec2 firstPoint = points.At(start);
        const glm::vec4 firstTint = tints.At(start);
        for (int x = begin; x < end; ++x) {
            const auto steps = static_cast<float>(x - begin);
            // Multiplying by the step instead of adding up keeps rounding errors from growing
            // along the row.
            const Pixel texel = Sample(sheet, firstPoint + points.perColumn * steps);
            if (texel.a > 0) PaintOver(picture.At(x, row), texel, firstTint + tints.perColumn * steps);
        }
    }
}

} // namespace

void Rasterize(const Frame& frame, PixelImage& picture) {
    // A picture of the right size is reused, and the fill then covers all that it held.
    if (picture.Width() != frame.width || picture.Height() != frame.height) {
        picture = PixelImage(frame.width, frame.height);
    }
    std::fill(picture.Pixels().begin(), picture.Pixels().end(), frame.background);

    for (const Batch& batch : frame.batches) {
        const auto vertices = frame.VerticesOf(batch);
        const auto indices = frame.IndicesOf(batch);
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            PaintTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                          *batch.sheet, picture);
        }
    }
}

} // namespace varelon
