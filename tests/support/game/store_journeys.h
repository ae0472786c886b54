#pragma once

namespace varelon {

class GameDriver;

/// The remote configuration that the game ships lists no promotion. This one offers the beginner bundle, by
/// the rule that always lets it show, from the next launch.
void TurnOnThePromotion(GameDriver& game);

} // namespace varelon
