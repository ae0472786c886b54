/*
 * Changes the packed remote configuration to offer one promotion, puts it in place of the server's
 * table and relaunches the game. The other values stay as packed.
 */
#include "support/game/store_journeys.h"

#include "platform/engine/folders.h"
#include "platform/library/json/json.h"
#include "support/game/game_driver.h"

#include <fstream>
#include <sstream>

namespace varelon {

void TurnOnThePromotion(GameDriver& game) {
    std::ifstream packed(Folders::Standard().readOnly / "server" / "remote_config.json");
    std::stringstream text;
    text << packed.rdbuf();
    Json values = Json::Parse(text.str());
    // The name listed in "promos" is also the key of the entry set below, so both change together.
    values.Set("adPromos", Json::Parse(R"({"testGroup": "standard", "promos": ["beginner"]})"));
    // The first template lets its promotion show whenever the map offers one.
    values.Set("beginner", Json::Parse(R"({"testGroup": "standard", "template": 0,
        "display": {"level": 0, "frequency": 1, "max": 1}, "assetPath": "", "data": {}})"));
    game.ReplaceServerTable("remote_config", values.ToString());
    game.Relaunch();
}

} // namespace varelon
