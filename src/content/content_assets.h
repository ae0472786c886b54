#pragma once

namespace varelon {

/// Lets bundles read the asset classes of this folder.
void RegisterContentAssets();

} // namespace varelon
