#pragma once

namespace varelon {

class Kit;
class MacaronBoxPanel;
class Node;

/// The victory panel, its rewards panel and the game-over panel, on a canvas of their own above the board.
/// The victory panel is there from the start, hidden, so that it hears the score report.
void AddLevelEndPanels(Node& root);

/// The rewards panel of the daily gift and the macaron box, on the kit's node: the level's rewards panel
/// with its own ending, hidden until it is presented. Its login streak is for the caller to add.
MacaronBoxPanel& BuildMacaronBoxPanel(Kit& kit);

/// The templates that the panels make their rows and macarons from.
void RegisterLevelEndTemplates();

} // namespace varelon
