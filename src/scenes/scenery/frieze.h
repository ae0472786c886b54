#pragma once

#include "platform/engine/node.h"

namespace varelon {

/// Repeats a pattern from side to side of its node's rectangle, however wide that gets. One copy is centred
/// on the node, unless they drift.
class Frieze final : public Component {
public:
    /// The drift is in units a second, to the right.
    Frieze(NodeBuilder pattern, float period, float drift = 0);

private:
    void OnEnable() override;
    void LateUpdate() override;

    void Cover();

    NodeBuilder pattern;
    float period;
    float drift;
    float shift = 0;
};

} // namespace varelon
