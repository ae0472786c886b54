/*
 * Places a Spline at a node and evaluates its curve. Evaluate and GetTangent go through GetSpline,
 * which builds the segments when first needed, and then apply the Bézier formula to the segment
 * and t that GetPoint picks. Enabling and disabling enter and remove the object in the list of
 * names.
 */
#include "core/splines/quadratic_spline.h"

#include "platform/engine/node.h"

namespace varelon {

const std::string& QuadraticSpline::SplineName() {
    // Kept from the first call on, so renaming the node later changes nothing.
    if (splineName.empty()) splineName = GetNode().Name();
    return splineName;
}

const Spline& QuadraticSpline::GetSpline() {
    if (!spline) ConstructSpline();
    return *spline;
}

void QuadraticSpline::ConstructSpline() {
    // A rebuild reuses the same object, so references handed out by GetSpline stay valid. The loop
    // flag goes in first because Construct reads it.
    if (!spline) spline.emplace();
    spline->loop = loop;
    spline->Construct(splinePoints);
}

Vec3 QuadraticSpline::Evaluate(float pos) {
    const auto [segment, t] = GetSpline().GetPoint(pos);
    if (!segment) return GetNode().WorldPosition();

    // The node's position is added on each call, so moving the node needs no rebuild.
    return GetNode().WorldPosition() + (1 - t) * (1 - t) * segment->startPoint +
           2 * t * (1 - t) * segment->controlPoint + t * t * segment->endPoint;
}

Vec3 QuadraticSpline::GetTangent(float pos) {
    const auto [segment, t] = GetSpline().GetPoint(pos);
    if (!segment) return {};

    // The derivative by the segment's own t, not normalized: start 0, control 1 and end 2 on one
    // axis give 2 throughout.
    return 2 * (1 - t) * (segment->controlPoint - segment->startPoint) +
           2 * t * (segment->endPoint - segment->controlPoint);
}

Vec3 QuadraticSpline::GetClosestPoint(Vec3 position, float& pos) {
    pos = 0;
    return position;
}

Vec3 QuadraticSpline::StartPos() {
    return entryPoint ? entryPoint->WorldPosition() : Evaluate(0);
}

Vec3 QuadraticSpline::EndPos() {
    return exitPoint ? exitPoint->WorldPosition() : Evaluate(1);
}

void QuadraticSpline::OnEnable() {
    Spline::Register(SplineName(), *this);
}

void QuadraticSpline::OnDisable() {
    Spline::Unregister(*this);
}

} // namespace varelon
