#pragma once

#include "platform/engine/component.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"

#include <cstdint>

namespace varelon {

class ScrollView;
class UiRect;

/// Some time after it starts, snaps a scrolled list to a point ten units a level up, for a scene that opens
/// on a given level.
class LocalLevelScroll final : public Component {
public:
    static constexpr float kDelaySeconds = 4.5f;

    Handle<ScrollView> scrollRect;
    Handle<UiRect> contentPanel;
    std::int32_t levelNum = 0;

    Vec2 go() const {
        return _go;
    }

private:
    void Start() override;
    Sequence SnapAfterDelay();
    void SnapTo(Vec2 target);

    Vec2 _go{};
};

} // namespace varelon
