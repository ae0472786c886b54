#pragma once

#include "board/tiles/puzzle_tile.h"
#include "board_view/vfx/vfx_group.h"
#include "platform/engine/component.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace varelon {

class ParticleSystem;

/// The behaviour on an effect's object: how long it lasts and how it ends. The base waits its time and then
/// deactivates its object.
class VFXBase : public Component {
public:
    /// Seconds.
    virtual float EffectTime() const {
        return 0;
    }

    virtual void Trigger();
    virtual void Cleanup();

protected:
    virtual Sequence WaitAndDisable();

    SequenceHandle ending;
};

/// A burst of particles: it stops emitting after its time, and its object is destroyed once the last particle
/// has died.
class ParticleVFX : public VFXBase {
public:
    explicit ParticleVFX(ParticleSystem* system);

    float EffectTime() const override;
    void Trigger() override;
    void Cleanup() override;

protected:
    Sequence WaitAndDisable() override;
    /// Finds a system among the children when the one it was given is gone.
    void RepairSystem();
    std::vector<ParticleSystem*> Systems() const;

    Handle<ParticleSystem> system;
};

/// Particles that home in on a tile, following it as it falls, and tell its view when they arrive.
class ProjectileVFX final : public ParticleVFX {
public:
    using ParticleVFX::ParticleVFX;

    float EffectTime() const override {
        return 0;
    }

    void SetProjectilePositions(Vec2 origin, Vec2 target);
    void SetProjectilePositions(Vec2 origin, const TileHandle& target);

    bool IsMoving() const {
        return moving;
    }

    float maxSpeed = 4;
    float acceleration = 8;
    float variance = 0.05f;
    float startSpeed = 0.6f;
    VFXGroup hitVFX;

private:
    void Update() override;
    Sequence WaitAndDisable() override;

    float acc = 0;
    bool moving = false;
    float vel = 0;
    TileHandle targetTile;
    Vec2 targetPosition{};
    Vec2 dir{};
};

/// Particles that follow a dragged tile until the drag ends.
class TrackedVFX final : public VFXBase {
public:
    explicit TrackedVFX(ParticleSystem* system);

    float EffectTime() const override;
    void Trigger() override;
    void Cleanup() override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<ParticleSystem> system;
};

/// Effects that a tile's art carries with it, played by its own animations.
class TileGraphicVFX final : public Component {
public:
    enum class VFXType { None = 0, Appear = 1, Selected = 2, Moved = 3, Broken = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(VFXType, None, Appear, Selected, Moved, Broken)

    struct TileVFX {
        VFXType fxType = VFXType::None;
        Handle<VFXBase> vfxObject;
        float overrideTime = 0;
        bool hideBaseGraphic = false;
    };

    TileGraphicVFX(Node* baseGraphic, std::vector<TileVFX> tileVFX);

    /// Seconds that the effect lasts; 0 when there is none of that kind.
    float TriggerFx(VFXType fx);
    void Cleanup();

private:
    Handle<Node> baseGraphic;
    std::vector<TileVFX> tileVFX;
};

} // namespace varelon
