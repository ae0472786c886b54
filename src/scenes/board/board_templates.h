#pragma once

namespace varelon {

/// Registers the object templates of the board: the views of tiles, decorators and score pop-ups, the art of
/// every tile kind, the pieces of the board's well, and the effects. Data names them by these names.
void RegisterBoardTemplates();

} // namespace varelon
