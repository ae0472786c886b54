#pragma once

#include "core/notifications/notification_contents.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

/// One row of required items in a dialog. It goes on the node of the label that shows it.
class NotificationRequirement final : public Component {
public:
    void Initialize(const RequirementConfig& requirement) {
        GetNode().Require<Label>().SetText(requirement.ToString());
    }
};

} // namespace varelon
