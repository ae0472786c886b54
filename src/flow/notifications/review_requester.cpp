/*
 * Looks at the last level's result on start and, after a newly counted enemy battle win, runs the
 * store's review flow as a coroutine. The metadata record holds the two facts that limit the
 * asking: the completed-level count at the last request, and whether a review was submitted. Start
 * and RequestReview both check the second; SubmitReview and SubmitComplaint both set it.
 */
#include "flow/notifications/review_requester.h"

#include "backend/caches/record_handlers.h"
#include "board/level/puzzle_board.h"
#include "content/localization/localizer.h"
#include "core/notifications/notification_builder.h"
#include "flow/level_end/puzzle_completion_loader.h"
#include "platform/device/phone_services.h"
#include "platform/device/url_opener.h"
#include "platform/library/log.h"

namespace varelon {

ReviewRequester::ReviewRequester(PuzzleCompletionLoader& completionLoader, IMetadataHandler& metadataHandler,
                                 IMapHandler& mapHandler, Localizer* localizer)
    : completionLoader(completionLoader),
      metadataHandler(metadataHandler),
      mapHandler(mapHandler),
      localizer(localizer) {}

void ReviewRequester::Start() {
    if (metadataHandler.GetData().reviewSubmitted) return;
    if (!completionLoader.LastLevelVictory()) return;

    const std::int32_t completed = mapHandler.GetCompletedLevelCount();
    if (completionLoader.LastLevelGoal().HasGoalType(PuzzleObjective::EnemyBattle) &&
        completed > metadataHandler.GetData().victoryCount) {
        // Stored before the flow runs, so one count asks once even if the flow fails: with 12
        // stored, a replay that leaves 12 completed is passed over, and 13 asks again.
        metadataHandler.SetVictoryCount(completed);
        RequestReview();
    }
}

void ReviewRequester::RequestReview() {
    if (metadataHandler.GetData().reviewSubmitted) return;
    RunReviewFlow();
}

Task<> ReviewRequester::RunReviewFlow() {
    Task<ReviewFlow::Handle> request = ReviewFlow::RequestReviewFlow();
    // Waits for the end first, so that a failure can be read from the task and logged. Returning
    // early leaves the review unsubmitted, and a later win can ask again.
    co_await request.Finished();
    if (!request.Succeeded()) {
        Log::Warning("[ReviewRequest] Error requesting review flow: {0}", MessageOf(request.Fault()));
        co_return;
    }
    Task<> launch = ReviewFlow::LaunchReviewFlow(request.Result());
    co_await launch.Finished();
    if (!launch.Succeeded()) {
        Log::Warning("[ReviewRequest] Error launching review flow: {0}", MessageOf(launch.Fault()));
        co_return;
    }
    SubmitReview();
}

// Good and Bad both settle the question, while Later records nothing. Without a localizer the bare
// keys are shown.
void ReviewRequester::Present() {
    const auto text = [this](std::string_view key) {
        return localizer ? localizer->GetLocalizedText(key) : std::string(key);
    };
    NotificationBuilder()
        .SetHeader(text("$Review_Header_Label"))
        .SetMessage(text("$Review_Description_Label"))
        .AddOption(text("$Review_Option_Good"), {*this, [this] { SubmitReview(); }})
        .AddOption(text("$Review_Option_Bad"), {*this, [this] { SubmitComplaint(); }}, nullptr,
                   ButtonConfig::OptionStyle::Red)
        .AddOption(text("$Review_Option_Later"), {*this, [this] { Cancel(); }})
        .Present();
}

void ReviewRequester::SubmitReview() {
    metadataHandler.ReviewSubmitted();
}

void ReviewRequester::SubmitComplaint() {
    metadataHandler.ReviewSubmitted();
    OpenUrl("mailto:" + supportEmail);
}

} // namespace varelon
