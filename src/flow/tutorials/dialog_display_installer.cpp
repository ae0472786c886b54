/*
 * Adds a dialog display to the host node and binds that same instance in the scene's services for
 * others to find.
 */
#include "flow/tutorials/dialog_display_installer.h"

#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "ui/dialogs/dialog_display.h"

namespace varelon {

DialogDisplay& DialogDisplayInstaller::Install(Scene& scene) const {
    auto& dialogDisplay = host.Add<DialogDisplay>();
    scene.Services().BindInstance(dialogDisplay);
    return dialogDisplay;
}

} // namespace varelon
