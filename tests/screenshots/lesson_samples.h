#pragma once

namespace varelon {

class GameDriver;

/// The second level's panel as a new player first opens it: Pibbo asks for a tap on the charm, which is
/// lifted above the dimmer with the hand on it.
void ShowCharmButtonLesson(GameDriver& game);

} // namespace varelon
