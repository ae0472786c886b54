#pragma once

#include "platform/render/drawing/drawable.h"
#include "platform/render/drawing/mesh.h"
#include "platform/render/sprite.h"

namespace varelon {

/// Shows any triangles, covered with a sprite or, without one, in plain colour.
class MeshRenderer final : public Drawable {
public:
    explicit MeshRenderer(Mesh mesh = {}, SpriteRef sprite = {});

    void Draw(DrawList& list) const override;

    Mesh mesh;
    SpriteRef sprite;
};

} // namespace varelon
