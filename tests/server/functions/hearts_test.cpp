/*
 * Checks the heart meter on its own, without a server: each test passes a record, the rules and a
 * made-up time, and compares the record that the functions change in place. A record is a count
 * plus the time from which the next heart is counted, and both must be right for later refills to
 * be right.
 */
#include "server/functions/hearts.h"

#include <gtest/gtest.h>

#include <limits>

namespace varelon::server {
namespace {

// Times here are in milliseconds, held in 64 bits.
constexpr std::int64_t kMinute = 60 * 1000;
const HeartRules kRules{.max = 5, .millisecondsPerHeart = 30 * kMinute};
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();

Json Hearts(std::int64_t held, std::int64_t usedAt) {
    return Json::Object{{"hearts", held}, {"heartsUsedAt", usedAt}};
}

TEST(HeartMeter, OneHeartComesBackForEachWholeHalfHourUpToFive) {
    struct Case {
        const char* name;
        Json before;
        std::int64_t now;
        Json after;
    };
    // At 45 minutes one heart is due and the clock moves to 30, not 45, so the 15 minutes already
    // waited still count. Ten hours would give 20 hearts; the count stops at 5 and the clock is
    // set to now.
    const Case cases[] = {
        {"not yet half an hour", Hearts(2, 0), 29 * kMinute, Hearts(2, 0)},
        {"one half hour, and the next counts from its end", Hearts(2, 0), 45 * kMinute,
         Hearts(3, 30 * kMinute)},
        {"a long time away fills up and stops the clock", Hearts(0, 0), 10 * 60 * kMinute,
         Hearts(5, 600 * kMinute)},
        {"full hearts wait for nothing", Hearts(5, 0), 90 * kMinute, Hearts(5, 0)},
        {"a clock set back starts again from now", Hearts(1, 50 * kMinute), 20 * kMinute,
         Hearts(1, 20 * kMinute)},
        {"a record without a count is full", Json::Object(), 7, Hearts(5, 7)},
    };
    for (const Case& test : cases) {
        Json hearts = test.before;
        RefillHearts(hearts, kRules, test.now);
        EXPECT_EQ(hearts, test.after) << test.name;
    }
}

TEST(HeartMeter, TakingTheFirstHeartStartsTheClockAndNoneGoesBelowZero) {
    Json hearts = Hearts(5, 0);
    // The clock has to move to now when a full meter loses a heart. Left at 0, the 100 minutes
    // spent full would count as three half hours and refill it at once.
    EXPECT_TRUE(ConsumeHeart(hearts, kRules, 100 * kMinute));
    EXPECT_EQ(hearts, Hearts(4, 100 * kMinute));

    // Another heart taken does not restart the clock of the one that is coming back.
    EXPECT_TRUE(ConsumeHeart(hearts, kRules, 110 * kMinute));
    EXPECT_EQ(hearts, Hearts(3, 100 * kMinute));

    // A refusal leaves the clock alone too, so the 10 minutes already waited are kept.
    Json empty = Hearts(0, 0);
    EXPECT_FALSE(ConsumeHeart(empty, kRules, 10 * kMinute));
    EXPECT_EQ(empty, Hearts(0, 0));
}

TEST(HeartMeter, AHeartGivenBackNeverMakesMoreThanFive) {
    Json hearts = Hearts(4, 0);
    EXPECT_TRUE(RestoreHeart(hearts, kRules, 10 * kMinute));
    EXPECT_EQ(hearts, Hearts(5, 10 * kMinute));
    EXPECT_FALSE(RestoreHeart(hearts, kRules, 20 * kMinute));
    EXPECT_EQ(hearts["hearts"], 5);
}

TEST(HeartMeter, RulesAndRecordsOutsideAnyClockStillGiveAMeter) {
    ServerTables tables("");
    // A negative maximum becomes 0, and the period in milliseconds must stay above zero although
    // minutes times 60,000 does not fit in 64 bits.
    tables.Set("players", Json::Object{{"hearts", Json::Object{{"max", -3}, {"minutesPerHeart", kLargest}}}});
    const HeartRules rules = HeartRulesOf(tables);
    EXPECT_EQ(rules.max, 0);
    EXPECT_GT(rules.millisecondsPerHeart, 0);
    Json hearts = Hearts(1, 0);
    RefillHearts(hearts, rules, 10 * kMinute);
    // A count above the maximum is cut down to it.
    EXPECT_EQ(hearts, Hearts(0, 0));

    tables.Set("players", Json::Object{{"hearts", Json::Object{{"max", kLargest}, {"minutesPerHeart", -1}}}});
    EXPECT_GE(HeartRulesOf(tables).max, 5);

    // A time before there were clocks counts from the earliest one.
    Json ancient = Hearts(0, -kLargest - 1);
    RefillHearts(ancient, kRules, 45 * kMinute);
    EXPECT_EQ(ancient, Hearts(1, 30 * kMinute));
}

} // namespace
} // namespace varelon::server
