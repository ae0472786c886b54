#pragma once

#include "board/tiles/puzzle_tile.h"

#include <string_view>

namespace varelon {

/// One queued board animation. It starts, hears its tiles report, and is resolved once: when all have
/// reported, when its time is up, when animations are skipped, or when the board ends.
class IGridAnimation {
public:
    virtual ~IGridAnimation() = default;

    /// The time limit in seconds, read once, right after `Start`.
    virtual float MaximumTime() const = 0;
    /// Every tile has reported.
    virtual bool IsDone() const = 0;
    virtual void Start() = 0;
    /// One tile's part is over.
    virtual void AnimationComplete(const TileHandle& tile) = 0;
    /// Puts everything in its end state at once and forgets the tiles that have not reported.
    virtual void Resolve() = 0;
    /// For inspection.
    virtual std::string_view Name() const = 0;
};

} // namespace varelon
