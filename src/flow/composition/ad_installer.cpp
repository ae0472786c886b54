#include "flow/composition/ad_installer.h"

#include "ads/ad_handler.h"
#include "ads/ad_source_provider.h"
#include "ads/editor_ad_source.h"
#include "ads/guarded_ad_source.h"
#include "ads/interstitial_handler.h"
#include "ads/junior_ad_source.h"
#include "ads/mediated_ad_source.h"
#include "backend/api/api_services.h"
#include "core/messages/message_center.h"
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

/// Tells the backend, as the signed-in player, that a bonus video of our own network was watched: the part
/// that an outside network does with its signed callback. The mediated network names the placement as the
/// countdown runs out, before the game hears of the reward; the kid-safe ones name none, so their bonus is
/// confirmed on the completed engagement.
class BonusVideoConfirmation final : public Service {
public:
    BonusVideoConfirmation(IAdAPIService& api, HouseAdNetwork& network) : api(api), network(network) {}

    void Init() override {
        network.SetVideoWatched({*this, [this](const std::string& placement) {
                                     if (placement != kBonusPlacement) return;
                                     confirmedEarly = true;
                                     confirming = Confirm();
                                 }});
        MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(
            *this, [this](const AdVideoEngagement& engagement) {
                if (!engagement.IsSource(AdSource::BonusMacaron) || !engagement.Completed()) return;
                if (!std::exchange(confirmedEarly, false)) confirming = Confirm();
            });
    }

private:
    static constexpr const char* kBonusPlacement = "BonusMacaron";

    Task<void> Confirm() {
        const Result<EmptyResponse> result = co_await api.ConfirmBonusVideo();
        if (!result.success) Log::Warning("[HouseAds] The bonus video was not confirmed.");
    }

    IAdAPIService& api;
    HouseAdNetwork& network;
    bool confirmedEarly = false;
    std::optional<Task<void>> confirming;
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
    if (testAds) {
        // Under every network's key, so that the remote priority and the player's age still choose, and
        // whichever they choose is the test ad. The backend runs in the game and has no address to call
        // back, so a bonus video is confirmed as the house network's is.
        const auto test = std::make_shared<EditorAdSource>(std::string());
        for (const char* key : {MediatedAdSource::kKey, GuardedAdSource::kKey, JuniorAdSource::kKey})
            sources.Set(key, test);
    } else {
        sources.Set(MediatedAdSource::kKey, std::make_shared<MediatedAdSource>(network.Mediated()));
        sources.Set(GuardedAdSource::kKey, std::make_shared<GuardedAdSource>(network.Guarded()));
        sources.Set(JuniorAdSource::kKey, std::make_shared<JuniorAdSource>(network.Junior()));
    }
    services.Bind<AdSourceProvider>(std::move(sources)).As<IAdProvider>().Eager();

    services.Bind<EventJournal>();
    services.Bind<AnalyticsService>();
    services.Bind<SocialAppEvents>();
    services.Bind<CrashKeys>();
    services.Bind<AttributionService>();

    services.Bind<AdHandler>().As<IAdHandler>().Eager();
    services.Bind<BonusVideoConfirmation>().Eager();
    services.Bind<InterstitialHandler>().Eager();
    services.Bind<LevelInterstitials>().As<ILevelInterstitials, IInterstitialCadence>().Eager();
}

} // namespace varelon
