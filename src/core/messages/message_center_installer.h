#pragma once

#include "core/messages/message_center.h"

namespace varelon {

class Scene;

/// Starts the message bus. It goes ahead of every other installer: earlier listeners would never hear
/// anything.
struct MessageCenterInstaller {
    void Install(Scene&) const {
        MessageCenter::Initialize();
    }
};

} // namespace varelon
