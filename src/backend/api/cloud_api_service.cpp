/*
 * Forwards each cloud operation to the area service that carries it out, moving strings, lists and
 * structs along. None of these methods is a coroutine: each returns the task it was given, so the
 * caller awaits the area service's own task and meets its Result or raised failure directly.
 */
#include "backend/api/cloud_api_service.h"

namespace varelon {

// In each initialiser the name outside the brackets is the member and the one inside is the
// parameter. Only references are bound, so all seven services must outlive this object.
CloudAPIService::CloudAPIService(IAuthAPIService& authAPIService, IHeartsAPIService& heartsAPIService,
                                 ILevelsAPIService& levelsAPIService, IParcelsAPIService& parcelsAPIService,
                                 IPlayerAPIService& playerAPIService, IStoreAPIService& storeAPIService,
                                 IUtilityAPIService& utilityAPIService)
    : authAPIService(authAPIService),
      heartsAPIService(heartsAPIService),
      levelsAPIService(levelsAPIService),
      parcelsAPIService(parcelsAPIService),
      playerAPIService(playerAPIService),
      storeAPIService(storeAPIService),
      utilityAPIService(utilityAPIService) {}

Task<Result<AuthToken>> CloudAPIService::GenerateDeviceAuthToken(std::string uid) {
    return authAPIService.CreateToken(std::move(uid));
}

// The uid is handed on because the interface asks for it; PlayerAPIService leaves it out of the
// server call.
Task<Result<PlayerData>> CloudAPIService::CreateNewPlayer(std::string uid,
                                                          PlayerCreationParams creationParams) {
    return playerAPIService.CreateNewPlayer(std::move(uid), std::move(creationParams));
}

// One id becomes a list of one, so "p1" travels as {"p1"} and a single parcel takes the same route
// as many.
Task<Result<AcceptParcelsResult>> CloudAPIService::ReceiveParcel(std::string parcelID) {
    return ReceiveParcels({std::move(parcelID)});
}

// An empty list is not stopped here; it goes on to AcceptParcels like any other.
Task<Result<AcceptParcelsResult>> CloudAPIService::ReceiveParcels(std::vector<std::string> parcelIDs) {
    return parcelsAPIService.AcceptParcels(std::move(parcelIDs));
}

Task<Result<EmptyResponse>> CloudAPIService::CalculateRewards(std::string levelID) {
    return levelsAPIService.CalculateRewards(std::move(levelID));
}

Task<Result<LevelScoreResult>> CloudAPIService::ReportScore(LevelScoreReport report) {
    return levelsAPIService.ReportScore(std::move(report));
}

Task<Result<LevelLeaderboard>> CloudAPIService::GetLeaderboardForScore(std::string levelID,
                                                                       std::int64_t score) {
    return levelsAPIService.GetLeaderboard(std::move(levelID), score);
}

Task<Result<PurchaseResult>> CloudAPIService::BuyWithCurrency(std::string storeID) {
    return storeAPIService.PurchaseWithCurrency(std::move(storeID));
}

Task<Result<RemoteTime>> CloudAPIService::GetServerTime() {
    return utilityAPIService.GetTime();
}

Task<Result<PlayerHearts>> CloudAPIService::UpdateHearts() {
    return heartsAPIService.UpdateHearts();
}

Task<Result<PlayerHearts>> CloudAPIService::ConsumeHeart() {
    return heartsAPIService.ConsumeHeart();
}

Task<Result<PlayerHearts>> CloudAPIService::RestoreHeart() {
    return heartsAPIService.RestoreHeart();
}

} // namespace varelon
