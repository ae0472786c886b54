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
    if (!call.ClaimOrProveDevice(deviceId))
        FailPermissionDenied("This device id belongs to another install.");

    Json player = call.Records().Read(RecordPath("player", deviceId));
    return Json::Object{{"token", call.CreateCustomToken(deviceId)},
                        {"player", player.IsObject() ? player : Json(Json::Object())}};
}

/// A new device account plays under its own id. An account that has a player keeps it as it is.
Json CreateNewPlayer(CallContext& call) {
    if (std::optional<Json> existing = ExistingPlayer(call)) return *existing;

    const std::string& uid = call.RequireUid();
    if (PlayerExists(call.Records(), uid)) {
        call.Records().SetActivePlayer(uid, uid);
        return call.Records().Read(RecordPath("player", uid));
    }
    return CreatePlayer(call, NewPlayerOf(call, uid));
}

/// A federated account that has no player yet gets one under the id that its client made up.
Json CreateLinkedPlayer(CallContext& call) {
    if (std::optional<Json> existing = ExistingPlayer(call)) return *existing;

    const std::string playerId = Arguments(call.Arguments()).Id("playerID");
    if (PlayerExists(call.Records(), playerId)) FailPermissionDenied("That player id is taken.");
    return CreatePlayer(call, NewPlayerOf(call, playerId));
}

/// Lets a federated account play the player of this device's earlier account, which the install proves.
Json LinkAccount(CallContext& call) {
    const std::string& uid = call.RequireUid();
    const std::string playerId = Arguments(call.Arguments()).Id("pid");
    RequirePlayerExists(call.Records(), playerId);

    const std::string active = call.Records().ActivePlayer(uid);
    if (active.empty()) {
        if (!call.ClaimOrProveDevice(playerId))
            FailPermissionDenied("That player belongs to another install.");
        call.Records().SetActivePlayer(uid, playerId);
    }
    return Json::Object{{"uid", uid}, {"pid", active.empty() ? playerId : active}};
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
