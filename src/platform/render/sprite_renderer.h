#pragma once

#include "platform/render/drawing/drawable.h"
#include "platform/render/sprite.h"

namespace varelon {

/// Shows a sprite with its pivot on the node, as large as its pixels per unit make it.
class SpriteRenderer final : public Drawable {
public:
    explicit SpriteRenderer(SpriteRef sprite = {}, Sorting place = {});

    void Draw(DrawList& list) const override;

    /// Nothing is drawn while it is empty.
    SpriteRef sprite;
};

} // namespace varelon
