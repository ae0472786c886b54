#pragma once

namespace varelon {

class GameDriver;

/// The map of a new player, the pin on the first level.
void ShowMap(GameDriver& game);

/// The map scrolled up the road until `height` (from its foot, in map units) is at the middle of the screen;
/// past the top it rests at the sky.
void ShowMapAt(GameDriver& game, float height);

/// The hearts panel, opened from the hearts counter on the map.
void ShowHearts(GameDriver& game);

/// The map as the player comes back from a first win of the third level: the stars fill and the pin moves on.
void ShowMapAfterFirstWin(GameDriver& game);

} // namespace varelon

namespace varelon {

/// The level-start panel of the player's own level.
void ShowStageSelect(GameDriver& game);

/// Play pressed without a heart left.
void ShowOutOfHearts(GameDriver& game);

} // namespace varelon
