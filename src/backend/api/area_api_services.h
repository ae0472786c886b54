/*
 * Declares one final class for each game area, pairing AreaAPIServiceBase with the interface that
 * callers such as CloudAPIService hold. Replies come back through a Task, so a caller has to await
 * it before reading the Result. Five of the classes inherit the base's constructors unchanged;
 * UtilityAPIService and AdAPIService declare their own because they hold a further reference.
 * Those references are not owned, so the objects behind them must outlive the service.
 */
#pragma once

#include "backend/api/api_services.h"
#include "backend/api/area_api_service_base.h"
#include "backend/services/db_service.h"
#include "backend/services/rest_service.h"

// The server functions of the game's areas: friends, hearts, levels, parcels, the store, utilities and ad
// rewards. Each operation builds its arguments, makes one call and hands its Result back.
namespace varelon {

class FriendAPIService final : public AreaAPIServiceBase, public IFriendAPIService {
public:
    using AreaAPIServiceBase::AreaAPIServiceBase;

    // Takes a friend code where the next two operations take a player's pid; the three share one
    // result type.
    Task<Result<FriendRequestResult>> AddFriendByCode(std::string friendCode) override;
    Task<Result<FriendRequestResult>> SendFriendRequest(std::string pid) override;
    Task<Result<FriendRequestResult>> AcceptFriendRequest(std::string pid) override;
    Task<Result<SuggestedFriends>> GetSuggestedFriendsForUser() override;
};

class HeartsAPIService final : public AreaAPIServiceBase, public IHeartsAPIService {
public:
    using AreaAPIServiceBase::AreaAPIServiceBase;

    Task<Result<PlayerHearts>> UpdateHearts() override;
    Task<Result<PlayerHearts>> ConsumeHeart() override;
    Task<Result<PlayerHearts>> RestoreHeart() override;
};

class LevelsAPIService final : public AreaAPIServiceBase, public ILevelsAPIService {
public:
    using AreaAPIServiceBase::AreaAPIServiceBase;

    Task<Result<MapScoreData>> GetMapCompletion() override;
    Task<Result<LevelScoreData>> GetScoreForLevel(std::string levelID) override;
    Task<Result<EmptyResponse>> CalculateRewards(std::string levelID) override;
    Task<Result<LevelScoreResult>> ReportScore(LevelScoreReport report) override;
    Task<Result<LevelLeaderboard>> GetLeaderboard(std::string levelID, std::int64_t score) override;
};

class ParcelsAPIService final : public AreaAPIServiceBase, public IParcelsAPIService {
public:
    using AreaAPIServiceBase::AreaAPIServiceBase;

    // Takes a list even for one parcel: CloudAPIService::ReceiveParcel wraps a single id in a
    // vector of one.
    Task<Result<AcceptParcelsResult>> AcceptParcels(std::vector<std::string> parcelIDs) override;
};

class StoreAPIService final : public AreaAPIServiceBase, public IStoreAPIService {
public:
    using AreaAPIServiceBase::AreaAPIServiceBase;

    Task<Result<PurchaseResult>> PurchaseWithCurrency(std::string storeID) override;
};

class UtilityAPIService final : public AreaAPIServiceBase, public IUtilityAPIService {
public:
    // A constructor of its own is needed because _restService is a reference and must be bound
    // while the object is being made.
    UtilityAPIService(IFunctionCaller& caller, IRestService& restService);

    /// Works before sign-in.
    Task<Result<RemoteTime>> GetTime() override;
    /// A plain request, which works before sign-in too.
    Task<Result<ClientVersion>> GetVersion() override;
    Task<Result<EmptyResponse>> SendSupportEmail(std::string replyToEmail, std::string emailBody) override;

private:
    IRestService& _restService;
};

class AdAPIService final : public AreaAPIServiceBase, public IAdAPIService {
public:
    // As in UtilityAPIService, an inherited constructor could not bind the reference member, here
    // dBHandler.
    AdAPIService(IFunctionCaller& caller, IDBHandler& dBHandler);

    Task<Result<AdRewardResult>> GetAdRewards(std::string table, bool preserve) override;
    Task<Result<EmptyResponse>> ConfirmBonusVideo() override;

private:
    IDBHandler& dBHandler;
};

} // namespace varelon
