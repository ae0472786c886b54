/*
 * Runs the real mediated, guarded and junior sources on a simulated house network, first alone and
 * then behind AdHandler. A source is configured, started and has its kinds enabled; stepping the
 * clock then lets the network start, load and show. Tests choose how the network behaves with
 * SetFill, close ads with CloseTapped, and read the results from callbacks, AdLoadEvent messages
 * and the network's count of starts. AdChoice adds the provider and the handler to see which
 * networks the player's age restriction lets start.
 */
#include "ads/ad_fakes.h"
#include "ads/ad_handler.h"
#include "ads/ad_source_provider.h"
#include "ads/guarded_ad_source.h"
#include "ads/junior_ad_source.h"
#include "ads/mediated_ad_source.h"
#include "core/messages/message_center.h"
#include "core/messages/message_center_installer.h"
#include "platform/ad_networks/house_ad_network.h"
#include "platform/engine/clock.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// The three sources on one house network, as the game has them.
struct AdSources : EngineTest {
    AdSources() {
        MessageCenterInstaller().Install(RunLong());
        // Keeps the time of each report, from which the waits between loads are worked out later.
        MessageCenter::AddListener<MessageID::AdLoadEvent>(owner, [this](const AdEvents::AdRequest& request) {
            loads.push_back({Clock::RealTime(), request});
        });
    }

    /// Configured, started and with every kind enabled, as the ad handler prepares a source.
    void Prepare(IAdSource& source) {
        // The ids for interstitials and videos are numbers because the guarded source accepts
        // nothing else, and the same set serves all three sources.
        AdIDConfig ids{.interstitial = "2101",
                       .video = "2102",
                       .banners = "2103",
                       .gameBanners = "game",
                       .mapBanners = "map"};
        source.SetUserID("player-7");
        source.SetAge(30);
        source.SetPrivacyRestrictions(false, true, false);
        source.Configure(ids);
        source.Init("key");
        // The kinds are enabled right after Init, with no step between, because the junior source
        // ignores a kind enabled once its start has been reported.
        source.EnableVideos();
        source.EnableInterstitials();
        source.EnableBanners();
    }

    struct Load {
        double at;
        AdEvents::AdRequest request;
    };

    /// The seconds waited between the video loads that were reported, less the time that a load takes.
    std::vector<int> GapsBetweenVideoLoads() const {
        std::vector<int> gaps;
        std::optional<double> last;
        for (const Load& load : loads) {
            if (load.request.adType != AdEvents::kAdTypeVideo) continue;
            // Two reports lie one wait plus one load apart, so the load time is taken off, and
            // rounding removes the small excess of whole frames. The first report has no
            // predecessor, so four loads give three gaps.
            if (last)
                gaps.push_back(static_cast<int>(std::lround(load.at - *last - HouseAdNetwork::kLoadSeconds)));
            last = load.at;
        }
        return gaps;
    }

    // Declared before the sources, which are built from its parts.
    HouseAdNetwork& network = AddNode("AdNetwork").Add<HouseAdNetwork>();
    MediatedAdSource mediated{network.Mediated()};
    GuardedAdSource guarded{network.Guarded()};
    JuniorAdSource junior{network.Junior()};
    std::vector<Load> loads;
};

TEST_F(AdSources, FailedLoadsAreTriedAgainAfterGrowingWaitsThatASuccessStartsOver) {
    network.SetFill(AdFormat::Video, HouseAdFill::LoadError);
    Prepare(mediated);
    // Room for the first three waits, 42 seconds, and 5 more for the four loads around them. The
    // next wait, of 48 seconds, is then already running.
    StepSeconds(3 + 12 + 27 + 5);
    EXPECT_THAT(GapsBetweenVideoLoads(), ElementsAre(3, 12, 27));

    network.SetFill(AdFormat::Video, HouseAdFill::Fill);
    // Outlasts that 48-second wait, so the fifth load takes place and finds an ad.
    StepSeconds(49);
    ASSERT_TRUE(mediated.VideoReady());
    EXPECT_TRUE(loads.back().request.success);

    // The next failure waits 3 seconds again: shown and failed, the video loads anew.
    network.SetFill(AdFormat::Video, HouseAdFill::LoadError);
    mediated.ShowVideo("p", {owner, [] {}}, {owner, [] {}}, {});
    network.CloseTapped();
    loads.clear();
    // Enough for two loads with 3 seconds between them. Had the success not cleared the count,
    // this fifth failure would wait 60 seconds and no gap would be seen.
    StepSeconds(5);
    EXPECT_THAT(GapsBetweenVideoLoads(), ElementsAre(3));
}

struct CloseCase {
    const char* name;
    // A function and not a reference, because the cases are created before any fixture exists; the
    // test passes itself in to get its own source.
    IAdSource& (*source)(AdSources&);
    bool closedEarly;
    bool watched;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from EngineTest.
class VideoOutcomes : public AdSources, public WithParamInterface<CloseCase> {};

TEST_P(VideoOutcomes, EachShowEndsInOneSuccessOrOneFailure) {
    IAdSource& source = GetParam().source(*this);
    Prepare(source);
    StepSeconds(2);
    ASSERT_TRUE(source.VideoReady());

    int successes = 0;
    int failures = 0;
    int completions = 0;
    MessageCenter::AddListener<MessageID::AdComplete>(owner, [&] { ++completions; });
    source.ShowVideo("BonusMacaron", {owner, [&] { ++successes; }}, {owner, [&] { ++failures; }}, {});
    EXPECT_FALSE(source.VideoReady()) << "an ad on screen is no longer ready";
    Step(2);
    ASSERT_TRUE(network.CardShown());
    if (GetParam().closedEarly) {
        StepSeconds(1);
        network.CloseTapped();
    }
    // Runs the full length of an ad even after an early close, so a second outcome that came late
    // would be counted too.
    StepSeconds(HouseAdNetwork::kAdSeconds + 1);
    EXPECT_FALSE(network.CardShown());
    EXPECT_EQ(successes, GetParam().watched ? 1 : 0);
    EXPECT_EQ(failures, GetParam().watched ? 0 : 1);
    EXPECT_GE(completions, 1) << "listeners that paused for the ad go on";
}

// The lambdas name their return type because they would otherwise return the source by value. The
// last argument makes the case name part of the test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sources, VideoOutcomes,
    Values(CloseCase{"MediatedWatched", [](AdSources& t) -> IAdSource& { return t.mediated; }, false, true},
           CloseCase{"MediatedClosedEarly", [](AdSources& t) -> IAdSource& { return t.mediated; }, true,
                     false},
           // A kid-safe network counts any closed video as watched.
           CloseCase{"GuardedClosedEarly", [](AdSources& t) -> IAdSource& { return t.guarded; }, true, true},
           CloseCase{"JuniorClosedEarly", [](AdSources& t) -> IAdSource& { return t.junior; }, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSources, AVideoThatFailsToShowFailsItsRequestOnce) {
    // With ShowError the load succeeds and the show fails, which is why each video is ready first.
    network.SetFill(AdFormat::Video, HouseAdFill::ShowError);
    for (IAdSource* source : std::initializer_list<IAdSource*>{&mediated, &guarded, &junior}) {
        Prepare(*source);
    }
    StepSeconds(2);
    for (IAdSource* source : std::initializer_list<IAdSource*>{&mediated, &guarded, &junior}) {
        ASSERT_TRUE(source->VideoReady());
        int successes = 0;
        int failures = 0;
        source->ShowVideo("p", {owner, [&] { ++successes; }}, {owner, [&] { ++failures; }}, {});
        // The counters belong to this pass of the loop, so the outcome has to arrive within this
        // second.
        StepSeconds(1);
        EXPECT_FALSE(network.CardShown());
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
    }
}

TEST_F(AdSources, TheSecondKidSafeNetworkStartsOnceAndIgnoresAKindEnabledAfterItsStart) {
    junior.Configure({});
    junior.Init("token");
    junior.Init("token");
    // Lets the start finish before the kind is enabled, the reverse of the order in Prepare.
    StepSeconds(1);
    EXPECT_EQ(network.Starts(HouseAdNetwork::kJuniorNetwork), 1);
    junior.EnableVideos();
    StepSeconds(3);
    EXPECT_FALSE(junior.VideoReady()) << "the word of the start came before the kind was enabled";
}

TEST_F(AdSources, AGuardedPlacementThatIsNoNumberLeavesItsKindOff) {
    // Only the video id can be read as a number; the bad interstitial id must not stop the videos.
    guarded.Configure({.interstitial = "abc", .video = "12345"});
    guarded.EnableInterstitials();
    guarded.EnableVideos();
    StepSeconds(2);
    EXPECT_FALSE(guarded.InterstitialReady());
    EXPECT_TRUE(guarded.VideoReady());
}

/// The ad handler over the three sources, with the settings that the game ships.
struct AdChoice : AdSources {
    // The handler works on the sources in this table, not on the three members inherited from
    // AdSources, which stay unprepared. The table's keys have to match those in the priority list
    // and in the client settings, or a source would never become active.
    AdChoice() {
        RunLong().Services().BindInstance(remoteConfig).As<IRemoteConfig>();
        RunLong().Services().BindInstance(db).As<IDBHandler>();
        AdSourceProvider::SourceTable table;
        table.Set(MediatedAdSource::kKey, std::make_shared<MediatedAdSource>(network.Mediated()));
        table.Set(GuardedAdSource::kKey, std::make_shared<GuardedAdSource>(network.Guarded()));
        table.Set(JuniorAdSource::kKey, std::make_shared<JuniorAdSource>(network.Junior()));
        RunLong().Services().Bind<AdSourceProvider>(std::move(table)).As<IAdProvider>();
        RunLong().Services().Bind<AdHandler>().Eager();
        handler = &RunLong().Services().Resolve<AdHandler>();
        remoteConfig.ready = true;
        remoteConfig.values["adSettings"] = R"({"priority": ["mediation", "guarded", "junior"]})";
    }

    void Answer(bool ageRestricted) {
        ClientSettings settings;
        settings.ads.interstitials = true;
        // The sources are optional and start out empty, so they are created before entries are
        // set.
        settings.ads.sources.emplace();
        const auto network = [](bool child, AdIDConfig ids) {
            return AdConfig{
                .apiKey = {.ios = "key", .android = "key"}, .ids = {.android = ids}, .childNetwork = child};
        };
        settings.ads.sources->Set("mediation", network(false, {.interstitial = "i", .video = "v"}));
        settings.ads.sources->Set("guarded", network(true, {.interstitial = "2101", .video = "2102"}));
        settings.ads.sources->Set("junior", network(true, {}));
        MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
        PlayerMetadata metadata;
        metadata.privacy = {
            .didRespond = true, .ageRestricted = ageRestricted, .age = ageRestricted ? 9 : 30};
        MessageCenter::QueueMessage<MessageID::MetadataUpdated>(metadata);
        // Gives the chosen networks time to start and load, so the tests can ask for ready ads
        // right away.
        StepSeconds(2);
    }

    FakeRemoteConfig remoteConfig;
    FakeDBHandler db;
    AdHandler* handler = nullptr;
};

TEST_F(AdChoice, ARestrictedPlayerGetsOnlyTheKidSafeNetworksAndAnyOtherPlayerOnlyTheMediatedOne) {
    Answer(true);
    // Counting starts shows more than readiness does: a network that is wrong for the player must
    // not even be started.
    EXPECT_EQ(network.Starts(HouseAdNetwork::kMediatedNetwork), 0);
    EXPECT_GE(network.Starts(HouseAdNetwork::kGuardedNetwork), 1);
    EXPECT_GE(network.Starts(HouseAdNetwork::kJuniorNetwork), 1);
    EXPECT_TRUE(handler->AdReady()) << "rewarded videos are on for restricted players too";
    EXPECT_FALSE(handler->BannerReady()) << "kid-safe players see no banners";
}

TEST_F(AdChoice, APlayerWhoIsNotRestrictedGetsTheMediatedNetwork) {
    Answer(false);
    EXPECT_GE(network.Starts(HouseAdNetwork::kMediatedNetwork), 1);
    EXPECT_EQ(network.Starts(HouseAdNetwork::kGuardedNetwork), 0);
    EXPECT_EQ(network.Starts(HouseAdNetwork::kJuniorNetwork), 0);
    EXPECT_TRUE(handler->AdReady());
    EXPECT_TRUE(handler->InterstitialReady());
}

} // namespace
} // namespace varelon
