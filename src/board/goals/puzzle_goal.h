#pragma once

#include "board/level/puzzle_board.h"
#include "board/tiles/puzzle_tile.h"
#include "platform/library/handle.h"

#include <cstdint>

namespace varelon {

/// One goal of the level, as the goal keeper sees it. Each kind counts something on the board by listening
/// to the board's messages; the keeper initialises it, then asks only whether it is ready and complete.
class IPuzzleGoal : public Owner {
public:
    /// Breaks of the charm's colour count extra towards it.
    virtual bool UseAffinityColor() const = 0;
    /// The amount needed. Counting goals keep here what is still on the board, and their `Current` at 0.
    virtual std::uint32_t Required() const = 0;
    virtual std::uint32_t Current() const = 0;
    /// Current over required; not a finite number while nothing is required.
    virtual float Progress() const = 0;
    virtual bool IsComplete() const = 0;
    /// Done with its own set-up: play starts only when every goal is ready.
    virtual bool Ready() const = 0;
    /// Sets up from the level's threshold and starts listening.
    virtual void Init(const GoalThreshold& threshold) = 0;
    /// Stops listening. Harmless when called again.
    virtual void Cleanup() = 0;
};

/// The payload of `GoalEffect`: a tile of the goal has been collected, and flies to the goal's icon.
struct GoalEffectMessage {
    Handle<IPuzzleGoal> goal;
    TileHandle triggeringTile;
    /// Where it was collected, in the world.
    Vec3 position{};
};

} // namespace varelon
