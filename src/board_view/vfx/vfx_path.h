#pragma once

#include "board_view/vfx/vfx_effects.h"
#include "platform/engine/animation/curve.h"
#include "platform/library/callback.h"

#include <string>
#include <vector>

namespace varelon {

/// A scripted flight from one point to another: a muzzle flash, a travelling part that bends along its
/// deviation curves, and a hit, with a sound at each end. Its user makes it from a template, sets it up and
/// triggers it; it destroys itself when it is over.
class VFXPath final : public VFXBase {
public:
    enum class CurveSpace {
        Global = 0,
        Local = 1,
        LocalScaled = 2,
        RandomRotation = 3,
        RandomRotationScaled = 4
    };
    enum class CurveEffect { X = 0, Y = 1, XandY = 2 };

    struct PathDeviation {
        CurveEffect Effect = CurveEffect::Y;
        /// Over the flight's normalised time.
        Curve Curve;
    };

    /// Points are those of cells, less half a cell: the path adds (0.5, 0.5) to each. An `angle` below 0
    /// turns the deviations at random within the authored frame; any other angle turns a rotated frame by it.
    /// `onComplete` runs at the hit.
    void Setup(Vec3 startPos, Vec3 endPos, Callback<> onComplete, float angle, bool flip);

    /// Where the path is at `normalizedTime`.
    Vec3 Lerp(float normalizedTime) const;

    float EffectTime() const override {
        return MuzzleFlashDuration + Duration + HitDuration + HitDelay;
    }

    void Trigger() override;
    void Cleanup() override;
    /// Another ending: straight to the end point, then the completion after `HitDelay`.
    Sequence DelayHit();

    Vec3 StartPos{};
    Vec3 EndPos{};
    float MuzzleFlashDuration = 0;
    float Duration = 0.3f;
    float HitDelay = 0;
    float HitDuration = 0.2f;
    VFXGroup MuzzleFlashVFX;
    VFXGroup ProjectileVFX;
    VFXGroup HitVFX;
    std::string muzzleSound;
    std::string hitSound;
    CurveSpace playbackSpace = CurveSpace::Global;
    std::vector<PathDeviation> Deviations;

private:
    Sequence WaitAndDisable() override;

    Callback<> OnComplete;
    Vec3 xVector{1, 0, 0};
    Vec3 yVector{0, 1, 0};
    bool flip = false;
};

} // namespace varelon
