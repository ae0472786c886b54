#pragma once

namespace varelon {

class GameDriver;

/// The map of a new player, the pin on the first level.
void ShowMap(GameDriver& game);

/// The map as the player comes back from a first win of the third level: the stars fill and the pin moves on.
void ShowMapAfterFirstWin(GameDriver& game);

} // namespace varelon
