/*
 * Turns elapsed time into one camera offset per frame. Every `Update` calls `Advance` first, which
 * moves time on, sets the ratio that `Strength` reads and marks the shake as done at its length;
 * the kinds differ in the offset they then compute. Applying the offset, and no longer updating a
 * finished shake, is left to the caller.
 */
#include "board_view/camera/shake_effect.h"

#include "platform/engine/input/screen.h"
#include "platform/render/camera.h"

#include <cmath>

namespace varelon {

ShakeEffect::ShakeEffect(float length, float intensity, Callback<> onFinished)
    : random(NextSeed()),
      length(length),
      intensity(intensity),
      onFinished(std::move(onFinished)),
      curve(Curve::Constant(1)) {}

float ShakeEffect::Strength() const {
    return intensity * 0.5f * curve.Evaluate(ratio);
}

void ShakeEffect::SetAnimationCurve(Curve newCurve) {
    curve = newCurve.Keys().empty() ? Curve::Constant(1) : std::move(newCurve);
}

Vec2 ShakeEffect::Update(float deltaTime) {
    Advance(deltaTime);
    return {};
}

void ShakeEffect::Advance(float deltaTime) {
    t += deltaTime;
    ratio = t / length;
    if (length <= t) Finished();
}

void ShakeEffect::Finished() {
    isDone = true;
    // This runs inside `Update`, and the derived shakes still read their own members afterwards,
    // so the callback must not destroy the effect.
    if (onFinished) onFinished();
}

void ShakeEffect::Stop() {
    isDone = true;
}

Vec2 BasicShakeEffect::Update(float deltaTime) {
    Advance(deltaTime);
    return random.InsideUnitCircle() * Strength() * deltaTime;
}

IntermittentShakeEffect::IntermittentShakeEffect(float shakeTime, float delay, float length, float intensity,
                                                 Callback<> onFinished)
    : BasicShakeEffect(length, intensity, std::move(onFinished)),
      shakeTime(shakeTime),
      period(shakeTime + delay) {}

Vec2 IntermittentShakeEffect::Update(float deltaTime) {
    Advance(deltaTime);
    // With 0.2 of shaking and 0.3 of delay the period is 0.5: at time 0.6 the remainder 0.1
    // shakes, at 0.8 the remainder 0.3 rests. Rests count towards the length.
    if (std::fmod(Time(), period) > shakeTime) return {};
    return random.InsideUnitCircle() * Strength() * deltaTime;
}

DirectionalShakeEffect::DirectionalShakeEffect(Direction direction, float length, float intensity,
                                               Callback<> onFinished, float worldPerPixel)
    : ShakeEffect(length, intensity, std::move(onFinished)),
      direction(direction),
      screenToWorldRatio(worldPerPixel) {}

DirectionalShakeEffect::DirectionalShakeEffect(Direction direction, float length, float intensity,
                                               Callback<> onFinished, const Camera& camera)
    : DirectionalShakeEffect(direction, length, intensity, std::move(onFinished),
                             2 * camera.halfHeight / Screen::Size().y) {}

Vec2 DirectionalShakeEffect::Update(float deltaTime) {
    Advance(deltaTime);
    const Vec2 axis = direction == Direction::Horizontal ? Vec2{1, 0} : Vec2{0, 1};
    // Intensity 4 under the constant curve is a strength of 2 pixels: at 0.01 units per pixel the
    // offsets run -0.02, 0.02, -0.02, changing sign with each call.
    const Vec2 offset = screenToWorldRatio * -sign * Strength() * axis;
    sign = -sign;
    return offset;
}

} // namespace varelon
