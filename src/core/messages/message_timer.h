#pragma once

#include "platform/engine/component.h"

#include <functional>
#include <utility>

namespace varelon {

/// Drives the flush of the message bus: once a frame, after every Start and before any Update.
class MessageTimer final : public Component {
public:
    void Initialize(std::function<void()> action) {
        onUpdate = std::move(action);
    }

private:
    void EarlyUpdate() override {
        if (onUpdate) onUpdate();
    }

    std::function<void()> onUpdate;
};

} // namespace varelon
