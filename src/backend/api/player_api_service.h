#pragma once

#include "backend/api/api_handlers.h"
#include "backend/api/api_services.h"
#include "backend/api/area_api_service_base.h"
#include "backend/caches/record_handlers.h"
#include "platform/engine/component.h"

namespace varelon {

/// The server functions about the player as an account holder. Sign-in uses the account calls; the game
/// reaches the rest through PlayerAPIHandler.
class PlayerAPIService final : public AreaAPIServiceBase, public IPlayerAPIService {
public:
    using AreaAPIServiceBase::AreaAPIServiceBase;

    Task<Result<PlayerData>> CreateNewPlayer(std::string uid, PlayerCreationParams creationParams) override;
    Task<Result<PlayerData>> CreateLinkedPlayer(std::string pid,
                                                PlayerCreationParams creationParams) override;
    Task<Result<PlayerLink>> LinkPlayerToAccount(std::string pid) override;
    Task<Result<PlayerResult>> GetPlayerByID(std::string pid) override;
    Task<Result<PlayerID>> GetAccountActivePlayer() override;
    Task<Result<LoginResult>> DailyLogin() override;
    Task<Result<InventoryUpgradeResult>> UpgradeInventory() override;
    Task<Result<FriendData>> GetPublicProfile(std::string pid) override;
    Task<Result<FriendCode>> GetPlayerFriendCode() override;
    Task<Result<TauntResult>> SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                std::int64_t scoreDiff) override;
};

/// The player functions as the game calls them: some failures become empty replies, so that start-up and
/// the panels go on.
class PlayerAPIHandler final : public Service, public IPlayerAPIHandler {
public:
    explicit PlayerAPIHandler(IPlayerAPIService& apiService);

    Task<Result<LoginResult>> DailyLogin() override;
    Task<Result<InventoryUpgradeResult>> UpdatePlayerInventory() override;
    Task<Result<PlayerResult>> GetPlayerData(std::string pid) override;
    Task<Result<FriendCode>> GetPlayerFriendCode() override;
    Task<Result<TauntResult>> SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                std::int64_t scoreDiff) override;
    Task<Result<FriendData>> GetPublicProfile(std::string pid) override;

private:
    IPlayerAPIService& _apiService;
};

/// Stamps the player's last play when its scene starts.
class UpdatePlayTime final : public Component {
public:
    explicit UpdatePlayTime(IPlayerHandler& playerHandler);

private:
    void Start() override;

    IPlayerHandler& playerHandler;
};

} // namespace varelon
