#pragma once

#include "platform/engine/animation/keyframes.h"
#include "platform/library/color.h"
#include "platform/render/sprite.h"

#include <vector>

namespace varelon {

/// What a ParticleSystem emits. Lengths are in the units of its node, times in seconds, and angles in degrees
/// counter-clockwise from the right.
///
///     ParticleSettings{.bursts = {{.count = 12}}, .life = {0.4f, 0.7f}, .speed = {2, 5}, .size = 0.3f,
///                      .sprites = {SpriteRef("effects/star")}, .gravity = {0, -9}}
struct ParticleSettings {
    /// One value, or two for each particle to draw between.
    struct Range {
        constexpr Range(float value) : min(value), max(value) {}
        constexpr Range(float min, float max) : min(min), max(max) {}

        float min;
        float max;
    };

    struct Burst {
        /// Into the duration.
        float time = 0;
        int count = 0;
    };

    /// Where particles are born. A Ring is the rim of the Disc.
    enum class Shape { Disc, Ring, Box };

    /// Particles in the World stay behind when the node moves; Local ones move with it.
    enum class Space { World, Local };

    // ---- Emission

    bool playOnEnable = true;
    /// How long it emits, or how long one lap is.
    float duration = 1;
    bool loop = false;
    /// Particles a second.
    float rate = 0;
    std::vector<Burst> bursts;
    /// No more are born while so many live.
    int maxParticles = 256;
    Space space = Space::World;

    // ---- Birth

    Shape shape = Shape::Disc;
    /// Half the shape's width and height.
    Vec2 extent{};
    /// From a Disc or a Ring they fly straight outwards, so this also picks the slice that they are born in.
    Range direction{0, 360};
    Range life = 1;
    /// Negative for inwards.
    Range speed = 0;
    /// The width; the height follows from the sprite.
    Range size = 1;
    Range rotation = 0;
    /// Degrees a second.
    Range spin = 0;
    /// Each particle takes one of each. With none, it is a plain square, or white.
    std::vector<SpriteRef> sprites;
    std::vector<Color> colors;

    // ---- Flight

    Vec2 gravity{};
    /// Speed dies away at this rate: 1 leaves a third of it after a second.
    float drag = 0;
    /// Points the sprite's right side the way that it flies, for streaks.
    bool faceVelocity = false;
    /// Factors, from birth (time 0) to death (1).
    Keyframes<float> sizeOverLife{{0, 1}};
    Keyframes<Color> colorOverLife{{0, kWhite}};
};

} // namespace varelon
