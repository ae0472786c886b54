#pragma once

#include "core/messages/message_center.h"
#include "support/engine_test.h"

namespace varelon {

/// A fresh engine with the message bus running.
class BusTest : public EngineTest {
public:
    BusTest() {
        MessageCenter::Initialize();
    }

    /// A list that fills with the payloads of that id as they are delivered.
    template <MessageID kId, class Form = detail::SoleForm<kId>>
    const std::vector<Form>& Record() {
        const auto heard = std::make_shared<std::vector<Form>>();
        MessageCenter::AddListener<kId>(owner, [heard](const Form& payload) { heard->push_back(payload); });
        return *heard;
    }
};

} // namespace varelon
