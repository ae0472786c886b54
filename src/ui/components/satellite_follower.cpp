/*
 * Moves a node along with a target. While follow is set, LateUpdate places the node each frame;
 * SetFollow clears it and starts Glide, which moves the node itself and sets follow again on
 * arrival.
 */
#include "ui/components/satellite_follower.h"

#include "platform/engine/async/waits.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"

#include <glm/geometric.hpp>

namespace varelon {

void SatelliteFollower::LateUpdate() {
    const Node* target = followTarget.Get();
    if (target && follow) GetNode().SetPosition(target->Position() + offset);
}

void SatelliteFollower::SetFollow(Node& target) {
    followTarget = target;
    // Cleared before the glide starts, or LateUpdate would snap the node straight to the new
    // target.
    follow = false;
    RestartSequence(glide, Glide());
}

Sequence SatelliteFollower::Glide() {
    const Node* target = followTarget.Get();
    if (!target) co_return;
    const float duration = glm::distance(GetNode().Position(), target->Position());
    float elapsed = 0;
    while (elapsed < duration) {
        follow = false;
        elapsed += Clock::Delta();
        // Fetched again after each wait, because the target may have gone.
        target = followTarget.Get();
        if (!target) co_return;
        const Vec3 from = GetNode().Position();
        const Vec3 to = target->Position();
        const float step = elapsed / duration;
        const float left = glm::distance(from, to);
        // The step is a distance that grows each frame: over 2 units at 0.5 seconds a frame it is
        // 0.25, 0.5, then 1, which covers the rest. Landing when left is no more than step also
        // avoids dividing by zero.
        GetNode().SetPosition(left <= step ? to : from + (to - from) / left * step);
        co_await NextFrame();
    }
    follow = true;
}

} // namespace varelon
