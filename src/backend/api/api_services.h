#pragma once

#include "backend/records/backend_records.h"
#include "backend/results/result.h"
#include "platform/engine/async/task.h"

#include <cstdint>
#include <string>
#include <vector>

// The server functions, one operation each, by their exact names and argument keys. Each hands back the
// call's Result unchanged and decides nothing; a failed call fails the task, after the call has logged it.
namespace varelon {

/// The player as an account holder.
class IPlayerAPIService {
public:
    virtual ~IPlayerAPIService() = default;

    /// "Player-CreateNewPlayer": the server makes the player of the signed-in user; uid is not sent.
    virtual Task<Result<PlayerData>> CreateNewPlayer(std::string uid,
                                                     PlayerCreationParams creationParams) = 0;
    virtual Task<Result<PlayerData>> CreateLinkedPlayer(std::string pid,
                                                        PlayerCreationParams creationParams) = 0;
    virtual Task<Result<PlayerLink>> LinkPlayerToAccount(std::string pid) = 0;
    virtual Task<Result<PlayerResult>> GetPlayerByID(std::string pid) = 0;
    /// An empty id when the account has no player.
    virtual Task<Result<PlayerID>> GetAccountActivePlayer() = 0;
    virtual Task<Result<LoginResult>> DailyLogin() = 0;
    virtual Task<Result<InventoryUpgradeResult>> UpgradeInventory() = 0;
    virtual Task<Result<FriendData>> GetPublicProfile(std::string pid) = 0;
    virtual Task<Result<FriendCode>> GetPlayerFriendCode() = 0;
    virtual Task<Result<TauntResult>> SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                        std::int64_t scoreDiff) = 0;
};

class IFriendAPIService {
public:
    virtual ~IFriendAPIService() = default;

    virtual Task<Result<FriendRequestResult>> AddFriendByCode(std::string friendCode) = 0;
    virtual Task<Result<FriendRequestResult>> SendFriendRequest(std::string pid) = 0;
    /// The same call as SendFriendRequest: its status tells which happened.
    virtual Task<Result<FriendRequestResult>> AcceptFriendRequest(std::string pid) = 0;
    virtual Task<Result<SuggestedFriends>> GetSuggestedFriendsForUser() = 0;
};

class IHeartsAPIService {
public:
    virtual ~IHeartsAPIService() = default;

    virtual Task<Result<PlayerHearts>> UpdateHearts() = 0;
    virtual Task<Result<PlayerHearts>> ConsumeHeart() = 0;
    virtual Task<Result<PlayerHearts>> RestoreHeart() = 0;
};

class ILevelsAPIService {
public:
    virtual ~ILevelsAPIService() = default;

    virtual Task<Result<MapScoreData>> GetMapCompletion() = 0;
    virtual Task<Result<LevelScoreData>> GetScoreForLevel(std::string levelID) = 0;
    virtual Task<Result<EmptyResponse>> CalculateRewards(std::string levelID) = 0;
    virtual Task<Result<LevelScoreResult>> ReportScore(LevelScoreReport report) = 0;
    virtual Task<Result<LevelLeaderboard>> GetLeaderboard(std::string levelID, std::int64_t score) = 0;
};

class IParcelsAPIService {
public:
    virtual ~IParcelsAPIService() = default;

    virtual Task<Result<AcceptParcelsResult>> AcceptParcels(std::vector<std::string> parcelIDs) = 0;
};

class IStoreAPIService {
public:
    virtual ~IStoreAPIService() = default;

    virtual Task<Result<PurchaseResult>> PurchaseWithCurrency(std::string storeID) = 0;
};

class IUtilityAPIService {
public:
    virtual ~IUtilityAPIService() = default;

    virtual Task<Result<RemoteTime>> GetTime() = 0;
    /// A plain HTTP query, which answers a failure as an unsuccessful Result.
    virtual Task<Result<ClientVersion>> GetVersion() = 0;
    virtual Task<Result<EmptyResponse>> SendSupportEmail(std::string replyToEmail, std::string emailBody) = 0;
};

class IAdAPIService {
public:
    virtual ~IAdAPIService() = default;

    /// For the signed-in player.
    virtual Task<Result<AdRewardResult>> GetAdRewards(std::string table, bool preserve) = 0;
    /// Our own ad network's word that the signed-in player watched the bonus video of a won level to its end.
    virtual Task<Result<EmptyResponse>> ConfirmBonusVideo() = 0;
};

/// Several area services behind one face: the facade that the hearts and the mailbox use.
class IAPIService {
public:
    virtual ~IAPIService() = default;

    virtual Task<Result<AuthToken>> GenerateDeviceAuthToken(std::string uid) = 0;
    virtual Task<Result<PlayerData>> CreateNewPlayer(std::string uid,
                                                     PlayerCreationParams creationParams) = 0;
    virtual Task<Result<AcceptParcelsResult>> ReceiveParcel(std::string parcelID) = 0;
    virtual Task<Result<AcceptParcelsResult>> ReceiveParcels(std::vector<std::string> parcelIDs) = 0;
    virtual Task<Result<EmptyResponse>> CalculateRewards(std::string levelID) = 0;
    virtual Task<Result<LevelScoreResult>> ReportScore(LevelScoreReport report) = 0;
    virtual Task<Result<LevelLeaderboard>> GetLeaderboardForScore(std::string levelID,
                                                                  std::int64_t score) = 0;
    virtual Task<Result<PurchaseResult>> BuyWithCurrency(std::string storeID) = 0;
    virtual Task<Result<RemoteTime>> GetServerTime() = 0;
    virtual Task<Result<PlayerHearts>> UpdateHearts() = 0;
    virtual Task<Result<PlayerHearts>> ConsumeHeart() = 0;
    virtual Task<Result<PlayerHearts>> RestoreHeart() = 0;
};

} // namespace varelon
