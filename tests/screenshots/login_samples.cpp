/*
 * Walks a fresh game through sign-in, each function replaying the one before it and going one view
 * further, so a changed step affects all later views.
 */
#include "screenshots/login_samples.h"

#include "support/game/game_driver.h"

namespace varelon {

void ShowLoginWelcome(GameDriver& game) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
}

// Stops with 27 typed but not confirmed; ShowLoginPrivacy presses Continue.
void ShowLoginAgeGate(GameDriver& game) {
    ShowLoginWelcome(game);
    game.Tap("Welcome/Start");
    game.Tap("Digit2");
    game.Tap("Digit7");
}

void ShowLoginPrivacy(GameDriver& game) {
    ShowLoginAgeGate(game);
    game.Tap("AgeQuestion/Continue");
}

void ShowLoginReturning(GameDriver& game) {
    ShowLoginPrivacy(game);
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
}

} // namespace varelon
