#pragma once

#include "platform/library/geometry.h"
#include "support/game/game_driver.h"

#include <array>
#include <optional>
#include <span>

namespace varelon {

// The shapes of window that the game is seen in: a phone, a wide screen, a 4:3 tablet and a phone of 9:20.
constexpr Vec2 kPortrait{720, 1280};
constexpr Vec2 kWide{1920, 1080};
constexpr Vec2 kTablet{768, 1024};
constexpr Vec2 kTall{648, 1440};
constexpr std::array kWindowShapes{kPortrait, kWide, kTablet, kTall};
/// For sheets of samples, which no player sees.
constexpr Vec2 kSheet{1800, 1600};

/// Long enough for everything to have eased in.
constexpr double kSettleSeconds = 1.7;

/// One situation of the game, as `make screenshots` takes it and the layout test looks at it.
struct Shot {
    /// The picture's name: a PanelType, or a situation.
    const char* name;
    /// Plays from a fresh launch to what is to be seen.
    void (*play)(GameDriver& game);
    Vec2 size = kPortrait;
    /// A moment that is caught in motion waits for nothing to settle.
    double settleSeconds = kSettleSeconds;
    /// Launched as with `--dev`.
    bool developerTools = false;
};

/// Every situation, in the order they are taken.
std::span<const Shot> Shots();

/// Launches the game as the shot asks, in its window's shape, and plays it to its moment.
void Play(const Shot& shot, std::optional<GameDriver>& game);

} // namespace varelon
