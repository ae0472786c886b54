#pragma once

#include "core/splines/spline.h"
#include "platform/engine/component.h"

#include <optional>

namespace varelon {

/// A path through the world, by a position from 0 to 1.
class ISpline {
public:
    virtual ~ISpline() = default;

    virtual const Spline& GetSpline() = 0;
    virtual Vec3 Evaluate(float pos) = 0;
    virtual Vec3 GetClosestPoint(Vec3 position, float& pos) = 0;
    virtual Vec3 StartPos() = 0;
    virtual Vec3 EndPos() = 0;
};

/// A spline placed in a scene, which Spline::GetSpline finds by name while it is enabled. It follows its
/// node's position, but not its rotation or scale.
class QuadraticSpline final : public Component, public ISpline {
public:
    /// Without a name it takes its node's. Enabling a second spline of one name is an error.
    explicit QuadraticSpline(std::string splineName = {}) : splineName(std::move(splineName)) {}

    const std::string& SplineName();

    /// Built on first use.
    const Spline& GetSpline() override;
    /// Builds it again, after a change to the points.
    void ConstructSpline();

    Vec3 Evaluate(float pos) override;
    Vec3 GetTangent(float pos);

    /// This kind of spline does not search: it answers the position itself, and 0.
    Vec3 GetClosestPoint(Vec3 position, float& pos) override;

    /// The entry or exit point where there is one, and otherwise that end of the curve.
    Vec3 StartPos() override;
    Vec3 EndPos() override;

    std::vector<SplinePoint> splinePoints;
    bool loop = false;
    Handle<Node> entryPoint;
    Handle<Node> exitPoint;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string splineName;
    std::optional<Spline> spline;
};

} // namespace varelon
