#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/ad_records.h"
#include "backend/records/progress_records.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <cstdint>
#include <string_view>

namespace varelon {

class Button;
class IAdHandler;
class IPlayerHeartHandler;
class Label;
class LocalizedString;
class Localizer;
class ScreenController;

/// The most hearts a player holds.
inline constexpr std::uint8_t kMaxHearts = 5;

/// Shows the hearts out of five with a word on how many are left, and gives one back for a rewarded video.
/// It follows the hearts record and the ads only while it is enabled; its animator opens and closes it.
class HeartsPanel final : public AnimatedPanel, public IDataListener<PlayerHearts> {
public:
    static constexpr std::string_view kFullHeartsKey = "$Hearts_Full_Hearts";
    static constexpr std::string_view kNotFullHeartsKey = "$tutorialOutOfHeartsDialog_002";
    static constexpr std::string_view kOutOfHeartsKey = "$Hearts_Empty_Hearts";

    HeartsPanel(IAdHandler& adHandler, IPlayerHeartHandler& heartHandler, Localizer* localizer);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Hearts;
    }

    void DataUpdated(PlayerHearts record) override;
    void SetAdAvailable(bool available);
    /// Bound to the video button.
    void WatchAdForMoreHearts();

    Handle<Label> heartsText;
    Handle<LocalizedString> notificationMessage;
    Handle<Button> watchAdButton;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnAdWatched(const AdVideoEngagement& engagement);

    IAdHandler& adHandler;
    IPlayerHeartHandler& heartHandler;
    Localizer* localizer;
    std::uint8_t hearts = 0;
};

/// Offered when a level is to start without a heart: one heart for a rewarded video. It closes as soon as the
/// video is asked for; the heart comes with the video's outcome.
class OutOfHeartsPanel final : public PanelBase {
public:
    OutOfHeartsPanel(ScreenController& screenController, IAdHandler& adHandler,
                     IPlayerHeartHandler& heartHandler);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::OutOfHearts;
    }

    /// Bound to the video button. Stays open when no video is ready.
    void WatchAdForHeart();

private:
    void Start() override;
    void OnDestroy() override;
    void OnAdWatchedHeart(const AdVideoEngagement& engagement);

    ScreenController& screenController;
    IAdHandler& adHandler;
    IPlayerHeartHandler& heartHandler;
};

} // namespace varelon
