/*
 * Scales a sprite's node by its vertical speed, measured from the change in world position between
 * frames. Above half a unit per second the stretch follows the speed; below that a damped spring
 * carries it back through a squash to rest.
 */
#include "board_view/graphics/squash_and_stretch.h"

#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varelon {

SquashAndStretch::SquashAndStretch(SpriteRenderer& spriteRenderer) : spriteRenderer(spriteRenderer) {}

void SquashAndStretch::OnEnable() {
    lastPosition.reset();
    stretch = 0;
    velocity = 0;
    lastSpeed = 0;
    atRest = true;
    GetNode().SetScale(1.f);
}

void SquashAndStretch::LateUpdate() {
    const float delta = Clock::Delta();
    const Vec3 position = GetNode().WorldPosition();
    // The first frame after enabling has no earlier position, and a zero delta cannot be divided
    // by, so both just record the position.
    if (!lastPosition || delta <= 0) {
        lastPosition = position;
        return;
    }
    const float speed = (position.y - lastPosition->y) / delta;
    lastPosition = position;

    // Moving stretches along the way; stopping hard hands the motion to a spring, which squashes.
    if (std::abs(speed) > 0.5f) {
        stretch = std::clamp(std::abs(speed) * stretchPerSpeed, 0.f, maxStretch);
        velocity = 0;
    } else {
        // Happens on the one frame where motion stops: a last speed of 9 gives a velocity of
        // -2.268, which drives the stretch below zero.
        if (std::abs(lastSpeed) > 0.5f) velocity = -std::abs(lastSpeed) * stretchPerSpeed * recovery * 1.5f;
        velocity += (-stretch * recovery * recovery - velocity * 2 * 0.35f * recovery) * delta;
        stretch += velocity * delta;
        stretch = std::clamp(stretch, -maxStretch, maxStretch);
    }
    lastSpeed = speed;
    // At rest the art is left alone, so that a hint may swell it.
    const bool resting = std::abs(stretch) < 1e-3f && std::abs(velocity) < 1e-3f && std::abs(speed) <= 0.5f;
    if (resting) {
        stretch = 0;
        velocity = 0;
        // The scale is reset once, on entering rest.
        if (!std::exchange(atRest, true)) GetNode().SetScale(1.f);
        return;
    }
    atRest = false;
    GetNode().SetScale(Vec2{1 - stretch * 0.6f, 1 + stretch});
}

} // namespace varelon
