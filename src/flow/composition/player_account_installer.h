#pragma once

namespace varelon {

class Scene;

/// Binds the `PlayerAccount`, made at once on an object of its own, and the scene changes that it asks for,
/// which go through the `SceneLoader`. It belongs in the run-long context, after the backend and the scene
/// loader: the account restores the saved sign-in as it is made.
struct PlayerAccountInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
