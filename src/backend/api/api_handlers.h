#pragma once

#include "backend/records/backend_records.h"
#include "backend/results/result.h"
#include "core/time/time_manager.h"
#include "platform/engine/async/task.h"
#include "platform/library/date_time.h"

#include <cstdint>
#include <string>

// The game's way to the server functions. Two styles, fixed per operation:
// - value style (hearts, levels, store, utility and IAPIHandler): the reply itself; a failure is logged once
//   and fails the task;
// - result style (ads, player functions): the call's Result, success or failure.
// None of them keeps records or sends bus messages: the callers do what a reply calls for.
namespace varelon {

class IHeartsAPIHandler {
public:
    virtual ~IHeartsAPIHandler() = default;

    virtual Task<PlayerHearts> UpdateHearts() = 0;
    virtual Task<PlayerHearts> ConsumeHeart() = 0;
    virtual Task<PlayerHearts> RestoreHeart() = 0;
};

class ILevelsAPIHandler {
public:
    virtual ~ILevelsAPIHandler() = default;

    virtual Task<MapScoreData> GetMapCompletion() = 0;
    virtual Task<LevelScoreData> GetScoreForLevel(std::string levelID) = 0;
    /// Keeps the best score and grants the rewards, once.
    virtual Task<LevelScoreResult> ReportLevelScore(std::string levelID, std::int64_t score,
                                                    bool adWatched) = 0;
    /// The caller and their friends, with this score for the caller.
    virtual Task<LevelLeaderboard> GetLeaderboard(std::string levelID, std::int64_t score) = 0;
};

class IStoreAPIHandler {
public:
    virtual ~IStoreAPIHandler() = default;

    /// At the server's own price.
    virtual Task<PurchaseResult> BuyWithCurrency(std::string storeID) = 0;
};

class IUtilityAPIHandler {
public:
    virtual ~IUtilityAPIHandler() = default;

    /// The server's time, in UTC.
    virtual Task<DateTime> GetTime() = 0;
    virtual Task<ClientVersion> GetVersion() = 0;
    /// Done once the call returns, whatever it answered; fails only when the call fails.
    virtual Task<> SendSupportEmail(std::string replyToEmail, std::string emailBody) = 0;
};

class IAdAPIHandler {
public:
    virtual ~IAdAPIHandler() = default;

    /// Called once, as the ad starts: the reply comes when the reward is confirmed.
    virtual Task<Result<AdRewardResult>> GetAdRewards(std::string rewardTable, bool preserve) = 0;
};

/// The player functions that the game calls.
class IPlayerAPIHandler {
public:
    virtual ~IPlayerAPIHandler() = default;

    /// The daily gift.
    virtual Task<Result<LoginResult>> DailyLogin() = 0;
    /// Never fails: a failed call gives no upgrades.
    virtual Task<Result<InventoryUpgradeResult>> UpdatePlayerInventory() = 0;
    virtual Task<Result<PlayerResult>> GetPlayerData(std::string pid) = 0;
    /// A failed call gives an empty code.
    virtual Task<Result<FriendCode>> GetPlayerFriendCode() = 0;
    virtual Task<Result<TauntResult>> SendTauntToPlayer(std::string targetPlayer, std::string levelID,
                                                        std::int64_t scoreDiff) = 0;
    virtual Task<Result<FriendData>> GetPublicProfile(std::string pid) = 0;
};

/// The most used operations of the area handlers, in one place. It is also the server clock.
class IAPIHandler : public IServerClock {
public:
    /// The server's time, in UTC.
    Task<DateTime> GetTime() override = 0;
    virtual Task<LevelScoreResult> ReportLevelScore(std::string levelID, std::int64_t score,
                                                    bool adWatched) = 0;
    virtual Task<LevelLeaderboard> GetLeaderboard(std::string levelID, std::int64_t score) = 0;
    virtual Task<PurchaseResult> BuyWithCurrency(std::string storeID) = 0;
    virtual Task<PlayerHearts> UpdateHearts() = 0;
    virtual Task<PlayerHearts> ConsumeHeart() = 0;
    virtual Task<PlayerHearts> RestoreHeart() = 0;
};

} // namespace varelon
