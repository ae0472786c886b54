#pragma once

namespace varelon {

class GameDriver;

/// A rewarded video of the house network over the map, with the loading overlay under it.
void ShowAdOverMap(GameDriver& game);
/// The map with a banner at its foot, and its footer moved up for it.
void ShowMapWithBanner(GameDriver& game);

} // namespace varelon
