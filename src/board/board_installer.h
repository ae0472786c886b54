#pragma once

#include "board/flurry/puzzle_flurry.h"
#include "board/grid/puzzle_grid.h"

#include <string>

namespace varelon {

class Scene;

/// The rules of the board scene: the live board, touch input, the turn's phases, score, the goals' keeper,
/// hint strategies, multiplier spreading and the end-of-level bonus. The view binds its animator, tile loader
/// and effects before this runs; the composition binds the host, the continue settings and, through
/// `GoalFactoryInstaller`, the goals' factory.
struct BoardRulesInstaller {
    PuzzleGrid::Settings grid;
    /// GUID of the sound of a pressed tile.
    std::string tileSelectSound;
    SoundGroup multiplierSound;
    PuzzleFlurry::Settings flurry;

    void Install(Scene& scene) const;
};

} // namespace varelon
