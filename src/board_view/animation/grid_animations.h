#pragma once

#include "board/breaking/tile_break_records.h"
#include "board/moving/tile_move.h"
#include "board_view/animation/grid_animation.h"
#include "content/audio/sound_group.h"
#include "platform/engine/templates.h"

#include <span>
#include <vector>

// The kinds of board animation. Each keeps its own copy of the records it is given, since the board reuses
// its lists.
namespace varelon {

class Node;

template <class Record>
class BaseTileAnimation : public IGridAnimation {
public:
    BaseTileAnimation(std::span<const Record> records, SoundGroup soundEffect)
        : tiles(records.begin(), records.end()), soundEffect(std::move(soundEffect)) {}

    float MaximumTime() const override {
        return 0.45f;
    }

    bool IsDone() const override {
        return tiles.empty();
    }

    std::span<const Record> Records() const {
        return tiles;
    }

protected:
    void PlaySound() const;

    std::vector<Record> tiles;
    SoundGroup soundEffect;
};

class TileFallAnimation final : public BaseTileAnimation<TileMove> {
public:
    using BaseTileAnimation::BaseTileAnimation;

    float MaximumTime() const override {
        return 1;
    }
    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "TileFallAnimation";
    }
};

class TileMoveAnimation final : public BaseTileAnimation<TileMove> {
public:
    TileMoveAnimation(std::span<const TileMove> records, SoundGroup soundEffect, bool reverse)
        : BaseTileAnimation(records, std::move(soundEffect)), reverse(reverse) {}

    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "TileMoveAnimation";
    }

private:
    bool reverse;
};

/// Two specials swapped into each other: both fly to the first one's cell, and the first to arrive ends it.
class SpecialSwapAnimation final : public BaseTileAnimation<TileMove> {
public:
    static constexpr const char* kMuzzleFlashVFX = "7ddd721155edd3e468e722a9a394da52";
    static constexpr const char* kHitVFX = "7ddd721155edd3e468e722a9a394da52";

    /// The projectiles are made from `projectile`, a path effect, under `effectParent`.
    SpecialSwapAnimation(std::span<const TileMove> records, SoundGroup soundEffect, TemplateRef projectile,
                         Node& effectParent);

    float MaximumTime() const override {
        return 0.5f;
    }
    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "SpecialSwapAnimation";
    }

private:
    TemplateRef projectile;
    Handle<Node> effectParent;
    Owner lifetime;
};

class TileBreakAnimation final : public BaseTileAnimation<TileBreakData> {
public:
    TileBreakAnimation(std::span<const TileBreakData> brokenTiles,
                       std::span<const TileDecoratorBreakData> brokenDecorators,
                       std::span<const GridDecoratorBreakData> gridDecorators, SoundGroup soundEffect);

    float MaximumTime() const override {
        return 2;
    }
    /// Grid decorators never report, so they do not count.
    bool IsDone() const override {
        return tiles.empty() && decorators.empty();
    }
    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "TileBreakAnimation";
    }

private:
    std::vector<TileDecoratorBreakData> decorators;
    std::vector<GridDecoratorBreakData> gridDecorators;
    /// One that waited in the queue until the board ended never began: its tiles' views have not counted
    /// the hit.
    bool started = false;
};

/// Tiles struck by projectiles from another tile; each breaks when its projectile lands.
class TilePoofAnimation final : public BaseTileAnimation<TilePoof> {
public:
    static constexpr const char* kProjectileVFX = "4315be7e481db48c6ae292d49c07c6ce";

    using BaseTileAnimation::BaseTileAnimation;

    float MaximumTime() const override {
        return 1.25f;
    }
    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "TilePoofAnimation";
    }

private:
    static void Strike(const TileHandle& target);
};

class TileSpawnAnimation final : public BaseTileAnimation<TileMove> {
public:
    using BaseTileAnimation::BaseTileAnimation;

    float MaximumTime() const override {
        return 1;
    }
    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "TileSpawnAnimation";
    }
};

/// Tiles replaced by others: at once for a special made by a match, else when a projectile from the source
/// reaches each new tile.
class TileTransformAnimation final : public BaseTileAnimation<TileTransform> {
public:
    static constexpr const char* kSourceVFX = "80a6738a19b8b474095ac2fd0f372e68";
    static constexpr const char* kProjectileVFX = "ca24087f7ea414341927087cd501f794";

    using BaseTileAnimation::BaseTileAnimation;

    float MaximumTime() const override;
    void Start() override;
    void AnimationComplete(const TileHandle& tile) override;
    void Resolve() override;
    std::string_view Name() const override {
        return "TileTransformAnimation";
    }
};

/// Runs for its whole time and hears no report.
class WaitAnimation final : public IGridAnimation {
public:
    WaitAnimation(float waitTime, SoundGroup soundEffect)
        : waitTime(waitTime), soundEffect(std::move(soundEffect)) {}

    float MaximumTime() const override {
        return waitTime;
    }
    bool IsDone() const override {
        return false;
    }
    void Start() override;
    void AnimationComplete(const TileHandle&) override {}
    void Resolve() override {}
    std::string_view Name() const override {
        return "WaitAnimation";
    }

private:
    float waitTime;
    SoundGroup soundEffect;
};

} // namespace varelon
