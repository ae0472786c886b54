#pragma once

#include "platform/application/sdl_owned.h"
#include "platform/render/output/frame.h"

#include <map>

namespace varelon {

/// Puts frames on a window through the graphics card, or by way of `Rasterize` where there is none.
class WindowPainter {
public:
    /// Throws StartupError when the window cannot be drawn on at all.
    explicit WindowPainter(SDL_Window& window);

    /// In pixels.
    Vec2 OutputSize() const;

    /// With `vSync` it waits for the display.
    void Present(const Frame& frame, bool vSync);

private:
    void PaintWithCard(const Frame& frame);
    void PaintInMemory(const Frame& frame);
    SDL_Texture* UpToDateCopyOf(Sheet& sheet);
    SdlOwned<SDL_Texture> MakeTexture(const PixelImage& like);

    SdlOwned<SDL_Renderer> renderer;
    bool hasCard = false;
    bool waitsForDisplay = false;

    std::map<std::weak_ptr<Sheet>, SdlOwned<SDL_Texture>, std::owner_less<>> copies;

    PixelImage picture;
    SdlOwned<SDL_Texture> pictureCopy;
};

} // namespace varelon
