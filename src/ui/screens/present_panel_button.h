#pragma once

#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/engine/component.h"

namespace varelon {

/// Opens one panel, for a button that is bound to `PresentPanel` in its scene.
class PresentPanelButton final : public Component {
public:
    explicit PresentPanelButton(PanelType panelType = PanelType::Invalid) : panelType(panelType) {}

    void PresentPanel() const {
        MessageCenter::QueueMessage<MessageID::PresentScreen>(panelType);
    }

    PanelType panelType;
};

} // namespace varelon
