#include "screenshots/map_samples.h"

#include "backend/records/backend_records.h"
#include "backend/results/remote_data.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "support/game/game_driver.h"

namespace varelon {
namespace {

constexpr double kTitleSeconds = 2;

/// The GUIDs of the first three levels of the orchard.
constexpr const char* kLevels[] = {"23c7dfd1a15fcdc3439fb8437ee8e63b", "5b0f6c1e2d7a4e98b3c1f0a9d8e7c6b5",
                                   "f05f99564e30691b893fa7b77ffe05a1"};

void Completed(int level, std::uint16_t stars) {
    MessageCenter::QueueMessage<MessageID::MapsUpdated>(
        Keyed<LevelStatus>{kLevels[level], {1000u * stars, stars}});
}

} // namespace

void ShowMap(GameDriver& game) {
    game.Wait(kTitleSeconds);
    Completed(0, 3);
    Completed(1, 2);
    Completed(2, 3);
    game.Service<SceneLoader>().LoadMenuScene();
    game.Wait(2);
}

void ShowMapAfterFirstWin(GameDriver& game) {
    game.Wait(kTitleSeconds);
    Completed(0, 3);
    Completed(1, 2);
    ScoreResultMessage result;
    result.scoreResult.id = kLevels[2];
    result.scoreResult.stars = 3;
    MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(result);
    game.Wait(0.1);
    Completed(2, 3);
    game.Service<SceneLoader>().LoadMenuScene();
    game.Wait(1.6);
}

} // namespace varelon
