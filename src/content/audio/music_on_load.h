#pragma once

#include "core/messages/message_center.h"
#include "platform/engine/component.h"

#include <string>

namespace varelon {

/// Changes the background music when it starts.
class MusicOnLoad final : public Component {
public:
    explicit MusicOnLoad(std::string music) : music(std::move(music)) {}

    /// The GUID of a MusicData.
    std::string music;

private:
    void Start() override {
        MessageCenter::QueueMessage<MessageID::SetBGM>(music, Delivery::Immediate);
    }
};

} // namespace varelon
