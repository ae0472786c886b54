#pragma once

#include "core/messages/message_center.h"
#include "platform/engine/component.h"

#include <string>

namespace varelon {

/// Tells analytics that a screen was viewed, each time its node becomes active.
class ScreenViewTracker final : public Component {
public:
    explicit ScreenViewTracker(std::string screenName = {}) : screenName(std::move(screenName)) {}

    std::string screenName;

private:
    void OnEnable() override {
        MessageCenter::QueueMessage<MessageID::ScreenView>(screenName);
    }
};

} // namespace varelon
