/*
 * Drives AdHandler with fake ad sources and checks when it sets itself up, which source it picks
 * and how it reports each show. Settings, privacy answers and session changes reach it as queued
 * messages, so they take effect only once Step() delivers them. Requests such as ShowVideo act at
 * once on the chosen fake, and a test ends the ad by calling a callback that the fake kept from
 * the show. The outcome comes back as a queued AdEngaged message, which the Ads fixture turns into
 * text. The last test checks the retry waits of AdSourceBase by themselves.
 */
#include "ads/ad_fakes.h"
#include "ads/ad_handler.h"
#include "backend/records/backend_records.h"
#include "backend/results/result.h"
#include "core/messages/message_center.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// Gives each platform its own key and video id, so a test can tell which half was used:
// Network(false, "m") holds "key-m" and "video-m" for Android, "ios-key-m" and "ios-video-m" for
// iOS. The tests expect the Android half.
AdConfig Network(bool childNetwork, const std::string& name) {
    AdConfig config;
    config.apiKey = {.ios = "ios-key-" + name, .android = "key-" + name};
    config.ids.android.video = "video-" + name;
    config.ids.iOS.video = "ios-video-" + name;
    config.childNetwork = childNetwork;
    return config;
}

// A full set of privacy answers. doNotSell is true and allowCollection false whatever the
// arguments, so callers differ only in the restriction and the age.
PlayerMetadata Answered(bool ageRestricted, std::int32_t age) {
    PlayerMetadata metadata;
    metadata.privacy = {.didRespond = true,
                        .ageRestricted = ageRestricted,
                        .age = age,
                        .doNotSell = true,
                        .allowCollection = false};
    return metadata;
}

/// The handler on fake networks: "mediation" for everyone, "guarded" and "junior" for age-restricted
/// players, "unlisted" that the client settings lack; "adSettings" also names a key no network has.
struct Ads : EngineTest {
    // Relaunch comes first because the scene it builds initializes MessageCenter, which the
    // listeners below need. The settings are only filled in here and not yet queued, so a test can
    // still change them before it calls Start.
    Ads() {
        Relaunch([](EngineOptions& options) {
            options.buildRunLong = [](Scene&) { MessageCenter::Initialize(); };
        });
        provider.sources = {
            {"mediation", &mediation}, {"guarded", &guarded}, {"junior", &junior}, {"unlisted", &unlisted}};
        remote.values["adSettings"] =
            R"({"priority": ["junior", "nowhere", "unlisted", "mediation", "guarded"]})";
        settings.ads = {.sources = OrderedMap<std::string, AdConfig>{{"mediation", Network(false, "m")},
                                                                     {"guarded", Network(true, "g")},
                                                                     {"junior", Network(true, "j")}},
                        .interstitials = true,
                        .banners = true};
        handler.Init();

        MessageCenter::AddListener<MessageID::AdsReady>(owner, [this] { ++adsReady; });
        // AdEngaged comes with one of two payload types, and each listener takes one of them. Both
        // write to the same list, which therefore keeps the order of delivery across videos and
        // interstitials.
        MessageCenter::AddListener<MessageID::AdEngaged>(owner, [this](const AdVideoEngagement& video) {
            engagements.push_back(fmt::format("video {} {} {}", EnumName(video.source),
                                              EnumName(video.result), video.placementID));
        });
        MessageCenter::AddListener<MessageID::AdEngaged>(
            owner, [this](const AdInterstitialEngagement& shown) {
                engagements.push_back("interstitial " + shown.ToString());
            });
        MessageCenter::AddListener<MessageID::AdClicked>(
            owner, [this](const std::string& text) { clicks.push_back(text); });
    }

    /// Client settings, ready remote values and answered privacy questions.
    void Start(PlayerMetadata metadata = Answered(false, 30)) {
        // Has to be true before the Step, or the set-up would go on waiting. With the values
        // already active, no RemoteConfigInitialized message is needed.
        remote.ready = true;
        MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
        MessageCenter::QueueMessage<MessageID::MetadataUpdated>(metadata);
        Step();
        // Forgets the set-ups that Start itself caused, so a test counts only later ones.
        adsReady = 0;
    }

    FakeAdSource mediation, guarded, junior, unlisted;
    FakeAdProvider provider;
    FakeRemoteConfig remote;
    FakeDBHandler db;
    ClientSettings settings;
    // Built from the provider, database and remote values above, so it is declared after them:
    // members are constructed in this order and destroyed in reverse, which ends the handler
    // first.
    AdHandler handler{provider, db, remote};
    int adsReady = 0;
    std::vector<std::string> engagements;
    std::vector<std::string> clicks;
};

TEST_F(Ads, SetUpWaitsForSettingsRemoteValuesAndAnsweredPrivacyInAnyOrder) {
    MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
    // Stands for a player who has not answered the privacy questions yet.
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(PlayerMetadata{});
    Step();
    EXPECT_EQ(adsReady, 0);

    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(false, 30));
    Step();
    EXPECT_EQ(adsReady, 0) << "the remote values are not active yet";

    remote.ready = true;
    MessageCenter::QueueMessage<MessageID::RemoteConfigInitialized>(Handle<RemoteGameConfig>());
    Step();
    EXPECT_EQ(adsReady, 2) << "once for the standing listener, once for the one the settings left";
    // The extra wait that the early settings left is used up by now, so this message adds one
    // set-up, 2 + 1 = 3, where the first one added two.
    MessageCenter::QueueMessage<MessageID::RemoteConfigInitialized>(Handle<RemoteGameConfig>());
    Step();
    EXPECT_EQ(adsReady, 3);
    // Each completed set-up prepares the source anew, so the log lines match the count of
    // AdsReady.
    EXPECT_THAT(log.Count("Initializing ad source: mediation"), 3);
}

TEST_F(Ads, UnansweredPrivacyKeepsAdsOffUntilAnAnswerArrives) {
    remote.ready = true;
    MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
    Step();
    // The source has a video to show, so AdReady() is false below because no source is active yet,
    // not for want of an ad.
    mediation.MakeReady();
    EXPECT_EQ(adsReady, 0);
    EXPECT_FALSE(handler.AdReady());

    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(false, 30));
    Step();
    EXPECT_EQ(adsReady, 1);
    EXPECT_TRUE(handler.AdReady());
}

TEST_F(Ads, OnlyNetworksMatchingTheAgeRestrictionServeInPriorityOrder) {
    // With every source ready, the choice depends only on the age restriction and the priority
    // list.
    for (FakeAdSource* source : {&mediation, &guarded, &junior, &unlisted})
        source->MakeReady();

    Start(Answered(false, 30));
    handler.ShowVideo(AdSource::HeartPanel, "hearts");
    EXPECT_EQ(mediation.videosShown, 1);
    // The whole preparation in order: identity, age and privacy are handed over before Init, and
    // the kinds of ad are enabled after it. The last of the three privacy flags is doNotSell, the
    // only one of those answers that is true here.
    EXPECT_THAT(mediation.calls,
                ElementsAre("SetUserID player-7", "SetAge 30", "SetPrivacyRestrictions false false true",
                            "Configure video-m", "Init key-m", "EnableVideos", "EnableInterstitials",
                            "EnableBanners"));
    EXPECT_THAT(guarded.calls, IsEmpty());
    EXPECT_THAT(unlisted.calls, IsEmpty());
    // Ends the video and so frees the handler; otherwise the interstitial requested below would be
    // answered Busy instead of being shown.
    mediation.videoSuccess();
    EXPECT_EQ(log.Count("Retrieved ad priority: junior, nowhere, unlisted, mediation, guarded"), 1);

    // The new answers rebuild the list. Of the five keys in the priority, only junior and guarded
    // have settings that mark them as child networks, so the active order becomes junior, then
    // guarded.
    Start(Answered(true, 12));
    handler.ShowInterstitial(AdSource::BetweenLevels, "between");
    handler.ShowBanner(BannerSource::Menu, BannerAdPosition::BottomCenter);
    EXPECT_EQ(junior.interstitialsShown, 1) << "the first child network in the list serves";
    EXPECT_EQ(junior.bannersShown, 1);
    EXPECT_EQ(guarded.interstitialsShown, 0);
    EXPECT_EQ(mediation.interstitialsShown, 0) << "the earlier list was replaced";
    EXPECT_THAT(guarded.calls, Contains("SetAge 12"));

    // Readiness is looked up at each request: junior stays first in the list, but with nothing to
    // show it is passed over.
    junior.interstitialReady = false;
    handler.ShowInterstitial(AdSource::BetweenLevels, "between");
    EXPECT_EQ(guarded.interstitialsShown, 1) << "the next ready one";
}

TEST_F(Ads, WithoutAMatchingNetworkAdsReadyStillComesAndNothingIsReady) {
    struct Case {
        const char* name;
        std::string priority;
        bool withSources;
    };
    const Case cases[] = {
        {"no priority list", "{}", true},
        {"no sources in the client settings", R"({"priority": ["mediation"]})", false},
        {"no key that matches", R"({"priority": ["nowhere", "unlisted"]})", true},
        {"a value that is not JSON", "not json", true},
    };
    // All passes use the same handler, so the answers given in one pass still stand when the next
    // begins.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Every fake has ads ready, and mediation gets a banner size, so the false and zero
        // results below come from an empty active list and not from the fakes.
        for (FakeAdSource* source : {&mediation, &guarded, &junior, &unlisted})
            source->MakeReady();
        mediation.size = {320, 50};
        remote.values["adSettings"] = each.priority;
        if (!each.withSources) settings.ads.sources.reset();
        remote.ready = true;
        MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
        MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(false, 30));
        adsReady = 0;
        Step();

        EXPECT_GT(adsReady, 0);
        EXPECT_FALSE(handler.AdReady());
        EXPECT_FALSE(handler.InterstitialReady());
        EXPECT_FALSE(handler.BannerReady());
        EXPECT_FALSE(handler.BannerShown());
        EXPECT_EQ(handler.BannerSize(), Vec2(0, 0));
        EXPECT_THROW(handler.ShowVideo(AdSource::HeartPanel, "p"), APIException);
    }
    EXPECT_EQ(log.Count("The ad priority could not be read"), 2);
}

TEST_F(Ads, ARequestWithNoReadyNetworkIsRefused) {
    // MakeReady is left out, so mediation is active but has nothing to show.
    Start();
    // Gives true only for the reason AdsNotReady. A request that throws nothing gives false, and
    // an exception of another type leaves the lambda and fails the test.
    const auto refused = [](const auto& request) {
        try {
            request();
        } catch (const APIException& error) {
            return error.reason() == ExceptionReason::AdsNotReady;
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { handler.ShowVideo(AdSource::HeartPanel, "p"); }));
    EXPECT_TRUE(refused([&] { handler.ShowInterstitial(AdSource::BetweenLevels, "p"); }));
    EXPECT_TRUE(refused([&] { handler.ShowBanner(BannerSource::Game, BannerAdPosition::TopCenter); }));
}

TEST_F(Ads, ASecondRequestDuringAVideoIsAnsweredBusyAndTheFirstStillEnds) {
    mediation.MakeReady();
    Start();
    handler.ShowVideo(AdSource::HeartPanel, "hearts");
    EXPECT_FALSE(handler.AdReady());
    // MakeReady gave the fake an interstitial too, so this false comes from the handler, which the
    // running video holds.
    EXPECT_FALSE(handler.InterstitialReady());

    // Set by hand so that the fake could serve another video; the Busy answers are then due only
    // to the one still on screen.
    mediation.videoReady = true;
    handler.ShowVideo(AdSource::VictoryPanel, "victory");
    handler.ShowInterstitial(AdSource::BetweenLevels, "between");
    // Even with no video ready the answer is Busy and nothing is thrown, so the handler looks for
    // a running video before it looks for a ready network.
    mediation.videoReady = false;
    handler.ShowVideo(AdSource::VictoryPanel, "victory");
    EXPECT_EQ(mediation.videosShown, 1);
    EXPECT_EQ(mediation.interstitialsShown, 0);

    mediation.videoClick("reward");
    mediation.videoSuccess();
    Step();
    // Busy requests are reported when they are made, so they come ahead of the video that began
    // first but ended last.
    EXPECT_THAT(engagements,
                ElementsAre("video VictoryPanel Busy victory", "interstitial between BetweenLevels -> Busy",
                            "video VictoryPanel Busy victory", "video HeartPanel Complete hearts"));
    EXPECT_THAT(clicks, ElementsAre("reward"));

    engagements.clear();
    mediation.videoReady = true;
    EXPECT_TRUE(handler.AdReady());
    handler.ShowVideo(AdSource::DefeatPanel, "defeat");
    mediation.videoFailure();
    mediation.videoSuccess();
    Step();
    EXPECT_THAT(engagements, ElementsAre("video DefeatPanel Failed defeat")) << "one outcome per show";
}

TEST_F(Ads, InterstitialsInARowAreEachShownAndEachReported) {
    mediation.interstitialReady = true;
    Start();
    handler.ShowInterstitial(AdSource::BetweenLevels, "first");
    // The fake keeps the callbacks of its latest show, so the first one is copied before the
    // second show replaces it.
    const Callback<> firstDone = mediation.interstitialSuccess;
    EXPECT_TRUE(handler.InterstitialReady()) << "interstitials do not hold the handler";
    handler.ShowInterstitial(AdSource::LoadingScene, "second");
    mediation.interstitialClick();
    mediation.interstitialFailure();
    // The first interstitial ends after the second. Its report still says "first" and
    // BetweenLevels, so each show must carry its own placement and source.
    firstDone();
    Step();

    EXPECT_EQ(mediation.interstitialsShown, 2);
    EXPECT_THAT(engagements, ElementsAre("interstitial second LoadingScene -> Failed",
                                         "interstitial first BetweenLevels -> Complete"));
    EXPECT_THAT(clicks, ElementsAre("interstitial"));
}

TEST_F(Ads, ANewSessionResetsTheNetworksAndFailsTheAdsOnScreen) {
    mediation.MakeReady();
    Start();
    handler.ShowVideo(AdSource::BonusMacaron, "macaron");
    mediation.interstitialReady = true;
    // Copied to be called after the session has changed, like a network that answers late.
    const Callback<> staleVideo = mediation.videoSuccess;

    MessageCenter::QueueMessage<MessageID::NewSessionStarted>(DateTime());
    Step();
    EXPECT_EQ(mediation.resets, 1);
    EXPECT_EQ(junior.resets, 0) << "only the active networks";
    EXPECT_THAT(engagements, ElementsAre("video BonusMacaron Failed macaron"));

    // The fake is made ready by hand, so AdReady() now shows whether the handler has let go of the
    // old video.
    mediation.videoReady = true;
    EXPECT_TRUE(handler.AdReady()) << "the handler is free again";
    handler.ShowInterstitial(AdSource::BetweenLevels, "between");
    // Arrives while a newer ad is on screen. It must neither report the macaron again nor end the
    // interstitial, which the second session change then fails.
    staleVideo();
    MessageCenter::QueueMessage<MessageID::NewSessionStarted>(DateTime());
    Step();
    EXPECT_THAT(engagements, ElementsAre("video BonusMacaron Failed macaron",
                                         "interstitial between BetweenLevels -> Failed"))
        << "the old video's late end is not reported";
}

TEST_F(Ads, TheClientSettingsGateInterstitialsAndBanners) {
    mediation.MakeReady();
    settings.ads.interstitials = false;
    settings.ads.banners = false;
    Start();
    // The list of calls grows through the whole test, so the absence of these two is checked
    // before the second Start turns the kinds on.
    EXPECT_THAT(mediation.calls, Not(Contains("EnableInterstitials")));
    EXPECT_THAT(mediation.calls, Not(Contains("EnableBanners")));
    // The fake reports both kinds as ready; the flags in the settings hold them back in the
    // handler.
    EXPECT_FALSE(handler.InterstitialReady());
    EXPECT_FALSE(handler.BannerReady());
    EXPECT_TRUE(handler.AdReady());

    settings.ads.interstitials = true;
    settings.ads.banners = true;
    Start();
    EXPECT_TRUE(handler.InterstitialReady());
    EXPECT_TRUE(handler.BannerReady());
}

TEST_F(Ads, ALogoutEmptiesTheListUntilTheNextAnswers) {
    mediation.MakeReady();
    mediation.bannerShown = true;
    Start();
    EXPECT_TRUE(handler.BannerShown());
    handler.HideBanner();
    EXPECT_THAT(mediation.calls, Contains("HideBanner"));

    MessageCenter::QueueMessage<MessageID::PlayerLoggedOut>(true);
    Step();
    // The fake is still ready and still has its banner up, so these results come from the emptied
    // list. Unlike a new session, a logout leaves the networks without a reset.
    EXPECT_FALSE(handler.AdReady());
    EXPECT_FALSE(handler.InterstitialReady());
    EXPECT_FALSE(handler.BannerReady());
    EXPECT_FALSE(handler.BannerShown());
    EXPECT_EQ(mediation.resets, 0);

    MessageCenter::QueueMessage<MessageID::ClientSettingsUpdated>(settings);
    Step();
    EXPECT_EQ(adsReady, 0) << "the answers went with the player";
    MessageCenter::QueueMessage<MessageID::MetadataUpdated>(Answered(false, 30));
    Step();
    EXPECT_TRUE(handler.AdReady());
}

// The wait is 3 seconds times the square of the failure count, and 60 at most: 3 * 4 * 4 = 48,
// while 3 * 5 * 5 = 75 is cut to 60.
TEST(AdSourceBase, ALoadIsRetriedLaterAfterEachFailureUpToAMinute) {
    EXPECT_EQ(AdSourceBase::AdLoadRetryTime(1), 3);
    EXPECT_EQ(AdSourceBase::AdLoadRetryTime(2), 12);
    EXPECT_EQ(AdSourceBase::AdLoadRetryTime(3), 27);
    EXPECT_EQ(AdSourceBase::AdLoadRetryTime(4), 48);
    EXPECT_EQ(AdSourceBase::AdLoadRetryTime(5), 60);
    // The uncut wait would be 30,000,000,000 seconds, more than a 32-bit int holds, so the limit
    // must also work for counts whose square overflows one.
    EXPECT_EQ(AdSourceBase::AdLoadRetryTime(100000), 60);
}

} // namespace
} // namespace varelon
