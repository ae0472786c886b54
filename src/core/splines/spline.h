#pragma once

#include "platform/library/geometry.h"

#include <span>
#include <string>
#include <vector>

namespace varelon {

class QuadraticSpline;

/// One quadratic Bézier segment, relative to the position of the spline's node.
struct SplinePoint {
    /// In a straight line from start to end.
    float Distance() const {
        return glm::distance(startPoint, endPoint);
    }

    void SetEnd(Vec3 point) {
        endPoint = point;
    }

    Vec3 startPoint{};
    Vec3 endPoint{};
    Vec3 controlPoint{};
};

/// A chain of segments, each of which takes an equal share of the way from 0 to 1, whatever its length.
class Spline {
public:
    struct Location {
        /// Null for a spline without segments.
        const SplinePoint* segment = nullptr;
        /// From 0 to 1 within the segment.
        float t = 0;
    };

    /// The enabled spline of that name, or null.
    static QuadraticSpline* GetSpline(const std::string& name);

    /// Takes the segments and ends each at the start of the next. The last one leads back to the first in a
    /// loop; otherwise it only marks the end.
    void Construct(std::vector<SplinePoint> points);

    /// A position outside 0 to 1 counts as the nearer end.
    Location GetPoint(float pos) const;

    int SplineCount() const {
        return static_cast<int>(splines.size());
    }

    /// The running sums of the segments' straight lengths.
    std::span<const float> Distances() const {
        return distances;
    }

    bool loop = true;

private:
    friend class QuadraticSpline;

    static void Register(const std::string& name, QuadraticSpline& spline);
    static void Unregister(const QuadraticSpline& spline);

    std::vector<SplinePoint> splines;
    std::vector<float> distances;
};

} // namespace varelon
