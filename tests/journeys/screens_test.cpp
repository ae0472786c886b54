/*
 * Checks how the loading overlay shares the screen with other things: a dialog must stay
 * answerable while the overlay is up, and a scene reload must pass through the loading scene with
 * the overlay showing by the time the title returns. Messages and the scene loader set things off,
 * and the driver reports what is visible.
 */
#include "core/messages/message_center.h"
#include "core/notifications/notification_builder.h"
#include "flow/loading/scene_loader.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr const char* kOverlay = "LoadingPanel/Overlay/Cover";

TEST(Screens, ADialogCanBeAnsweredWhileTheOverlayIsUp) {
    GameDriver game;
    game.Wait(2);
    EXPECT_FALSE(game.IsShown(kOverlay)) << "the title's loading is over";

    Owner owner;
    int retries = 0;
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    NotificationBuilder()
        .SetHeader("$Notification_Content_Header")
        .SetMessage("$Notification_Content_Description")
        .AddOption("$Notification_Content_Retry", {owner, [&retries] { ++retries; }})
        .AddOption("$Notification_Content_Quit", nullptr, nullptr, ButtonConfig::OptionStyle::Red)
        .Present();
    game.Wait(1);
    EXPECT_TRUE(game.IsShown(kOverlay));
    EXPECT_EQ(game.TextOf("Notification/Option1"), "Try Again");

    game.Tap("Notification/Option1");
    game.Wait(1);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(game.IsShown("Notification/Option1"));
    EXPECT_TRUE(game.IsShown(kOverlay));

    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    game.Wait(1);
    EXPECT_FALSE(game.IsShown(kOverlay));
}

TEST(Screens, AChangeOfSceneShowsTheOverlayOnTheWayThroughTheLoadingScene) {
    GameDriver game;
    game.Wait(2);

    Owner owner;
    std::vector<std::string> scenes;
    MessageCenter::AddListener<MessageID::SceneChanged>(owner, [&](const std::string& scene) {
        // The overlay is sampled at the moment of the message, because looking after the reload
        // would find it gone again.
        scenes.push_back(fmt::format("{} {}", scene, game.IsShown(kOverlay) ? "covered" : "open"));
    });
    game.Service<SceneLoader>().ReloadScene();
    // A reload makes two changes, first to the loading scene and then to the title, so the second
    // one marks the return.
    game.WaitFor("the title again", [&] { return scenes.size() == 2; });
    game.Wait(1);

    EXPECT_THAT(scenes, ElementsAre("LoadingScene open", "InitialScene covered"));
    EXPECT_FALSE(game.IsShown(kOverlay));
    EXPECT_TRUE(game.IsShown("Tagline"));
}

} // namespace
} // namespace varelon
