#pragma once

namespace varelon {

/// How often and how finely the game is drawn. A change holds from the next frame.
struct RenderSettings {
    /// Those of this run.
    static RenderSettings& Current();

    /// Frames a second while vertical sync is off; zero or less for no limit.
    int targetFrameRate = 60;

    /// Refreshes of the display to each frame; zero turns vertical sync off.
    int vSyncCount = 1;

    /// How many times the resolution of art is halved. Text, video and unfiltered textures keep theirs.
    int textureLimit = 0;
};

} // namespace varelon
