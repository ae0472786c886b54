/*
 * Draws repeatable numbers from a 64-bit state, every one by way of NextBits. Each run holds two
 * generators: one that callers share, and one that only gives out seeds, under a mutex. SeedRandom
 * restarts both from a single seed.
 */
#include "platform/library/random.h"

#include "platform/library/run_state.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace varelon {
namespace {

struct RunGenerators {
    RunGenerators() {
        Restart(0);
    }

    void Restart(std::uint64_t seed) {
        const std::scoped_lock lock(seedsMutex);
        seeds = Random(seed);
        // The shared generator takes the first draw of `seeds`, so the two do not run through the
        // same numbers.
        shared = Random(seeds.NextBits());
    }

    Random shared{0};
    Random seeds{0};
    std::mutex seedsMutex;
};

} // namespace

// SplitMix64. Neighbouring seeds give unrelated draws, which runs numbered 1, 2, 3 rely on.
std::uint64_t Random::NextBits() {
    state += 0x9E3779B97F4A7C15;

    std::uint64_t bits = state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

int Random::Range(int min, int max) {
    // Drawn before the range is tested, so an empty range moves the state on just as a full one
    // does.
    const std::uint64_t bits = NextBits();
    if (max <= min) return min;

    // A span of at most 32 bits against a draw of 64 leaves no bias worth a second draw.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    // Range(-2, 3) has a span of 5, so a remainder of 4 gives 2, the largest result.
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int Random::Next(int count) {
    return Range(0, count);
}

int Random::Next(int min, int max) {
    return Range(min, max);
}

double Random::NextDouble() {
    // Keeps 53 bits, as many as a double holds exactly, so no result rounds up to 1.
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

float Random::Value() {
    constexpr float kLargestDraw = (1 << 24) - 1;
    // Dividing by the largest 24-bit draw, not by 2^24, is what lets 1 itself come up.
    return static_cast<float>(NextBits() >> 40) / kLargestDraw;
}

Vec2 Random::InsideUnitCircle() {
    while (true) {
        // Points in the square's corners are drawn again, so the number of draws varies: (0.9,
        // 0.9) has a squared length of 1.62.
        const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

Random& SharedRandom() {
    return RunState<RunGenerators>().shared;
}

void SeedRandom(std::uint64_t seed) {
    RunState<RunGenerators>().Restart(seed);
}

std::uint64_t NextSeed() {
    auto& generators = RunState<RunGenerators>();
    const std::scoped_lock lock(generators.seedsMutex);
    return generators.seeds.NextBits();
}

} // namespace varelon
