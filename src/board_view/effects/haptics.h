#pragma once

#include "platform/engine/component.h"

#include <optional>

namespace varelon {

enum class ImpactStrength { Light, Medium };

/// The device's vibration, which the platform provides.
class IHapticsPlayer {
public:
    virtual ~IHapticsPlayer() = default;

    virtual void Impact(ImpactStrength strength) = 0;
};

/// Vibrates briefly when tiles break for points and when a charm fires, at most once a frame and at the
/// strength asked for last, unless the player switched vibration off.
class Haptics final : public Component {
public:
    explicit Haptics(IHapticsPlayer* player);

    bool IsOff() const {
        return hapticsOff;
    }

private:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Request(ImpactStrength strength);

    IHapticsPlayer* player;
    bool hapticsOff = true;
    std::optional<ImpactStrength> impactQueue;
};

} // namespace varelon
