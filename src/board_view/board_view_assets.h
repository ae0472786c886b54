#pragma once

namespace varelon {

/// Registers the data assets of the board's look: the graphic database, effects and their tables, faces,
/// tilesets and the stage's clips.
void RegisterBoardViewAssets();

} // namespace varelon
