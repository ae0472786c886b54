/*
 * Turns the node's vertical speed into a squash value that springs back, and that value into a
 * scale. Each LateUpdate measures the speed against the position kept from the frame before, so
 * OnEnable must set that position first.
 */
#include "ui/components/scale_by_velocity.h"

#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varelon {

void ScaleByVelocity::OnEnable() {
    Strength += SharedRandom().Range(-0.2f, 0.2f);
    Dampening += SharedRandom().Range(-0.05f, 0.05f);
    _lastPosition = GetNode().Position();
}

void ScaleByVelocity::LateUpdate() {
    const float delta = Clock::Delta();
    if (delta <= 0) return;

    const Vec3 position = GetNode().Position();
    const float velocity = (position.y - _lastPosition.y) / delta;
    // The tolerance shrinks with the speed, so in practice only a speed of about zero counts as
    // stopped.
    const float tolerance = std::max(1e-6f * std::abs(velocity), 8 * std::numeric_limits<float>::min());
    // It was falling and has stopped: it has landed.
    if (_lastVelocityY < 0 && std::abs(velocity) < tolerance) _squash += 0.2f;
    _lastVelocityY = velocity;
    _lastPosition = position;

    // The spring pulls towards minus the speed times VelocityStretch, which is plain rest at the
    // default of 0.
    _squashVelocity += (-_squash - std::abs(velocity) * VelocityStretch) * Strength * delta;
    _squashVelocity *= 1 - Dampening;
    _squash += _squashVelocity;
    if (Test) {
        _squash = Squash;
        _squashVelocity = 0;
    }
    _squash = std::clamp(_squash, -3.0f, 3.0f);

    if (std::abs(_squash) < 0.01f) {
        GetNode().SetScale(Vec3(1));
    } else {
        // A squash of 0.6 gives 0.9 wide and 0.85 high; -0.6 gives 0.9 and 1.15. The clamp to 3
        // keeps both scales above zero.
        GetNode().SetScale(Vec3(1 - std::abs(_squash) / 6, 1 - _squash / 4, 1));
    }
}

} // namespace varelon
