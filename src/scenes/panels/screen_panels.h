#pragma once

#include "ui/screens/ui_installer.h"

namespace varelon {

/// Registers the templates of the screen layer: the loading overlay, the screen controller with the dialog
/// and the connection cover, the dialog's rows and buttons, and the panels made on demand.
void RegisterScreenTemplates();

/// The installer of the screen layer, on the templates above. It goes in the run-long context.
UIInstaller ScreenInstaller();

} // namespace varelon
