#pragma once

#include "platform/engine/animation/curve.h"
#include "platform/library/color.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"
#include "platform/render/drawing/mesh.h"
#include "platform/render/particles/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/widgets/graphics/graphic.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Small drawing pieces that scenes and effect templates use for colour and shape: an image tinted with a
// gradient, an image squashed between two poses, and flat meshes for effects.
namespace varelon {

/// A colour as it is drawn: each channel clamped to 0..1 and rounded to 8 bits, halves to the even step.
Color QuantizeColor(Color color);

/// A sprite drawn over its rectangle as one quad whose corners take their own colours: bottom-left,
/// top-left, top-right, bottom-right. A corner without a colour takes the graphic's. Without a sprite it
/// draws the plain rectangle in the graphic's colour.
class GradientImage final : public Graphic {
public:
    /// The drawn picture: the override when there is one.
    const SpriteRef& overrideSprite() const {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }

    /// The corners of the picture in the node's units: (x0, y0, x1, y1) as min and max. With
    /// `preserveAspect` the rectangle shrinks to the sprite's shape, the pivot sharing out the spare room.
    Rect GetDrawingDimensions(bool preserveAspect) const;

    /// The four corners as they are drawn, in the node's units; triangles (0, 1, 2) and (2, 3, 0).
    Mesh BuildMesh() const;

    void Draw(DrawList& list) const override;

    SpriteRef m_Sprite;
    SpriteRef m_OverrideSprite;
    bool m_PreserveAspect = false;
    std::vector<Color> vertColors;
};

/// A sprite drawn on a free quad whose corners are the points of a pose (bottom-left, top-left, top-right,
/// bottom-right, in the node's units), blended between two stored poses for a squash or a skew. A pose
/// that is not of four points reads as four zero points.
class DeformableImage final : public Graphic {
public:
    using Pose = std::vector<Vec2>;

    static bool IsPoseValid(std::span<const Vec2> points) {
        return points.size() == 4;
    }

    const SpriteRef& sprite() const {
        return m_OverrideSprite ? m_OverrideSprite : _sprite;
    }

    /// The current pose moves from pose A at 0 to pose B at 1; values beyond are held at the ends.
    void LerpPose(float value);
    void GoToLerp();
    void GoToPoseA();
    void GoToPoseB();
    /// Keeps the current pose as that pose.
    void SetPoseA();
    void SetPoseB();

    Mesh BuildMesh() const;
    void Draw(DrawList& list) const override;

    SpriteRef _sprite;
    SpriteRef m_OverrideSprite;
    Pose _currentPose = Pose(4);
    Pose _poseA = Pose(4);
    Pose _poseB = Pose(4);
    float _lerp = 0;

private:
    static std::array<Vec2, 4> Points(const Pose& pose);
};

/// Samples four curves once, and every frame gives each particle of its system the four values at its age,
/// as the system's custom data, which the system draws as a tint: a colour over life kept apart from the
/// system's own settings.
class ParticleCurves final : public Component {
public:
    static constexpr int NUM_CURVES = 4;
    static constexpr int SAMPLES_PER_CURVE = 128;
    static constexpr int SAMPLES_PER_CURVE_MINUS_ONE = 127;

    explicit ParticleCurves(std::array<Curve, NUM_CURVES> curves,
                            std::array<std::string, NUM_CURVES> curveNames = {});

    /// The sample for a particle at that age, from 0 at its birth to 1 at its end.
    glm::vec4 SampleAt(float age) const;

    const std::array<Curve, NUM_CURVES> curves;
    /// What each curve stands for, for whoever reads the effect.
    const std::array<std::string, NUM_CURVES> curveNames;
    /// Found on its own node when not set.
    Handle<ParticleSystem> pSys;

private:
    void LateUpdate() override;

    std::array<glm::vec4, SAMPLES_PER_CURVE> curveValues{};
    std::vector<glm::vec4> customData;
};

/// A flat mesh with the parts that an effect's shader may read: positions with depth, and normals.
struct PlaneMesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Vec3> normals;
    std::vector<Mesh::Index> triangles;

    /// For a MeshRenderer, in plain white.
    Mesh ToMesh() const;
};

/// Builds flat rectangles for effects, centred on an origin.
namespace PlaneGenerator {

/// Four corners, top-left first and clockwise, covering the whole sprite.
PlaneMesh GenerateBasicPlane(float width, float height, Vec3 origin = {});

/// A nine-slice of 16 corners. `inside` holds the border as parts of the size (left, top, right, bottom);
/// `border` the same in the sprite's UVs.
PlaneMesh GenerateSlicedMesh(glm::vec4 inside, float width, float height, Vec3 origin, glm::vec4 border);
PlaneMesh GenerateSlicedMesh(glm::vec4 inside, float width, float height, glm::vec4 border);

} // namespace PlaneGenerator

} // namespace varelon
