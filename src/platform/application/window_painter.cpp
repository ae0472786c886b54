/*
 * Draws a Frame in the window by one of two routes, chosen once in the constructor by whether the
 * renderer accepts the premultiplied blend. With a card, each batch is drawn as triangles from a
 * texture copy of its sheet, kept from frame to frame. Otherwise the frame is rasterized into
 * `picture`, which is uploaded whole and stretched over the window. Present ends both routes by
 * showing the result.
 */
#include "platform/application/window_painter.h"

#include "platform/application/application.h"
#include "platform/render/output/rasterizer.h"

#include <fmt/format.h>

namespace varelon {
namespace {

// Colours count as already multiplied by their alpha: white at half alpha is stored as 0.5, and
// over 0.4 it gives 0.5 + 0.4 * 0.5 = 0.7.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void Upload(const PixelImage& image, const PixelRect& area, SDL_Texture* texture) {
    if (area.IsEmpty()) return;
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    // The pitch is that of the whole image, not of the area, so that each row of a part is found
    // in its place.
    SDL_UpdateTexture(texture, &target, &image.At(area.x, area.y), image.Width() * sizeof(Pixel));
}

} // namespace

WindowPainter::WindowPainter(SDL_Window& window) : renderer(SDL_CreateRenderer(&window, -1, 0)) {
    if (!renderer) throw StartupError(fmt::format("The game cannot draw in its window: {}.", SDL_GetError()));

    // SDL's software renderer, which is no good for the game's triangles, also refuses this blend.
    hasCard = SDL_SetRenderDrawBlendMode(renderer.get(), PremultipliedBlend()) == 0;
}

Vec2 WindowPainter::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    return {width, height};
}

void WindowPainter::Present(const Frame& frame, bool vSync) {
    // The renderer was created without vsync, which matches the initial false, so SDL is told only
    // of changes.
    if (std::exchange(waitsForDisplay, vSync) != vSync) SDL_RenderSetVSync(renderer.get(), vSync);

    if (hasCard) {
        PaintWithCard(frame);
    } else {
        PaintInMemory(frame);
    }
    SDL_RenderPresent(renderer.get());
}

void WindowPainter::PaintWithCard(const Frame& frame) {
    // Frees the textures of sheets that are gone. The map orders its keys by owner, which expiry
    // does not alter, so its order still holds.
    std::erase_if(copies, [](const auto& copy) { return copy.first.expired(); });

    SDL_SetRenderDrawColor(renderer.get(), frame.background.r, frame.background.g, frame.background.b, 255);
    SDL_RenderClear(renderer.get());

    static_assert(sizeof(Pixel) == sizeof(SDL_Color));
    constexpr int kStride = sizeof(ScreenVertex);
    for (const Batch& batch : frame.batches) {
        if (batch.indexCount == 0) continue;
        const ScreenVertex& first = frame.VerticesOf(batch).front();
        // SDL reads positions, colours and uvs out of the same vertices, a whole ScreenVertex
        // apart. Indices count from the batch's first vertex, since that is where the pointers
        // start.
        SDL_RenderGeometryRaw(renderer.get(), UpToDateCopyOf(*batch.sheet), &first.position.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.uv.x, kStride,
                              static_cast<int>(batch.vertexCount), frame.IndicesOf(batch).data(),
                              static_cast<int>(batch.indexCount), sizeof(int));
    }
}

void WindowPainter::PaintInMemory(const Frame& frame) {
    // Compared before Rasterize writes to the picture. A texture cannot change its size, so
    // another size needs a new one.
    const bool isResized = picture.Width() != frame.width || picture.Height() != frame.height;
    Rasterize(frame, picture);
    if (isResized || !pictureCopy) pictureCopy = MakeTexture(picture);

    Upload(picture, {0, 0, picture.Width(), picture.Height()}, pictureCopy.get());
    SDL_RenderCopy(renderer.get(), pictureCopy.get(), nullptr, nullptr);
}

SDL_Texture* WindowPainter::UpToDateCopyOf(Sheet& sheet) {
    // The first sight of a sheet adds an empty entry. Should MakeTexture throw, it stays empty and
    // the next call tries again.
    auto& copy = copies[sheet.weak_from_this()];
    if (!copy) {
        copy = MakeTexture(sheet.Image());
        SDL_SetTextureBlendMode(copy.get(), PremultipliedBlend());
        SDL_SetTextureScaleMode(copy.get(), sheet.Filter() == TextureFilter::Point ? SDL_ScaleModeNearest
                                                                                   : SDL_ScaleModeLinear);
    }
    Upload(sheet.Image(), sheet.TakeChanges(), copy.get());
    return copy.get();
}

// Only the size of `like` is used; the pixels come with a later Upload.
SdlOwned<SDL_Texture> WindowPainter::MakeTexture(const PixelImage& like) {
    SdlOwned<SDL_Texture> texture(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_STATIC, like.Width(), like.Height()));
    if (!texture) throw std::runtime_error(fmt::format("A texture cannot be made: {}", SDL_GetError()));
    return texture;
}

} // namespace varelon
