#include "server/function_failure.h"
#include "server/functions/hearts.h"
#include "server/functions/player_records.h"
#include "server/functions/players.h"
#include "server/functions/server_functions.h"

namespace varelon::server {
namespace {

/// Runs one change on the caller's hearts and answers the record as it is then.
template <class Change>
Json WithHearts(CallContext& call, Change change) {
    const std::string playerId = call.RequirePlayer();
    PlayerRecords player(call.Records(), playerId);
    Json& hearts = player.Hearts();
    change(hearts, HeartRulesOf(call.Tables()), call.Now());
    player.Save();
    return hearts;
}

Json UpdateHearts(CallContext& call) {
    return WithHearts(call, RefillHearts);
}

/// A level's start takes a heart, which its win gives back (Levels-ReportScore): the server remembers that
/// the last start took one, so that only that heart comes back, once. A level left unfinished keeps its
/// heart. Every start is remembered as begun, with a heart to take or not, since only a begun board's win
/// counts; it is kept with the hearts, so that a restart in between refuses no win.
Json ConsumeOneHeart(CallContext& call) {
    return WithHearts(call, [&](Json& hearts, const HeartRules& rules, std::int64_t now) {
        const std::string playerId = call.RequirePlayer();
        Json state = PlayerState(call.Records(), playerId);
        if (ConsumeHeart(hearts, rules, now)) state.Set("heartTaken", true);
        state.Set("boardBegun", true);
        WritePlayerState(call.Records(), playerId, state);
    });
}

/// A heart for a video: refused with "resource-exhausted" sooner after the last than the game can show the
/// next video. A clock set back counts as time enough.
Json RestoreOneHeart(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const std::int64_t now = call.Now();
    Json state = PlayerState(call.Records(), playerId);
    // The game gives a heart for each rewarded video asked for on a hearts panel, even one closed at once,
    // and the next video must load first: our own network takes half a second to load one, and no network is
    // quicker.
    const std::int64_t gap = call.Limits().heartRestoreGapMs;
    if (const auto last = state["heartRestoredAt"].TryInt64(); last && now >= *last && now - *last < gap) {
        throw FunctionFailure(FailureCodes::kResourceExhausted,
                              "A heart came back for a video a moment ago.");
    }
    state.Set("heartRestoredAt", now);
    WritePlayerState(call.Records(), playerId, state);
    return WithHearts(call, [](Json& hearts, const HeartRules& rules, std::int64_t now) {
        RestoreHeart(hearts, rules, now);
    });
}

} // namespace

void RegisterHeartFunctions(FunctionRegistry& registry) {
    registry.Add("Hearts-UpdateHearts", UpdateHearts);
    registry.Add("Hearts-ConsumeHeart", ConsumeOneHeart);
    registry.Add("Hearts-RestoreHeart", RestoreOneHeart);
}

} // namespace varelon::server
