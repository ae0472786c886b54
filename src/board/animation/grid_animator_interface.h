#pragma once

#include "board/breaking/tile_break_records.h"
#include "board/moving/tile_move.h"
#include "content/audio/sound_group.h"

#include <span>

namespace varelon {

/// The queue through which the board's view follows the model. The rules change the board at once and queue
/// one animation for each thing that happened; the view plays them one at a time, and its tiles report back
/// with `TileAnimationComplete`. Each operation copies what it is given, so callers may reuse their lists.
class IGridAnimator {
public:
    virtual ~IGridAnimator() = default;

    /// Tiles that fell to their destinations.
    virtual void AnimateFallingTiles(std::span<const TileMove> fallingTiles,
                                     const SoundGroup& soundEffect) = 0;
    /// A swap, its way back (`reverse`), or a shuffle.
    virtual void AnimateTileMove(std::span<const TileMove> swappingTiles, const SoundGroup& soundEffect,
                                 bool reverse) = 0;
    virtual void AnimateTileBreak(std::span<const TileBreakData> brokenTiles,
                                  std::span<const TileDecoratorBreakData> brokenDecorators,
                                  std::span<const GridDecoratorBreakData> gridDecorators,
                                  const SoundGroup& soundEffect) = 0;
    virtual void AnimateTilePoof(std::span<const TilePoof> brokenTiles, const SoundGroup& soundEffect) = 0;
    /// New tiles that drop into their cells.
    virtual void AnimateTileCreation(std::span<const TileMove> newTiles, const SoundGroup& soundEffect) = 0;
    virtual void AnimateTileTransformation(std::span<const TileTransform> tileTransforms,
                                           const SoundGroup& soundEffect) = 0;
    virtual void AnimateWait(float waitTime, const SoundGroup& soundEffect) = 0;

    /// An animation is playing.
    virtual bool InAnimation() const = 0;
    /// How the breaks of that kind are staggered, for the level's charm.
    virtual BreakTiming GetBreakSettings(TileType breakType) const = 0;

    /// While set, nothing is queued, every animation ends at once and breaks are not staggered. One flag for
    /// the whole run; the board clears it whenever it starts a level.
    static bool SkipAnimations();
    static void SetSkipAnimationsFlag(bool skip);
};

} // namespace varelon
