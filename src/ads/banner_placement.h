#pragma once

#include "ads/ad_handler.h"
#include "backend/caches/data_handler.h"
#include "backend/records/progress_records.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

namespace varelon {

class IMetadataHandler;
class IRemoteConfig;
class Timer;
class UiRect;

/// Shows a banner of its placement on its screen while no panel or dialog covers it, as "bannerConfig"
/// allows, and swaps it for a fresh one at the configured interval. Ads removed, a panel or a dialog hide
/// the banner and stop the swapping; a dismissed panel or an ended dialog tries again.
class BannerDisplayWidget final : public Component, public IDataListener<PlayerMetadata> {
public:
    BannerDisplayWidget(IAdHandler& adHandler, IRemoteConfig& configHandler,
                        IMetadataHandler& metadataHandler);

    void DataUpdated(PlayerMetadata data) override;

    BannerSource bannerSource = BannerSource::Menu;
    BannerAdPosition bannerPosition = BannerAdPosition::BottomCenter;

private:
    void Start() override;
    void OnDestroy() override;

    void TryShow();
    void ShowBannerAd();
    void Hide();
    void Close();
    /// Clears the wish for a banner, and takes down the one this widget put up.
    void TakeDown(void (IAdHandler::*takeDown)());
    void StopRotation();
    Sequence Rotate();

    IAdHandler& adHandler;
    IRemoteConfig& configHandler;
    IMetadataHandler& metadataHandler;
    bool adsRemoved = false;
    float rotationTime = 0;
    Handle<Timer> rotationTimer;
    SequenceHandle rotation;
    bool shown = false;
    bool wantsAd = false;
    bool listening = false;
};

/// What the two adjustments share: once a banner shows, on screens shorter than 16:9, they give room to it
/// by its height plus `offset`, once.
class BannerAdjustmentBase : public Component {
public:
    /// Screens at least this much taller than wide keep their layout.
    static constexpr float kTallScreen = 16.0f / 9.0f;

    explicit BannerAdjustmentBase(IAdHandler& adHandler) : adHandler(adHandler) {}

    float offset = -60;

    bool Moved() const {
        return moved;
    }

protected:
    virtual void Adjust(UiRect& rect, float amount) = 0;

private:
    void Start() override;
    void OnDestroy() override;
    void Apply();

    IAdHandler& adHandler;
    Handle<UiRect> trans;
    bool moved = false;
};

/// Moves its UI rectangle up.
class BannerPositionAdjustment final : public BannerAdjustmentBase {
public:
    using BannerAdjustmentBase::BannerAdjustmentBase;

private:
    void Adjust(UiRect& rect, float amount) override;
};

/// Makes its UI rectangle shorter.
class BannerSizeAdjustment final : public BannerAdjustmentBase {
public:
    using BannerAdjustmentBase::BannerAdjustmentBase;

private:
    void Adjust(UiRect& rect, float amount) override;
};

} // namespace varelon
