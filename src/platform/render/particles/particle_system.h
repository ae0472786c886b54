#pragma once

#include "platform/library/random.h"
#include "platform/render/drawing/drawable.h"
#include "platform/render/particles/particle_settings.h"

#include <glm/vec4.hpp>

#include <optional>
#include <span>
#include <vector>

namespace varelon {

/// Emits, moves and draws particles in game time. It has a generator of its own, so effects take no draw from
/// SharedRandom, and it allocates nothing while it runs. Disabling it stops and clears it.
///
/// An effect is a system with more of them below it: Play, Stop, Clear and IsPlaying cover all that are
/// enabled on this node and on its active descendants.
class ParticleSystem final : public Drawable {
public:
    /// In the world's units or the node's, as the settings' space says.
    struct Particle {
        Vec2 position{};
        Vec2 velocity{};
        Vec2 gravity{};
        Vec2 size{};
        float rotation = 0;
        float spin = 0;
        float age = 0;
        float life = 0;
        Color color;
        std::size_t sprite = 0;
    };

    explicit ParticleSystem(ParticleSettings settings, Sorting place = {SortingLayer::Effects},
                            Blend blending = Blend::Normal);

    /// Emits from the start of the duration. A system that is emitting already just goes on.
    void Play();
    /// Stops emitting; the particles live out their lives.
    void Stop();
    /// Removes the particles; emission goes on.
    void Clear();

    /// While it is emitting or any particle lives.
    bool IsPlaying() const;

    // The rest are about this system alone.

    bool IsEmitting() const {
        return emitting;
    }

    float Duration() const {
        return settings.duration;
    }

    /// The longest that a particle lives.
    float Lifetime() const {
        return settings.life.max;
    }

    const ParticleSettings& Settings() const {
        return settings;
    }

    /// Oldest first.
    std::span<const Particle> Particles() const {
        return particles;
    }

    /// Values that an effect works out for each live particle, oldest first, as a shader would read them:
    /// each particle's colour is multiplied by its entry (x, y, z and w as red, green, blue and alpha).
    /// Particles beyond the list are drawn as they are. It holds until it is set again.
    void SetCustomData(std::span<const glm::vec4> data);

    std::span<const glm::vec4> CustomData() const {
        return customData;
    }

    void Draw(DrawList& list) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Animate() override;

    void StartEmitting();
    void Emit(float seconds);
    void EmitWithinLap(float seconds, float secondsAfter);
    void Spawn(float age);
    void PlaceInWorld(Particle& particle, float age) const;
    void Move(Particle& particle, float seconds) const;
    float Pick(ParticleSettings::Range range);

    ParticleSettings settings;
    Random random{NextSeed()};
    std::vector<Particle> particles;
    std::vector<glm::vec4> customData;

    bool emitting = false;
    float lapTime = 0;
    std::size_t nextBurst = 0;
    /// The part of a particle that the rate has earned so far.
    float owed = 0;
    /// Where the node was a frame ago, so that a fast one leaves an even trail.
    std::optional<Vec2> lastOrigin;
};

} // namespace varelon
