#include "flow/composition/ad_installer.h"

#include "ads/ad_handler.h"
#include "ads/ad_source_provider.h"
#include "ads/interstitial_handler.h"
#include "flow/loading/level_interstitials.h"
#include "flow/startup/initial_load.h"
#include "platform/engine/scene.h"

namespace varelon {
namespace {

/// The interstitial cadence as the scene loader and the start-up see it.
class LevelInterstitials final : public Service, public ILevelInterstitials, public IInterstitialCadence {
public:
    explicit LevelInterstitials(InterstitialHandler& handler) : handler(handler) {}

    void Initialize() override {
        handler.Initialize();
    }

    bool ShowLevelInterstitial() override {
        return handler.ShowLevelInterstitial();
    }

private:
    InterstitialHandler& handler;
};

} // namespace

void AdInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    // No ad network is built into this version, so every request finds no ad and the game goes without.
    services.Bind<AdSourceProvider>(AdSourceProvider::SourceTable{}).As<IAdProvider>().Eager();
    services.Bind<AdHandler>().As<IAdHandler>().Eager();
    services.Bind<InterstitialHandler>().Eager();
    services.Bind<LevelInterstitials>().As<ILevelInterstitials, IInterstitialCadence>().Eager();
}

} // namespace varelon
