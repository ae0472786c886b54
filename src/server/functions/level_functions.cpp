#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/grants.h"
#include "server/functions/hearts.h"
#include "server/functions/player_records.h"
#include "server/functions/players.h"
#include "server/functions/server_functions.h"

#include <algorithm>

namespace varelon::server {
namespace {

constexpr std::int64_t kMaxScore = std::int64_t{1} << 53;
constexpr std::size_t kMaxLeaderboard = 255;
/// The threshold that a level of no thresholds is measured by.
constexpr std::int64_t kScoreCapFloor = 1000;

std::string LevelPath(std::string_view playerId, std::string_view levelId) {
    return RecordPath("map", playerId) + "/" + std::string(levelId);
}

/// The level's thresholds; fails with "not-found" for a level that the game does not have.
const Json& LevelOf(CallContext& call, std::string_view levelId) {
    const Json* level = call.Tables().Get("levels").Find(levelId);
    if (level == nullptr) FailNotFound("There is no such level.");
    return *level;
}

/// One star for each threshold that the score reaches; a win earns one even below the first.
std::int64_t StarsFor(const Json& level, std::int64_t score) {
    std::int64_t stars = 0;
    if (level["starThresholds"].IsArray()) {
        for (const Json& threshold : level["starThresholds"].AsArray()) {
            if (score >= threshold.TryInt64().value_or(0)) ++stars;
        }
    }
    return std::clamp<std::int64_t>(stars, 1, 3);
}

/// The highest score that the level can give, with a wide margin (`ServiceLimits::scoreCapFactor` times its
/// three-star threshold; Quibbot's best of 30 games on each level, `make balance`, reaches at most two and a
/// half times it): beyond it a report is a lie.
std::int64_t ScoreCapOf(const Json& level, std::int64_t factor) {
    std::int64_t top = kScoreCapFloor;
    if (level["starThresholds"].IsArray()) {
        for (const Json& threshold : level["starThresholds"].AsArray())
            top = std::max(top, threshold.TryInt64().value_or(0));
    }
    return top > kMaxScore / factor ? kMaxScore : top * factor;
}

/// Whether the player may play the level: the first of the map, one already won, or the one after a won
/// level. The map's order is the table's "levelIndex"; a level that gives none stands outside it, open.
bool IsReached(CallContext& call, std::string_view playerId, std::string_view levelId) {
    const Json& levels = call.Tables().Get("levels");
    const std::optional<std::int64_t> index = levels[levelId]["levelIndex"].TryInt64();
    if (!index) return true;
    if (!call.Records().Read(LevelPath(playerId, levelId)).IsNull()) return true;

    // The level just before this one on the map, if any.
    const std::string* previous = nullptr;
    std::int64_t previousIndex = 0;
    for (const auto& [id, level] : levels.AsObject()) {
        const std::optional<std::int64_t> other = level["levelIndex"].TryInt64();
        if (!other || *other >= *index || (previous != nullptr && *other <= previousIndex)) continue;
        previous = &id;
        previousIndex = *other;
    }
    return previous == nullptr || !call.Records().Read(LevelPath(playerId, *previous)).IsNull();
}

/// Whether a reward that the victory's box shows came with the win: currencies go straight to the wallet.
bool ShowsABox(const Json& rewards) {
    return std::ranges::any_of(rewards.AsArray(),
                               [](const Json& reward) { return reward["type"] != Json("CurrencyData"); });
}

/// What every first win brings, and what the table's "levels" add for this one, by the level's name.
Json FirstWinBox(const Json& table, const Json& level) {
    Json packages = table["firstWin"].IsArray() ? table["firstWin"] : Json(Json::Array());
    const Json& name = level["name"];
    const Json* own = name.IsString() ? table["levels"].Find(name.AsString()) : nullptr;
    if (own != nullptr && own->IsArray()) {
        for (const Json& package : own->AsArray()) {
            packages.Append(package);
        }
    }
    return packages;
}

/// One package for each item, in the order of its first appearance, so that a box shows each item once.
/// Only packages of a count above 0 add up; any other stays apart, for the grant to refuse it.
Json MergedById(const Json& packages) {
    const auto countOf = [](const Json& package) { return package["count"].TryInt64().value_or(0); };
    Json merged = Json::Array();
    for (const Json& package : packages.AsArray()) {
        Json::Array& kept = merged.AsArray();
        const auto same = std::ranges::find_if(
            kept, [&](const Json& other) { return other["id"] == package["id"] && countOf(other) > 0; });
        if (same != kept.end() && countOf(package) > 0) {
            same->Set("count", CountPlus(countOf(*same), countOf(package)));
        } else {
            merged.Append(package);
        }
    }
    return merged;
}

/// Records a win: the best score and stars, rewards for the first win and for each star not earned before,
/// and the heart that the level's start took. A report made again grants nothing more.
///
/// A player's win counts only on a level that they have reached (the backend inside the game leaves that to
/// the game) and on a board that the server saw begin (Hearts-ConsumeHeart), once for each board; else
/// "failed-precondition". The one exception is the report of the last win sent again, as the victory's
/// "Retry" does when its answer was lost: it answers the win as kept and changes nothing. A score beyond
/// what the level can give is "invalid-argument". The server's own calls, which set a player up, need no
/// board.
Json ReportScore(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const Arguments arguments(call.Arguments());
    const std::string levelId = arguments.Id("id");
    const std::int64_t score = std::max<std::int64_t>(1, arguments.Integer("score", 0, kMaxScore));
    arguments.OptionalBool("adSeen", false);
    const Json& level = LevelOf(call, levelId);
    RecordTransaction& records = call.Records();
    const std::int64_t now = call.Now();
    if (score > ScoreCapOf(level, call.Limits().scoreCapFactor))
        FailInvalidArgument("The score is more than the level can give.");

    const Json before = records.Read(LevelPath(playerId, levelId));
    Json state = PlayerState(records, playerId);
    if (!call.GetCaller().internal) {
        if (!call.InsideTheGame() && !IsReached(call, playerId, levelId))
            throw FunctionFailure(FailureCodes::kFailedPrecondition, "That level is not open yet.");
        if (state["boardBegun"] != Json(true)) {
            if (state["lastWon"] == Json(levelId) && !before.IsNull()) {
                return Json::Object{{"id", levelId},
                                    {"score", before["score"]},
                                    {"stars", before["stars"]},
                                    {"rewards", Json::Array()}};
            }
            throw FunctionFailure(FailureCodes::kFailedPrecondition, "No board of that level was begun.");
        }
    }
    const std::int64_t bestBefore = before["score"].TryInt64().value_or(0);
    const std::int64_t starsBefore = before["stars"].TryInt64().value_or(0);
    const std::int64_t best = std::max(bestBefore, score);
    const std::int64_t stars = std::max(starsBefore, StarsFor(level, score));
    records.Write(LevelPath(playerId, levelId), Json::Object{{"score", best}, {"stars", stars}});

    const Json& table = call.Tables().Get("level_rewards");
    Json packages = Json::Array();
    if (before.IsNull()) packages = FirstWinBox(table, level);
    const std::int64_t gems = (stars - starsBefore) * table["gemsPerNewStar"].TryInt64().value_or(0);
    if (gems > 0 && table["gems"].IsString())
        packages.Append(Json::Object{{"id", table["gems"]}, {"count", gems}});
    packages = MergedById(packages);

    PlayerRecords player(records, playerId);
    const Json rewards = Grant(player, call.Tables(), packages, now);

    if (state["heartTaken"] == Json(true)) {
        RestoreHeart(player.Hearts(), HeartRulesOf(call.Tables()), now);
        state.Set("heartTaken", false);
    }
    state.Set("boardBegun", false);
    state.Set("lastWon", levelId);
    // A win whose box the game shows offers one bonus from our own ad network after it
    // (Ads-ConfirmBonusVideo); a box of currencies alone is never shown, and offers none.
    if (ShowsABox(rewards)) state.Set("adBonusOpen", true);
    WritePlayerState(records, playerId, state);
    player.Save();

    return Json::Object{{"id", levelId}, {"score", best}, {"stars", stars}, {"rewards", rewards}};
}

/// The caller and their friends who have won the level, best first. The caller's score counts as at least
/// the one given, since the report of it may still be on its way.
Json GetLeaderboard(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const Arguments arguments(call.Arguments());
    const std::string levelId = arguments.Id("level");
    const std::int64_t score = arguments.OptionalInteger("score", 0, kMaxScore, 0);
    LevelOf(call, levelId);
    RecordTransaction& records = call.Records();

    struct Row {
        std::string player;
        std::int64_t score;
    };
    std::vector<Row> rows{
        {playerId,
         std::max(score, records.Read(LevelPath(playerId, levelId))["score"].TryInt64().value_or(0))}};
    const Json friends = records.Read(RecordPath("friendlist", playerId))["friends"];
    if (friends.IsObject()) {
        for (const auto& [friendId, info] : friends.AsObject()) {
            const Json result = records.Read(LevelPath(friendId, levelId));
            if (result.IsNull()) continue;
            rows.push_back({friendId, result["score"].TryInt64().value_or(0)});
        }
    }
    std::ranges::stable_sort(rows, std::greater{}, &Row::score);
    if (rows.size() > kMaxLeaderboard) rows.resize(kMaxLeaderboard);

    Json board = Json::Array();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Json player = PublicPlayer(records, rows[index].player);
        board.Append(Json::Object{{"player", rows[index].player},
                                  {"name", player["displayName"]},
                                  {"photo", player["photo"]},
                                  {"score", rows[index].score},
                                  {"rank", index + 1}});
    }
    return Json::Object{{"id", levelId}, {"leaderboard", board}};
}

Json GetTotalLevelsCompleted(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    return Json::Object{{"completed", call.Records().Keys(RecordPath("map", playerId), 100000).size()}};
}

Json GetScoreForLevel(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const std::string levelId = Arguments(call.Arguments()).Id("level");
    const Json result = call.Records().Read(LevelPath(playerId, levelId));
    return Json::Object{{"scoreResult", Json::Object{{"id", levelId},
                                                     {"score", result["score"].TryInt64().value_or(0)},
                                                     {"stars", result["stars"].TryInt64().value_or(0)}}}};
}

/// Rewards are granted with the report; this only tells whether the level exists.
Json CalculateRewards(CallContext& call) {
    call.RequirePlayer();
    LevelOf(call, Arguments(call.Arguments()).Id("level"));
    return Json::Object{{"status", "OK"}};
}

} // namespace

void RegisterLevelFunctions(FunctionRegistry& registry) {
    registry.Add("Levels-ReportScore", ReportScore);
    registry.Add("Levels-GetLeaderboard", GetLeaderboard);
    registry.Add("Levels-GetTotalLevelsCompleted", GetTotalLevelsCompleted);
    registry.Add("Levels-GetScoreForLevel", GetScoreForLevel);
    registry.Add("Levels-CalculateRewards", CalculateRewards);
}

} // namespace varelon::server
