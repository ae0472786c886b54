/*
 * Adds the sprite to the draw list as one rectangle, placed so that its pivot falls on the origin.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/drawing/draw_list.h"

namespace varelon {

SpriteRenderer::SpriteRenderer(SpriteRef sprite, Sorting place) : sprite(std::move(sprite)) {
    sorting = place;
}

void SpriteRenderer::Draw(DrawList& list) const {
    if (sprite) list.AddRect(sprite, sprite.Bounds());
}

} // namespace varelon
