/*
 * Drives a freshly launched game through sign-in to the map, and from there to the panels that
 * open over it. SignIn stops at the returning view and ToTheMap goes on from there, so they must
 * run in that order. The other views build on ShowMap, except the first win, which has to slip its
 * messages in before the map loads.
 */
#include "screenshots/map_samples.h"

#include "backend/records/backend_records.h"
#include "backend/results/remote_data.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/scene_manager.h"
#include "platform/widgets/ui_rect.h"
#include "support/game/game_driver.h"
#include "ui/map/map_node.h"

#include <algorithm>
#include <functional>

namespace varelon {
namespace {

/// The GUIDs of the first three levels of the orchard.
constexpr const char* kLevels[] = {"23c7dfd1a15fcdc3439fb8437ee8e63b", "5b0f6c1e2d7a4e98b3c1f0a9d8e7c6b5",
                                   "f05f99564e30691b893fa7b77ffe05a1"};

// Queues a record for one of the three levels in kLevels, with a score of 1000 a star: three stars
// give 3000. The level is an index from 0 to 2 and is not checked.
void Completed(int level, std::uint16_t stars) {
    MessageCenter::QueueMessage<MessageID::MapsUpdated>(
        Keyed<LevelStatus>{kLevels[level], {1000u * stars, stars}});
}

/// A new player, up to the last tap before the map.
void SignIn(GameDriver& game) {
    game.WaitFor("the welcome", [&] { return game.IsShown("Welcome/Start"); });
    game.Tap("Welcome/Start");
    game.WaitFor("the age question", [&] { return game.IsShown("AgeQuestion"); });
    game.Tap("Digit3");
    game.Tap("Digit0");
    game.Tap("AgeQuestion/Continue");
    game.WaitFor("the privacy choice", [&] { return game.IsShown("PrivacyChoice/Confirm"); });
    game.Tap("PrivacyChoice/Confirm");
    game.WaitFor("the returning view", [&] { return game.IsShown("Returning/Play"); });
}

bool Active(const char* scene) {
    return SceneManager::Current().Active().Name() == scene;
}

/// Start-up opens the first level for a new player; leaving it leads to the map. `beforeTheMap` runs on the
/// way.
void ToTheMap(GameDriver& game, const std::function<void()>& beforeTheMap = {}) {
    game.Tap("Returning/Play");
    // Either scene ends the wait, since the game may open the first level or go straight to the
    // menu.
    game.WaitFor(
        "the first level", [] { return Active(SceneLoader::kGridScene) || Active(SceneLoader::kMenuScene); },
        20);
    if (Active(SceneLoader::kGridScene)) {
        // The scene can be active while the loading cover still hides it, so leaving waits until
        // the cover is gone.
        game.WaitFor("the board", [&] { return !game.IsShown("LoadingPanel/Overlay/Cover"); });
        // Runs only on the way through the first level; if the menu opened directly, the callback
        // is skipped. The test is needed because calling an empty std::function throws.
        if (beforeTheMap) beforeTheMap();
        game.Service<SceneLoader>().LoadMenuScene();
    }
    game.WaitFor("the map", [&] { return game.IsShown("Map/View"); }, 20);
}

} // namespace

void ShowMap(GameDriver& game) {
    SignIn(game);
    ToTheMap(game);
    game.Wait(1);
}

void ShowMapAt(GameDriver& game, float height) {
    ShowMap(game);
    UiRect& content = UiRect::Of(game.Find("Map/View/Content"));
    const float viewHeight = UiRect::Of(game.Find("Map/View")).Size().y;
    const float highest = content.Size().y - viewHeight;
    // Half the view is taken off so that the height lands in the middle. With a view of 1000 and
    // content of 5000, height 3000 scrolls by 2500, 200 stays at 0 and 4900 stops at 4000.
    // std::clamp needs content at least as tall as the view.
    content.SetAnchoredPosition({0, -std::clamp(height - viewHeight / 2, 0.0f, highest)});
    game.Wait(1);
}

void ShowHearts(GameDriver& game) {
    ShowMap(game);
    game.Tap("HeartsButton");
    game.Wait(1);
}

// Adds no wait once the map is up, unlike ShowMap, so the caller's own wait decides how far the
// map's animation has run.
void ShowMapAfterFirstWin(GameDriver& game) {
    SignIn(game);
    // These stand for the levels the player has won, the last one just now.
    ToTheMap(game, [&] {
        Completed(0, 3);
        Completed(1, 2);
        ScoreResultMessage result;
        result.scoreResult.id = kLevels[2];
        result.scoreResult.stars = 3;
        MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(result);
        // Lets the reward go ahead of the third level's own record, which is queued only after
        // this pause.
        game.Wait(0.05);
        Completed(2, 3);
    });
}

} // namespace varelon

namespace varelon {

void ShowStageSelect(GameDriver& game) {
    ShowMap(game);
    // Selects the node directly instead of tapping it, so it need not be in reach of the pointer.
    game.Find("Level1").Get<MapNode>()->SelectNode();
    game.Wait(2.5);
}

void ShowOutOfHearts(GameDriver& game) {
    ShowStageSelect(game);
    // Asks for the panel by message, over the level-start panel; the heart count is left as it is.
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::OutOfHearts);
    game.Wait(1);
}

} // namespace varelon
