/*
 * Covers the screen when the connection is lost and animates a reconnecting label until it
 * returns. Regaining the connection only enables the resume button; the cover and the grid lock
 * stay until DismissPanel.
 */
#include "ui/dialogs/connection_notification_panel.h"

#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/selectable.h"

namespace varelon {

void ConnectionNotificationPanel::Start() {
    MessageCenter::AddListener<MessageID::ConnectionStateChanged>(
        *this, &ConnectionNotificationPanel::ConnectionStateChanged);
}

void ConnectionNotificationPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::ConnectionStateChanged>(*this);
}

void ConnectionNotificationPanel::ConnectionStateChanged(bool connected) {
    if (connected) {
        // Stops Update, which would otherwise put the reconnecting text back over the reconnected
        // one.
        disconnected = false;
        SetResumable(true);
        if (reconnectingLabel) {
            reconnectingLabel->SetLocKey(kLocKeyReconnected);
            reconnectingLabel->UpdateLabel();
        }
        return;
    }

    // Only the first loss raises the cover; repeated reports of the same loss do not.
    if (!disconnected) ShowCover();
    disconnected = true;
    SetResumable(false);
}

void ConnectionNotificationPanel::DismissPanel() {
    if (!coverPanel || !coverPanel->IsActive()) return;

    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    coverPanel->SetActive(false);
    SetResumable(false);
}

void ConnectionNotificationPanel::ShowCover() {
    // An active cover means the lock was already sent, so each showing locks the grid once, and
    // DismissPanel unlocks it once.
    if (!coverPanel || coverPanel->IsActive()) return;

    MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    coverPanel->SetActive(true);
}

void ConnectionNotificationPanel::SetResumable(bool resumable) {
    if (resumeButton) resumeButton->SetInteractable(resumable);
}

void ConnectionNotificationPanel::Update() {
    if (!disconnected || !reconnectingLabel) return;

    reconnectingLabel->SetLocKey(kLocKeyIsReconnecting);
    // At least 1, so that the remainder below never divides by zero. With 20 frames, the dots
    // change at remainders 0, 20 and 40 of a 60-frame cycle and stay unchanged in between.
    const auto every = static_cast<std::uint64_t>(std::max(textAnimationFrames, 1));
    const std::uint64_t step = Clock::Frame() % (3 * every);
    if (step == 0) {
        reconnectingLabel->SetLabelParameters("...");
    } else if (step == every) {
        reconnectingLabel->SetLabelParameters(".");
    } else if (step == 2 * every) {
        reconnectingLabel->SetLabelParameters("..");
    }
}

} // namespace varelon
