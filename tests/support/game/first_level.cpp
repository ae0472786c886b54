#include "support/game/first_level.h"

#include "platform/engine/scene_manager.h"
#include "scenes/board/board_scene.h"
#include "support/game/game_driver.h"

namespace varelon {

void OpenTheFirstLevel(GameDriver& game) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
    game.Tap("Digit3");
    game.Tap("Digit4");
    game.Tap("AgeQuestion/Continue");
    game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    game.WaitFor("the board", [] { return SceneManager::Current().Active().Name() == kBoardScene; }, 20);
}

} // namespace varelon
