/*
 * Carries the player's server calls in two layers and stamps the last play. PlayerAPIService names
 * the server function, packs the arguments and returns the call's task as it is. PlayerAPIHandler
 * sits on top for the game and passes four of its six operations through EmptyWhenRaised;
 * DailyLogin and GetPlayerData go without it. UpdatePlayTime stands apart and only notifies the
 * player handler from Start.
 */
#include "backend/api/player_api_service.h"

#include "platform/library/log.h"

namespace varelon {

namespace {

/// What the player-creation calls send after `data`.
CallArguments CreationArguments(CallArguments data, const PlayerCreationParams& creationParams) {
    // These keys travel with the call, so they must match what the server function expects. For a
    // linked player the arguments are playerID followed by these three; for a new player, these
    // three alone.
    data.Set("displayName", creationParams.profileName);
    data.Set("ageGate", creationParams.ageGate);
    data.Set("age", creationParams.age);
    return data;
}

/// The call's Result; a raised failure becomes a success holding the empty reply, so that the caller goes on.
/// `logFailure` names the operation when an unsuccessful Result is to be logged on its way.
template <class T>
Task<Result<T>> EmptyWhenRaised(Task<Result<T>> call, std::string_view logFailure = {}) {
    // The await sits inside the try, so a failure raised by the call ends in the catch. A
    // successful Result passes as it is, an unsuccessful one passes too and still says so, and
    // only a raised one is replaced by Result(T()). The caller therefore cannot tell that
    // replacement from a real empty reply.
    try {
        Result<T> result = co_await call;
        // With the default empty logFailure an unsuccessful Result passes without a log entry. The
        // view must stay valid across the await, which holds for the string literals passed below.
        if (!logFailure.empty() && !result.success && result.exception) {
            Log::Exception(result.exception, logFailure);
        }
        co_return result;
    } catch (...) {
        co_return Result(T());
    }
}

} // namespace

Task<Result<PlayerData>> PlayerAPIService::CreateNewPlayer(std::string /*uid*/,
                                                           PlayerCreationParams creationParams) {
    // The server makes the player of whoever signed the call in, so no id is sent.
    return Call<PlayerData>("Player-CreateNewPlayer", CreationArguments({}, creationParams), false);
}

Task<Result<PlayerData>> PlayerAPIService::CreateLinkedPlayer(std::string pid,
                                                              PlayerCreationParams creationParams) {
    return CallWithToken<PlayerData>("Player-CreateLinkedPlayer",
                                     CreationArguments({{"playerID", std::move(pid)}}, creationParams),
                                     false);
}

Task<Result<PlayerLink>> PlayerAPIService::LinkPlayerToAccount(std::string pid) {
    CallArguments data{{"pid", std::move(pid)}};
    return CallWithToken<PlayerLink>("Player-LinkAccount", std::move(data), false);
}

Task<Result<PlayerResult>> PlayerAPIService::GetPlayerByID(std::string pid) {
    // The key depends on the function: a pid goes as uid here, as pid to Player-LinkAccount and as
    // playerID to Player-CreateLinkedPlayer.
    CallArguments data{{"uid", std::move(pid)}};
    return Call<PlayerResult>("Player-GetPlayerByID", std::move(data), false);
}

Task<Result<PlayerID>> PlayerAPIService::GetAccountActivePlayer() {
    return CallWithToken<PlayerID>("Player-GetActivePlayer", {}, false);
}

Task<Result<LoginResult>> PlayerAPIService::DailyLogin() {
    return CallWithToken<LoginResult>("Player-Login", {}, true);
}

Task<Result<InventoryUpgradeResult>> PlayerAPIService::UpgradeInventory() {
    return CallWithToken<InventoryUpgradeResult>("Player-UpgradeInventory", {}, true);
}

Task<Result<FriendData>> PlayerAPIService::GetPublicProfile(std::string pid) {
    CallArguments data{{"pid", std::move(pid)}};
    return CallWithToken<FriendData>("Player-GetPublicProfile", std::move(data), true);
}

Task<Result<FriendCode>> PlayerAPIService::GetPlayerFriendCode() {
    return Call<FriendCode>("Player-GetFriendCode");
}

Task<Result<TauntResult>> PlayerAPIService::SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                              std::int64_t scoreDiff) {
    // The difference goes under the key score: a scoreDiff of 250 is sent as score 250.
    CallArguments data{
        {"player", std::move(targetPlayer)}, {"level", std::move(levelID)}, {"score", scoreDiff}};
    return Call<TauntResult>("Player-SendTaunt", std::move(data), true);
}

PlayerAPIHandler::PlayerAPIHandler(IPlayerAPIService& apiService) : _apiService(apiService) {}

// Passed on bare, as in GetPlayerData, so a raised failure reaches the caller, who has to handle
// it.
Task<Result<LoginResult>> PlayerAPIHandler::DailyLogin() {
    return _apiService.DailyLogin();
}

Task<Result<InventoryUpgradeResult>> PlayerAPIHandler::UpdatePlayerInventory() {
    // Start-up waits for this task to end with a result, so a failure must not fail it.
    return EmptyWhenRaised(_apiService.UpgradeInventory());
}

Task<Result<PlayerResult>> PlayerAPIHandler::GetPlayerData(std::string pid) {
    return _apiService.GetPlayerByID(std::move(pid));
}

Task<Result<FriendCode>> PlayerAPIHandler::GetPlayerFriendCode() {
    return EmptyWhenRaised(_apiService.GetPlayerFriendCode());
}

Task<Result<TauntResult>> PlayerAPIHandler::SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                              std::int64_t scoreDiff) {
    // The name makes an unsuccessful Result show up in the log; it is still returned as
    // unsuccessful.
    return EmptyWhenRaised(
        _apiService.SendTauntToPlayer(std::move(targetPlayer), std::move(levelID), scoreDiff),
        "SendTauntToPlayer");
}

Task<Result<FriendData>> PlayerAPIHandler::GetPublicProfile(std::string pid) {
    return EmptyWhenRaised(_apiService.GetPublicProfile(std::move(pid)), "GetPublicProfile");
}

UpdatePlayTime::UpdatePlayTime(IPlayerHandler& playerHandler) : playerHandler(playerHandler) {}

void UpdatePlayTime::Start() {
    playerHandler.UpdateLastPlayed();
}

} // namespace varelon
