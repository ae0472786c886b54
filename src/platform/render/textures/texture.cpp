/*
 * Moves the given picture into the texture and stores its filter.
 */
#include "platform/render/textures/texture.h"

namespace varelon {

Texture::Texture(PixelImage image, TextureFilter filter) : image(std::move(image)), filter(filter) {}

} // namespace varelon
