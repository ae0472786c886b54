#include "board/goals/puzzle_goal_keeper.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/application/virtual_display.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "scenes/board/board_scene.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/x_pointer.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

bool InScene(std::string_view scene) {
    return SceneManager::Current().Active().Name() == scene;
}

Vec2 ScreenOf(Int2 cell) {
    return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f));
}

/// The game in a real window on an X server of the test's own, in real time, worked only by the mouse and
/// the keyboard of that display: from the title through the sign-in into the first level, one swap there,
/// and out to the map.
TEST(WindowJourney, ANewPlayerClicksFromTheTitleThroughAFirstSwapToTheMap) {
    std::optional<VirtualDisplay> display;
    try {
        display.emplace();
    } catch (const std::exception& failure) {
        GTEST_SKIP() << "No X server can be started here: " << failure.what();
    }

    GameDriver game(GameDriver::InAWindow{});
    XPointer mouse(game);
    BoardPlayer player(game);

    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); }, 30);
    mouse.Tap("Welcome/Start");
    game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
    // The keypad's keys and the keyboard's do the same.
    mouse.Tap("Digit2");
    mouse.Press("5 BackSpace 9");
    game.WaitFor("the age typed", [&] { return game.TextOf("AgeQuestion/Age") == "29"; });
    mouse.Tap("AgeQuestion/Continue");
    game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
    mouse.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    mouse.Tap("Returning/Play");
    game.WaitFor("the first level", [] { return InScene(kBoardScene); }, 30);
    // The first level's own lesson is followed in the tutorials' journey.
    SkipTheTutorials(game);

    // The swap that the board offers, as the last move, so that the level then offers more moves or defeat.
    player.WaitForTheTurn(30);
    auto& keeper = game.Service<PuzzleGoalKeeper>();
    MessageCenter::QueueMessage<MessageID::AddTurns>(1 - static_cast<int>(keeper.TurnsLeft()));
    game.WaitFor("one turn to be left", [&] { return keeper.TurnsLeft() == 1; });
    const MatchHint move = player.Moves().front();
    mouse.Drag(ScreenOf(move.swapDestination), ScreenOf(move.swapTarget));
    game.WaitFor("the swap to count", [&] { return player.MovesMade() == 1; });
    EXPECT_EQ(keeper.TurnsLeft(), 0u);

    game.WaitFor("the offer of more moves", [&] { return game.IsShown("GiveUp"); }, 30);
    mouse.Tap("GiveUp");
    game.WaitFor("the defeat panel", [&] { return game.IsShown("Exit"); }, 30);
    mouse.Tap("Exit");
    game.WaitFor("the map", [&] { return InScene(SceneLoader::kMenuScene) && game.IsShown("Map/View"); }, 30);

    EXPECT_GE(game.log.Count("Setting BGM"), 1) << "the music played";
    EXPECT_EQ(game.log.Count("Login Failed"), 0);
}

} // namespace
} // namespace varelon
