/*
 * Fits panels to the display in two ways. One scales a panel by a width read again in each late
 * update, so a changed size is followed without any event. The other anchors a panel to fractions
 * of the screen, on creation, on start and when a banner shows.
 */
#include "ui/lists/screen_fitting.h"

#include "ads/ad_handler.h"
#include "core/messages/message_center.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/widgets/ui_rect.h"

#include <algorithm>

namespace varelon {

void ResizeToResolution::OnCreate() {
    Resize();
}

void ResizeToResolution::LateUpdate() {
    Resize();
}

void ResizeToResolution::Resize() {
    if (!_rectTransform) _rectTransform = GetNode().Get<UiRect>();
    if (!_rectTransform || _baseResolution <= 1) return;
    const float width = _canvasRect ? _canvasRect->Size().x : Screen::Size().x;
    // With the default limits, a width of 1440 counts as 1080 and gives 1.5, and a width of 300
    // counts as 480 and gives about 0.67.
    const float scale = std::clamp(width, _minimumResolution, _maximumResolution) / _baseResolution;
    GetNode().SetScale(Vec3(scale));
}

SafeAreaAdjustment::SafeAreaAdjustment(IAdHandler* adHandler) : adHandler(adHandler) {}

void SafeAreaAdjustment::OnCreate() {
    _rectTransform = GetNode().Get<UiRect>();
    MessageCenter::AddListener<MessageID::BannerDisplayChanged>(*this, [this](bool shown) {
        if (shown) ApplySafeArea();
    });
    ApplySafeArea();
}

void SafeAreaAdjustment::Start() {
    ApplySafeArea();
}

void SafeAreaAdjustment::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BannerDisplayChanged>(*this);
}

void SafeAreaAdjustment::ApplySafeArea() {
    if (!_rectTransform) return;
    // A desktop window has no notches: the whole of it is safe, and the canvas covers all of it.
    const Vec2 screen = Screen::Size();
    Rect area{{0, 0}, screen};
    if (adHandler && adHandler->BannerShown()) {
        const float banner = adHandler->BannerSize().y;
        area.min.y += banner;
    }
    if (screen.x <= 0 || screen.y <= 0) return;
    // On a screen 1000 high, a banner of 100 puts the lower anchor at 0.1. The offsets must then
    // be 0 for the panel's edges to lie on the anchors.
    _rectTransform->SetAnchors(area.min / screen, area.max / screen);
    _rectTransform->SetOffsetMin({0, 0});
    _rectTransform->SetOffsetMax({0, 0});
}

} // namespace varelon
