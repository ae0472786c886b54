#pragma once

#include "platform/library/json/json.h"
#include "server/server_tables.h"

#include <cstdint>

namespace varelon::server {

/// The most hearts a player holds, and how long one takes to come back: the table "players".
struct HeartRules {
    int max = 5;
    std::int64_t millisecondsPerHeart = 30 * 60 * 1000;
};

HeartRules HeartRulesOf(const ServerTables& tables);

// The hearts record is {hearts, heartsUsedAt}. While it is below the most, "heartsUsedAt" is when the next
// heart started coming back; at the most it is when the hearts were last full.

/// Gives back one heart for each whole period since "heartsUsedAt", up to the most. A record without a
/// count is a full one.
void RefillHearts(Json& hearts, const HeartRules& rules, std::int64_t now);

/// Takes one heart, never below 0; leaving the most starts the clock. False when there was none to take.
bool ConsumeHeart(Json& hearts, const HeartRules& rules, std::int64_t now);

/// Gives one heart back, never above the most. False when the hearts were full.
bool RestoreHeart(Json& hearts, const HeartRules& rules, std::int64_t now);

} // namespace varelon::server
