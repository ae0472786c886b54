#pragma once

#include "simulator/rules/simulation_records.h"

#include <optional>
#include <vector>

namespace varelon {

/// The area effects of the special tiles, looked up by the kinds of one tile (on its own, as actor and
/// target) or of a swapped pair: the key is the two kinds together. A pair without an entry does nothing.
namespace SpecialBreakResults {

BreakResult GetSpecialBreak(const SimulatedTile& actor, const SimulatedTile& target);

} // namespace SpecialBreakResults

/// One breaking step: hits the matched tiles, fires the effects of the specials that broke, and hits the
/// obstacles beside the matches.
class SimulationBreaker {
public:
    /// Each tile once, however many matches hold it; the effects fire after every match is hit.
    BreakResolution ResolveBreaks(const std::vector<Match>& matches, SimulatedGrid& grid) const;
    /// The effect on every live tile it covers; it scores nothing and sets off no other special.
    BreakResolution ExecuteSpecialBreak(const BreakResult& effect, SimulatedGrid& grid) const;
    /// One hit on each obstacle beside a broken match of three or more, once a step.
    void BreakObstacles(BreakResolution& resolution, SimulatedGrid& grid) const;
};

/// Puts the special tiles that matches of four or more make onto the board, after the hits.
class SimulationTransformer {
public:
    void ResolveTransformations(const BreakResolution& resolution, SimulatedGrid& grid) const;
};

/// Finds a swap of two adjacent special tiles, and counts those played.
class SimulationSpecialSwaps {
public:
    /// The pair of highest worth, the first found among equals.
    std::optional<Hint> GetDoubleSpecialHint(const SimulatedGrid& grid);

    void OnSpecialSwap() {
        ++specialsSwapped;
    }

    void ReportResults(SimulationResult& result) const {
        result.matchDoubleSpecials = static_cast<std::uint16_t>(specialsSwapped);
    }

    std::int32_t specialsSwapped = 0;

private:
    std::vector<Hint> doubleSpecials;
};

} // namespace varelon
