#pragma once

#include "platform/engine/component.h"
#include "platform/library/geometry.h"

namespace varelon {

/// Squashes and stretches its node like a spring, from its speed up and down: it stretches as it moves and
/// squashes as it lands. Every enabling varies the spring a little, so that neighbours don't bounce as one.
class ScaleByVelocity final : public Component {
public:
    float Strength = 15;
    float Dampening = 0.3f;
    float VelocityStretch = 0;
    /// Holds the squash at `Squash`, to try a value in a scene.
    bool Test = false;
    /// From -2 to 2.
    float Squash = 0;

    float squash() const {
        return _squash;
    }

private:
    void OnEnable() override;
    void LateUpdate() override;

    float _squash = 0;
    float _squashVelocity = 0;
    Vec3 _lastPosition{};
    float _lastVelocityY = 0;
};

} // namespace varelon
