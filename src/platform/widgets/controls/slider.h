#pragma once

#include "platform/widgets/controls/selectable.h"

namespace varelon {

class Image;
class UiRect;

/// What a slider moves. Either may be left out.
struct SliderParts {
    /// Its fill amount follows the value.
    Handle<Image> fill;
    /// Anchored along the width of its parent, which is then the stretch that the pointer slides over.
    Handle<UiRect> knob;
};

/// Picks a number from left to right, by tap or drag. Its range starts as 0 to 1.
class Slider final : public Selectable, public IDragHandler {
public:
    explicit Slider(SliderParts parts = {});

    float Value() const {
        return value;
    }

    /// Kept within the range. Raises `changed` if that is a change, as the pointer does.
    void SetValue(float newValue);
    void SetValueSilently(float newValue);

    float Min() const {
        return min;
    }

    float Max() const {
        return max;
    }

    /// Raises `changed` if the value has to move.
    void SetRange(float newMin, float newMax);

    void OnPointerDown(const Pointer& pointer) override;
    bool WantsDrag(Vec2 direction) const override;
    void OnDrag(const Pointer& pointer) override;

    /// Rounds every value that is set from now on.
    bool wholeNumbers = false;

    Event<float> changed;

private:
    void SlideTo(const Pointer& pointer);
    void ShowValue();

    SliderParts parts;
    float min = 0;
    float max = 1;
    float value = 0;
};

} // namespace varelon
