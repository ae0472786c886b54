/*
 * Loads, saves and combines pictures held as RGBA rows without padding between them. SDL does the
 * reading and writing of PNG files, and its failures become PackErrors. BleedColors and Paste
 * ready a picture for filtered drawing, inside its transparent parts and around its edge.
 */
#include "packer/pictures/bitmap.h"

#include "packer/pack_error.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

namespace varelon {
namespace {

using Surface =
    std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

/// The decoder sets itself up on first use, which is not safe on two threads at once.
void PreparePng() {
    // A static local is initialised once, and other threads that arrive meanwhile wait for it.
    [[maybe_unused]] static const int kReady = IMG_Init(IMG_INIT_PNG);
}

} // namespace

Bitmap::Bitmap(glm::ivec2 size) : size(size), pixels(static_cast<std::size_t>(size.x) * size.y) {}

Bitmap Bitmap::LoadPng(const std::filesystem::path& file) {
    PreparePng();
    const Surface decoded(IMG_Load(file.c_str()));
    if (!decoded) throw PackError("cannot read {}: {}", file.string(), SDL_GetError());

    Bitmap bitmap({decoded->w, decoded->h});
    if (SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), decoded->w * sizeof(Pixel)) != 0) {
        throw PackError("cannot convert {}: {}", file.string(), SDL_GetError());
    }
    return bitmap;
}

void Bitmap::SavePng(const std::filesystem::path& file) {
    PreparePng();
    // The surface borrows the pixels and does not free them, so it must not outlive this bitmap.
    const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32,
                                                          size.x * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32));
    if (!view || IMG_SavePNG(view.get(), file.c_str()) != 0) {
        throw PackError("cannot write {}: {}", file.string(), SDL_GetError());
    }
}

void Bitmap::BleedColors() {
    // One pixel is as far as bilinear filtering looks.
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Working in place is fine because a filled pixel keeps alpha 0, so it never passes
            // its colour on to the next one.
            if (Pixel& pixel = At(x, y); pixel.a == 0) pixel = VisibleColorAround(x, y);
        }
    }
}

Bitmap::Pixel Bitmap::VisibleColorAround(int x, int y) const {
    Pixel strongest{};
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, size.y - 1); ++row) {
        const Pixel* line = &At(0, row);
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, size.x - 1); ++column) {
            // On equal alpha the first in reading order wins.
            if (line[column].a > strongest.a) strongest = line[column];
        }
    }
    strongest.a = 0;
    return strongest;
}

// The position is that of the picture itself; the border lies outside it, so the target needs that
// much room on all sides. A slot at 0, 0 on a page of its own therefore takes an extrusion of 0.
// The picture must have at least one pixel.
void Bitmap::Paste(const Bitmap& picture, glm::ivec2 position, int extrusion) {
    const int width = picture.size.x;
    for (int y = -extrusion; y < picture.size.y + extrusion; ++y) {
        // With a height of 10 and an extrusion of 2, rows -2 and -1 repeat row 0, and rows 10 and
        // 11 repeat row 9.
        const Pixel* from = &picture.At(0, std::clamp(y, 0, picture.size.y - 1));
        Pixel* to = &At(position.x, position.y + y);
        std::fill_n(to - extrusion, extrusion, from[0]);
        std::copy_n(from, width, to);
        std::fill_n(to + width, extrusion, from[width - 1]);
    }
}

} // namespace varelon
