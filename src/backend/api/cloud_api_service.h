/*
 * Declares the class through which a caller holding only IAPIService reaches seven area services.
 * Strings, lists and structs are taken by value so that the definitions can move them onward. Some
 * names change on the way: BuyWithCurrency ends in IStoreAPIService::PurchaseWithCurrency, and
 * GetServerTime in IUtilityAPIService::GetTime.
 */
#pragma once

#include "backend/api/api_services.h"
#include "backend/auth/auth_service.h"
#include "backend/services/cloud_service_base.h"

namespace varelon {

/// Several area services behind one face. It makes no call of its own and hands every outcome on as it came.
class CloudAPIService final : public CloudServiceBase, public IAPIService {
public:
    CloudAPIService(IAuthAPIService& authAPIService, IHeartsAPIService& heartsAPIService,
                    ILevelsAPIService& levelsAPIService, IParcelsAPIService& parcelsAPIService,
                    IPlayerAPIService& playerAPIService, IStoreAPIService& storeAPIService,
                    IUtilityAPIService& utilityAPIService);

    // The AuthToken is what a custom sign-in takes; it is not the login token that
    // CloudAuthService holds afterwards.
    Task<Result<AuthToken>> GenerateDeviceAuthToken(std::string uid) override;
    Task<Result<PlayerData>> CreateNewPlayer(std::string uid, PlayerCreationParams creationParams) override;
    Task<Result<AcceptParcelsResult>> ReceiveParcel(std::string parcelID) override;
    Task<Result<AcceptParcelsResult>> ReceiveParcels(std::vector<std::string> parcelIDs) override;
    Task<Result<EmptyResponse>> CalculateRewards(std::string levelID) override;
    Task<Result<LevelScoreResult>> ReportScore(LevelScoreReport report) override;
    Task<Result<LevelLeaderboard>> GetLeaderboardForScore(std::string levelID, std::int64_t score) override;
    Task<Result<PurchaseResult>> BuyWithCurrency(std::string storeID) override;
    Task<Result<RemoteTime>> GetServerTime() override;
    Task<Result<PlayerHearts>> UpdateHearts() override;
    Task<Result<PlayerHearts>> ConsumeHeart() override;
    Task<Result<PlayerHearts>> RestoreHeart() override;

private:
    // These fields own nothing and stay bound to the constructor's arguments for life. Being
    // references, they also leave the class without copy or move assignment.
    IAuthAPIService& authAPIService;
    IHeartsAPIService& heartsAPIService;
    ILevelsAPIService& levelsAPIService;
    IParcelsAPIService& parcelsAPIService;
    IPlayerAPIService& playerAPIService;
    IStoreAPIService& storeAPIService;
    IUtilityAPIService& utilityAPIService;
};

} // namespace varelon
