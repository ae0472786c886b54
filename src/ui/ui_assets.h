#pragma once

namespace varelon {

/// Lets bundles read the asset classes of the screens.
void RegisterUiAssets();

} // namespace varelon
