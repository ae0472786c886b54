#pragma once

#include "backend/records/ad_records.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <functional>
#include <string>

namespace varelon {

class Button;
class IAdHandler;
class IPlayerHeartHandler;
class IRemoteConfig;
class LocalizedString;
class ScreenController;

/// Shown by the goal keeper when a level is lost for good. It offers the level again, the level again with
/// bonus moves after a rewarded video, or the way back to the map. The plain retry needs a heart; the video
/// retry is offered only when the remote settings give it moves.
class DefeatPanel final : public PanelBase {
public:
    DefeatPanel(ScreenController& screenController, IPlayerHeartHandler& heartHandler,
                IRemoteConfig& remoteConfig, IAdHandler& adHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Defeat;
    }

    void Present() override;
    void Dismiss() override;

    // ---- Bound to the buttons

    void RetryPuzzle();
    void ExitPuzzle();
    void WatchAdForBonusMoves();

    int RetryMoves() const {
        return retryMoves;
    }

    std::string panelMusic;

    Handle<Button> TryAgainButton;
    Handle<Button> AdRetryButton;
    Handle<LocalizedString> AdRetryMovesLabel;

    /// Leaves for the map, with a possible interstitial on the way; the scene sets it.
    std::function<void()> loadToMenuWithAd;

private:
    void Start() override;
    void OnDestroy() override;

    void ConfigureRetries();
    void OnMusicChanged(const std::string& music);
    void OnAdEngaged(const AdVideoEngagement& engagement);

    ScreenController& screenController;
    IPlayerHeartHandler& heartHandler;
    IRemoteConfig& remoteConfig;
    IAdHandler& adHandler;

    int retryMoves = 0;
    bool waitingForVideo = false;
    std::string defaultMusic;
};

} // namespace varelon
