#pragma once

#include "flow/levels/puzzle_grid_loader.h"
#include "flow/levels/puzzle_loader.h"
#include "platform/engine/scene.h"

namespace varelon {

/// Binds the level hand-off, `PuzzleGridLoader`, and the way into a level that the map's panels take. It
/// belongs in the run-long context beside the scene loader, since the level chosen on the map must outlive
/// the change of scene. A context holds one binding of the hand-off, so nothing else binds it there.
struct PuzzleLoaderInstaller {
    void Install(Scene& scene) const {
        scene.Services().Bind<LevelLauncher>().As<IPuzzleLauncher>();
        scene.Services().Bind<PuzzleGridLoader>().As<ILevelChoice>().As<ILevelSelections>();
    }
};

} // namespace varelon
