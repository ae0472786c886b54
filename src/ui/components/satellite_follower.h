#pragma once

#include "platform/engine/async/sequence.h"
#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"

namespace varelon {

/// Keeps its node at a target plus an offset, and glides in a straight line to a new target before it
/// sticks to that one. The glide takes as many seconds as the distance is long, and gathers speed.
class SatelliteFollower final : public Component {
public:
    void SetFollow(Node& target);

    Handle<Node> followTarget;
    Vec3 offset{};
    bool follow = true;

private:
    void LateUpdate() override;
    Sequence Glide();

    SequenceHandle glide;
};

} // namespace varelon
