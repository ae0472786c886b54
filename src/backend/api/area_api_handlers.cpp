/*
 * Turns the services' `Result` replies into what the game awaits. The value-style handlers pass a
 * service's task to `ValueOf`, which unwraps the reply or fails the task with one log entry; the
 * ad handler hands the `Result` on untouched. `APIHandler` sits on top and only forwards to the
 * area handlers, so a failure that passes through it is not logged a second time. The handlers
 * hold references and no other state.
 */
#include "backend/api/area_api_handlers.h"

#include "backend/results/api_extensions.h"
#include "platform/library/log.h"

namespace varelon {

namespace {

/// The value of a call, or its failure, logged once on the way out.
template <class T>
Task<T> ValueOf(Task<Result<T>> call, std::string_view operation) {
    // Both ways to fail end in the one handler below: a task that throws, and a reply whose
    // `success` is false. `operation` is a view that is read after the call has been awaited, so
    // its text has to live that long; the string literals passed in this file do.
    try {
        Result<T> result = co_await call;
        if (!result.success) {
            // A failed reply that carries no exception still has to fail the task, so that its
            // `Value` never reaches the caller; it ends as cancelled.
            if (result.exception) std::rethrow_exception(result.exception);
            throw TaskCancelled();
        }
        co_return std::move(result.Value);
    } catch (...) {
        Log::Exception(std::current_exception(), operation);
        throw;
    }
}

} // namespace

HeartsAPIHandler::HeartsAPIHandler(IAPIService& service) : _service(service) {}

Task<PlayerHearts> HeartsAPIHandler::UpdateHearts() {
    return ValueOf(_service.UpdateHearts(), "HeartsAPIHandler::UpdateHearts");
}

Task<PlayerHearts> HeartsAPIHandler::ConsumeHeart() {
    return ValueOf(_service.ConsumeHeart(), "HeartsAPIHandler::ConsumeHeart");
}

Task<PlayerHearts> HeartsAPIHandler::RestoreHeart() {
    return ValueOf(_service.RestoreHeart(), "HeartsAPIHandler::RestoreHeart");
}

LevelsAPIHandler::LevelsAPIHandler(ILevelsAPIService& service) : _service(service) {}

Task<MapScoreData> LevelsAPIHandler::GetMapCompletion() {
    return ValueOf(_service.GetMapCompletion(), "LevelsAPIHandler::GetMapCompletion");
}

Task<LevelScoreData> LevelsAPIHandler::GetScoreForLevel(std::string levelID) {
    return ValueOf(_service.GetScoreForLevel(std::move(levelID)), "LevelsAPIHandler::GetScoreForLevel");
}

Task<LevelScoreResult> LevelsAPIHandler::ReportLevelScore(std::string levelID, std::int64_t score,
                                                          bool adWatched) {
    // The arguments become one report, in which `adWatched` travels as `adSeen`.
    return ValueOf(_service.ReportScore({.id = std::move(levelID), .score = score, .adSeen = adWatched}),
                   "LevelsAPIHandler::ReportLevelScore");
}

Task<LevelLeaderboard> LevelsAPIHandler::GetLeaderboard(std::string levelID, std::int64_t score) {
    // Awaits the board itself, unlike the methods that just return the task, because the board is
    // logged before it is handed on. On a failure `ValueOf` has already logged, and the exception
    // leaves here before the info line.
    LevelLeaderboard board = co_await ValueOf(_service.GetLeaderboard(std::move(levelID), score),
                                              "LevelsAPIHandler::GetLeaderboard");
    Log::Info("Retrieved leaderboard: {}", API::Extensions::SerializeNative(board));
    co_return board;
}

Task<EmptyResponse> LevelsAPIHandler::CalculateRewards(std::string levelID) {
    return ValueOf(_service.CalculateRewards(std::move(levelID)), "LevelsAPIHandler::CalculateRewards");
}

StoreAPIHandler::StoreAPIHandler(IStoreAPIService& service) : _service(service) {}

Task<PurchaseResult> StoreAPIHandler::BuyWithCurrency(std::string storeID) {
    return ValueOf(_service.PurchaseWithCurrency(std::move(storeID)), "StoreAPIHandler::BuyWithCurrency");
}

UtilityAPIHandler::UtilityAPIHandler(IUtilityAPIService& service) : _service(service) {}

Task<DateTime> UtilityAPIHandler::GetTime() {
    // The reply holds the time in the server's form, so it is awaited here and converted before it
    // goes to the caller.
    const RemoteTime time = co_await ValueOf(_service.GetTime(), "UtilityAPIHandler::GetTime");
    co_return API::Extensions::ToDateTime(time.time);
}

Task<ClientVersion> UtilityAPIHandler::GetVersion() {
    return ValueOf(_service.GetVersion(), "UtilityAPIHandler::GetVersion");
}

Task<> UtilityAPIHandler::SendSupportEmail(std::string replyToEmail, std::string emailBody) {
    // Done once the call returns, whatever the server answered.
    try {
        // The reply is dropped unread. `ValueOf` would not do here, as it fails the task on an
        // unsuccessful reply.
        co_await _service.SendSupportEmail(std::move(replyToEmail), std::move(emailBody));
    } catch (...) {
        Log::Exception(std::current_exception(), "UtilityAPIHandler::SendSupportEmail");
        throw;
    }
}

AdAPIHandler::AdAPIHandler(IAdAPIService& apiService) : _apiService(apiService) {}

Task<Result<AdRewardResult>> AdAPIHandler::GetAdRewards(std::string rewardTable, bool preserve) {
    // Without `ValueOf`, an unsuccessful reply reaches the caller as a `Result` and is not logged
    // here.
    return _apiService.GetAdRewards(std::move(rewardTable), preserve);
}

// Members and parameters share their names: in `heartsAPIHandler(heartsAPIHandler)` the outer one
// is the member and the inner one the parameter.
APIHandler::APIHandler(IHeartsAPIHandler& heartsAPIHandler, ILevelsAPIHandler& levelsAPIHandler,
                       IStoreAPIHandler& storeAPIHandler, IUtilityAPIHandler& utilityAPIHandler)
    : heartsAPIHandler(heartsAPIHandler),
      levelsAPIHandler(levelsAPIHandler),
      storeAPIHandler(storeAPIHandler),
      utilityAPIHandler(utilityAPIHandler) {}

Task<DateTime> APIHandler::GetTime() {
    return utilityAPIHandler.GetTime();
}

Task<LevelScoreResult> APIHandler::ReportLevelScore(std::string levelID, std::int64_t score, bool adWatched) {
    return levelsAPIHandler.ReportLevelScore(std::move(levelID), score, adWatched);
}

Task<LevelLeaderboard> APIHandler::GetLeaderboard(std::string levelID, std::int64_t score) {
    return levelsAPIHandler.GetLeaderboard(std::move(levelID), score);
}

Task<PurchaseResult> APIHandler::BuyWithCurrency(std::string storeID) {
    return storeAPIHandler.BuyWithCurrency(std::move(storeID));
}

Task<PlayerHearts> APIHandler::UpdateHearts() {
    return heartsAPIHandler.UpdateHearts();
}

Task<PlayerHearts> APIHandler::ConsumeHeart() {
    return heartsAPIHandler.ConsumeHeart();
}

Task<PlayerHearts> APIHandler::RestoreHeart() {
    return heartsAPIHandler.RestoreHeart();
}

} // namespace varelon
