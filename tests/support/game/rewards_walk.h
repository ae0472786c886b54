#pragma once

#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace varelon {

class GameDriver;

/// The buttons that lead through the rewards panel after a won level, in the order they are looked for.
inline constexpr std::array<const char*, 4> kRewardButtons{"Collect", "NextReward", "SpotlightNext",
                                                           "SkipBonus"};

/// How to walk through the rewards panel: when the walk is over, which buttons lead on, and what to do
/// around a tap.
struct RewardsWalk {
    /// True once the walk is over, such as when the map is back.
    std::function<bool()> done;
    std::span<const char* const> buttons = kRewardButtons;
    /// How long to wait for the next button, in seconds.
    double patience = 30;
    /// Runs just before a button is tapped.
    std::function<void(std::string_view button)> beforeTap;
    /// Runs just after a button is tapped.
    std::function<void(std::string_view button)> afterTap;
};

/// Taps through the rewards panel, one shown button at a time, until the walk is done. After a tap on
/// "SkipBonus" it waits for the bonus choice to sink away. Stops early on a fatal test failure.
void TapThroughTheRewards(GameDriver& game, const RewardsWalk& walk);

} // namespace varelon
