#pragma once

#include "core/messages/message_center.h"
#include "platform/engine/async/waits.h"

namespace varelon {

/// `co_await WaitForMessage<MessageID::DialogComplete>()` waits for the next such message, and drops its
/// payload. It listens from the moment it is made. For an id with several forms, name the one to wait for.
template <MessageID kId, class Form = detail::SoleForm<kId>>
class [[nodiscard]] WaitForMessage final : public Wait, public Owner {
public:
    WaitForMessage() {
        MessageCenter::AddListener<kId, Form>(*this, &WaitForMessage::MessageReceived);
    }

    bool IsOver() override {
        return didReceive;
    }

private:
    void MessageReceived() {
        didReceive = true;
        MessageCenter::RemoveListener<kId>(*this);
    }

    bool didReceive = false;
};

} // namespace varelon
