#pragma once

#include "platform/library/bytes.h"
#include "platform/library/color.h"
#include "platform/library/page_allocator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace varelon {

/// Four bytes, in this order in memory.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(Pixel, Pixel) = default;
};

/// Each channel is clamped, and rounded with ties to even.
Pixel ToPixel(Color color);
Color ToColor(Pixel pixel);

/// A rectangle of whole pixels, from the top left corner of an image.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const {
        return width <= 0 || height <= 0;
    }
};

/// A picture in memory. As in image files, and unlike the rest of the game, **row 0 is the top row**.
class PixelImage {
public:
    /// The longest side that a texture or a decoded file may have.
    static constexpr int kMaxSide = 4096;

    /// Reads a PNG or JPEG file, on any thread. Throws std::runtime_error for anything else, and for a
    /// picture over kMaxSide, before memory is set aside for it.
    static PixelImage Decode(ByteView file);

    PixelImage() = default;
    PixelImage(int width, int height, Pixel fill = {});

    int Width() const {
        return width;
    }

    int Height() const {
        return height;
    }

    Pixel& At(int x, int row) {
        return pixels[IndexOf(x, row)];
    }

    const Pixel& At(int x, int row) const {
        return pixels[IndexOf(x, row)];
    }

    /// Row after row, with no gaps.
    std::span<Pixel> Pixels() {
        return pixels;
    }

    std::span<const Pixel> Pixels() const {
        return pixels;
    }

    Bytes EncodePng() const;

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

private:
    std::size_t IndexOf(int x, int row) const {
        return static_cast<std::size_t>(row) * width + x;
    }

    int width = 0;
    int height = 0;
    /// A page or a sheet is many megabytes, made on a worker or for a scene, and dropped with it.
    std::vector<Pixel, PageAllocator<Pixel>> pixels;
};

} // namespace varelon
