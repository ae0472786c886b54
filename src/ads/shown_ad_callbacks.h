#pragma once

#include "core/messages/message_center.h"
#include "platform/library/callback.h"

namespace varelon {

/// The callbacks of the interstitial or video on show; `Click` is what a click calls.
template <typename Click>
struct ShownAdCallbacks {
    Callback<> success;
    Callback<> failure;
    Click clicked;

    /// Ends the ad for the game and forgets its callbacks.
    void Clear() {
        MessageCenter::QueueMessage<MessageID::AdComplete>(true);
        success = nullptr;
        failure = nullptr;
        clicked = nullptr;
    }
};

} // namespace varelon
