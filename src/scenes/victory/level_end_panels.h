#pragma once

namespace varelon {

class Node;

/// The victory panel, its rewards panel and the game-over panel, on a canvas of their own above the board.
/// The victory panel is there from the start, hidden, so that it hears the score report.
void AddLevelEndPanels(Node& root);

/// The templates that the panels make their rows and macarons from.
void RegisterLevelEndTemplates();

} // namespace varelon
