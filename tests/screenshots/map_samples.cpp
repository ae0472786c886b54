#include "screenshots/map_samples.h"

#include "backend/records/backend_records.h"
#include "backend/results/remote_data.h"
#include "core/messages/message_center.h"
#include "flow/loading/scene_loader.h"
#include "support/game/game_driver.h"

#include <string>

namespace varelon {
namespace {

constexpr double kTitleSeconds = 2;

void Completed(int level, std::uint16_t stars) {
    MessageCenter::QueueMessage<MessageID::MapsUpdated>(
        Keyed<LevelStatus>{"Orchard" + std::to_string(level), {1000u * stars, stars}});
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
    result.scoreResult.id = "Orchard2";
    result.scoreResult.stars = 3;
    MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(result);
    game.Wait(0.1);
    Completed(2, 3);
    game.Service<SceneLoader>().LoadMenuScene();
    game.Wait(1.6);
}

} // namespace varelon
