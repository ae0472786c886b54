/*
 * Counts hearts from elapsed time instead of a running timer: the record holds a count and a
 * timestamp, and RefillHearts turns the time between that stamp and now into hearts. ConsumeHeart
 * and RestoreHeart refill first, then move the count by one, so both start from a current count.
 */
#include "server/functions/hearts.h"

#include <algorithm>
#include <limits>

namespace varelon::server {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;

// A missing count reads as full, and one outside 0 to the maximum is pulled into that range.
std::int64_t HeldOf(const Json& hearts, const HeartRules& rules) {
    return std::clamp<std::int64_t>(hearts["hearts"].TryInt64().value_or(rules.max), 0, rules.max);
}

} // namespace

HeartRules HeartRulesOf(const ServerTables& tables) {
    const Json& hearts = tables.Get("players")["hearts"];
    HeartRules rules;
    // Read into what a meter can hold: a table's number past it would otherwise overflow the clock.
    if (const auto max = hearts["max"].TryInt64())
        rules.max = static_cast<int>(std::clamp<std::int64_t>(*max, 0, std::numeric_limits<int>::max()));
    if (const auto minutes = hearts["minutesPerHeart"].TryInt64()) {
        rules.millisecondsPerHeart =
            std::clamp<std::int64_t>(*minutes, 0, std::numeric_limits<std::int64_t>::max() / kMinute) *
            kMinute;
    }
    return rules;
}

void RefillHearts(Json& hearts, const HeartRules& rules, std::int64_t now) {
    std::int64_t held = HeldOf(hearts, rules);
    std::int64_t since = hearts["heartsUsedAt"].TryInt64().value_or(now);
    if (held < rules.max && rules.millisecondsPerHeart > 0) {
        // A clock set back must not stop the hearts for good, and no time comes before the clocks began.
        since = std::clamp<std::int64_t>(since, 0, std::max<std::int64_t>(now, 0));
        const std::int64_t earned = (now - since) / rules.millisecondsPerHeart;
        if (earned > 0) {
            held = std::min<std::int64_t>(rules.max, held + earned);
            // Part of a period is kept: with 30-minute periods, 2 of 5 hearts and 70 minutes gone,
            // 2 come back and the stamp moves 60 minutes, leaving 10 towards the next.
            since = held == rules.max ? now : since + earned * rules.millisecondsPerHeart;
        }
    }
    hearts.Set("hearts", held);
    hearts.Set("heartsUsedAt", since);
}

bool ConsumeHeart(Json& hearts, const HeartRules& rules, std::int64_t now) {
    RefillHearts(hearts, rules, now);
    const std::int64_t held = hearts["hearts"].AsInt64();
    if (held == 0) return false;

    // At the maximum the stamp may be old; kept, it would let the next refill return this heart at
    // once.
    if (held == rules.max) hearts.Set("heartsUsedAt", now);
    hearts.Set("hearts", held - 1);
    return true;
}

bool RestoreHeart(Json& hearts, const HeartRules& rules, std::int64_t now) {
    RefillHearts(hearts, rules, now);
    const std::int64_t held = hearts["hearts"].AsInt64();
    if (held >= rules.max) return false;

    hearts.Set("hearts", held + 1);
    if (held + 1 == rules.max) hearts.Set("heartsUsedAt", now);
    return true;
}

} // namespace varelon::server
