/*
 * Builds the geometry and colours for two kinds of image, a lookup table of curves for particles,
 * and flat plane meshes. Each image makes its mesh in BuildMesh, with final colours in the
 * corners, and Draw adapts those colours because the draw list tints by the graphic's colour
 * again. The particle part samples its curves once, at construction, and afterwards only reads the
 * table each frame. The plane generators return plain data that ToMesh converts for drawing.
 */
#include "ui/effects/graphic_effects.h"

#include "platform/engine/node.h"
#include "platform/render/drawing/draw_list.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

// Rounds a channel to the nearest of 256 levels after clamping it to 0..1. For example, 0.3 gives
// 76.5, which rounds to the even 76 in the default rounding mode, and so returns 76 / 255.
float Quantize(float channel) {
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255) / 255;
}

// Two triangles over four corners in the order of `kCornerUVs`; both image meshes must list their
// corners in that same order.
constexpr std::array<Mesh::Index, 6> kQuad{0, 1, 2, 2, 3, 0};

/// Bottom-left, top-left, top-right, bottom-right of the whole sprite.
constexpr std::array<Vec2, 4> kCornerUVs{Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}};

} // namespace

Color QuantizeColor(Color color) {
    return {Quantize(color.r), Quantize(color.g), Quantize(color.b), Quantize(color.a)};
}

// Shrinks the rectangle along one axis to the sprite's proportions and shares out the spare room
// by the pivot. A 200 by 100 sprite in a 100 by 100 rectangle has ratio 2 against 1, so the height
// becomes 50, and with pivot.y 0.5 the bottom edge moves up by 25.
Rect GradientImage::GetDrawingDimensions(bool preserveAspect) const {
    const UiRect& rect = GetRect();
    Rect r = rect.Bounds();
    const Vec2 size = glm::round(overrideSprite().Size());
    // Packed sprites are cut to their drawing, so they have no transparent margins to leave out.
    if (!preserveAspect || size.x <= 0 || size.y <= 0) return r;

    const float spriteRatio = size.x / size.y;
    const Vec2 room = r.Size();
    // A rectangle without height has no ratio to compare, and dividing by it must be avoided.
    if (room.y <= 0) return r;
    const Vec2 pivot = rect.Pivot();
    if (spriteRatio > room.x / room.y) {
        const float height = room.x / spriteRatio;
        r.min.y += (room.y - height) * pivot.y;
        r.max.y = r.min.y + height;
    } else {
        const float width = room.y * spriteRatio;
        r.min.x += (room.x - width) * pivot.x;
        r.max.x = r.min.x + width;
    }
    return r;
}

Mesh GradientImage::BuildMesh() const {
    const Rect r = overrideSprite() ? GetDrawingDimensions(m_PreserveAspect) : GetRect().Bounds();
    // Bottom-left, top-left, top-right, bottom-right, so `vertColors` is read in that order too;
    // corners beyond its end take the graphic's colour.
    const std::array<Vec2, 4> corners{r.min, Vec2{r.min.x, r.max.y}, r.max, Vec2{r.max.x, r.min.y}};
    Mesh mesh;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Without a sprite the rectangle takes the graphic's colour alone.
        const Color corner = overrideSprite() && i < vertColors.size() ? vertColors[i] : color;
        mesh.vertices.push_back({corners[i], kCornerUVs[i], QuantizeColor(corner)});
    }
    mesh.indices.assign(kQuad.begin(), kQuad.end());
    return mesh;
}

void GradientImage::Draw(DrawList& list) const {
    const Mesh mesh = BuildMesh();
    // The list tints by the graphic's colour, which the corners hold already.
    const auto untinted = [this](Color corner) {
        // Divides the tint out, so that the list's multiplication restores the corner: a corner of
        // 0.4 under a graphic of 0.8 is sent as 0.5. Where the graphic's channel is 0 the product
        // is 0 whatever is sent, so 0 avoids the division.
        const auto share = [](float part, float whole) { return whole > 0 ? part / whole : 0.0f; };
        return Color{share(corner.r, color.r), share(corner.g, color.g), share(corner.b, color.b),
                     share(corner.a, color.a)};
    };
    std::array<Vertex, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = mesh.vertices[i];
        corners[i].color = untinted(mesh.vertices[i].color);
    }
    list.AddQuad(overrideSprite(), corners);
}

// Gives exactly four points whatever the pose holds; one that fails the validity test reads as
// four points at the origin, so callers can index without checking.
std::array<Vec2, 4> DeformableImage::Points(const Pose& pose) {
    if (!IsPoseValid(pose)) return {};
    return {pose[0], pose[1], pose[2], pose[3]};
}

void DeformableImage::LerpPose(float value) {
    _lerp = value;
    GoToLerp();
}

// Writes into the current pose in place, so that pose must already be valid. The stored value is
// clamped only here: LerpPose (1.5) keeps 1.5 in `_lerp` but lands on pose B. From x = 10 in A to
// x = 30 in B, 0.25 gives 15.
void DeformableImage::GoToLerp() {
    if (!IsPoseValid(_currentPose)) return;
    const std::array<Vec2, 4> a = Points(_poseA);
    const std::array<Vec2, 4> b = Points(_poseB);
    const float t = std::clamp(_lerp, 0.0f, 1.0f);
    for (std::size_t i = 0; i < 4; ++i)
        _currentPose[i] = a[i] + (b[i] - a[i]) * t;
}

void DeformableImage::GoToPoseA() {
    if (!IsPoseValid(_currentPose)) return;
    const std::array<Vec2, 4> a = Points(_poseA);
    _currentPose.assign(a.begin(), a.end());
}

void DeformableImage::GoToPoseB() {
    if (!IsPoseValid(_currentPose)) return;
    const std::array<Vec2, 4> b = Points(_poseB);
    _currentPose.assign(b.begin(), b.end());
}

// Stores the current shape as pose A, but only over a pose A that is already valid; SetPoseB
// follows the same rule.
void DeformableImage::SetPoseA() {
    if (!IsPoseValid(_poseA)) return;
    const std::array<Vec2, 4> current = Points(_currentPose);
    _poseA.assign(current.begin(), current.end());
}

void DeformableImage::SetPoseB() {
    if (!IsPoseValid(_poseB)) return;
    const std::array<Vec2, 4> current = Points(_currentPose);
    _poseB.assign(current.begin(), current.end());
}

Mesh DeformableImage::BuildMesh() const {
    const std::array<Vec2, 4> points = Points(_currentPose);
    const bool hasSprite = static_cast<bool>(sprite());
    Mesh mesh;
    // Without a sprite there is nothing to map, so every corner gets the same zero UV.
    for (std::size_t i = 0; i < points.size(); ++i)
        mesh.vertices.push_back({points[i], hasSprite ? kCornerUVs[i] : Vec2{}, QuantizeColor(color)});
    mesh.indices.assign(kQuad.begin(), kQuad.end());
    return mesh;
}

void DeformableImage::Draw(DrawList& list) const {
    Mesh mesh = BuildMesh();
    // The list applies the graphic's colour itself.
    for (Vertex& vertex : mesh.vertices)
        vertex.color = kWhite;
    list.AddTriangles(sprite(), mesh.vertices, mesh.indices);
}

ParticleCurves::ParticleCurves(std::array<Curve, NUM_CURVES> curves,
                               std::array<std::string, NUM_CURVES> curveNames)
    : curves(std::move(curves)), curveNames(std::move(curveNames)) {
    // Reads the member through `this` because the parameter of the same name has been moved from
    // by now. An empty curve counts as 0 throughout.
    const auto valueOf = [this](std::size_t curve, float time) {
        return this->curves[curve].IsEmpty() ? 0.0f : this->curves[curve].Evaluate(time);
    };
    for (int i = 0; i < SAMPLES_PER_CURVE; ++i) {
        // Divides by the number of samples, so the table starts at time 0 and its last entry lies
        // one step short of time 1.
        const float t = static_cast<float>(i) / SAMPLES_PER_CURVE;
        // One entry holds curves 0 to 3 at the same moment, in x, y, z and w, so a single lookup
        // serves all four.
        curveValues[static_cast<std::size_t>(i)] = {valueOf(0, t), valueOf(1, t), valueOf(2, t),
                                                    valueOf(3, t)};
    }
}

glm::vec4 ParticleCurves::SampleAt(float age) const {
    // Takes the sample at or before the age, without blending. An age of exactly 1 would land one
    // past the end, and the clamp brings it back to the last entry.
    const int index = std::clamp(static_cast<int>(age * SAMPLES_PER_CURVE), 0, SAMPLES_PER_CURVE_MINUS_ONE);
    return curveValues[static_cast<std::size_t>(index)];
}

void ParticleCurves::LateUpdate() {
    // Looked up again each frame until a particle system is found.
    if (!pSys) pSys = GetNode().Get<ParticleSystem>();
    ParticleSystem* system = pSys.Get();
    if (!system) return;

    customData.clear();
    // A negative maximum is raised to 0 first, since the cast would turn it into an enormous size.
    customData.reserve(static_cast<std::size_t>(std::max(system->Settings().maxParticles, 0)));
    // Adds one entry per particle, in the system's own order, so that entries and particles match
    // by position. A particle without a lifetime counts as fully aged.
    for (const ParticleSystem::Particle& particle : system->Particles()) {
        // Our particles count their age up; the share of the life that has passed is the same.
        const float age = particle.life > 0 ? particle.age / particle.life : 1.0f;
        customData.push_back(SampleAt(age));
    }
    system->SetCustomData(customData);
}

// Keeps only x and y of each vertex and drops the normals; a vertex without a UV gets zero.
Mesh PlaneMesh::ToMesh() const {
    Mesh mesh;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        mesh.vertices.push_back({Vec2(vertices[i]), i < uv.size() ? uv[i] : Vec2{}, kWhite});
    mesh.indices = triangles;
    return mesh;
}

namespace PlaneGenerator {

// Centred on the origin and listed from the top-left clockwise, with v = 1 along the top edge.
PlaneMesh GenerateBasicPlane(float width, float height, Vec3 origin) {
    const float halfWidth = width / 2;
    const float halfHeight = height / 2;
    PlaneMesh plane;
    plane.vertices = {{origin.x - halfWidth, origin.y + halfHeight, origin.z},
                      {origin.x + halfWidth, origin.y + halfHeight, origin.z},
                      {origin.x + halfWidth, origin.y - halfHeight, origin.z},
                      {origin.x - halfWidth, origin.y - halfHeight, origin.z}};
    plane.uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    plane.normals.assign(4, Vec3(0, 0, 1));
    plane.triangles = {0, 1, 2, 0, 2, 3};
    return plane;
}

// Cuts the plane into nine cells on a grid of 4 by 4 vertices. `inside` holds the left, top, right
// and bottom margins as shares of the width or height, and `border` the same margins in UV space,
// so corners can keep their size while the middle stretches. With width 100, origin.x 0 and
// inside.x 0.1, `left` is -50 and `innerLeft` is -40.
PlaneMesh GenerateSlicedMesh(glm::vec4 inside, float width, float height, Vec3 origin, glm::vec4 border) {
    const float left = origin.x - width / 2;
    const float right = origin.x + width / 2;
    const float top = origin.y + height / 2;
    const float bottom = origin.y - height / 2;
    const float innerLeft = left + inside.x * width;
    const float innerRight = right - inside.z * width;
    const float innerTop = top - inside.y * height;
    const float innerBottom = bottom + inside.w * height;

    PlaneMesh plane;
    const auto add = [&](float x, float y, Vec2 uv) {
        plane.vertices.emplace_back(x, y, origin.z);
        plane.uv.push_back(uv);
    };
    // The triangle list below refers to these vertices by number, so their order is fixed: four
    // for each corner cell, top-left, top-right, bottom-right, then bottom-left.
    add(left, top, {0, 1});
    add(innerLeft, top, {border.x, 1});
    add(left, innerTop, {0, 1 - border.y});
    add(innerLeft, innerTop, {border.x, 1 - border.y});
    add(right, top, {1, 1});
    add(innerRight, top, {1 - border.z, 1});
    add(right, innerTop, {1, 1 - border.y});
    add(innerRight, innerTop, {1 - border.z, 1 - border.y});
    add(right, bottom, {1, 0});
    add(right, innerBottom, {1, border.w});
    add(innerRight, bottom, {1 - border.z, 0});
    add(innerRight, innerBottom, {1 - border.z, border.w});
    add(left, bottom, {0, 0});
    add(left, innerBottom, {0, border.w});
    add(innerLeft, bottom, {border.x, 0});
    add(innerLeft, innerBottom, {border.x, border.w});
    plane.normals.assign(16, Vec3(0, 0, 1));
    // Two triangles for each of the nine cells, 54 indices in all, each wound clockwise with y up,
    // as in the basic plane.
    plane.triangles = {0,  1,  3,  0,  3,  2,  1,  5,  7,  1,  7,  3,  5,  4, 6,  5,  6,  7,
                       7,  6,  9,  7,  9,  11, 3,  7,  11, 3,  11, 15, 2,  3, 15, 2,  15, 13,
                       13, 15, 14, 13, 14, 12, 15, 11, 10, 15, 10, 14, 11, 9, 8,  11, 8,  10};
    return plane;
}

PlaneMesh GenerateSlicedMesh(glm::vec4 inside, float width, float height, glm::vec4 border) {
    return GenerateSlicedMesh(inside, width, height, Vec3{}, border);
}

} // namespace PlaneGenerator

} // namespace varelon
