#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "support/game/game_driver.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_node.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

bool OnTheMap() {
    return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene;
}

bool OnTheBoard() {
    return SceneManager::Current().Active().Name() == SceneLoader::kGridScene;
}

/// A new player, from the welcome through the age question and into the first level, and from there to the
/// map.
struct MapJourney : Test {
    MapJourney() {
        game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
        game.Tap("Welcome/Start");
        game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
        game.Tap("Digit3");
        game.Tap("Digit0");
        game.Tap("AgeQuestion/Continue");
        game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
        game.Tap("PrivacyChoice/Confirm");
        game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
        game.Tap("Returning/Play");
        if (!OnTheMap()) {
            game.WaitFor("the first level", [] { return OnTheBoard() || OnTheMap(); }, 20);
            if (OnTheBoard()) {
                game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
                game.Service<SceneLoader>().LoadMenuScene();
            }
        }
        game.WaitFor("the map", OnTheMap, 20);
        game.Wait(1.5);
    }

    MainScreenPanel& Screen() {
        return game.Find("Map").Require<MainScreenPanel>();
    }

    GameDriver game;
};

TEST_F(MapJourney, ANewPlayerWhoLeavesTheFirstLevelFindsItOpenWithThePinOnItAndAHeartSpent) {
    EXPECT_FALSE(game.Find("Level1").Require<MapNode>().locked());
    EXPECT_TRUE(game.Find("Level2").Require<MapNode>().locked());
    EXPECT_EQ(Screen().CurrentLevelIndex(), 1);
    EXPECT_FALSE(game.IsShown("HeartsFull"));
    EXPECT_EQ(game.TextOf("Hearts"), "4");
    EXPECT_THAT(game.TextOf("HeartTime"), StartsWith("29:")) << "the next heart comes in half an hour";
    EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover"));
}

TEST_F(MapJourney, ALockedLevelRefusesAndTheFocusButtonShowsThePlayersLevel) {
    int selected = 0;
    Owner listener;
    MessageCenter::AddListener<MessageID::MapNodeSelected>(listener, [&] { ++selected; });

    game.Tap("Level2");
    game.Wait(0.2);
    EXPECT_EQ(selected, 0);

    game.Tap("FocusLevel");
    game.Wait(0.2);
    EXPECT_EQ(selected, 1);
    // The level is selected and its level-start panel opens.
    EXPECT_EQ(game.log.Count("The map has no level-start panel"), 0);
}

} // namespace
} // namespace varelon
