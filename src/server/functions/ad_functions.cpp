#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/random.h"
#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/grants.h"
#include "server/functions/player_records.h"
#include "server/functions/players.h"
#include "server/functions/server_functions.h"

#include <charconv>
#include <cstdlib>

namespace varelon::server {
namespace {

using namespace std::chrono_literals;

// The client gives up after 20 one-second checks, so the answer comes before.
constexpr std::chrono::milliseconds kRewardWait = 19s;
constexpr std::int64_t kConfirmationLifetime = 5 * 60 * 1000;
constexpr std::int64_t kCallbackSkew = 10 * 60 * 1000;
constexpr std::int64_t kMaxRewardsPerAd = 5;
constexpr const char* kBonusTable = "adbonus";
constexpr const char* kCallbackSecretSetting = "VARELON_AD_CALLBACK_SECRET";

std::string ConfirmationPath(std::string_view playerId, std::string_view table) {
    return RecordPath("adRewards", playerId) + "/" + std::string(table);
}

const Json& RewardTable(CallContext& call, std::string_view table) {
    const Json* found = call.Tables().Get("ad_rewards").Find(table);
    if (found == nullptr || !found->IsArray() || found->Size() == 0)
        FailNotFound("There is no such reward table.");
    return *found;
}

/// One package of the table, each as likely as its weight.
Json Draw(const Json& table, Random& random) {
    double total = 0;
    for (const Json& entry : table.AsArray())
        total += std::max(0.0, entry["weight"].AsDouble());

    double roll = random.NextDouble() * total;
    for (const Json& entry : table.AsArray()) {
        roll -= std::max(0.0, entry["weight"].AsDouble());
        if (roll < 0) return Json::Object{{"id", entry["id"]}, {"count", entry["count"]}};
    }
    const Json& last = table.AsArray().back();
    return Json::Object{{"id", last["id"]}, {"count", last["count"]}};
}

/// Grants a confirmed reward; nothing while none has come.
std::optional<Json> CollectConfirmed(CallContext& call, const std::string& playerId,
                                     const std::string& table) {
    RecordTransaction& records = call.Records();
    const Json confirmation = records.ReadState(ConfirmationPath(playerId, table));
    if (confirmation.IsNull()) return std::nullopt;

    records.WriteState(ConfirmationPath(playerId, table), Json());
    if (call.Now() - confirmation["confirmed"].TryInt64().value_or(0) > kConfirmationLifetime)
        return std::nullopt;

    Random random(NextSeed());
    Json packages = Json::Array();
    for (std::int64_t count = confirmation["count"].TryInt64().value_or(1); count > 0; --count) {
        packages.Append(Draw(RewardTable(call, table), random));
    }
    PlayerRecords player(records, playerId);
    Json rewards = Grant(player, call.Tables(), packages, call.Now());
    player.Save();
    return Json::Object{{"rewards", rewards}};
}

/// Called as the ad starts. The answer waits, outside this call's transaction, until the ad network has
/// confirmed the reward (Callbacks-RewardForAd), and then grants it.
Json GetAdRewards(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    const Arguments arguments(call.Arguments());
    const std::string table = arguments.Id("table");
    arguments.OptionalBool("preserve", false);
    if (const std::string named = arguments.OptionalText("pid", 128); !named.empty() && named != playerId) {
        FailPermissionDenied("Rewards go to the player who watched.");
    }
    RewardTable(call, table);

    call.HoldReply(
        {.poll = [playerId, table](CallContext& poll) { return CollectConfirmed(poll, playerId, table); },
         .limit = kRewardWait,
         .onTimeout = [](CallContext&) -> Json {
             throw FunctionFailure(FailureCodes::kDeadlineExceeded, "The ad's reward was not confirmed.");
         }});
    return Json();
}

/// The signing secret that the ad networks share with this server. It is a setting, never shipped: with none
/// set, no callback is taken.
std::string CallbackSecret() {
    const char* set = std::getenv(kCallbackSecretSetting);
    return set != nullptr ? set : "";
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

std::optional<std::int64_t> ParseWhole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The ad network's word that a player watched an ad to its end: signed with the shared secret over the
/// time stamp, event, player and count, fresh, and heard once.
Json RewardForAd(CallContext& call) {
    const Arguments arguments(call.Arguments());
    const std::string timestamp = arguments.Text("timestamp", 32);
    const std::string eventId = arguments.Text("eventId", 128);
    const std::string playerId = arguments.Id("appUserId");
    const std::string rewards = arguments.Text("rewards", 8);
    const std::string table = arguments.Id("loot");
    const std::string signature = arguments.Text("signature", 64);

    const std::string secret = CallbackSecret();
    if (secret.empty()) FailPermissionDenied("Ad callbacks are not set up on this server.");
    const auto digest = Md5(AsBytes(timestamp + eventId + playerId + rewards + secret));
    if (!SameText(ToHex(digest), signature)) FailPermissionDenied("The signature does not match.");

    const std::optional<std::int64_t> sent = ParseWhole(timestamp);
    if (!sent || std::abs(call.Now() - *sent) > kCallbackSkew)
        FailInvalidArgument("The time stamp is stale.");
    const std::optional<std::int64_t> count = ParseWhole(rewards);
    if (!count || *count < 1 || *count > kMaxRewardsPerAd)
        FailInvalidArgument("\"rewards\" is out of range.");
    RequirePlayerExists(call.Records(), playerId);
    RewardTable(call, table);

    RecordTransaction& records = call.Records();
    const std::string heard = "adCallbacks/" + signature;
    if (!records.ReadState(heard).IsNull()) {
        throw FunctionFailure(FailureCodes::kAlreadyExists, "This reward was confirmed already.");
    }
    records.WriteState(heard, Json::Object{{"at", call.Now()}});
    records.WriteState(ConfirmationPath(playerId, table),
                       Json::Object{{"confirmed", call.Now()}, {"count", *count}});
    return Json::Object{{"status", "OK"}};
}

/// Our own ad network confirms a finished bonus video as the signed-in player who watched it. It stands in
/// for an outside network's signed callback, so it grants at most one bonus for each won level or daily gift.
Json ConfirmBonusVideo(CallContext& call) {
    const std::string playerId = call.RequirePlayer();
    RecordTransaction& records = call.Records();
    Json state = PlayerState(records, playerId);
    if (state["adBonusOpen"] != Json(true))
        FailPermissionDenied("No won level or daily gift waits for its bonus.");
    state.Set("adBonusOpen", false);
    WritePlayerState(records, playerId, state);
    RewardTable(call, kBonusTable);
    records.WriteState(ConfirmationPath(playerId, kBonusTable),
                       Json::Object{{"confirmed", call.Now()}, {"count", 1}});
    return Json::Object{{"status", "OK"}};
}

} // namespace

void RegisterAdFunctions(FunctionRegistry& registry) {
    registry.Add("Ads-GetAdRewards", GetAdRewards);
    registry.Add("Callbacks-RewardForAd", RewardForAd, {.requiresSignIn = false});
    registry.Add("Ads-ConfirmBonusVideo", ConfirmBonusVideo);
}

} // namespace varelon::server
