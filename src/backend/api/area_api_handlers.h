/*
 * Declares the handlers between the game and the API services, and `APIHandler`, which joins four
 * of them behind one interface. A call goes from `APIHandler` to an area handler and on to that
 * handler's service, and the reply comes back the same way. The classes keep only the references
 * given to their constructors and own none of the objects, so each of those has to outlive the
 * handler that uses it.
 */
#pragma once

#include "backend/api/api_handlers.h"
#include "backend/api/api_services.h"
#include "platform/di/service.h"

// The handlers that the game calls. The value-style ones answer the reply itself and log a failure once, as
// an exception, before they fail with it.
namespace varelon {

// Takes its calls from the broad `IAPIService`, while the other area handlers use the service
// interface of their own area.
class HeartsAPIHandler final : public Service, public IHeartsAPIHandler {
public:
    explicit HeartsAPIHandler(IAPIService& service);

    Task<PlayerHearts> UpdateHearts() override;
    Task<PlayerHearts> ConsumeHeart() override;
    Task<PlayerHearts> RestoreHeart() override;

private:
    IAPIService& _service;
};

class LevelsAPIHandler final : public Service, public ILevelsAPIHandler {
public:
    explicit LevelsAPIHandler(ILevelsAPIService& service);

    Task<MapScoreData> GetMapCompletion() override;
    Task<LevelScoreData> GetScoreForLevel(std::string levelID) override;
    Task<LevelScoreResult> ReportLevelScore(std::string levelID, std::int64_t score, bool adWatched) override;
    /// Logs the board it got.
    Task<LevelLeaderboard> GetLeaderboard(std::string levelID, std::int64_t score) override;
    // Not part of `ILevelsAPIHandler`, so a caller needs this class itself, not the interface, to
    // reach it.
    Task<EmptyResponse> CalculateRewards(std::string levelID);

private:
    ILevelsAPIService& _service;
};

class StoreAPIHandler final : public Service, public IStoreAPIHandler {
public:
    explicit StoreAPIHandler(IStoreAPIService& service);

    Task<PurchaseResult> BuyWithCurrency(std::string storeID) override;

private:
    IStoreAPIService& _service;
};

class UtilityAPIHandler final : public Service, public IUtilityAPIHandler {
public:
    explicit UtilityAPIHandler(IUtilityAPIService& service);

    // The service answers with a `RemoteTime`; the caller gets it converted to a `DateTime`.
    Task<DateTime> GetTime() override;
    Task<ClientVersion> GetVersion() override;
    // An unsuccessful `Result` still completes the task; only a call that throws fails it, after
    // logging.
    Task<> SendSupportEmail(std::string replyToEmail, std::string emailBody) override;

private:
    IUtilityAPIService& _service;
};

/// Result style: the call's Result, whatever it holds.
class AdAPIHandler final : public Service, public IAdAPIHandler {
public:
    explicit AdAPIHandler(IAdAPIService& apiService);

    Task<Result<AdRewardResult>> GetAdRewards(std::string rewardTable, bool preserve) override;

private:
    IAdAPIService& _apiService;
};

/// Forwards to the area handlers, which log the failures.
class APIHandler final : public Service, public IAPIHandler {
public:
    APIHandler(IHeartsAPIHandler& heartsAPIHandler, ILevelsAPIHandler& levelsAPIHandler,
               IStoreAPIHandler& storeAPIHandler, IUtilityAPIHandler& utilityAPIHandler);

    Task<DateTime> GetTime() override;
    Task<LevelScoreResult> ReportLevelScore(std::string levelID, std::int64_t score, bool adWatched) override;
    Task<LevelLeaderboard> GetLeaderboard(std::string levelID, std::int64_t score) override;
    Task<PurchaseResult> BuyWithCurrency(std::string storeID) override;
    Task<PlayerHearts> UpdateHearts() override;
    Task<PlayerHearts> ConsumeHeart() override;
    Task<PlayerHearts> RestoreHeart() override;

private:
    // Ads have no place among these: a caller that wants ad rewards goes to `IAdAPIHandler`
    // directly.
    IHeartsAPIHandler& heartsAPIHandler;
    ILevelsAPIHandler& levelsAPIHandler;
    IStoreAPIHandler& storeAPIHandler;
    IUtilityAPIHandler& utilityAPIHandler;
};

} // namespace varelon
