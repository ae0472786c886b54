/*
 * Maps a pointer position along a track to a number and shows that number as the fill amount and
 * the knob's anchors. Pointer, range and callers all set the value through SetValueSilently(),
 * which limits and shows it; SetValue() wraps that to raise `changed`.
 */
#include "platform/widgets/controls/slider.h"

#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"

#include <algorithm>
#include <cmath>

namespace varelon {

Slider::Slider(SliderParts parts) : parts(std::move(parts)) {
    ShowValue();
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueSilently(newValue);
    if (value != before) changed.Raise(value);
}

void Slider::SetValueSilently(float newValue) {
    // std::clamp would let NaN through, as its comparisons are all false.
    if (std::isnan(newValue)) return;
    // Rounding comes before the clamp, so the range wins: with a maximum of 2.5, 2.7 rounds to 3
    // and ends as 2.5.
    value = std::clamp(wholeNumbers ? std::nearbyint(newValue) : newValue, min, max);
    ShowValue();
}

void Slider::SetRange(float newMin, float newMax) {
    min = newMin;
    max = std::max(newMin, newMax);
    SetValue(value);
}

void Slider::OnPointerDown(const Pointer& pointer) {
    Selectable::OnPointerDown(pointer);
    SlideTo(pointer);
}

bool Slider::WantsDrag(Vec2 /*direction*/) const {
    return IsInteractable();
}

void Slider::OnDrag(const Pointer& pointer) {
    SlideTo(pointer);
}

void Slider::SlideTo(const Pointer& pointer) {
    const UiRect& track = UiRect::Of(parts.knob ? *parts.knob->GetNode().Parent() : GetNode());
    if (!IsInteractable() || track.Size().x <= 0) return;

    const float fraction =
        (track.WorldToLocal(pointer.worldPosition).x - track.Bounds().min.x) / track.Size().x;
    SetValue(Lerp(min, max, fraction));
}

void Slider::ShowValue() {
    // An empty range would divide 0 by 0.
    const float fraction = max > min ? (value - min) / (max - min) : 0;
    if (parts.fill) parts.fill->fillAmount = fraction;
    if (UiRect* knob = parts.knob.Get()) {
        knob->SetAnchors({fraction, knob->AnchorMin().y}, {fraction, knob->AnchorMax().y});
    }
}

} // namespace varelon
