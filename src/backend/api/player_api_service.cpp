#include "backend/api/player_api_service.h"

#include "platform/library/log.h"

namespace varelon {

namespace {

CallArguments CreationArguments(const PlayerCreationParams& creationParams) {
    CallArguments data;
    data.Set("displayName", creationParams.profileName);
    data.Set("ageGate", creationParams.ageGate);
    data.Set("age", creationParams.age);
    return data;
}

} // namespace

Task<Result<PlayerData>> PlayerAPIService::CreateNewPlayer(std::string /*uid*/,
                                                           PlayerCreationParams creationParams) {
    // The server makes the player of whoever signed the call in, so no id is sent.
    return Call<PlayerData>("Player-CreateNewPlayer", CreationArguments(creationParams), false);
}

Task<Result<PlayerData>> PlayerAPIService::CreateLinkedPlayer(std::string pid,
                                                              PlayerCreationParams creationParams) {
    CallArguments data;
    data.Set("playerID", std::move(pid));
    for (auto& [key, value] : CreationArguments(creationParams)) {
        data.Set(key, std::move(value));
    }
    return CallWithToken<PlayerData>("Player-CreateLinkedPlayer", std::move(data), false);
}

Task<Result<PlayerLink>> PlayerAPIService::LinkPlayerToAccount(std::string pid) {
    CallArguments data;
    data.Set("pid", std::move(pid));
    return CallWithToken<PlayerLink>("Player-LinkAccount", std::move(data), false);
}

Task<Result<PlayerResult>> PlayerAPIService::GetPlayerByID(std::string pid) {
    CallArguments data;
    data.Set("uid", std::move(pid));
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
    CallArguments data;
    data.Set("pid", std::move(pid));
    return CallWithToken<FriendData>("Player-GetPublicProfile", std::move(data), true);
}

Task<Result<FriendCode>> PlayerAPIService::GetPlayerFriendCode() {
    return Call<FriendCode>("Player-GetFriendCode");
}

Task<Result<TauntResult>> PlayerAPIService::SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                              std::int64_t scoreDiff) {
    CallArguments data;
    data.Set("player", std::move(targetPlayer));
    data.Set("level", std::move(levelID));
    data.Set("score", scoreDiff);
    return Call<TauntResult>("Player-SendTaunt", std::move(data), true);
}

PlayerAPIHandler::PlayerAPIHandler(IPlayerAPIService& apiService) : _apiService(apiService) {}

Task<Result<LoginResult>> PlayerAPIHandler::DailyLogin() {
    return _apiService.DailyLogin();
}

Task<Result<InventoryUpgradeResult>> PlayerAPIHandler::UpdatePlayerInventory() {
    // Start-up waits for this task to end with a result, so a failure must not fail it.
    try {
        co_return co_await _apiService.UpgradeInventory();
    } catch (...) {
        co_return Result(InventoryUpgradeResult());
    }
}

Task<Result<PlayerResult>> PlayerAPIHandler::GetPlayerData(std::string pid) {
    return _apiService.GetPlayerByID(std::move(pid));
}

Task<Result<FriendCode>> PlayerAPIHandler::GetPlayerFriendCode() {
    try {
        co_return co_await _apiService.GetPlayerFriendCode();
    } catch (...) {
        co_return Result(FriendCode());
    }
}

Task<Result<TauntResult>> PlayerAPIHandler::SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                              std::int64_t scoreDiff) {
    try {
        Result<TauntResult> result =
            co_await _apiService.SendTauntToPlayer(std::move(targetPlayer), std::move(levelID), scoreDiff);
        if (!result.success && result.exception) Log::Exception(result.exception, "SendTauntToPlayer");
        co_return result;
    } catch (...) {
        co_return Result(TauntResult());
    }
}

Task<Result<FriendData>> PlayerAPIHandler::GetPublicProfile(std::string pid) {
    try {
        Result<FriendData> result = co_await _apiService.GetPublicProfile(std::move(pid));
        if (!result.success && result.exception) Log::Exception(result.exception, "GetPublicProfile");
        co_return result;
    } catch (...) {
        co_return Result(FriendData());
    }
}

UpdatePlayTime::UpdatePlayTime(IPlayerHandler& playerHandler) : playerHandler(playerHandler) {}

void UpdatePlayTime::Start() {
    playerHandler.UpdateLastPlayed();
}

} // namespace varelon
