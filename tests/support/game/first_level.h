#pragma once

namespace varelon {

class GameDriver;

/// Plays a new player's first launch as far as the first level: signs in on this device, gives an age and
/// goes on, and waits for the board.
void OpenTheFirstLevel(GameDriver& game);

} // namespace varelon
