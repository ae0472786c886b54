#pragma once

namespace varelon {

/// Registers the board's data assets: levels and the map.
void RegisterBoardAssets();

} // namespace varelon
