#pragma once

namespace varelon {

class Kit;
class MainMenu;

/// The hearts panel over the map, which the hearts counter opens.
void BuildHeartsPanel(Kit& kit, MainMenu& menu);

} // namespace varelon
