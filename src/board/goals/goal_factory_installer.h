#pragma once

#include "board/goals/goals.h"
#include "platform/engine/scene.h"

namespace varelon {

/// Binds the factory that makes a level's goals by their objective. It is asked only when a level starts, so
/// it may come before or after the board's rules, which the goals watch.
struct GoalFactoryInstaller {
    void Install(Scene& scene) const {
        scene.Services().Bind<GoalFactory>();
    }
};

} // namespace varelon
