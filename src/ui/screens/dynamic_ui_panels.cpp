/*
 * Builds the copies as siblings of this node, in list order; without a parent it only destroys
 * itself.
 */
#include "ui/screens/dynamic_ui_panels.h"

#include "platform/engine/node.h"

namespace varelon {

void DynamicUIPanels::Start() {
    Node& self = GetNode();
    Node* parent = self.Parent();
    if (parent) {
        for (const TemplateRef& panel : panels) {
            panel.Instantiate(*parent);
        }
    }
    self.Destroy();
}

} // namespace varelon
