/*
 * Declares two eager bindings, the overlay before the controller, so that neither waits for a
 * first request to be made.
 */
#include "ui/screens/ui_installer.h"

#include "platform/engine/scene.h"
#include "ui/dialogs/loading_panel.h"
#include "ui/screens/screen_controller.h"

namespace varelon {

void UIInstaller::Install(Scene& scene) const {
    scene.BindTemplate<LoadingPanel>(LoadingPanelPrefab).Eager();
    scene.BindTemplate<ScreenController>(ScreenControllerPrefab).Eager();
}

} // namespace varelon
