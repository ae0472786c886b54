#pragma once

namespace varelon {

class Kit;
class SceneLoader;

/// The offer of more moves when a level runs out of them, on the kit's node.
void BuildOutOfMovesPanel(Kit& kit);

/// The lost level's panel, on the kit's node: again, again with bonus moves, or back to the map.
void BuildDefeatPanel(Kit& kit, SceneLoader& scenes);

} // namespace varelon
