/*
 * Keeps a banner on screen while no dialog or screen covers it, and makes room for it in the
 * layout. TryShow starts a banner if the placement is active and one is ready; Hide and Close take
 * it down and end its rotation. With a positive rotation time, a timer starts Rotate, which hides
 * the banner, waits a frame and shows another, and that sets the next timer. Separately, the
 * adjustment classes move or shrink a node once when a banner appears.
 */
#include "ads/banner_placement.h"

#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {

BannerDisplayWidget::BannerDisplayWidget(IAdHandler& adHandler, IRemoteConfig& configHandler,
                                         IMetadataHandler& metadataHandler)
    : adHandler(adHandler), configHandler(configHandler), metadataHandler(metadataHandler) {}

void BannerDisplayWidget::Start() {
    metadataHandler.RegisterListener(Handle<IDataListener<PlayerMetadata>>(*this, *this));
    listening = true;
    TryShow();
    MessageCenter::AddListener<MessageID::ShowDialog>(*this, [this] { Hide(); });
    MessageCenter::AddListener<MessageID::DialogComplete>(*this, [this] { TryShow(); });
    // Gives a banner that loads late its chance: wantsAd is still set if TryShow found none ready,
    // and is cleared once a dialog or screen hides the banner.
    MessageCenter::AddListener<MessageID::AdAvailabilityChanged, std::string>(
        *this, [this](const std::string& kind) {
            if (kind == AdEvents::kAdTypeBanner && wantsAd) TryShow();
        });
    MessageCenter::AddListener<MessageID::PresentScreen>(*this, [this] { Hide(); });
    MessageCenter::AddListener<MessageID::ScreenDismissed>(*this, [this] { TryShow(); });
}

void BannerDisplayWidget::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::ShowDialog>(*this);
    MessageCenter::RemoveListener<MessageID::DialogComplete>(*this);
    MessageCenter::RemoveListener<MessageID::AdAvailabilityChanged>(*this);
    MessageCenter::RemoveListener<MessageID::PresentScreen>(*this);
    MessageCenter::RemoveListener<MessageID::ScreenDismissed>(*this);
    // The metadata handler outlives the scene, so it must not call a widget that has gone.
    if (listening) metadataHandler.UnregisterListener(Handle<IDataListener<PlayerMetadata>>(*this, *this));
    Close();
    StopRotation();
}

void BannerDisplayWidget::DataUpdated(PlayerMetadata data) {
    adsRemoved = data.adsRemoved;
    if (adsRemoved) Hide();
}

void BannerDisplayWidget::TryShow() {
    if (adsRemoved) {
        Log::Info("[BannerDisplay] Ads have been removed. Ignoring banner display.");
        return;
    }
    // Set before the readiness check, so that a failed attempt is remembered and repeated when
    // banners become available.
    wantsAd = true;
    const auto config = configHandler.GetConfig<BannerSettingsConfig>(BannerSettingsConfig::kConfigID);
    const BannerSourceConfig& placement = bannerSource == BannerSource::Menu ? config.menu : config.game;
    const bool ready = adHandler.BannerReady();
    Log::Info("[BannerDisplay] Banners ready: {} and active: {}", ready, placement.active);
    if (ready && placement.active) {
        rotationTime = placement.time;
        ShowBannerAd();
    }
}

void BannerDisplayWidget::ShowBannerAd() {
    // Events may call TryShow while a banner is already up; it then stays, and its running timer
    // is not restarted.
    if (shown) return;
    Log::Info("[BannerDisplay] Showing Banner...");
    shown = true;
    adHandler.ShowBanner(bannerSource, bannerPosition);
    if (rotationTime > 0) {
        StopRotation();
        rotationTimer = Timer::CreateTimer(rotationTime, {*this, [this] {
                                                              // The timer has fired, so the pointer is cleared to
                                                              // keep StopRotation from destroying it later.
                                                              rotationTimer = nullptr;
                                                              rotation = StartSequence(Rotate());
                                                          }});
    }
}

void BannerDisplayWidget::Hide() {
    Log::Info("[BannerDisplay] Hiding Banner...");
    // Whatever hides the banner also ends the swapping, so that nothing brings it back under a panel.
    StopRotation();
    TakeDown(&IAdHandler::HideBanner);
}

void BannerDisplayWidget::Close() {
    Log::Info("[BannerDisplay] Closing Banner...");
    StopRotation();
    TakeDown(&IAdHandler::CloseBanner);
}

void BannerDisplayWidget::TakeDown(void (IAdHandler::*takeDown)()) {
    // Cleared even when nothing is shown; otherwise a banner that finishes loading under an open
    // dialog would appear there.
    wantsAd = false;
    if (!shown) return;
    (adHandler.*takeDown)();
    shown = false;
}

void BannerDisplayWidget::StopRotation() {
    if (rotationTimer) rotationTimer->Destroy();
    rotationTimer = nullptr;
    rotation.Stop();
}

Sequence BannerDisplayWidget::Rotate() {
    Log::Info("[BannerDisplay] Hiding Banner...");
    // Calls TakeDown and not Hide, because Hide also stops the rotation, which is this very
    // sequence.
    TakeDown(&IAdHandler::HideBanner);
    co_await NextFrame();
    if (adHandler.BannerReady()) ShowBannerAd();
}

void BannerAdjustmentBase::Start() {
    trans = UiRect::Of(GetNode());
    Apply();
    // The adjustment is relative to the current layout, so a second one would add up with each
    // rotated banner; moved limits it to one.
    MessageCenter::AddListener<MessageID::BannerDisplayChanged>(*this, [this](bool bannerShown) {
        if (bannerShown && !moved) Apply();
    });
}

void BannerAdjustmentBase::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BannerDisplayChanged>(*this);
}

void BannerAdjustmentBase::Apply() {
    if (!adHandler.BannerShown() || !trans) return;
    const Vec2 screen = Screen::Size();
    // Keeps the ratio below from dividing by zero while the screen has no size.
    if (screen.x <= 0) return;
    // Only screens squatter than the limit are adjusted: 1536 by 2048 gives 1.33 and goes on,
    // while 1080 by 2400 gives 2.22 and returns.
    const float heightOverWidth = screen.y / screen.x;
    // A 1080 by 1920 screen is exactly 16:9, whatever the rounding of its ratio.
    if (heightOverWidth >= kTallScreen - 1e-4f) return;
    Adjust(*trans, adHandler.BannerSize().y + offset);
    moved = true;
}

// A banner 100 high with an offset of 10 moves a node from y 20 to y 130.
void BannerPositionAdjustment::Adjust(UiRect& rect, float amount) {
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, amount));
}

// The same 110 takes a node's height from 800 to 690.
void BannerSizeAdjustment::Adjust(UiRect& rect, float amount) {
    rect.SetSize(kVertical, rect.Size().y - amount);
}

} // namespace varelon
