#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace varelon {

enum class OutOfMovesChoiceType : std::int32_t {
    ConfirmDefeat = 0,
    WatchedAdForTurns = 1,
    PaidGemsForTurns = 2
};
BOOST_DESCRIBE_ENUM(OutOfMovesChoiceType, ConfirmDefeat, WatchedAdForTurns, PaidGemsForTurns)

/// The payload of `OutOfMovesChoice`: what the player chose on the out-of-moves panel.
struct OutOfMovesChoice {
    OutOfMovesChoiceType Choice = OutOfMovesChoiceType::ConfirmDefeat;
    /// Turns to add.
    std::int32_t TurnsMod = 0;
};

} // namespace varelon
