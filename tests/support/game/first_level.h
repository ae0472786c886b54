#pragma once

#include <string>
#include <string_view>

namespace varelon {

class GameDriver;

/// How the new player meets the game's tutorials: as one who has seen them all already, so that they keep
/// out of a test's way, or each as it comes.
enum class Lessons { Skipped, Taken };
/// Plays a new player's first launch as far as the sign-in choices: gives an age and goes on.
void AnswerTheWelcome(GameDriver& game);

/// Plays a new player's first launch as far as the first level: signs in on this device, gives an age and
/// goes on, and waits for the board.
void OpenTheFirstLevel(GameDriver& game, Lessons lessons = Lessons::Skipped);

/// As OpenTheFirstLevel, and then leaves the level for the map, as a player who quits it would; waits until
/// the map has settled.
void OpenTheMap(GameDriver& game, Lessons lessons = Lessons::Skipped);

/// Records every tutorial of the game as seen by the signed-in player.
void SkipTheTutorials(GameDriver& game);

/// Waits until the level-start panel's Play button takes taps, and taps it.
void TapPlayOnTheLevelStart(GameDriver& game);

/// The GUID of a level, by its name, such as "Orchard2".
std::string LevelGuid(std::string_view name);

/// As OpenTheFirstLevel, and then plays the named level in its place, as the level tester would; waits
/// until its board is set.
void OpenLevel(GameDriver& game, std::string_view name);

} // namespace varelon
