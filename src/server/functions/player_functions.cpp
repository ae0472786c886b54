#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/grants.h"
#include "server/functions/hearts.h"
#include "server/functions/parcels.h"
#include "server/functions/player_records.h"
#include "server/functions/players.h"
#include "server/functions/server_functions.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace varelon::server {
namespace {

constexpr std::int64_t kHour = 60 * 60 * 1000;
constexpr int kEnglish = 10;
constexpr int kFrench = 14;
constexpr std::int64_t kTauntLifetime = 7 * 24 * kHour;

/// The daily gift: one box a period (a day, from midnight UTC). Coming back the next period moves the
/// streak on to the next box, round to the first after the last; missing a period starts it again.
/// The server keeps the streak itself, since the player record is the client's to write.
Json Login(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    RecordTransaction& records = call.Records();
    const Json& table = call.Tables().Get("daily_gift");
    const Json& boxes = table["boxes"];
    // Read into what the clock can hold, as the hearts rules are: a table's huge period would overflow it.
    const std::int64_t period = std::clamp<std::int64_t>(table["periodHours"].TryInt64().value_or(24), 1,
                                                         std::numeric_limits<std::int64_t>::max() / kHour) *
                                kHour;
    const std::int64_t now = call.Now();

    Json state = PlayerState(records, playerId);
    Json gift = state["gift"].IsObject() ? state["gift"] : Json(Json::Object());
    const std::int64_t last = gift["last"].TryInt64().value_or(0);
    // A stored streak names a box: one past the boxes the table has now is held to the last of them.
    const std::int64_t lastBox = std::max<std::int64_t>(0, static_cast<std::int64_t>(boxes.Size()) - 1);
    std::int64_t streak = std::clamp<std::int64_t>(gift["streak"].TryInt64().value_or(0), 0, lastBox);

    Json rewards = Json::Array();
    if (boxes.Size() > 0 && now >= gift["next"].TryInt64().value_or(0)) {
        const bool comesBack = last > 0 && last / period == now / period - 1;
        streak = comesBack ? (streak + 1) % static_cast<std::int64_t>(boxes.Size()) : 0;

        PlayerRecords player(records, playerId);
        rewards = Grant(player, call.Tables(), boxes[static_cast<std::size_t>(streak)], now);
        player.Save();

        gift = Json::Object{{"last", now}, {"streak", streak}, {"next", (now / period + 1) * period}};
        state.Set("gift", gift);
        // The gift's rewards offer the bonus video as a won level's do (Ads-ConfirmBonusVideo).
        state.Set("adBonusOpen", true);
        WritePlayerState(records, playerId, state);
    }

    PlayerRecords player(records, playerId);
    Json& profile = player.Change("player");
    profile.Set("streak", streak);
    profile.Set("lastLoginDate", gift["last"].TryInt64().value_or(0));
    profile.Set("nextGiftAvailable", gift["next"].TryInt64().value_or(0));
    player.Save();
    return Json::Object{{"streak", streak}, {"rewards", rewards}};
}

/// Gives a player what every player is meant to have and theirs lacks: the first charm, a backpack with its
/// list, a hearts record.
Json UpgradeInventory(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    PlayerRecords player(call.Records(), playerId);
    const Json& table = call.Tables().Get("players");
    Json upgrades = Json::Array();

    if (!player.Read("backpack")["items"].IsArray()) player.Backpack();
    if (!player.Read("hearts")["hearts"].IsNumber()) {
        player.Hearts() =
            Json::Object{{"hearts", HeartRulesOf(call.Tables()).max}, {"heartsUsedAt", call.Now()}};
    }

    const Json& charm = table["charm"];
    const Json& roster = player.Read("team")["playerTeam"];
    const bool hasCharm = roster.IsArray() && std::ranges::any_of(roster.AsArray(), [&](const Json& entry) {
                              return entry["id"] == charm;
                          });
    if (charm.IsString() && !hasCharm) {
        player.Team()
            .FindOrAdd("playerTeam")
            .Append(Json::Object{{"id", charm}, {"level", 0}, {"active", true}});
        upgrades.Append(Json::Object{{"id", charm}, {"count", 1}});
    }
    player.Save();
    return Json::Object{{"upgrades", upgrades}};
}

Json GetPublicProfile(CallContext& call) {
    const std::string playerId = Arguments(call.Arguments()).Id("pid");
    RequirePlayerExists(call.Records(), playerId);
    const Json player = PublicPlayer(call.Records(), playerId);
    return Json::Object{{"name", player["displayName"]}, {"photo", player["photo"]}};
}

/// Writes the player's code into their record, where the client may have lost or changed it.
Json GetFriendCode(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const Json state = PlayerState(call.Records(), playerId);
    const Json& code = state["friendCode"];
    if (!code.IsString()) FailNotFound("This player has no friend code.");

    PlayerRecords player(call.Records(), playerId);
    player.Change("player").Set("friendCode", code);
    player.Save();
    return Json::Object{{"code", code}};
}

bool IsFriend(RecordTransaction& records, std::string_view playerId, std::string_view friendId) {
    return records.Exists(RecordPath("friendlist", playerId) + "/friends/" + std::string(friendId));
}

/// A friend hears that they were beaten on a level, as a parcel that holds nothing but the message.
Json SendTaunt(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const Arguments arguments(call.Arguments());
    const std::string target = arguments.Id("player");
    const std::string level = arguments.Id("level");
    const std::int64_t score = arguments.Integer("score", 0, std::int64_t{1} << 53);
    RecordTransaction& records = call.Records();

    if (!IsFriend(records, playerId, target)) FailPermissionDenied("Taunts go to friends only.");
    if (records.Read(RecordPath("metadata", target))["m"]["t"] == Json(true)) {
        return Json::Object{{"sent", "MUTED"}};
    }

    // Taunts are kept one for each level and sender, so a level that the game does not have is no taunt.
    const Json* played = call.Tables().Get("levels").Find(level);
    if (played == nullptr) FailNotFound("There is no such level.");

    const std::string name = PublicPlayer(records, playerId)["displayName"].AsString();
    const Json& index = (*played)["levelIndex"];
    // The mail is written in each of the game's languages; the game shows the player's own, else the
    // English.
    const bool onLevel = index.IsNumber();
    const std::int64_t number = onLevel ? index.AsInt64() : 0;
    const std::string english =
        onLevel ? fmt::format("{} beat your score on level {} by {} points!", name, number, score)
                : fmt::format("{} beat your score by {} points!", name, score);
    const std::string french =
        onLevel ? fmt::format("{} a battu votre score au niveau {} de {} points\u00a0!", name, number, score)
                : fmt::format("{} a battu votre score de {} points\u00a0!", name, score);
    Json::Array message{Json::Object{{"lang", kEnglish}, {"text", english}},
                        Json::Object{{"lang", kFrench}, {"text", french}}};
    const std::int64_t now = call.Now();
    SendParcel(call, target,
               Json::Object{{"from", playerId},
                            {"parcelID", fmt::format("taunt_{}_{}", playerId, level)},
                            {"seen", false},
                            {"priority", 0},
                            {"contents", Json::Array()},
                            {"message", std::move(message)},
                            {"timeCreated", now},
                            {"expirationDate", now + kTauntLifetime}},
               call.Limits().tauntsPerSender);
    return Json::Object{{"sent", "SENT"}};
}

} // namespace

void RegisterPlayerFunctions(FunctionRegistry& registry) {
    registry.Add("Player-Login", Login);
    registry.Add("Player-UpgradeInventory", UpgradeInventory);
    registry.Add("Player-GetPublicProfile", GetPublicProfile);
    registry.Add("Player-GetFriendCode", GetFriendCode);
    registry.Add("Player-SendTaunt", SendTaunt);
}

} // namespace varelon::server
