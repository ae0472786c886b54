#include "backend/auth/player_account.h"
#include "core/saves/save_manager.h"
#include "flow/loading/scene_loader.h"
#include "flow/startup/initial_load.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/button.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// The map is not built yet: start-up reaches this stand-in in its place.
void DefineMapStandIn() {
    SceneManager::Current().Define(SceneLoader::kMenuScene, [](Scene& scene) {
        scene.Root().AddChild("Camera").Add<Camera>();
        scene.Root().AddChild("MapStandIn");
    });
}

bool OnTheMap() {
    return SceneManager::Current().Active().Name() == SceneLoader::kMenuScene;
}

struct StartUp : Test {
    StartUp() {
        DefineMapStandIn();
    }

    void Relaunch() {
        game.Relaunch();
        DefineMapStandIn();
    }

    void AnswerTheAge(std::initializer_list<const char*> digits) {
        game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
        EXPECT_FALSE(game.Find("AgeQuestion/Continue").Get<Button>()->IsInteractable());
        for (const char* digit : digits) {
            game.Tap(fmt::format("Digit{}", digit));
        }
        typed = game.TextOf("AgeQuestion/Age");
        game.Tap("AgeQuestion/Continue");
    }

    GameDriver game;
    std::string typed;
};

TEST_F(StartUp, ANewPlayerGivesTheirAgeSignsInOnThisDeviceAndReachesTheMap) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    EXPECT_FALSE(game.IsShown("Returning"));
    game.Tap("Welcome/Start");

    AnswerTheAge({"3", "4", "5"});
    EXPECT_EQ(typed, "34") << "a third digit is not taken";
    game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
    game.Tap("PrivacyChoice/Confirm");

    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    EXPECT_FALSE(game.IsShown("Returning/SignOut")) << "a device account cannot sign out";
    EXPECT_FALSE(game.IsShown("Returning/Google")) << "no provider is available here";
    game.Tap("Returning/Play");

    game.WaitFor("the map", OnTheMap, 20);
    game.Wait(1);
    EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover"));
    EXPECT_EQ(SaveManager::LoadOrGetDefault<std::int32_t>("kUserAge", 0, SaveManager::kUserPrefsFile), 34);
    EXPECT_EQ(game.log.Count("Still wating on: None"), 1) << "every flag came, and the map is loaded once";
    EXPECT_EQ(game.log.Count("Version Check: Client"), 1);
}

TEST_F(StartUp, ARelaunchSignsInAgainWithoutAskingAndOneTapGoesOn) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    AnswerTheAge({"1", "2"});
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    game.WaitFor("the map", OnTheMap, 20);
    const std::string uid = game.Service<PlayerAccount>().uid();

    Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    EXPECT_FALSE(game.IsShown("Welcome"));
    EXPECT_FALSE(game.IsShown("AgeQuestion"));
    EXPECT_FALSE(game.IsShown("Returning/Providers")) << "a twelve-year-old sees no providers";
    game.WaitFor("the saved account to sign in",
                 [&] { return game.Service<PlayerAccount>().LoggedInUser().userID == uid; });

    game.Tap("Returning/Play");
    game.WaitFor("the map", OnTheMap, 20);
}

} // namespace
} // namespace varelon
