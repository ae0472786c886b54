/*
 * Runs the offer of extra moves. Presenting it swaps the music, reads the price and moves of each
 * offer, and fills the buttons and labels from the continues that the goal keeper reports. The
 * wallet listener keeps the gem count that the gem button is checked against. Gems, video and loss
 * all end in `Choose`, which queues the answer and dismisses the panel. A video answers later,
 * through the `AdEngaged` message, so the panel stays open until then.
 */
#include "ui/out_of_moves/out_of_moves_panel.h"

#include "ads/ad_handler.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "content/audio/music_player.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens/screen_controller.h"

#include <fmt/format.h>

namespace varelon {

OutOfMovesPanel::OutOfMovesPanel(PuzzleGoalKeeper& goalKeeper, IAdHandler& adHandler,
                                 IWalletHandler& walletHandler, ScreenController& screenController,
                                 ISettingsHandler& settingsHandler, IRemoteConfig& remoteConfig)
    : goalKeeper(goalKeeper),
      adHandler(adHandler),
      walletHandler(walletHandler),
      screenController(screenController),
      settingsHandler(settingsHandler),
      remoteConfig(remoteConfig) {}

// The registrations made here last until `OnDestroy`; `Dismiss` leaves them in place, so the panel
// can be presented again.
void OutOfMovesPanel::Start() {
    defaultMusic = MusicPlayer::CurrentMusic();
    MessageCenter::AddListener<MessageID::SetBGM>(*this, &OutOfMovesPanel::OnMusicChanged);
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this, &OutOfMovesPanel::OnAdEngaged);
    walletHandler.RegisterListener(*this);
    screenController.RegisterPanel(*this);
    GetNode().SetActive(false);
}

void OutOfMovesPanel::OnDestroy() {
    screenController.UnregisterPanel(*this);
    walletHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::SetBGM>(*this);
    MessageCenter::RemoveListener<MessageID::AdEngaged>(*this);
}

void OutOfMovesPanel::OnMusicChanged(const std::string& music) {
    // The panel's own request for `panelMusic` comes back through this message. Saving it would
    // make `Dismiss` ask for the panel's music again instead of what played before.
    if (music != panelMusic) defaultMusic = music;
}

void OutOfMovesPanel::Present() {
    PanelBase::Present();
    MessageCenter::QueueMessage<MessageID::SetBGM>(panelMusic);
    // Must run before the widgets are filled, as the gem button compares `currentGems` with the
    // price read here.
    ReadSettings();

    int gemContinues = 0;
    const std::string gemContinuesText = goalKeeper.GetGemContinues(gemContinues);
    if (gemContinuesLeft) gemContinuesLeft->SetText(gemContinuesText);
    // Both conditions must hold: at a price of 10, 10 gems are enough and 9 are not, and with 0
    // continues no amount of gems helps.
    if (payGemsButton) payGemsButton->SetInteractable(currentGems >= gemPrice && gemContinues != 0);

    int adContinues = 0;
    const std::string adContinuesText = goalKeeper.GetAdContinuesString(adContinues);
    if (adContinuesLeft) adContinuesLeft->SetText(adContinuesText);
    if (watchAdButton) watchAdButton->SetInteractable(adContinues != 0 && adHandler.AdReady());

    if (gemCostLabel) gemCostLabel->SetText(fmt::format("-{0}", gemPrice));
    if (gemTurnsLabel) gemTurnsLabel->SetLabelParameters(payGemTurns);
    if (adTurnsLabel) adTurnsLabel->SetLabelParameters(watchAdTurns);

    MessageCenter::QueueMessage<MessageID::ScreenView>(std::string("Out of Moves"));
}

void OutOfMovesPanel::ReadSettings() {
    // Each offer falls back by itself: with an invalid gem offer and a valid ad offer of 3 moves,
    // gems buy 5 moves for 10 and the video gives 3.
    const OutOfMovesSettings settings = settingsHandler.GetOutOfMovesSettings();
    gemPrice = settings.gem.valid ? settings.gem.cost : kDefaultGemPrice;
    watchAdTurns = settings.ad.valid ? settings.ad.moves : kDefaultAdTurns;
    payGemTurns = settings.gem.valid ? settings.gem.moves : kDefaultGemTurns;

    // The remote settings may change the moves of each offer, never the price.
    const auto retry = remoteConfig.GetConfig<RetryConfig>(RetryConfig::kConfigID);
    // Without a valid remote record, `adRetryMoves` keeps its last value, which is 0 at first.
    if (retry.valid) {
        watchAdTurns = retry.adMoveCount;
        payGemTurns = retry.gemMoveCount;
        adRetryMoves = retry.movesOnNextRetry;
    }
}

void OutOfMovesPanel::Dismiss() {
    PanelBase::Dismiss();
    MessageCenter::QueueMessage<MessageID::SetBGM>(defaultMusic);
}

void OutOfMovesPanel::DataUpdated(Wallet wallet) {
    currentGems = wallet.basicCurrency;
    // Gems that arrive while the panel is open make the offer usable, whatever continues are left.
    if (payGemsButton) payGemsButton->SetInteractable(currentGems >= gemPrice);
}

void OutOfMovesPanel::PayForMoreTurns() {
    // The gems are spent before the answer is queued; when the spending fails, nothing is sent and
    // the panel stays open.
    if (!walletHandler.SpendCurrency(gemPrice)) return;

    Choose(OutOfMovesChoiceType::PaidGemsForTurns, payGemTurns);
}

void OutOfMovesPanel::WatchAdForMoreTurns() {
    if (adHandler.AdReady()) {
        adHandler.ShowVideo(AdSource::AlmostLossPanel, {});
        return;
    }
    // Without a video to show, the moves are not held back.
    Choose(OutOfMovesChoiceType::WatchedAdForTurns, watchAdTurns);
}

void OutOfMovesPanel::OnAdEngaged(const AdVideoEngagement& engagement) {
    // Videos started elsewhere send this message too, so the source is checked. A busy result
    // leaves the offer open.
    if (!engagement.IsSource(AdSource::AlmostLossPanel) || engagement.result == AdResult::Busy) return;

    Choose(OutOfMovesChoiceType::WatchedAdForTurns, watchAdTurns);
}

void OutOfMovesPanel::ConfirmLose() {
    Choose(OutOfMovesChoiceType::ConfirmDefeat, 0);
}

void OutOfMovesPanel::VideoReady() {
    Log::Info("Out of Moves video is ready for playback");
}

void OutOfMovesPanel::Choose(OutOfMovesChoiceType choice, int turns) {
    MessageCenter::QueueMessage<MessageID::OutOfMovesChoice>(OutOfMovesChoice{choice, turns});
    Dismiss();
}

} // namespace varelon
