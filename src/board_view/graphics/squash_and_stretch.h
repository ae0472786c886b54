#pragma once

#include "platform/engine/component.h"
#include "platform/library/geometry.h"

namespace varelon {

class SpriteRenderer;

/// Squashes a tile's art as it lands and stretches it as it falls, by how fast its node moves up or down, and
/// springs back when it comes to rest. Faces and hints find the art's sprite through it.
class SquashAndStretch final : public Component {
public:
    explicit SquashAndStretch(SpriteRenderer& spriteRenderer);

    SpriteRenderer& Renderer() const {
        return spriteRenderer;
    }

    /// How much a speed of one unit a second stretches.
    float stretchPerSpeed = 0.012f;
    float maxStretch = 0.22f;
    /// How fast it springs back, per second.
    float recovery = 14;

private:
    void OnEnable() override;
    void LateUpdate() override;

    SpriteRenderer& spriteRenderer;
    std::optional<Vec3> lastPosition;
    float lastSpeed = 0;
    float stretch = 0;
    float velocity = 0;
    bool atRest = true;
};

} // namespace varelon
