#pragma once

namespace varelon {

/// The enemies' abilities and the heroes' abilities, so that enemy and friendly data can name them.
void RegisterEnemyAssets();

} // namespace varelon
