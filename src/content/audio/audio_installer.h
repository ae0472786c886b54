#pragma once

namespace varelon {

class Scene;

/// Makes the one MusicPlayer and the one SoundPlayer. They need the bus and the loaders of their assets.
struct AudioInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
