/*
 * Runs the panel shown on a defeat, with a plain retry, an exit and a retry that a video pays for
 * with extra moves. Present switches to the panel's music and Dismiss returns to the last other
 * music, which OnMusicChanged has been recording. The video path listens for AdEngaged only from
 * the request until an answer for this panel arrives, then adds the moves and joins the plain
 * retry.
 */
#include "ui/out_of_moves/defeat_panel.h"

#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/button.h"
#include "ui/screens/screen_controller.h"

namespace varelon {

DefeatPanel::DefeatPanel(ScreenController& screenController, IPlayerHeartHandler& heartHandler,
                         IRemoteConfig& remoteConfig, IAdHandler& adHandler)
    : screenController(screenController),
      heartHandler(heartHandler),
      remoteConfig(remoteConfig),
      adHandler(adHandler) {}

void DefeatPanel::Start() {
    MessageCenter::AddListener<MessageID::SetBGM>(*this, &DefeatPanel::OnMusicChanged);
    ConfigureRetries();
    screenController.RegisterPanel(*this);
    // Hidden last, after the listener and the registration are in place.
    GetNode().SetActive(false);
}

void DefeatPanel::OnDestroy() {
    screenController.UnregisterPanel(*this);
    MessageCenter::RemoveListener<MessageID::SetBGM>(*this);
    // Covers a panel that is destroyed while it still waits for its video.
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
}

void DefeatPanel::OnMusicChanged(const std::string& music) {
    // The panel's own music comes back through this same message. Recording it would make Dismiss
    // send the defeat music again.
    if (music != panelMusic) defaultMusic = music;
}

void DefeatPanel::ConfigureRetries() {
    // Reset first, so that invalid settings give no extra moves instead of those from an earlier
    // call.
    retryMoves = 0;
    const auto retry = remoteConfig.GetConfig<RetryConfig>(RetryConfig::kConfigID);
    // Without valid settings the video retry keeps the visibility that the scene gave it.
    if (retry.valid) {
        if (AdRetryButton) AdRetryButton->GetNode().SetActive(retry.movesOnNextRetry > 0);
        // With 5 moves configured, the button is shown, its label takes 5 and the video adds 5
        // turns; with 0 the button is hidden.
        retryMoves = retry.movesOnNextRetry;
        if (AdRetryMovesLabel) AdRetryMovesLabel->SetLabelParameters(retryMoves);
    }
    if (AdRetryButton) AdRetryButton->SetInteractable(adHandler.AdReady());
}

void DefeatPanel::Present() {
    PanelBase::Present();
    MessageCenter::QueueMessage<MessageID::SetBGM>(panelMusic);
    // Read at each opening, as the hearts may have changed since the last defeat.
    if (TryAgainButton) TryAgainButton->GetNode().SetActive(heartHandler.GetData().hearts != 0);
    // Runs again after Start, because the settings and the readiness of a video may have changed.
    ConfigureRetries();
    MessageCenter::QueueMessage<MessageID::ScreenView>(std::string("Defeat"));
}

void DefeatPanel::Dismiss() {
    PanelBase::Dismiss();
    MessageCenter::QueueMessage<MessageID::SetBGM>(defaultMusic);
}

void DefeatPanel::RetryPuzzle() {
    // Queues the return to the level's music ahead of the reset.
    Dismiss();
    MessageCenter::QueueMessage<MessageID::ResetPuzzle>(true);
}

void DefeatPanel::ExitPuzzle() {
    Log::Info("Exiting Panel");
    // Delivered at once, so listeners hear of the exit before the panel closes and the menu starts
    // to load.
    MessageCenter::QueueMessage<MessageID::BoardQuit>(true, Delivery::Immediate);
    Dismiss();
    if (loadToMenuWithAd) loadToMenuWithAd();
}

void DefeatPanel::WatchAdForBonusMoves() {
    if (!adHandler.AdReady()) return;

    // Asking twice before an answer comes must not add the listener twice.
    if (!waitingForVideo) {
        MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this, &DefeatPanel::OnAdEngaged);
        waitingForVideo = true;
    }
    adHandler.ShowVideo(AdSource::DefeatPanel, {});
}

void DefeatPanel::OnAdEngaged(const AdVideoEngagement& engagement) {
    // Videos from other places are ignored, and the listener stays for this panel's own.
    if (!engagement.IsSource(AdSource::DefeatPanel)) return;

    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
    waitingForVideo = false;
    // The bonus reaches the goal keeper before the level starts again, whatever came of the video.
    MessageCenter::QueueMessage<MessageID::AddBonusTurns>(retryMoves, Delivery::Immediate);
    RetryPuzzle();
}

} // namespace varelon
