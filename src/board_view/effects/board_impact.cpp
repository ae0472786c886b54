/*
 * Turns two kinds of message into shake, flash and sparks on the board node. A special's clear is
 * rated by its break type, a damaged tile by the cascade step it broke in, and both end in Hit,
 * which sets up the shake and flash that Update then plays frame by frame. A shakeStrength of zero
 * means that no shake is running, and rest is the position each shaken frame is measured from. The
 * grid arrives by message, so damage is ignored until then.
 */
#include "board_view/effects/board_impact.h"

#include "board/breaking/tile_break_records.h"
#include "board/grid/puzzle_grid.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace varelon {
namespace {

constexpr int kFirstCascadeHit = 4;
// Lower than any non-zero result of ImpactOfClear, so a cascade hit never restarts a shake that a
// special's clear has under way.
constexpr float kCascadeStrength = 0.4f;
// Below this a hit is not worth shaking the board for.
constexpr float kLeastStrength = 0.05f;

// In cells: the strongest shake moves the board by a sixth of one, and lasts half a second.
constexpr float kShakeReach = 0.16f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kShakeShortest = 0.18f;
constexpr float kShakeLongest = 0.5f;
// The flash is brightest at once and gone within a third of a second, so the board is never hidden.
constexpr float kFlashLength = 0.3f;
constexpr float kFlashBrightest = 0.6f;
// Scales of the glow, which is two cells across as drawn.
constexpr float kFlashSmallest = 2.5f;
constexpr float kFlashLargest = 5;

constexpr Vec3 kToCentre{0.5f, 0.5f, 0};

constexpr auto kLineSpecials =
    static_cast<std::uint16_t>(TileType::ColumnClear) | static_cast<std::uint16_t>(TileType::RowClear) |
    static_cast<std::uint16_t>(TileType::CrossClear) | static_cast<std::uint16_t>(TileType::BoxClear);

} // namespace

// Counts the line flags set in the break type. Two of them, or one with Double, give 0.6;
// ColorClear alone gives 0.8, and with a line flag or Double 1. The 0 for everything else falls
// under kLeastStrength, so Hit drops it.
float ImpactOfClear(TileType breakType) {
    const auto bits = static_cast<std::uint16_t>(breakType);
    const int lines = std::popcount(static_cast<std::uint16_t>(bits & kLineSpecials));
    const bool colour = HasAny(breakType, TileType::ColorClear);
    const bool doubled = HasAny(breakType, TileType::Double);
    if (colour) return lines > 0 || doubled ? 1 : 0.8f;
    if (lines >= 2 || (doubled && lines >= 1)) return 0.6f;
    return 0;
}

// Many tiles can break in one step, so lastHit lets only the first of them hit. Steps 4, 5, 6 give
// hit, none, hit; when the count then drops to 1, lastHit is cleared and step 4 can hit again.
bool CascadeStepHits(int chainCount, int& lastHit) {
    if (chainCount < lastHit) lastHit = 0;
    if (chainCount < kFirstCascadeHit || chainCount == lastHit) return false;
    if ((chainCount - kFirstCascadeHit) % 2 != 0) return false;
    lastHit = chainCount;
    return true;
}

void BoardImpact::Start() {
    rest = GetNode().Position();

    Node& glow = GetNode().AddChild("ImpactFlash");
    auto& sprite = glow.Add<SpriteRenderer>(SpriteRef("ui/glow"), Sorting{SortingLayer::Effects, 20});
    sprite.blend = Blend::Additive;
    // Kept in place but transparent between hits, so a flash only has to move and recolour it.
    sprite.color = kWhite.WithAlpha(0);
    flash = sprite;

    MessageCenter::AddListener<MessageID::PuzzleGridReady>(
        *this, [this](const Handle<PuzzleGrid>& board) { grid = board; });
    MessageCenter::AddListener<MessageID::SpecialClear>(*this, &BoardImpact::SpecialClear);
    MessageCenter::AddListener<MessageID::TileDamage, TileBreakData>(*this, &BoardImpact::TileDamage);
}

void BoardImpact::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PuzzleGridReady>(*this);
    MessageCenter::RemoveListener<MessageID::SpecialClear>(*this);
    MessageCenter::RemoveListener<MessageID::TileDamage>(*this);
}

void BoardImpact::SpecialClear(const TileHandle& handle) {
    const IPuzzleTile* tile = handle.Get();
    if (!tile) return;
    Hit(ImpactOfClear(tile->SpecialBreakType()), Vec3(tile->Position()) + kToCentre);
}

void BoardImpact::TileDamage(const TileBreakData& record) {
    // The handles are tested before CascadeStepHits because that call records the step as used. A
    // record without a tile thus leaves the step open for the next one.
    const auto* board = static_cast<const IPuzzleGrid*>(grid.Get());
    const IPuzzleTile* tile = record.targetTile.Get();
    if (!board || !tile || !CascadeStepHits(board->ChainCount(), lastCascadeHit)) return;
    Hit(kCascadeStrength, Vec3(tile->Position()) + kToCentre);
}

void BoardImpact::Hit(float strength, Vec3 point) {
    if (strength < kLeastStrength) return;
    strength = std::min(strength, 1.0f);

    // A weaker hit during a stronger shake leaves it be; a stronger one starts afresh.
    if (shakeStrength == 0) rest = GetNode().Position();
    if (strength > shakeStrength) {
        shakeStrength = strength;
        shakeTime = 0;
        // Strength 0.4 lasts about 0.31 seconds, 0.6 about 0.37 and 1 the full 0.5.
        shakeLength = std::lerp(kShakeShortest, kShakeLongest, strength);
    }

    // Unlike the shake, the flash restarts with every hit, even a weaker one, and moves to the new
    // point.
    if (SpriteRenderer* glow = flash.Get()) {
        glow->GetNode().SetPosition(point);
        flashTime = 0;
        flashPeak = kFlashBrightest * strength;
        glow->color = kWhite.WithAlpha(flashPeak);
    }
    Burst(strength, point);
}

void BoardImpact::Burst(float strength, Vec3 point) {
    ParticleSettings sparks;
    sparks.duration = 0.05f;
    // 32 sparks at strength 0.4, 56 at 1.
    sparks.bursts = {{0, static_cast<int>(std::lround(16 + 40 * strength))}};
    sparks.life = {0.45f, 0.8f};
    sparks.speed = {3 + 3 * strength, 6 + 6 * strength};
    sparks.size = {0.3f, 0.6f + 0.3f * strength};
    sparks.spin = {-360, 360};
    sparks.rotation = {0, 360};
    sparks.drag = 3;
    sparks.sprites = {SpriteRef("ui/sparkle")};
    sparks.colors = {Color::Hex(0xfff3a0), kWhite, Color::Hex(0xffb0e0)};
    sparks.sizeOverLife = Keyframes<float>{{0, 1}, {1, 0}};

    Node& burst = GetNode().AddChild("ImpactBurst");
    burst.SetPosition(point);
    burst.Add<ParticleSystem>(sparks, Sorting{SortingLayer::Effects, 21}, Blend::Additive);
    burst.Destroy(1);
}

void BoardImpact::Update() {
    const float delta = Clock::Delta();

    if (SpriteRenderer* glow = flash.Get(); glow && flashTime < kFlashLength) {
        // Capped at the full length so that the last step gives exactly zero opacity; without the
        // cap the square of a negative rest would light the glow again.
        flashTime = std::min(flashTime + delta, kFlashLength);
        const float left = 1 - flashTime / kFlashLength;
        glow->color = kWhite.WithAlpha(flashPeak * left * left);
        // flashPeak / kFlashBrightest gives back the strength: at 0.4 the scale starts at 3.5 and
        // grows by 30 percent as the light fades.
        const float size = std::lerp(kFlashSmallest, kFlashLargest, flashPeak / kFlashBrightest);
        glow->GetNode().SetScale(size * (1.3f - 0.3f * left));
    }

    if (shakeStrength == 0) return;
    shakeTime += delta;
    if (shakeTime >= shakeLength) {
        // Put back exactly before the strength is cleared, because the next Hit reads this
        // position as rest.
        GetNode().SetPosition(rest);
        shakeStrength = 0;
        return;
    }
    // Two quick swings at different rates, so the board rattles rather than sways, dying away.
    const float left = 1 - shakeTime / shakeLength;
    // Squared, so at full strength the reach falls from 0.16 to 0.04 of a cell by half time.
    const float reach = kShakeReach * shakeStrength * left * left;
    const float turns = kTwoPi * shakeTime;
    GetNode().SetPosition(rest + reach * Vec3(std::sin(turns * 19), 0.7f * std::sin(turns * 23 + 1), 0));
}

} // namespace varelon
