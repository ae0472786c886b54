#pragma once

#include "core/messages/message_center.h"

namespace varelon {

class Scene;

/// Starts the message bus. Install it first: a listener added earlier would never hear anything.
struct MessageCenterInstaller {
    void Install(Scene&) const {
        MessageCenter::Initialize();
    }
};

} // namespace varelon
