#pragma once

namespace varelon {

class GameDriver;

/// The sign-in panel's views, as a new player meets them: the welcome, the age question with an age typed,
/// the privacy choice, and the returning player's choices.
void ShowLoginWelcome(GameDriver& game);
void ShowLoginAgeGate(GameDriver& game);
void ShowLoginPrivacy(GameDriver& game);
void ShowLoginReturning(GameDriver& game);

} // namespace varelon
