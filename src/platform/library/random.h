#pragma once

#include "platform/library/geometry.h"

#include <cstdint>

namespace varelon {

/// A small, fast generator of chance. The same seed gives the same draws on every machine, and a copy goes on
/// as its original would. Not for secrets: see SecureRandomBytes.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    /// From `min` up to, but not including, `max`. An empty range gives `min`. Always one draw.
    int Range(int min, int max);
    /// From `min` to `max`, both included.
    float Range(float min, float max);

    /// As `Range(0, count)`.
    int Next(int count);
    /// As `Range(min, max)`.
    int Next(int min, int max);
    /// From 0 up to, but not including, 1.
    double NextDouble();
    std::uint64_t NextBits();

    /// From 0 to 1, both included.
    float Value();
    Vec2 InsideUnitCircle();

private:
    std::uint64_t state;
};

/// The generator for whatever has none of its own. Main thread only.
Random& SharedRandom();

/// Restarts SharedRandom and NextSeed. The engine calls it at the start of a run.
void SeedRandom(std::uint64_t seed);

/// A seed for a generator of one's own, which then repeats with the run's seed. It takes no draw from
/// SharedRandom, and any thread may ask.
std::uint64_t NextSeed();

} // namespace varelon
