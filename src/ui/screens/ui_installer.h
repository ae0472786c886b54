#pragma once

#include "platform/engine/templates.h"

namespace varelon {

class Scene;

/// Makes the loading overlay and then the screen controller from their templates as soon as the scene is
/// built, and binds each by its type. It belongs in the run-long context: the overlay must stay up across
/// scene changes, and copies of panels live under the controller.
struct UIInstaller {
    void Install(Scene& scene) const;

    /// Its top node carries a LoadingPanel.
    TemplateRef LoadingPanelPrefab;
    /// Its top node carries a ScreenController.
    TemplateRef ScreenControllerPrefab;
};

} // namespace varelon
