#pragma once

namespace varelon {

class Scene;

/// Binds the SceneLoader. It belongs in the run-long context, since the loader outlives the changes it makes.
struct SceneLoaderInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
