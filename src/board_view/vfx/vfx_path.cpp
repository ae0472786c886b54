/*
 * Moves an object along a line from one point to another and bends that line by curves. Setup must
 * come before Trigger: it stores the ends and the completion, and fixes the two axes that Lerp
 * scales by each curve's value. Trigger plays the muzzle effects and, for a positive duration,
 * starts the sequence that samples Lerp once a frame, plays the hit, runs the completion and
 * destroys the object.
 */
#include "board_view/vfx/vfx_path.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/random.h"

#include <cmath>
#include <numbers>

namespace varelon {
namespace {

constexpr Vec3 kToCentre{0.5f, 0.5f, 0};

// Turns counterclockwise about z for positive degrees and keeps z: (1, 0, 0) by 90 degrees becomes
// (0, 1, 0).
Vec3 Rotated(Vec3 vector, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c, vector.z};
}

} // namespace

void VFXPath::Setup(Vec3 startPos, Vec3 endPos, Callback<> onComplete, float angle, bool flipped) {
    StartPos = startPos;
    EndPos = endPos;
    OnComplete = std::move(onComplete);
    flip = flipped;
    if (angle < 0) {
        angle = SharedRandom().Range(0.f, 360.f);
    } else {
        // A given angle replaces the authored space, so the switch below builds both axes from
        // that angle, at unit length.
        playbackSpace = CurveSpace::RandomRotation;
    }
    GetNode().SetRotation(angle);

    const Vec3 d = EndPos - StartPos;
    const float length = glm::length(d);
    switch (playbackSpace) {
    case CurveSpace::Global:
        xVector = {1, 0, 0};
        break;
    case CurveSpace::Local:
        // When the two ends coincide there is no direction, and dividing by the length would give
        // NaN, so the x axis stands in.
        xVector = length > 1e-5f ? d / length : Vec3{1, 0, 0};
        break;
    case CurveSpace::LocalScaled:
        xVector = length > 0 ? d : Vec3{1, 0, 0};
        break;
    case CurveSpace::RandomRotation:
        xVector = Rotated({1, 0, 0}, angle);
        yVector = Rotated({0, 1, 0}, angle);
        break;
    case CurveSpace::RandomRotationScaled:
        xVector = Rotated({1, 0, 0}, angle) * length;
        yVector = Rotated({0, 1, 0}, angle) * length;
        break;
    }
}

// From (2, 3) to (4, 3), `t` = 0.5 gives (3, 3), and the half cell makes it (3.5, 3.5). A Y
// deviation whose curve yields 0.2 on the axis (0, 1, 0) lifts that to (3.5, 3.7), or lowers it to
// (3.5, 3.3) when flipped. The flip leaves the x part alone.
Vec3 VFXPath::Lerp(float t) const {
    Vec3 point = StartPos + (EndPos - StartPos) * t + kToCentre;
    const float s = flip ? -1.f : 1.f;
    for (const auto& deviation : Deviations) {
        const float v = deviation.Curve.Evaluate(t);
        switch (deviation.Effect) {
        case CurveEffect::X:
            point += v * xVector;
            break;
        case CurveEffect::Y:
            point += v * yVector * s;
            break;
        case CurveEffect::XandY:
            point += v * xVector + v * yVector * s;
            break;
        }
    }
    return point;
}

void VFXPath::Trigger() {
    GetNode().SetPosition(StartPos);
    if (!muzzleSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(muzzleSound);
    if (MuzzleFlashVFX.IsValid()) VFXExtensions::Play(MuzzleFlashVFX, StartPos + kToCentre);
    if (Duration <= 0) {
        GetNode().SetPosition(Lerp(1));
        return;
    }
    RestartSequence(ending, WaitAndDisable());
}

Sequence VFXPath::WaitAndDisable() {
    co_await Seconds(MuzzleFlashDuration);
    if (ProjectileVFX.IsValid()) VFXExtensions::PlayOnParent(ProjectileVFX, GetNode(), {});
    for (float elapsed = 0; elapsed < Duration; elapsed += Clock::Delta()) {
        GetNode().SetPosition(Lerp(elapsed / Duration));
        co_await NextFrame();
    }
    // The loop stops once `elapsed` reaches Duration, before it samples the end, so the exact end
    // point is set here.
    GetNode().SetPosition(Lerp(1));
    co_await Seconds(HitDelay);
    if (!hitSound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(hitSound);
    if (HitVFX.IsValid()) VFXExtensions::Play(HitVFX, GetNode().WorldPosition());
    OnComplete();
    co_await Seconds(HitDuration);
    Cleanup();
}

Sequence VFXPath::DelayHit() {
    GetNode().SetPosition(Lerp(1));
    co_await Seconds(HitDelay);
    Cleanup();
    OnComplete();
}

void VFXPath::Cleanup() {
    StopAllSequences();
    GetNode().Destroy();
}

} // namespace varelon
