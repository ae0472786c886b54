#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace varelon {

/// The phases of a turn, in the order in which the cycle passes them. Each has one owner, which acts when
/// the phase is announced and reports it completed.
enum class GridPhaseType : std::int32_t {
    /// The phase manager's own, once per level start.
    Initialize = 0,
    /// The enemy's abilities.
    EnemyAbility = 1,
    /// The charm fires when it is full.
    PlayerAbility = 2,
    /// The goal keeper judges the level.
    CheckGoal = 3,
    /// A due tutorial shows.
    CheckTutorial = 4,
    /// Nobody completes it: the player's move restarts the cycle.
    PlayerInput = 5,
    /// Final.
    LevelEnded = 6,
};
BOOST_DESCRIBE_ENUM(GridPhaseType, Initialize, EnemyAbility, PlayerAbility, CheckGoal, CheckTutorial,
                    PlayerInput, LevelEnded)

/// The payload of `GridPhaseUpdated`: a phase begins, or its owner reports it done.
struct GridPhase {
    /// Bits 0-31 the phase, bits 32-39 the completed flag.
    constexpr std::uint64_t Packed() const {
        return static_cast<std::uint32_t>(Type) | (std::uint64_t{IsCompleted} << 32);
    }

    friend constexpr bool operator==(const GridPhase&, const GridPhase&) = default;

    GridPhaseType Type = GridPhaseType::Initialize;
    bool IsCompleted = false;
};

} // namespace varelon
