#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace varelon {

class GameDriver;

/// Who the random player is when the run begins.
enum class SoakStart : std::uint8_t {
    /// A first launch, from the welcome on.
    NewPlayer,
    /// One who has won every level of the map but the last few, with boosters in the backpack and the gems
    /// that the wins brought.
    Advanced,
};

/// What a run found, and where to look: the run repeats up to `step` with the same seed.
struct SoakFault {
    std::uint64_t seed = 0;
    int step = 0;
    std::string action;
    std::string what;
};

/// Everything of one run follows from the seed: the game's chances, and every choice of the player.
struct SoakOptions {
    std::uint64_t seed = 1;
    int steps = 300;
    /// Says each step on the error stream as it is taken.
    bool verbose = false;
    /// Called before each step, to set a fault in the player's way.
    std::function<void(GameDriver&, int step)> beforeEachStep;
    /// Hears each step as it is taken, in the words of the verbose log.
    std::function<void(int step, const std::string& action)> onEachStep;
};

/// The start that a seed plays from.
SoakStart StartOf(std::uint64_t seed);

/// Launches the real game and plays it for so many steps as a careless player would: taps and drags
/// anywhere, mostly on what takes taps and on the board; minimises it for a moment or for days; resizes the
/// window between shapes; moves the clock on and a little back; has the backend refuse its writes for a
/// while and the ads fail or run out; and launches it again. It stops at the first fault: an exception, a
/// logged error that no outage explains, a text that shows its key, or a dead end, where for
/// `kDeadEndSeconds` of game time no control in view takes a tap and the board takes no move.
///
/// A crash or a sanitizer report ends the process; before it does, the seed and the step are written to the
/// error stream.
std::optional<SoakFault> PlaySoak(const SoakOptions& options);

inline constexpr double kDeadEndSeconds = 60;

std::string Describe(const SoakFault& fault);

} // namespace varelon
