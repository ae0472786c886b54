#pragma once

#include "board/tiles/puzzle_tile.h"

#include <memory>
#include <vector>

namespace varelon {

class CharmEffect;

/// The payload of `CharmEffectActivated`: the effect that chose its targets, and the live tiles that it will
/// change, in the order in which it chose them. The list may be empty.
struct CharmActivationMessage {
    std::shared_ptr<CharmEffect> effect;
    std::vector<TileHandle> tiles;
};

} // namespace varelon
