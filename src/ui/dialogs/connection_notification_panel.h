#pragma once

#include "platform/engine/component.h"

#include <cstdint>

namespace varelon {

class LocalizedString;
class Selectable;

/// Covers the screen while the connection to the backend is lost, with dots that count up on a
/// "reconnecting" text. When the connection is back, the cover stays with a "resumed" text until the player
/// presses resume. The board takes no input while the cover is up.
class ConnectionNotificationPanel final : public Component {
public:
    static constexpr const char* kLocKeyReconnected = "$Notification_Connection_Resumed";
    static constexpr const char* kLocKeyIsReconnecting = "$Notification_Connection_Reconnecting";

    void ConnectionStateChanged(bool connected);

    /// For the resume button.
    void DismissPanel();

    bool IsDisconnected() const {
        return disconnected;
    }

    /// The dots change every so many frames.
    std::int32_t textAnimationFrames = 10;
    Handle<LocalizedString> reconnectingLabel;
    Handle<Node> coverPanel;
    Handle<Selectable> resumeButton;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowCover();
    void SetResumable(bool resumable);

    bool disconnected = false;
};

} // namespace varelon
