#pragma once

#include "platform/engine/component.h"
#include "platform/library/handle.h"

namespace varelon {

class IAdHandler;
class UiRect;

/// Scales its panel with the width of the screen, or of a rectangle set in the scene: at the base width it
/// is as drawn, and it keeps within the scales of the least and the greatest width.
class ResizeToResolution final : public Component {
public:
    Handle<UiRect> _canvasRect;
    float _baseResolution = 720;
    float _minimumResolution = 480;
    float _maximumResolution = 1080;

private:
    void OnCreate() override;
    void LateUpdate() override;
    void Resize();

    Handle<UiRect> _rectTransform;
};

/// Fits its panel into the part of the screen that is free, above the advertising banner while one shows.
/// Once a banner has hidden, the room stays kept until the next banner or the next start.
class SafeAreaAdjustment final : public Component {
public:
    explicit SafeAreaAdjustment(IAdHandler* adHandler);

    void ApplySafeArea();

private:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    IAdHandler* adHandler;
    Handle<UiRect> _rectTransform;
};

} // namespace varelon
