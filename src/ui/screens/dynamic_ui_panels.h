#pragma once

#include "platform/engine/component.h"
#include "platform/engine/templates.h"

#include <vector>

namespace varelon {

/// Adds panels to a scene when it starts: a copy of each template goes under this node's parent, served by
/// the scene's container, and then this node goes away.
class DynamicUIPanels final : public Component {
public:
    explicit DynamicUIPanels(std::vector<TemplateRef> panels = {}) : panels(std::move(panels)) {}

    std::vector<TemplateRef> panels;

private:
    void Start() override;
};

} // namespace varelon
