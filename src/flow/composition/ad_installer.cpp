#include "flow/composition/ad_installer.h"

#include "ads/ad_handler.h"
#include "ads/ad_source_provider.h"
#include "ads/guarded_ad_source.h"
#include "ads/interstitial_handler.h"
#include "ads/junior_ad_source.h"
#include "ads/mediated_ad_source.h"
#include "flow/loading/level_interstitials.h"
#include "flow/startup/initial_load.h"
#include "platform/ad_networks/event_journal.h"
#include "platform/ad_networks/house_ad_network.h"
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

    // The house network stands behind all three networks, and lives as long as the run.
    auto& network = scene.Root().AddChild("AdNetwork").Add<HouseAdNetwork>();
    services.BindInstance(network);
    services.BindInstance(network.Mediated());
    services.BindInstance(network.Guarded());
    services.BindInstance(network.Junior());

    AdSourceProvider::SourceTable sources;
    sources.Set(MediatedAdSource::kKey, std::make_shared<MediatedAdSource>(network.Mediated()));
    sources.Set(GuardedAdSource::kKey, std::make_shared<GuardedAdSource>(network.Guarded()));
    sources.Set(JuniorAdSource::kKey, std::make_shared<JuniorAdSource>(network.Junior()));
    services.Bind<AdSourceProvider>(std::move(sources)).As<IAdProvider>().Eager();

    services.Bind<EventJournal>();
    services.Bind<AnalyticsService>();
    services.Bind<SocialAppEvents>();
    services.Bind<CrashKeys>();
    services.Bind<AttributionService>();

    services.Bind<AdHandler>().As<IAdHandler>().Eager();
    services.Bind<InterstitialHandler>().Eager();
    services.Bind<LevelInterstitials>().As<ILevelInterstitials, IInterstitialCadence>().Eager();
}

} // namespace varelon
