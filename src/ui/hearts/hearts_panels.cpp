/*
 * Offers two ways to earn a heart by watching a video, and in one of them also shows the heart
 * count. Each panel asks the ad handler for a video under its own AdSource, and the outcome comes
 * back through the AdEngaged message, where the source tells the two panels' requests apart.
 * Hearts are not counted up here: RestoreHeart leaves that to the heart handler, and HeartsPanel
 * redraws when DataUpdated brings a new record.
 */
#include "ui/hearts/hearts_panels.h"

#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/results/result.h"
#include "content/localization/components/localized_string.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens/screen_controller.h"

#include <fmt/format.h>

namespace varelon {
namespace {

// Without a localizer the key itself is the text, so the notification still has something to show.
std::string Localized(const Localizer* localizer, std::string_view key) {
    return localizer ? localizer->GetLocalizedText(key) : std::string(key);
}

} // namespace

HeartsPanel::HeartsPanel(IAdHandler& adHandler, IPlayerHeartHandler& heartHandler, Localizer* localizer)
    : adHandler(adHandler), heartHandler(heartHandler), localizer(localizer) {}

void HeartsPanel::OnEnable() {
    heartHandler.RegisterListener(*this);
    MessageCenter::AddListener<MessageID::AdAvailabilityChanged, bool>(*this, &HeartsPanel::SetAdAvailable);
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this, &HeartsPanel::OnAdWatched);
}

void HeartsPanel::OnDisable() {
    heartHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::AdAvailabilityChanged>(*this, &HeartsPanel::SetAdAvailable);
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this, &HeartsPanel::OnAdWatched);
}

// The count is stored first because SetAdAvailable at the end compares it with the maximum. With 3
// hearts and a video ready the panel reads 3/5, takes the not-full message and enables the button;
// with 5 the button is off even if a video is ready.
void HeartsPanel::DataUpdated(PlayerHearts record) {
    hearts = record.hearts;
    if (Label* text = heartsText.Get()) text->SetText(fmt::format("{0}/{1}", hearts, kMaxHearts));
    if (LocalizedString* message = notificationMessage.Get()) {
        const std::string_view key = hearts >= kMaxHearts ? kFullHeartsKey
                                     : hearts > 0         ? kNotFullHeartsKey
                                                          : kOutOfHeartsKey;
        message->SetLocKey(std::string(key));
        message->UpdateString();
    }
    SetAdAvailable(adHandler.AdReady());
}

void HeartsPanel::SetAdAvailable(bool available) {
    if (Button* button = watchAdButton.Get()) button->SetInteractable(available && hearts < kMaxHearts);
}

void HeartsPanel::WatchAdForMoreHearts() {
    try {
        adHandler.ShowVideo(AdSource::HeartPanel, {});
    } catch (const APIException& fault) {
        // The button is held back while no video is ready; a race with the last one is all that is left.
        Log::Warning("No video for a heart: {}", fault.what());
        // Stays off until the next availability message or hearts record decides it again.
        SetAdAvailable(false);
    }
}

void HeartsPanel::OnAdWatched(const AdVideoEngagement& engagement) {
    // A busy result gives neither a heart nor a notification.
    if (!engagement.IsSource(AdSource::HeartPanel) || engagement.result == AdResult::Busy) return;
    // The heart is given for trying, even when the video did not play to its end.
    heartHandler.RestoreHeart();
    if (engagement.Completed()) return;
    NotificationBuilder()
        .SetHeader({})
        .SetMessage(Localized(localizer, "$Generic_Label_WatchAdError"))
        .AddOption(Localized(localizer, "$Generic_Label_GoBack"), nullptr, nullptr,
                   ButtonConfig::OptionStyle::Red)
        .Present();
}

OutOfHeartsPanel::OutOfHeartsPanel(ScreenController& screenController, IAdHandler& adHandler,
                                   IPlayerHeartHandler& heartHandler)
    : screenController(screenController), adHandler(adHandler), heartHandler(heartHandler) {}

void OutOfHeartsPanel::Start() {
    screenController.RegisterPanel(*this);
    GetNode().SetActive(false);
    // Added here and kept until OnDestroy, since WatchAdForHeart dismisses the panel while the
    // outcome still has to be heard.
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this,
                                                                        &OutOfHeartsPanel::OnAdWatchedHeart);
}

void OutOfHeartsPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this, &OutOfHeartsPanel::OnAdWatchedHeart);
    screenController.UnregisterPanel(*this);
}

void OutOfHeartsPanel::WatchAdForHeart() {
    try {
        adHandler.ShowVideo(AdSource::OutOfHeartsPanel, {});
    } catch (const APIException& fault) {
        // Only the not-ready case is handled here, by returning before Dismiss so that the player
        // can try again; any other reason goes on to the caller.
        if (fault.reason() != ExceptionReason::AdsNotReady) throw;
        Log::Info("No video for a heart yet; the panel stays.");
        return;
    }
    Dismiss();
}

void OutOfHeartsPanel::OnAdWatchedHeart(const AdVideoEngagement& engagement) {
    // Unlike in HeartsPanel, a video that did not complete gives no heart here.
    if (engagement.IsSource(AdSource::OutOfHeartsPanel) && engagement.Completed())
        heartHandler.RestoreHeart();
}

} // namespace varelon
