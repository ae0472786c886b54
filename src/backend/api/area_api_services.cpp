/*
 * Maps the operations of the service interfaces to requests: a function name, its argument keys
 * and the type of the reply. Names and keys are the contract with the server, so renaming a C++
 * parameter must not change them. The heart, level, parcel, store and ad calls go through
 * `CallWithToken`, which adds the login token before the call; the friend and utility calls skip
 * that step. Nothing here looks into a `Result`.
 */
#include "backend/api/area_api_services.h"

namespace varelon {

Task<Result<FriendRequestResult>> FriendAPIService::AddFriendByCode(std::string friendCode) {
    return Call<FriendRequestResult>("Player-AddFriendByCode", CallArguments{{"code", std::move(friendCode)}},
                                     true);
}

Task<Result<FriendRequestResult>> FriendAPIService::SendFriendRequest(std::string pid) {
    // The player's id goes out under the key "uid", not "pid".
    return Call<FriendRequestResult>("Player-SendFriendRequest", CallArguments{{"uid", std::move(pid)}},
                                     true);
}

Task<Result<FriendRequestResult>> FriendAPIService::AcceptFriendRequest(std::string pid) {
    // Accepting a pending request and sending one are the same call; the reply's status tells which it was.
    return SendFriendRequest(std::move(pid));
}

Task<Result<SuggestedFriends>> FriendAPIService::GetSuggestedFriendsForUser() {
    // Leaves authentication to the default of `Call`, where the two requests above ask for it
    // outright.
    return Call<SuggestedFriends>("Player-GetSuggestedFriends");
}

Task<Result<PlayerHearts>> HeartsAPIService::UpdateHearts() {
    // With no arguments of its own, the request starts out with just the login token.
    // Authentication is required because `CallWithToken` defaults `requireAuth` to true, as it
    // does for each later call that leaves it out.
    return CallWithToken<PlayerHearts>("Hearts-UpdateHearts");
}

Task<Result<PlayerHearts>> HeartsAPIService::ConsumeHeart() {
    return CallWithToken<PlayerHearts>("Hearts-ConsumeHeart");
}

Task<Result<PlayerHearts>> HeartsAPIService::RestoreHeart() {
    return CallWithToken<PlayerHearts>("Hearts-RestoreHeart");
}

Task<Result<MapScoreData>> LevelsAPIService::GetMapCompletion() {
    return CallWithToken<MapScoreData>("Levels-GetTotalLevelsCompleted");
}

Task<Result<LevelScoreData>> LevelsAPIService::GetScoreForLevel(std::string levelID) {
    return CallWithToken<LevelScoreData>("Levels-GetScoreForLevel",
                                         CallArguments{{"level", std::move(levelID)}});
}

Task<Result<EmptyResponse>> LevelsAPIService::CalculateRewards(std::string levelID) {
    return CallWithToken<EmptyResponse>("Levels-CalculateRewards",
                                        CallArguments{{"level", std::move(levelID)}});
}

Task<Result<LevelScoreResult>> LevelsAPIService::ReportScore(LevelScoreReport report) {
    // This function takes the level under "id", where the other level calls say "level".
    return CallWithToken<LevelScoreResult>(
        "Levels-ReportScore",
        CallArguments{{"id", std::move(report.id)}, {"score", report.score}, {"adSeen", report.adSeen}});
}

Task<Result<LevelLeaderboard>> LevelsAPIService::GetLeaderboard(std::string levelID, std::int64_t score) {
    return CallWithToken<LevelLeaderboard>("Levels-GetLeaderboard",
                                           CallArguments{{"level", std::move(levelID)}, {"score", score}});
}

Task<Result<AcceptParcelsResult>> ParcelsAPIService::AcceptParcels(std::vector<std::string> parcelIDs) {
    Json::Array parcels;
    // `parcelIDs` is this call's own copy, so its strings can be moved out. Order and duplicates
    // stay: "a", "b", "a" gives an array of three. An empty list still sends the call, with an
    // empty array.
    for (std::string& id : parcelIDs) {
        parcels.emplace_back(std::move(id));
    }
    return CallWithToken<AcceptParcelsResult>("Parcels-AcceptParcels",
                                              CallArguments{{"parcels", std::move(parcels)}});
}

Task<Result<PurchaseResult>> StoreAPIService::PurchaseWithCurrency(std::string storeID) {
    return CallWithToken<PurchaseResult>("Store-PurchaseWithCurrency",
                                         CallArguments{{"buy", std::move(storeID)}});
}

UtilityAPIService::UtilityAPIService(IFunctionCaller& caller, IRestService& restService)
    : AreaAPIServiceBase(caller), _restService(restService) {}

Task<Result<RemoteTime>> UtilityAPIService::GetTime() {
    // The `false` asks for no authentication, so the time does not depend on a signed-in player.
    return Call<RemoteTime>("Utility-GetTime", {}, false);
}

Task<Result<ClientVersion>> UtilityAPIService::GetVersion() {
    // The one request here that goes through `_restService` instead of the function caller.
    return _restService.Get<ClientVersion>("Utility-GetVersion");
}

Task<Result<EmptyResponse>> UtilityAPIService::SendSupportEmail(std::string replyToEmail,
                                                                std::string emailBody) {
    return Call<EmptyResponse>(
        "Support-SendSupportMail",
        CallArguments{{"replyTo", std::move(replyToEmail)}, {"body", std::move(emailBody)}}, false);
}

AdAPIService::AdAPIService(IFunctionCaller& caller, IDBHandler& dBHandler)
    : AreaAPIServiceBase(caller), dBHandler(dBHandler) {}

// The player's id is read as this method runs, before `CallWithToken` has its token. With no
// player known, `value_or` sends an empty "pid" instead of leaving the key out.
Task<Result<AdRewardResult>> AdAPIService::GetAdRewards(std::string table, bool preserve) {
    // The server answers once the ad network has confirmed the reward. "pid" names whose reward it is; the
    // server still pays only the signed-in caller.
    return CallWithToken<AdRewardResult>("Ads-GetAdRewards",
                                         CallArguments{{"table", std::move(table)},
                                                       {"preserve", preserve},
                                                       {"pid", dBHandler.PlayerID().value_or("")}});
}

Task<Result<EmptyResponse>> AdAPIService::ConfirmBonusVideo() {
    return CallWithToken<EmptyResponse>("Ads-ConfirmBonusVideo");
}

} // namespace varelon
