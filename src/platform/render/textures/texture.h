#pragma once

#include "platform/library/callback.h"
#include "platform/library/pictures/pixel_image.h"

#include <cstdint>

namespace varelon {

enum class TextureFilter { Smooth, Point };

/// Pixels (with straight alpha) that can be drawn. Share it with a SpriteRef to show it:
/// `SpriteRef(std::make_shared<Texture>(image))`. It needs no window, and costs nothing until it is drawn.
class Texture {
public:
    explicit Texture(PixelImage image, TextureFilter filter = TextureFilter::Smooth);

    int Width() const {
        return image.Width();
    }

    int Height() const {
        return image.Height();
    }

    TextureFilter Filter() const {
        return filter;
    }

    const PixelImage& Image() const {
        return image;
    }

    /// The pixels, to be changed or replaced before the frame is drawn. Ask again for every change.
    PixelImage& Edit() {
        ++revision;
        return image;
    }

    /// How often it was edited.
    std::uint64_t Revision() const {
        return revision;
    }

    /// The last chance to edit it, for pixels that are only worth making when they are seen.
    Callback<> beforeDrawing;

private:
    PixelImage image;
    TextureFilter filter;
    std::uint64_t revision = 0;
};

} // namespace varelon
