#pragma once

namespace varelon {

class GameDriver;

/// The map of a player who has won the first three levels, the pin on the fourth.
void ShowMap(GameDriver& game);

/// The map as the player comes back from a first win of the third level: the stars fill and the pin moves on.
void ShowMapAfterFirstWin(GameDriver& game);

} // namespace varelon
