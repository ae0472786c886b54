#pragma once

#include "platform/engine/component.h"

namespace varelon {

/// Queues Tick every second and HalfTick every half second, each with its count from 1.
/// After a long frame they catch up, one a frame.
class Ticker final : public Component {
private:
    struct Beat {
        /// Whether another beat is due.
        bool Advance(float seconds);

        float period = 0;
        float elapsed = 0;
        int count = 0;
    };

    void Update() override;

    Beat tick{.period = 1};
    Beat halfTick{.period = 0.5f};
};

} // namespace varelon
