#pragma once

namespace varelon {

class Kit;
class MainScreenPanel;

/// The level-start panel and the out-of-hearts panel over the map, each on its own canvas above the map's.
void BuildLevelStartPanels(Kit& kit, MainScreenPanel& screen);

/// The effect of the level-start panel: the charm's appearance.
void RegisterLevelStartTemplates();

} // namespace varelon
