/*
 * Tests how the interstitial handler decides, at each opportunity between levels, whether to show
 * an ad. The decision draws on remote settings, the completed levels, the removed-ads flag and a
 * cooldown kept in the player metadata. The handler writes that cooldown through the metadata
 * fake, where the tests read both the current value and the list of writes. Videos and purchases
 * arrive as messages and can raise the same cooldown.
 */
#include "ads/ad_fakes.h"
#include "ads/ad_types.h"
#include "ads/interstitial_handler.h"
#include "core/messages/message_center.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct Cadence : EngineTest {
    Cadence() {
        // The relaunch sets up the message center before cadence.Initialize() runs, as the
        // handler's reactions to messages depend on it.
        Relaunch([](EngineOptions& options) {
            options.buildRunLong = [](Scene&) { MessageCenter::Initialize(); };
        });
        remote.ready = true;
        // One row that applies from level 0 with a chance of 1: an opportunity with no cooldown
        // left shows an ad and sets the cooldown to 2.
        Configure(R"("settings": [{"levelThreshold": 0, "levelsPerAd": 2, "chanceForAd": 1}])");
        cadence.Initialize();
    }

    /// "levelInterstitials" with these members besides the fixed ones.
    void Configure(const std::string& members) {
        // Each call replaces the whole value, so a test's rows take the place of the fixture's.
        // The cooldowns of 4 and 5 stay the same for the message test at the end.
        remote.values["levelInterstitials"] =
            R"({"adsEnabled": true, "placement": "between", "adCooldown": 4, "purchaseCooldown": 5, )" +
            members + "}";
    }

    /// The answers to `count` opportunities in a row.
    std::vector<bool> Opportunities(int count) {
        std::vector<bool> answers;
        for (int each = 0; each < count; ++each)
            answers.push_back(cadence.ShowLevelInterstitial());
        return answers;
    }

    FakeAdHandler ads;
    FakeRemoteConfig remote;
    FakeMetadataHandler metadata;
    FakeMapHandler map;
    // Declared last, so the fakes it is built from exist before it and outlive it.
    InterstitialHandler cadence{ads, remote, metadata, map};
};

TEST_F(Cadence, TheLastRowThatAppliesDecidesInArrayOrder) {
    struct Case {
        const char* rows;
        std::int32_t completed;
        bool shows;
        std::vector<std::int32_t> writes;
    };
    // With 9 levels completed only the row with chance 0 applies; with 10 the later row applies
    // too and writes its 3. With 25 both thresholds are met and the last row wins although its
    // threshold is lower, so 2 is written and not 7.
    const Case cases[] = {
        {R"([{"levelThreshold": 0, "chanceForAd": 0}, {"levelThreshold": 10, "levelsPerAd": 3, "chanceForAd": 1}])",
         9,
         false,
         {}},
        {R"([{"levelThreshold": 0, "chanceForAd": 0}, {"levelThreshold": 10, "levelsPerAd": 3, "chanceForAd": 1}])",
         10,
         true,
         {3}},
        {R"([{"levelThreshold": 20, "levelsPerAd": 7, "chanceForAd": 1}, {"levelThreshold": 5, "levelsPerAd": 2, "chanceForAd": 1}])",
         25,
         true,
         {2}},
        {R"([{"levelThreshold": 5, "levelsPerAd": 2, "chanceForAd": 1}])", 4, false, {}},
        {R"([])", 4, false, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.rows);
        Configure(fmt::format(R"("settings": {})", each.rows));
        map.completed = each.completed;
        metadata.writes.clear();
        // A case that shows an ad leaves its cooldown in the record, which would turn the next
        // case into a countdown.
        metadata.record.interstitialCooldown = 0;

        EXPECT_EQ(cadence.ShowLevelInterstitial(), each.shows);
        EXPECT_EQ(metadata.writes, each.writes);
    }
    Configure(R"("preroll": false)");
    EXPECT_FALSE(cadence.ShowLevelInterstitial()) << "absent rows count as none";
}

TEST_F(Cadence, TheCooldownCountsDownOnlyWhenAnInterstitialIsReady) {
    metadata.record.interstitialCooldown = 2;
    // The cooldown goes from 2 to 1 to 0 without an ad, the third opportunity shows one and sets
    // it back to 2, and the fourth counts down to 1.
    EXPECT_THAT(Opportunities(4), ElementsAre(false, false, true, false));
    EXPECT_THAT(metadata.writes, ElementsAre(1, 0, 2, 1));
    EXPECT_THAT(ads.interstitials, ElementsAre("BetweenLevels between"));

    metadata.writes.clear();
    metadata.record.interstitialCooldown = 3;
    ads.interstitialReady = false;
    EXPECT_THAT(Opportunities(2), ElementsAre(false, false));
    EXPECT_THAT(metadata.writes, IsEmpty());
}

TEST_F(Cadence, NothingIsShownOrCountedWithoutAdsOrWithoutAChance) {
    // From a cooldown of 1, two opportunities would first write 0 and then show an ad, so a pair
    // of them reveals either effect.
    metadata.record.interstitialCooldown = 1;
    metadata.Change(PlayerMetadata{.interstitialCooldown = 1, .adsRemoved = true});
    EXPECT_THAT(Opportunities(2), ElementsAre(false, false));
    EXPECT_FALSE(cadence.ShowInterstitialIfAvailable(AdSource::VictoryPanel, "victory"));

    // The removed-ads flag goes back to its default, so that the refusal below is due to the
    // chance of 0.
    metadata.Change(PlayerMetadata{.interstitialCooldown = 1});
    Configure(R"("settings": [{"levelThreshold": 0, "levelsPerAd": 2, "chanceForAd": 0.0}])");
    EXPECT_THAT(Opportunities(2), ElementsAre(false, false));

    // Written by hand because Configure always enables the ads.
    remote.values["levelInterstitials"] =
        R"({"adsEnabled": false, "settings": [{"levelThreshold": 0, "levelsPerAd": 2, "chanceForAd": 1}]})";
    EXPECT_THAT(Opportunities(2), ElementsAre(false, false));
    remote.ready = false;
    EXPECT_FALSE(cadence.ShowLevelInterstitial()) << "before the remote values, no interstitials";

    EXPECT_THAT(metadata.writes, IsEmpty());
    EXPECT_THAT(ads.interstitials, IsEmpty());
}

TEST_F(Cadence, AChanceBelowOneShowsAboutThatShareAndLeavesTheCooldownAtZeroOtherwise) {
    // With levelsPerAd at 0 a show leaves no cooldown, so each of the 400 opportunities is a draw
    // of its own. About 200 shows are expected with a standard deviation of 10, which puts both
    // limits six deviations away.
    Configure(R"("settings": [{"levelThreshold": 0, "levelsPerAd": 0, "chanceForAd": 0.5}])");
    const std::vector<bool> answers = Opportunities(400);
    const auto shows = std::ranges::count(answers, true);
    EXPECT_GT(shows, 140);
    EXPECT_LT(shows, 260);
    EXPECT_EQ(metadata.record.interstitialCooldown, 0);
}

TEST_F(Cadence, AFinishedVideoOrAPurchaseRaisesTheCooldownAndNeverLowersIt) {
    struct Case {
        const char* name;
        std::function<void()> send;
        std::int32_t before;
        std::int32_t after;
    };
    const auto video = [](AdResult result) {
        // The result is captured by value, because the sender runs long after this call has
        // returned.
        return [result] {
            MessageCenter::QueueMessage<MessageID::AdEngaged>(
                AdVideoEngagement{.source = AdSource::HeartPanel, .result = result, .placementID = "hearts"});
        };
    };
    const auto purchase = [](bool success) {
        return [success] {
            MessageCenter::QueueMessage<MessageID::InAppPurchaseCompleted>(PurchaseData{success});
        };
    };
    // The expected value is the larger of the old cooldown and the configured one: 1 becomes 4
    // after a video, 6 stays 6, and 2 becomes 5 after a purchase. Failed or busy outcomes and
    // interstitials change nothing.
    const Case cases[] = {
        {"a finished video", video(AdResult::Complete), 1, 4},
        {"a finished video over a longer cooldown", video(AdResult::Complete), 6, 6},
        {"a failed video", video(AdResult::Failed), 1, 1},
        {"a busy answer", video(AdResult::Busy), 0, 0},
        {"a purchase", purchase(true), 2, 5},
        {"a failed purchase", purchase(false), 2, 2},
        {"an interstitial",
         [] {
             MessageCenter::QueueMessage<MessageID::AdEngaged>(AdInterstitialEngagement{
                 .source = AdSource::BetweenLevels, .result = AdResult::Complete, .placementID = "between"});
         },
         0, 0},
    };
    cadence.Initialize(); // as after a return to the title: the second reaction finds the work done
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        metadata.record.interstitialCooldown = each.before;
        metadata.writes.clear();
        each.send();
        Step();
        EXPECT_EQ(metadata.record.interstitialCooldown, each.after);
        EXPECT_LE(metadata.writes.size(), 1u);
    }
}

} // namespace
} // namespace varelon
