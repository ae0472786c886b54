#pragma once

#include "ads/ad_types.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "ui/screens/panel_base.h"

#include <string>

namespace varelon {

class IAdHandler;
class Label;
class ScreenController;
class Toggle;
class UiRect;

/// Shows and hides the developer view: by its toggle, by the Tab key and by `ToggleDebugView`. It starts
/// hidden.
class DebugViewToggle final : public Component {
public:
    DebugViewToggle(Handle<Toggle> toggle, Handle<Node> debugView)
        : toggle(std::move(toggle)), debugView(std::move(debugView)) {}

    void ToggleDebugView(bool show);
    /// Flips it.
    void ToggleDebugView();

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    Handle<Toggle> toggle;
    Handle<Node> debugView;
};

/// A fly-out menu; at most one is open.
class FlyoutView final : public Component {
public:
    void HideFlyout(bool hide);

private:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Opens its fly-out after closing every other.
class FlyoutToggle final : public Component {
public:
    explicit FlyoutToggle(Handle<FlyoutView> flyout) : flyout(std::move(flyout)) {}

    void Toggle();

private:
    Handle<FlyoutView> flyout;
};

/// A line that shows each `DebugNotification` for ten seconds.
class DebugNotificationDisplay final : public Component {
public:
    static constexpr float kShownSeconds = 10;

    DebugNotificationDisplay(Handle<Node> parent, Handle<Label> notificationLabel)
        : parent(std::move(parent)), notificationLabel(std::move(notificationLabel)) {}

    void ShowNotification(const std::string& text);
    void HideNotification();

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    Handle<Node> parent;
    Handle<Label> notificationLabel;
    float timeout = 0;
};

/// The signed-in user's record, and the player's after each update, as JSON. The push token is never shown.
class DebugCloudUser final : public Component {
public:
    explicit DebugCloudUser(Handle<Label> text) : text(std::move(text)) {}

private:
    void OnCreate() override;
    void OnDestroy() override;

    Handle<Label> text;
};

/// The mock full-screen ad and banner of the developers' test ad source. It lives for the whole run, so that
/// a test ad can always be answered.
class TestAdvertisement final : public PanelBase {
public:
    TestAdvertisement(ScreenController& screenController, IAdHandler& adHandler, Handle<Node> fullScreenAd,
                      Handle<UiRect> bannerAd);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::TestAdvertisement;
    }

    void Present() override;
    void Dismiss() override;
    void AdSuccess();
    void AdFailure();
    void ShowBanner(BannerAdPosition position);

    /// Where a banner at that position sits, from (0, 0) at the lower left to (1, 1).
    static Vec2 BannerPoint(BannerAdPosition position);

private:
    void OnCreate() override;
    void OnDestroy() override;

    ScreenController& screenController;
    IAdHandler& adHandler;
    Handle<Node> fullScreenAd;
    Handle<UiRect> bannerAd;
};

} // namespace varelon
