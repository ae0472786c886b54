#pragma once

#include "flow/hearts/player_heart_tracker.h"
#include "platform/engine/scene.h"

namespace varelon {

/// Binds what the map and the levels share between them for the whole run: the hearts.
struct MetagameInstaller {
    void Install(Scene& scene) const {
        scene.Services().Bind<PlayerHeartTracker>().As<IHeartCountdown>().Eager();
    }
};

} // namespace varelon
