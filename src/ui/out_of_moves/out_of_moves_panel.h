#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/ad_records.h"
#include "backend/records/inventory_records.h"
#include "board/goals/out_of_moves_choice.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <string>

namespace varelon {

class Button;
class IAdHandler;
class IRemoteConfig;
class ISettingsHandler;
class IWalletHandler;
class Label;
class LocalizedString;
class PuzzleGoalKeeper;
class ScreenController;

/// Shown by the goal keeper when the moves run out and a continue is still possible. It offers a few more
/// moves for a rewarded video or for gems, or the loss, and sends the answer back as `OutOfMovesChoice`.
///
/// A tap on the video offer while no video is ready grants its moves all the same.
class OutOfMovesPanel final : public PanelBase, public IDataListener<Wallet> {
public:
    static constexpr std::uint32_t kDefaultGemPrice = 10;
    static constexpr int kDefaultAdTurns = 5;
    static constexpr int kDefaultGemTurns = 5;

    OutOfMovesPanel(PuzzleGoalKeeper& goalKeeper, IAdHandler& adHandler, IWalletHandler& walletHandler,
                    ScreenController& screenController, ISettingsHandler& settingsHandler,
                    IRemoteConfig& remoteConfig);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::AlmostDefeat;
    }

    void Present() override;
    void Dismiss() override;

    // ---- Bound to the buttons

    void PayForMoreTurns();
    void WatchAdForMoreTurns();
    void ConfirmLose();
    void VideoReady();

    void DataUpdated(Wallet wallet) override;

    int WatchAdTurns() const {
        return watchAdTurns;
    }
    int PayGemTurns() const {
        return payGemTurns;
    }
    std::uint32_t GemPrice() const {
        return gemPrice;
    }
    /// The bonus of a video retry, as the remote settings last gave it; the defeat panel grants it.
    int AdRetryMoves() const {
        return adRetryMoves;
    }

    std::string panelMusic;

    Handle<Button> payGemsButton;
    Handle<Button> watchAdButton;
    Handle<Label> gemCostLabel;
    Handle<Label> gemContinuesLeft;
    Handle<Label> adContinuesLeft;
    Handle<LocalizedString> gemTurnsLabel;
    Handle<LocalizedString> adTurnsLabel;

private:
    void Start() override;
    void OnDestroy() override;

    void OnMusicChanged(const std::string& music);
    void OnAdEngaged(const AdVideoEngagement& engagement);
    void ReadSettings();
    void Choose(OutOfMovesChoiceType choice, int turns);

    PuzzleGoalKeeper& goalKeeper;
    IAdHandler& adHandler;
    IWalletHandler& walletHandler;
    ScreenController& screenController;
    ISettingsHandler& settingsHandler;
    IRemoteConfig& remoteConfig;

    int watchAdTurns = kDefaultAdTurns;
    int payGemTurns = kDefaultGemTurns;
    std::uint32_t gemPrice = kDefaultGemPrice;
    int adRetryMoves = 0;
    std::uint64_t currentGems = 0;
    std::string defaultMusic;
};

} // namespace varelon
