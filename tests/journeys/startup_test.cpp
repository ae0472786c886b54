/*
 * Walks a player through start-up, from the welcome or returning view to the map or first level,
 * on a first run, after a relaunch, after leaving before play, and after a failed sign-in. The
 * tests share one fixture, which owns the game and answers the age question; a relaunch keeps the
 * same driver, so what was saved before it shapes what is asked after it. Each step waits for its
 * view before going on, since sign-in and loading finish in their own time.
 */
#include "backend/auth/player_account.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "flow/loading/scene_loader.h"
#include "flow/startup/initial_load.h"
#include "journeys/store_lock.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/controls/button.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// Start-up has handed over: to the map, or to the first level for a player who has not won it yet.
bool OnTheMap() {
    const std::string& scene = SceneManager::Current().Active().Name();
    return scene == SceneLoader::kMenuScene || scene == SceneLoader::kGridScene;
}

struct StartUp : Test {
    void Relaunch() {
        game.Relaunch();
    }

    // Taps the digits one by one and confirms them. Continue must be disabled while no digit is
    // in, so the check comes before the first tap.
    void AnswerTheAge(std::initializer_list<const char*> digits) {
        game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
        EXPECT_FALSE(game.Find("AgeQuestion/Continue").Get<Button>()->IsInteractable());
        for (const char* digit : digits) {
            game.Tap(fmt::format("Digit{}", digit));
        }
        // Kept before Continue is tapped, so that a test can still check the accepted digits once
        // the question has gone: "3", "4", "5" leaves "34".
        typed = game.TextOf("AgeQuestion/Age");
        game.Tap("AgeQuestion/Continue");
    }

    GameDriver game;
    std::string typed;
};

TEST_F(StartUp, ANewPlayerGivesTheirAgeSignsInOnThisDeviceAndReachesTheMap) {
    Owner listener;
    int handOvers = 0;
    MessageCenter::AddListener<MessageID::SceneChanged>(listener, [&](const std::string& scene) {
        // Both destinations count, so passing through one to reach the other would make 2 and fail
        // the check for a single hand-over.
        handOvers += scene == SceneLoader::kMenuScene || scene == SceneLoader::kGridScene ? 1 : 0;
    });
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
    // The default of 0 would come back if no age had been stored, so 34 proves that the typed age
    // was saved.
    EXPECT_EQ(SaveManager::LoadOrGetDefault<std::int32_t>("kUserAge", 0, SaveManager::kUserPrefsFile), 34);
    // A flag may come again after the hand-over: the ads announce every set-up, and they set up again on
    // each new answer, settings or tuning.
    EXPECT_GE(game.log.Count("Still wating on: None"), 1) << "every flag came";
    EXPECT_EQ(handOvers, 1) << "start-up hands over once, to the first level";
    EXPECT_EQ(game.log.Count("Version Check: Client"), 1);
    EXPECT_EQ(game.log.Count("[Internet Test]"), 0) << "the backend answered the first probe";
}

TEST_F(StartUp, ARelaunchSignsInAgainWithoutAskingAndOneTapGoesOn) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    // No privacy choice is confirmed after this age, unlike the tests that answer 34, 22 or 40;
    // the returning view comes next.
    AnswerTheAge({"1", "2"});
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    game.Tap("Returning/Play");
    game.WaitFor("the map", OnTheMap, 20);
    // Copied into a string of the test's own, so that it outlives the relaunch and can be compared
    // with the account signed in afterwards.
    const std::string uid = game.Service<PlayerAccount>().uid();

    Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    EXPECT_FALSE(game.IsShown("Welcome"));
    EXPECT_FALSE(game.IsShown("AgeQuestion"));
    EXPECT_FALSE(game.IsShown("Returning/Providers")) << "a twelve-year-old sees no providers";
    // The view can be up before the account is back, so the test waits for the same user ID before
    // it taps Play.
    game.WaitFor("the saved account to sign in",
                 [&] { return game.Service<PlayerAccount>().LoggedInUser().userID == uid; });

    game.Tap("Returning/Play");
    game.WaitFor("the map", OnTheMap, 20);
}

TEST_F(StartUp, APlayerWhoLeftBeforePlayingIsAskedTheirAgeAgainAndGetsThrough) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    AnswerTheAge({"2", "2"});
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });

    Relaunch();
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
    // This player left without ever tapping Play, so here the tap brings the age question back,
    // where the player in the test above goes straight on.
    game.Tap("Returning/Play");
    AnswerTheAge({"2", "2"});
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the map", OnTheMap, 20);
}

TEST_F(StartUp, ABackendErrorAtSignInLeavesTheChoiceOpenForAnotherTry) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    AnswerTheAge({"4", "0"});
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });

    {
        // Held only to the end of this block. The second tap on Play comes after it, when the
        // store is free again, and so can succeed.
        const StoreLock busy;
        game.Tap("Returning/Play");
        game.WaitFor("the sign-in to fail", [&] { return game.log.Count("Login Failed!") == 1; }, 30);
        game.Wait(1);
        EXPECT_FALSE(game.IsShown("LoadingPanel/Overlay/Cover")) << "the failure takes the overlay away";
        EXPECT_TRUE(game.IsShown("Returning/Play"));
        EXPECT_FALSE(OnTheMap());
        // The failure is expected to leave errors in the log, and they are taken out here, inside
        // the block that caused them.
        EXPECT_THAT(game.log.TakeErrors(), Not(IsEmpty()));
    }

    game.Tap("Returning/Play");
    game.WaitFor("the map", OnTheMap, 20);
}

} // namespace
} // namespace varelon
