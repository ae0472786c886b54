#pragma once

namespace varelon {

class Scene;

/// The effects of the whole run: the player of effect requests, and the effects and sounds of tiles.
struct VFXInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
