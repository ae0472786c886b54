#pragma once

#include "core/messages/message_center.h"
#include "support/engine_test.h"
#include "ui/screens/panel_base.h"

#include <vector>

namespace varelon {

/// A panel of any type that counts how often it was asked to show and hide.
class CountingPanel final : public PanelBase {
public:
    explicit CountingPanel(varelon::PanelType type) : type(type) {}

    varelon::PanelType PanelType() const override {
        return type;
    }

    void Present() override {
        ++presented;
        PanelBase::Present();
    }

    void Dismiss() override {
        ++dismissed;
        PanelBase::Dismiss();
    }

    varelon::PanelType type;
    int presented = 0;
    int dismissed = 0;
};

/// A run with the bus, the content and the language, on the packed game data. "LoaderPanel" and
/// "PromptPanel", the templates that the packed panel data names, make plain CountingPanels.
class ScreensTest : public EngineTest {
public:
    ScreensTest();

    /// A list that fills with the payloads of that id as they are delivered.
    template <MessageID kId, class Form = detail::SoleForm<kId>>
    const std::vector<Form>& Record() {
        const auto heard = std::make_shared<std::vector<Form>>();
        MessageCenter::AddListener<kId>(owner, [heard](const Form& payload) { heard->push_back(payload); });
        return *heard;
    }

    /// Steps until the packed texts answer.
    void WaitForTexts();
};

} // namespace varelon
