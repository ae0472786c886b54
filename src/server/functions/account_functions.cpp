#include "server/function_failure.h"
#include "server/functions/arguments.h"
#include "server/functions/player_records.h"
#include "server/functions/players.h"
#include "server/functions/server_functions.h"

namespace varelon::server {
namespace {

constexpr std::size_t kMaxNameLength = 40;

NewPlayer NewPlayerOf(CallContext& call, std::string playerId) {
    const Arguments arguments(call.Arguments());
    return {.playerId = std::move(playerId),
            .uid = call.RequireUid(),
            .displayName = arguments.OptionalText("displayName", kMaxNameLength),
            .ageGate = arguments.OptionalBool("ageGate", false),
            .age = static_cast<int>(arguments.OptionalInteger("age", 0, 150, 0)),
            .version = arguments.OptionalText("v", 16)};
}

/// The user's player, when it has one.
std::optional<Json> ExistingPlayer(CallContext& call) {
    const std::string active = call.Records().ActivePlayer(call.RequireUid());
    if (active.empty()) return std::nullopt;
    return call.Records().Read(RecordPath("player", active));
}

/// A device signs in with its id, which other players can see, so the install proves its own secret too.
Json CreateToken(CallContext& call) {
    const std::string deviceId = Arguments(call.Arguments()).Id("clientID");
    // A player that an account made, or an account that plays another player, is no device: its id must not
    // become a way in.
    RecordTransaction& records = call.Records();
    const bool otherPlayer =
        PlayerExists(records, deviceId) && PlayerState(records, deviceId)["uid"] != Json(deviceId);
    const std::string active = records.ActivePlayer(deviceId);
    const bool otherAccount = !active.empty() && active != deviceId;
    if (otherPlayer || otherAccount || !call.ClaimOrProveDevice(deviceId)) {
        FailPermissionDenied("This device id belongs to another install.");
    }

    Json player = call.Records().Read(RecordPath("player", deviceId));
    return Json::Object{{"token", call.CreateCustomToken(deviceId)},
                        {"player", player.IsObject() ? player : Json(Json::Object())}};
}

/// A new account plays under its own id. An account that has a player keeps it as it is.
///
/// The player's id is public, so the install that makes it claims it as its device: no other install can
/// then sign in with it (Auth-CreateToken).
Json CreateNewPlayer(CallContext& call) {
    if (std::optional<Json> existing = ExistingPlayer(call)) return *existing;

    const std::string& uid = call.RequireUid();
    if (PlayerExists(call.Records(), uid) || !call.ClaimOrProveDevice(uid)) {
        FailPermissionDenied("That player id is taken.");
    }
    return CreatePlayer(call, NewPlayerOf(call, uid));
}

/// A federated account that has no player yet gets one under the id that its client made up.
Json CreateLinkedPlayer(CallContext& call) {
    const std::string playerId = Arguments(call.Arguments()).Id("playerID");
    if (std::optional<Json> existing = ExistingPlayer(call)) return *existing;

    if (PlayerExists(call.Records(), playerId)) FailPermissionDenied("That player id is taken.");
    return CreatePlayer(call, NewPlayerOf(call, playerId));
}

/// Lets a federated account play the player of this device's earlier account, which the install proves.
Json LinkAccount(CallContext& call) {
    const std::string& uid = call.RequireUid();
    const std::string playerId = Arguments(call.Arguments()).Id("pid");
    RequirePlayerExists(call.Records(), playerId);

    const std::string active = call.Records().ActivePlayer(uid);
    if (active == playerId) return Json::Object{{"uid", uid}, {"pid", playerId}};
    if (!active.empty()) {
        throw FunctionFailure(FailureCodes::kAlreadyExists, "This account plays another player already.");
    }
    // Only a device's own player can be taken over, and only from that device's install: a player that an
    // account made has no install to prove, and must not be claimed by the first to ask.
    const bool devicePlayer = PlayerState(call.Records(), playerId)["uid"] == Json(playerId);
    if (!devicePlayer || !call.ClaimOrProveDevice(playerId)) {
        FailPermissionDenied("That player belongs to another install.");
    }
    call.Records().SetActivePlayer(uid, playerId);
    return Json::Object{{"uid", uid}, {"pid", playerId}};
}

Json GetActivePlayer(CallContext& call) {
    const Caller& caller = call.GetCaller();
    return Json::Object{
        {"pid", caller.IsSignedIn() ? call.Records().ActivePlayer(caller.uid) : std::string()}};
}

/// The caller's own player comes whole; anyone else's only with what is public.
Json GetPlayerByID(CallContext& call) {
    const std::string playerId = Arguments(call.Arguments()).Id("uid");
    RequirePlayerExists(call.Records(), playerId);

    const Caller& caller = call.GetCaller();
    const bool own = caller.IsSignedIn() && call.Records().ActivePlayer(caller.uid) == playerId;
    return Json::Object{{"player", own ? call.Records().Read(RecordPath("player", playerId))
                                       : PublicPlayer(call.Records(), playerId)}};
}

} // namespace

void RegisterAccountFunctions(FunctionRegistry& registry) {
    registry.Add("Auth-CreateToken", CreateToken, {.requiresSignIn = false});
    registry.Add("Player-CreateNewPlayer", CreateNewPlayer);
    registry.Add("Player-CreateLinkedPlayer", CreateLinkedPlayer);
    registry.Add("Player-LinkAccount", LinkAccount);
    registry.Add("Player-GetActivePlayer", GetActivePlayer, {.requiresSignIn = false});
    registry.Add("Player-GetPlayerByID", GetPlayerByID, {.requiresSignIn = false});
}

} // namespace varelon::server
