#pragma once

namespace varelon {

class Scene;

/// Puts the analytics helper and the install attribution on their own objects in the run-long scene.
/// Install it after the ads, the player account and the level hand-off.
struct AnalyticsInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon
