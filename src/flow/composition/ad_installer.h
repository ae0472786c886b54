#pragma once

namespace varelon {

class Scene;

/// Binds the ads for the whole run: the house network behind the three networks, the sources by their
/// keys, the file that analytics and its kin write to, the ad handler, and the between-level
/// interstitials, which the scene loader asks for as ILevelInterstitials and the start-up starts as
/// IInterstitialCadence. Install it after the backend.
struct AdInstaller {
    /// For the developers: the test source stands in for all three networks, so every ad is the test
    /// advertisement panel and is answered there.
    bool testAds = false;

    void Install(Scene& scene) const;
};

} // namespace varelon
