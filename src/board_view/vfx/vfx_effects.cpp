/*
 * Runs visual effects that are triggered, last for a time and then clean up after themselves. The
 * base sets the pattern: Trigger starts a waiting sequence, and that sequence ends in Cleanup.
 * Particle bursts also wait for their last particles, projectiles wait for their flight to end,
 * and drag trails end with the DragEnd message instead of a timer. A tile's own effects are looked
 * up by kind and handed on to these classes.
 */
#include "board_view/vfx/vfx_effects.h"

#include "board_view/graphics/puzzle_tile_graphic.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/random.h"
#include "platform/render/particles/particle_system.h"

#include <algorithm>

namespace varelon {
namespace {

void PlayAll(const std::vector<ParticleSystem*>& systems) {
    for (auto* system : systems)
        system->Play();
}

// Stops the systems emitting; the wait ends once their last particles have died.
auto StopEmitting(std::vector<ParticleSystem*> systems) {
    for (auto* each : systems)
        each->Stop();
    // The list moves into the condition, so it outlives this call. It holds plain pointers, so the
    // systems must exist until the wait is over. An empty list ends the wait at once.
    return Until([systems = std::move(systems)] {
        return std::none_of(systems.begin(), systems.end(),
                            [](const ParticleSystem* each) { return each->IsPlaying(); });
    });
}

} // namespace

// ---- The base

void VFXBase::Trigger() {
    // Triggering again while an effect runs starts its time over, so the earlier wait cannot end
    // the new run.
    RestartSequence(ending, WaitAndDisable());
}

Sequence VFXBase::WaitAndDisable() {
    co_await Seconds(EffectTime());
    Cleanup();
}

void VFXBase::Cleanup() {
    // The node is only switched off and can be used again, whereas ParticleVFX destroys its node.
    GetNode().SetActive(false);
}

// ---- Particle bursts

ParticleVFX::ParticleVFX(ParticleSystem* system) : system(system) {}

// Without a system the time is 0, and the wait goes straight on to stopping the particles.
float ParticleVFX::EffectTime() const {
    const ParticleSystem* own = system.Get();
    return own ? own->Duration() : 0;
}

void ParticleVFX::RepairSystem() {
    if (system) return;
    if (auto* found = GetNode().GetInChildren<ParticleSystem>(Search::IncludeInactive)) {
        system = found;
        Log::Warning("System reference was lost! Found new system: {}", found->GetNode().Name());
    }
}

std::vector<ParticleSystem*> ParticleVFX::Systems() const {
    return GetNode().GetAllInChildren<ParticleSystem>(Search::IncludeInactive);
}

// The repair comes first because EffectTime reads the system's duration. The node is switched on
// before its systems are played.
void ParticleVFX::Trigger() {
    RepairSystem();
    GetNode().SetActive(true);
    PlayAll(Systems());
    RestartSequence(ending, WaitAndDisable());
}

// Emission runs for the full duration first. Only then are the systems stopped, and the node stays
// until the last particle is gone, so the burst fades instead of vanishing.
Sequence ParticleVFX::WaitAndDisable() {
    co_await Seconds(EffectTime());
    co_await StopEmitting(Systems());
    Cleanup();
}

void ParticleVFX::Cleanup() {
    GetNode().Destroy();
}

// ---- Homing projectiles

void ProjectileVFX::SetProjectilePositions(Vec2 origin, Vec2 target) {
    GetNode().SetPosition(Vec3(origin, 0));
    targetPosition = target;
    // Spreads the acceleration so that projectiles fired together drift apart: 10 with a variance
    // of 0.2 gives a value between 8 and 12.
    acc = SharedRandom().Range(acceleration * (1 - variance), acceleration * (1 + variance));
    vel = startSpeed;
    moving = true;
}

void ProjectileVFX::SetProjectilePositions(Vec2 origin, const TileHandle& target) {
    targetTile = target;
    const IPuzzleTile* tile = target.Get();
    // Half a unit is added on both axes, so a tile at (3, 4) is aimed at as (3.5, 4.5). Without a
    // tile the target is the origin itself, and the flight ends on the next Update.
    SetProjectilePositions(origin, tile ? Vec2(tile->Position()) + Vec2(0.5f) : origin);
}

void ProjectileVFX::Update() {
    if (!moving) return;
    const float delta = Clock::Delta();
    const Vec2 here(GetNode().Position());
    // The aim follows a tile that moves during the flight. Once the tile is gone, the projectile
    // flies on to the last known position.
    if (const IPuzzleTile* tile = targetTile.Get()) {
        targetPosition = Vec2(tile->Position()) + Vec2(0.5f);
        const Vec2 toTarget = targetPosition - here;
        const float distance = glm::length(toTarget);
        // A distance of almost 0 gives no direction, which avoids a division by zero.
        dir = distance <= 1e-5f ? Vec2{} : toTarget / distance;
    } else if (const Vec2 toTarget = targetPosition - here; glm::length(toTarget) > 1e-5f) {
        dir = glm::normalize(toTarget);
    }
    // A start speed at or above the maximum is left as it is; only slower projectiles speed up,
    // and no further than the maximum.
    if (vel < maxSpeed) vel = std::clamp(vel + acc * delta, 0.f, maxSpeed);
    const float step = vel * delta;
    const Vec2 toTarget = targetPosition - here;
    // Lands when the rest of the way fits into this frame's step, so the projectile cannot
    // overshoot and circle its target. At speed 10 and a frame of 0.02 seconds the step is 0.2;
    // with 0.15 left, 0.0225 <= 0.04 holds and it snaps to the target.
    if (glm::dot(toTarget, toTarget) <= step * step) {
        GetNode().SetPosition(Vec3(targetPosition, 0));
        moving = false;
        return;
    }
    GetNode().SetPosition(Vec3(here + step * dir, 0));
}

Sequence ProjectileVFX::WaitAndDisable() {
    // Update clears the flag on arrival. The positions must be set before this sequence starts,
    // since it does not wait while nothing is moving.
    co_await Until([this] { return !moving; });
    // The tile and the hit effect react on arrival, before the wait for the trail's last
    // particles, which would delay them.
    if (auto* graphic = PuzzleTileGraphic::Of(targetTile.Get())) graphic->ProjectileContact();
    if (hitVFX.IsValid()) VFXExtensions::Play(hitVFX, GetNode().WorldPosition());
    co_await StopEmitting(Systems());
    Cleanup();
}

// ---- Drag trails

TrackedVFX::TrackedVFX(ParticleSystem* system) : system(system) {}

float TrackedVFX::EffectTime() const {
    const ParticleSystem* own = system.Get();
    return own ? own->Duration() : 0;
}

void TrackedVFX::OnEnable() {
    if (!system) {
        if (auto* found = GetNode().GetInChildren<ParticleSystem>(Search::IncludeInactive)) {
            system = found;
            Log::Warning("System reference was lost! Found new system: {}", found->GetNode().Name());
        }
    }
    // Listens only while enabled. Cleanup switches the node off, and OnDisable then takes the
    // listener away again.
    MessageCenter::AddListener<MessageID::DragEnd>(*this, [this] { Cleanup(); });
}

void TrackedVFX::OnDisable() {
    MessageCenter::RemoveListener<MessageID::DragEnd>(*this);
}

void TrackedVFX::Trigger() {
    if (!system) return;
    GetNode().SetActive(true);
    for (auto* each : GetNode().GetAllInChildren<ParticleSystem>(Search::IncludeInactive))
        each->Play();
}

void TrackedVFX::Cleanup() {
    if (!system) return;
    for (auto* each : GetNode().GetAllInChildren<ParticleSystem>(Search::IncludeInactive)) {
        each->Stop();
        // Stopping alone would leave living particles in place. Clearing removes them, so none are
        // left over when the node is next switched on.
        each->Clear();
    }
    GetNode().SetActive(false);
}

// ---- Effects on a tile's own art

TileGraphicVFX::TileGraphicVFX(Node* baseGraphic, std::vector<TileVFX> tileVFX)
    : baseGraphic(baseGraphic), tileVFX(std::move(tileVFX)) {}

// Starts the first entry of the given kind and returns the seconds it counts for, or 0 if there is
// none.
float TileGraphicVFX::TriggerFx(VFXType fx) {
    const auto entry =
        std::find_if(tileVFX.begin(), tileVFX.end(), [fx](const TileVFX& each) { return each.fxType == fx; });
    if (entry == tileVFX.end()) return 0;
    if (Node* base = baseGraphic.Get(); base && entry->hideBaseGraphic) base->SetActive(false);
    VFXBase* effect = entry->vfxObject.Get();
    if (effect) effect->Trigger();
    // Changes only the time returned, not the effect's run: an override of 0.5 on an effect of 2
    // seconds returns 0.5. It also counts when the entry has no effect object.
    if (entry->overrideTime > 0) return entry->overrideTime;
    return effect ? effect->EffectTime() : 0;
}

// Brings the base graphic back whichever entry hid it, and cleans up each effect whether or not it
// was triggered.
void TileGraphicVFX::Cleanup() {
    if (Node* base = baseGraphic.Get()) base->SetActive(true);
    for (const auto& entry : tileVFX) {
        if (VFXBase* effect = entry.vfxObject.Get()) effect->Cleanup();
    }
}

} // namespace varelon
