/*
 * Runs the developers' on-screen tools: a view flipped with Tab, fly-out menus, a timed
 * notification line, a dump of the user's records and a mock ad. Components that listen to the
 * MessageCenter add their listeners in OnCreate and must remove the same ones in OnDestroy,
 * because the listeners refer back to the component. The mock ad runs from Present to AdSuccess or
 * AdFailure, which queue the answer and then end the ad through Dismiss. Widgets are reached
 * through handles tested at each use, so one that is gone is skipped.
 */
#include "devtools/debug/debug_views.h"

#include "ads/ad_handler.h"
#include "backend/records/player_records.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/input/input.h"
#include "platform/engine/node.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/log.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "ui/screens/screen_controller.h"

#include <exception>

namespace varelon {

// ---- The developer view

void DebugViewToggle::OnCreate() {
    MessageCenter::AddListener<MessageID::ToggleDebugView>(*this,
                                                           [this](bool show) { ToggleDebugView(show); });
    ToggleDebugView(false);
}

void DebugViewToggle::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::ToggleDebugView>(*this);
}

// Sets the switch and the view together, so the switch also follows a change that came from the
// Tab key or from a message.
void DebugViewToggle::ToggleDebugView(bool show) {
    if (Toggle* control = toggle.Get()) control->SetOnSilently(show);
    if (Node* view = debugView.Get()) view->SetActive(show);
}

void DebugViewToggle::ToggleDebugView() {
    const Node* view = debugView.Get();
    // A view that is gone counts as hidden, so IsActive is not called on null.
    ToggleDebugView(!view || !view->IsActive());
}

// Each matching event flips the view, so two Tab events in one frame leave it as it was.
void DebugViewToggle::Update() {
    for (const InputEvent& event : Input::Events()) {
        const auto* key = std::get_if<KeyEvent>(&event);
        // While a text field is being edited, Tab belongs to it.
        if (key && key->key == Key::Tab && !Input::WantsText()) ToggleDebugView();
    }
}

void FlyoutView::OnCreate() {
    MessageCenter::AddListener<MessageID::HideAllFlyouts>(*this, [this](bool hide) { HideFlyout(hide); });
    HideFlyout(true);
}

void FlyoutView::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::HideAllFlyouts>(*this);
}

// Also the listener for HideAllFlyouts, where true closes the menu; a message carrying false would
// open every listening fly-out.
void FlyoutView::HideFlyout(bool hide) {
    GetNode().SetActive(!hide);
}

// The order matters: this fly-out hears HideAllFlyouts too, so it must be opened after the
// message. Immediate delivery keeps a queued message from closing it again later. Pressing the
// button of an open fly-out leaves it open.
void FlyoutToggle::Toggle() {
    MessageCenter::QueueMessage<MessageID::HideAllFlyouts>(true, Delivery::Immediate);
    if (FlyoutView* view = flyout.Get()) view->HideFlyout(false);
}

// ---- The notification line

void DebugNotificationDisplay::OnCreate() {
    MessageCenter::AddListener<MessageID::DebugNotification>(
        *this, [this](const std::string& text) { ShowNotification(text); });
    HideNotification();
}

void DebugNotificationDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::DebugNotification>(*this);
}

// A new text replaces the old one and restarts the full time: with a second text 6 s after the
// first, the line goes 16 s after the first.
void DebugNotificationDisplay::ShowNotification(const std::string& text) {
    if (Label* label = notificationLabel.Get()) label->SetText(text);
    if (Node* shown = parent.Get()) shown->SetActive(true);
    timeout = kShownSeconds;
}

// Leaves the timeout alone: after an early call, Update still counts down and hides the hidden
// line once more, which changes nothing.
void DebugNotificationDisplay::HideNotification() {
    if (Node* shown = parent.Get()) shown->SetActive(false);
}

void DebugNotificationDisplay::Update() {
    // At zero or below nothing is pending, so the line is hidden once, in the frame where the
    // timeout crosses zero.
    if (timeout <= 0) return;
    timeout -= Clock::Delta();
    if (timeout <= 0) HideNotification();
}

// ---- The user's records

void DebugCloudUser::OnCreate() {
    MessageCenter::AddListener<MessageID::UserLoginSuccess>(*this, [this](const User& user) {
        if (Label* label = text.Get()) label->SetText(ToJson(user).ToPrettyString());
    });
    MessageCenter::AddListener<MessageID::PlayerUpdated>(*this, [this](const PlayerData& player) {
        // The message's record is const and shared with its sender, so the token is masked in a
        // copy. An empty token stays empty, which still shows that the player has none.
        PlayerData shown = player;
        // The device's push token is a credential: it stays off the screen.
        if (!shown.fcm.empty()) shown.fcm = "(hidden)";
        if (Label* label = text.Get()) label->SetText("PLAYER UPDATED:\n" + ToJson(shown).ToPrettyString());
    });
    MessageCenter::AddListener<MessageID::UserLoginFailure>(*this, [this](const std::exception_ptr& failure) {
        std::string message = "Unknown failure";
        // The text inside an exception_ptr can be read only by rethrowing it. A null pointer, or
        // something thrown that is not a std::exception, keeps the default message.
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
        }
        Log::Exception(failure, "DebugCloudUser");
        if (Label* label = text.Get()) label->SetText(message + "\n");
    });
}

void DebugCloudUser::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::UserLoginSuccess>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerUpdated>(*this);
    MessageCenter::RemoveListener<MessageID::UserLoginFailure>(*this);
}

// ---- The mock ad

TestAdvertisement::TestAdvertisement(ScreenController& screenController, IAdHandler& adHandler,
                                     Handle<Node> fullScreenAd, Handle<UiRect> bannerAd)
    : screenController(screenController),
      adHandler(adHandler),
      fullScreenAd(std::move(fullScreenAd)),
      bannerAd(std::move(bannerAd)) {}

void TestAdvertisement::OnCreate() {
    screenController.RegisterPanel(*this);
    MessageCenter::AddListener<MessageID::TestBanner>(*this, &TestAdvertisement::ShowBanner);
    // Both mock ads start hidden, whatever state the scene left them in.
    if (Node* ad = fullScreenAd.Get()) ad->SetActive(false);
    if (UiRect* banner = bannerAd.Get()) banner->GetNode().SetActive(false);
}

void TestAdvertisement::OnDestroy() {
    screenController.UnregisterPanel(*this);
    MessageCenter::RemoveListener<MessageID::TestBanner>(*this);
}

// AdBegan asks for immediate delivery, while ScreenPresented goes out with the default one;
// Dismiss pairs AdComplete and ScreenDismissed in the same way.
void TestAdvertisement::Present() {
    MessageCenter::QueueMessage<MessageID::ScreenPresented>(varelon::PanelType::TestAdvertisement);
    MessageCenter::QueueMessage<MessageID::AdBegan>(true, Delivery::Immediate);
    if (Node* ad = fullScreenAd.Get()) ad->SetActive(true);
}

void TestAdvertisement::Dismiss() {
    MessageCenter::QueueMessage<MessageID::ScreenDismissed>(varelon::PanelType::TestAdvertisement);
    MessageCenter::QueueMessage<MessageID::AdComplete>(true, Delivery::Immediate);
    if (Node* ad = fullScreenAd.Get()) ad->SetActive(false);
}

// The answer is queued before Dismiss queues ScreenDismissed. AdFailure differs only in the value
// it sends.
void TestAdvertisement::AdSuccess() {
    MessageCenter::QueueMessage<MessageID::TestAdvertisement>(true);
    Dismiss();
}

void TestAdvertisement::AdFailure() {
    MessageCenter::QueueMessage<MessageID::TestAdvertisement>(false);
    Dismiss();
}

// OFF has no case here, because ShowBanner deals with it first; a value without a case gets the
// lower left corner.
Vec2 TestAdvertisement::BannerPoint(BannerAdPosition position) {
    switch (position) {
    case BannerAdPosition::TopLeft:
        return {0, 1};
    case BannerAdPosition::TopCenter:
        return {0.5f, 1};
    case BannerAdPosition::TopRight:
        return {1, 1};
    case BannerAdPosition::Centered:
        return {0.5f, 0.5f};
    case BannerAdPosition::CenterLeft:
        return {0, 0.5f};
    case BannerAdPosition::CenterRight:
        return {1, 0.5f};
    case BannerAdPosition::BottomLeft:
        return {0, 0};
    case BannerAdPosition::BottomCenter:
        return {0.5f, 0};
    case BannerAdPosition::BottomRight:
        return {1, 0};
    default:
        return {0, 0};
    }
}

void TestAdvertisement::ShowBanner(BannerAdPosition position) {
    UiRect* banner = bannerAd.Get();
    if (!banner) return;
    if (position == BannerAdPosition::OFF) {
        banner->GetNode().SetActive(false);
        return;
    }
    const Vec2 point = BannerPoint(position);
    // One point serves as pivot and as both anchors, so with a zero offset the banner lies against
    // that edge or corner of its parent. TopCenter gives (0.5, 1): the middle of the banner's top
    // edge meets the middle of the parent's top edge.
    banner->SetPivot(point);
    banner->SetAnchors(point, point);
    banner->SetAnchoredPosition({0, 0});
    banner->SetSize(adHandler.BannerSize());
    banner->GetNode().SetActive(true);
}

} // namespace varelon
