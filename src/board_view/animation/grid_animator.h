#pragma once

#include "board/animation/grid_animator_interface.h"
#include "board_view/animation/grid_animation.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"

#include <deque>
#include <memory>
#include <string>

namespace varelon {

class CharmData;
class PuzzleBoard;
class TileBreakSettings;

/// The queue through which the board's view follows the model: one animation at a time, first in first out.
/// The next starts in the frame in which the last ends. Each has a time limit, after which it is resolved
/// at once, so a lost report never stalls the board.
///
/// A run of animations is framed on the bus by `GridAnimationBegan` and `GridAnimationComplete`; one that is
/// cut short by its time limit while others wait begins the run again.
class GridAnimator final : public Component, public IGridAnimator {
public:
    /// `specialSwapProjectile` is the path effect on which two swapped specials fly.
    explicit GridAnimator(TemplateRef specialSwapProjectile = {});

    /// The path effect on which two swapped specials fly into each other; without one they only vanish.
    TemplateRef SpecialSwapProjectile;

    // ---- IGridAnimator
    void AnimateFallingTiles(std::span<const TileMove> fallingTiles, const SoundGroup& soundEffect) override;
    /// Two swapped specials that combine also fly into each other.
    void AnimateTileMove(std::span<const TileMove> swappingTiles, const SoundGroup& soundEffect,
                         bool reverse) override;
    void AnimateTileBreak(std::span<const TileBreakData> brokenTiles,
                          std::span<const TileDecoratorBreakData> brokenDecorators,
                          std::span<const GridDecoratorBreakData> gridDecorators,
                          const SoundGroup& soundEffect) override;
    void AnimateTilePoof(std::span<const TilePoof> brokenTiles, const SoundGroup& soundEffect) override;
    void AnimateTileCreation(std::span<const TileMove> newTiles, const SoundGroup& soundEffect) override;
    void AnimateTileTransformation(std::span<const TileTransform> tileTransforms,
                                   const SoundGroup& soundEffect) override;
    void AnimateWait(float waitTime, const SoundGroup& soundEffect) override;
    bool InAnimation() const override {
        return currentAnimation != nullptr;
    }
    BreakTiming GetBreakSettings(TileType breakType) const override;

    /// Dropped while animations are skipped.
    void QueueAnimation(std::unique_ptr<IGridAnimation> animation);
    /// Sets the flag, empties the queue without resolving it, and ends the current animation.
    void SetSkipAnimations(bool skip);
    /// Forgets everything, resolving nothing.
    void Clear();

    const std::shared_ptr<TileBreakSettings>& TileBreakSettings() const {
        return tileBreakSettings;
    }
    void SetTileBreakSettings(std::shared_ptr<class TileBreakSettings> settings) {
        tileBreakSettings = std::move(settings);
    }

    std::size_t QueuedCount() const {
        return animationQueue.size();
    }
    const std::string& CurrentAnimationName() const {
        return currentAnimationName;
    }
    const std::string& NextAnimationName() const {
        return nextAnimationName;
    }

private:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void CompleteCurrentAnimation();
    void ProcessQueue();
    void OnTileReport(const TileHandle& tile);
    void OnBoardComplete();
    void OnCharm(const std::shared_ptr<CharmData>& charm);
    void RefreshNames();

    std::deque<std::unique_ptr<IGridAnimation>> animationQueue;
    std::unique_ptr<IGridAnimation> currentAnimation;
    float animTime = -1;
    std::string currentAnimationName;
    std::string nextAnimationName;
    std::shared_ptr<class TileBreakSettings> tileBreakSettings;
};

} // namespace varelon
