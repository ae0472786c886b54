#pragma once

#include "platform/engine/animation/curve.h"
#include "platform/library/callback.h"
#include "platform/library/geometry.h"
#include "platform/library/random.h"

#include <boost/describe/enum.hpp>

namespace varelon {

class Camera;

/// How far a camera is to be displaced, frame by frame, while it shakes.
class IShakeEffect {
public:
    virtual ~IShakeEffect() = default;

    virtual float Time() const = 0;
    virtual bool IsDone() const = 0;
    virtual float Length() const = 0;
    /// Advances by a frame and answers the offset for it.
    virtual Vec2 Update(float deltaTime) = 0;
    /// Ends it without calling its callback.
    virtual void Stop() = 0;
};

/// A shake that stays in place: the base of the others. Its strength is half the intensity, shaped by a curve
/// over the shake's normalised time (constant unless set).
class ShakeEffect : public IShakeEffect {
public:
    /// `onFinished` runs on every update once the length is reached.
    ShakeEffect(float length, float intensity, Callback<> onFinished = {});

    float Time() const override {
        return t;
    }

    bool IsDone() const override {
        return isDone;
    }

    float Length() const override {
        return length;
    }

    float Intensity() const {
        return intensity;
    }

    /// The elapsed part of the length.
    float Ratio() const {
        return ratio;
    }

    float Strength() const;

    /// An empty curve puts the constant one back.
    void SetAnimationCurve(Curve newCurve);

    Vec2 Update(float deltaTime) override;
    void Finished();
    void Stop() override;

protected:
    /// Moves time on; the derived shakes then compute their offset.
    void Advance(float deltaTime);

    Random random;

private:
    float t = 0;
    bool isDone = false;
    float length;
    float intensity;
    Callback<> onFinished;
    Curve curve;
    float ratio = 0;
};

/// Jitters to a random point within its strength, scaled by the frame time.
class BasicShakeEffect : public ShakeEffect {
public:
    using ShakeEffect::ShakeEffect;

    Vec2 Update(float deltaTime) override;
};

/// Shakes for `shakeTime`, rests for `delay`, and so on.
class IntermittentShakeEffect final : public BasicShakeEffect {
public:
    IntermittentShakeEffect(float shakeTime, float delay, float length, float intensity,
                            Callback<> onFinished = {});

    Vec2 Update(float deltaTime) override;

private:
    float shakeTime;
    float period;
};

/// Swings to and fro along one axis by whole pixels of the camera's view, whatever the frame time.
class DirectionalShakeEffect final : public ShakeEffect {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(Direction, Vertical, Horizontal)

    /// `worldPerPixel` is the camera's view height over its height in pixels.
    DirectionalShakeEffect(Direction direction, float length, float intensity, Callback<> onFinished,
                           float worldPerPixel);
    DirectionalShakeEffect(Direction direction, float length, float intensity, Callback<> onFinished,
                           const Camera& camera);

    Vec2 Update(float deltaTime) override;

private:
    Direction direction;
    float screenToWorldRatio;
    float sign = 1;
};

} // namespace varelon
