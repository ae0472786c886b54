/*
 * Checks the counting behind a reward entry's bar, without any widgets. A test sets the progress
 * up, marks it as playing, then reports each landing macaron by the total it brings the count to,
 * not by an increment. The answer to a landing says whether it crafts and whether it sounds, and
 * Skip and Finish end a fill whose landings don't arrive.
 */
#include "content/items/macaron_data.h"
#include "ui/rewards/reward_entry_progress.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

// The default set size of 100 lies beyond the steps used here, so a text built from it instead of
// from the steps would not match.
std::shared_ptr<MacaronData> Macaron(std::vector<int> steps, std::uint64_t required = 100) {
    auto macaron = std::make_shared<MacaronData>();
    macaron->levels = std::move(steps);
    macaron->requiredForReward = required;
    return macaron;
}

TEST(RewardEntryProgress, AMacaronFillsToItsLastStepAndCraftsOnce) {
    RewardEntryProgress progress;
    // 3 owned and 4 gained make 7, but the target stops at the set of 5.
    progress.SetUpMacaron(*Macaron({}, 5), 3, 4);
    EXPECT_EQ(progress.QuantityText(), "3 / 5");
    EXPECT_EQ(progress.TargetQuantity(), 5u);
    EXPECT_TRUE(progress.NeedsFill());

    progress.SetPlaying(true);
    EXPECT_FALSE(progress.OnMacaronBulletHit(4).craft);
    const auto landing = progress.OnMacaronBulletHit(5);
    EXPECT_TRUE(landing.craft);
    EXPECT_TRUE(landing.tallySound);
    EXPECT_FALSE(progress.IsPlayingFillAnimation());
    // The same total reported again must not craft a second time.
    EXPECT_FALSE(progress.OnMacaronBulletHit(5).craft);
    EXPECT_FLOAT_EQ(progress.FillAmount(), 1.0f);
}

TEST(RewardEntryProgress, StepsShowProgressWithinTheCurrentStep) {
    RewardEntryProgress progress;
    // 4 lies between the steps 3 and 6, so the text counts from 3: 4 - 3 = 1 of 6 - 3 = 3.
    progress.SetUpMacaron(*Macaron({3, 6, 10}), 4, 5);
    EXPECT_EQ(progress.QuantityText(), "1 / 3");

    EXPECT_FALSE(progress.OnMacaronBulletHit(5).craft);
    EXPECT_TRUE(progress.OnMacaronBulletHit(6).craft);
    // A total exactly on a step reads as that step full, not as the next one empty. At 9 the text
    // has moved on: 9 - 6 = 3 of 10 - 6 = 4.
    EXPECT_EQ(progress.QuantityText(), "3 / 3");
    EXPECT_FALSE(progress.OnMacaronBulletHit(9).craft);
    EXPECT_EQ(progress.QuantityText(), "3 / 4");

    // A macaron that lands after a later one changes nothing.
    progress.OnMacaronBulletHit(7);
    EXPECT_EQ(progress.CurrentQuantity(), 9u);
}

TEST(RewardEntryProgress, OtherRewardsShowTheirQuantityAndNeverFill) {
    RewardEntryProgress progress;
    progress.SetUpBase(2);
    EXPECT_EQ(progress.QuantityText(), "x2");
    EXPECT_TRUE(progress.ShowsQuantity());
    EXPECT_FLOAT_EQ(progress.FillAmount(), 0.0f);
    EXPECT_FALSE(progress.NeedsFill());

    // A quantity of 0 hides the count instead of showing "x0".
    progress.SetUpBase(0);
    EXPECT_FALSE(progress.ShowsQuantity());
}

TEST(RewardEntryProgress, EveryFillEndsEvenWhenItsLastLandingNeverComes) {
    const struct {
        const char* name;
        std::shared_ptr<MacaronData> macaron;
        std::uint64_t owned, added;
        bool skip;
        /// What the entry reads at the end, where that matters.
        const char* reads;
    } cases[] = {
        {"skipped while the last macaron flies", Macaron({}, 5), 3, 2, true, "5 / 5"},
        {"owning more than the last step", Macaron({}, 5), 7, 2, false, "5 / 5"},
        {"a macaron that completes nothing", Macaron({}, 0), 0, 3, false, nullptr},
    };
    for (const auto& c : cases) {
        RewardEntryProgress progress;
        progress.SetUpMacaron(*c.macaron, c.owned, c.added);
        progress.SetPlaying(true);
        if (c.skip) {
            progress.OnMacaronBulletHit(c.owned + 1);
            progress.Skip();
            // A landing reported after Skip, here with a lower total, stays silent.
            EXPECT_FALSE(progress.OnMacaronBulletHit(c.owned).tallySound) << c.name;
        }
        progress.Finish();
        EXPECT_FALSE(progress.IsPlayingFillAnimation()) << c.name;
        // Tests for at least the target, as an entry can start above it, such as 7 owned against a
        // set of 5.
        EXPECT_GE(progress.CurrentQuantity(), progress.TargetQuantity()) << c.name;
        EXPECT_LE(progress.FillAmount(), 1.0f) << c.name;
        if (c.reads) EXPECT_EQ(progress.QuantityText(), c.reads) << c.name;
    }
}

} // namespace
} // namespace varelon
