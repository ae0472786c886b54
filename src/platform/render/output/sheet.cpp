/*
 * Packs pictures in rows onto one image and paints them there with premultiplied alpha. A patch
 * has to be reserved before it is painted, and its margin takes up room as well. Painting copies
 * or shrinks the source, then repeats the outermost pixels into the margin, then widens the one
 * rectangle of changes that TakeChanges hands over and empties.
 */
#include "platform/render/output/sheet.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <utility>

namespace varelon {
namespace {

// Adding 127 before the division rounds to the nearest value: a channel of 3 at alpha 128 is 384 /
// 255, about 1.5, and becomes 2.
Pixel Premultiplied(Pixel pixel) {
    const auto scale = [&](int channel) {
        return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255);
    };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

/// Visits the source pixels under one pixel of a shorter row or column, with the share that each has of it.
template <class Visitor>
void ForEachCovered(int index, int length, int sourceLength, Visitor visit) {
    // In steps so small that both kinds of pixel are a whole number of them.
    const int begin = index * sourceLength;
    const int end = begin + sourceLength;
    // With 3 source pixels under 2, index 0 spans steps 0 to 3: source 0 fills two of them and
    // source 1 the last, for shares of 2/3 and 1/3. The shares of one index add up to 1.
    for (int source = begin / length; source * length < end; ++source) {
        const int overlap = std::min(end, (source + 1) * length) - std::max(begin, source * length);
        visit(source, static_cast<float>(overlap) / sourceLength);
    }
}

} // namespace

std::optional<Patch> Sheet::Reserve(int width, int height) {
    const int fullWidth = width + 2 * kMargin;
    const int fullHeight = height + 2 * kMargin;

    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& candidate) {
        // A shelf of height 40 takes full heights from 21 to 40, so a low picture does not waste a
        // high row.
        const bool isSnug = fullHeight <= candidate.height && 2 * fullHeight > candidate.height;
        return isSnug && candidate.used + fullWidth <= image.Width();
    });
    if (shelf == shelves.end()) {
        const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
        // Checked before a shelf is added, so a failed call leaves the sheet as it was.
        if (top + fullHeight > image.Height() || fullWidth > image.Width()) return std::nullopt;
        shelf = shelves.insert(shelves.end(), {top, fullHeight});
    }

    // The patch leaves out its margin, but the shelf is charged for it: two pictures 10 wide start
    // at x = 1 and x = 13.
    const PixelRect area{shelf->used + kMargin, shelf->top + kMargin, width, height};
    shelf->used += fullWidth;
    return Patch{this, area};
}

void Sheet::Paint(const PixelRect& area, const PixelImage& source, const PixelRect& sourceArea) {
    if (area.width == sourceArea.width && area.height == sourceArea.height) {
        Copy(area, source, sourceArea);
    } else {
        Shrink(area, source, sourceArea);
    }
    // Reads the patch's finished pixels back from the image, so it has to follow the copying or
    // shrinking.
    PaintMargin(area);
    NoteChange({area.x - kMargin, area.y - kMargin, area.width + 2 * kMargin, area.height + 2 * kMargin});
}

// Pixels and noted changes stay; only the room is given out anew, so older patches may be painted
// over.
void Sheet::Clear() {
    shelves.clear();
}

PixelRect Sheet::TakeChanges() {
    return std::exchange(changes, {});
}

void Sheet::Copy(const PixelRect& area, const PixelImage& source, const PixelRect& sourceArea) {
    for (int row = 0; row < area.height; ++row) {
        const Pixel* from = &source.At(sourceArea.x, sourceArea.y + row);
        std::transform(from, from + area.width, &image.At(area.x, area.y + row), Premultiplied);
    }
}

void Sheet::Shrink(const PixelRect& area, const PixelImage& source, const PixelRect& sourceArea) {
    std::vector<glm::vec4> columns;
    for (int row = 0; row < area.height; ++row) {
        columns.assign(sourceArea.width, glm::vec4(0));
        ForEachCovered(row, area.height, sourceArea.height, [&](int sourceRow, float share) {
            const Pixel* pixel = &source.At(sourceArea.x, sourceArea.y + sourceRow);
            for (glm::vec4& column : columns) {
                // The fourth channel is 255, so the same weight that premultiplies the colours
                // also yields the alpha.
                column += glm::vec4(pixel->r, pixel->g, pixel->b, 255) * (share / 255 * pixel->a);
                ++pixel;
            }
        });

        for (int x = 0; x < area.width; ++x) {
            // Starts at a half because the conversion to bytes cuts off the fraction.
            glm::vec4 sum(0.5f);
            ForEachCovered(x, area.width, sourceArea.width,
                           [&](int sourceX, float share) { sum += columns[sourceX] * share; });
            const glm::vec<4, std::uint8_t> bytes(sum);
            image.At(area.x + x, area.y + row) = {bytes.r, bytes.g, bytes.b, bytes.a};
        }
    }
}

void Sheet::PaintMargin(const PixelRect& area) {
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    for (int row = area.y; row < bottom; ++row) {
        image.At(area.x - 1, row) = image.At(area.x, row);
        image.At(right, row) = image.At(right - 1, row);
    }
    // Copied after the sides, and two pixels wider than the patch, so that the corners are filled
    // too.
    std::copy_n(&image.At(area.x - 1, area.y), area.width + 2, &image.At(area.x - 1, area.y - 1));
    std::copy_n(&image.At(area.x - 1, bottom - 1), area.width + 2, &image.At(area.x - 1, bottom));
}

void Sheet::NoteChange(const PixelRect& area) {
    // Without this, an empty rectangle at the origin would stretch the union to the sheet's top
    // left corner.
    if (changes.IsEmpty()) changes = area;

    const int left = std::min(changes.x, area.x);
    const int top = std::min(changes.y, area.y);
    const int right = std::max(changes.x + changes.width, area.x + area.width);
    const int bottom = std::max(changes.y + changes.height, area.y + area.height);
    changes = {left, top, right - left, bottom - top};
}

} // namespace varelon
