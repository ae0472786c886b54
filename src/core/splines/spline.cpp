/*
 * Links points into a chain of segments, maps a position onto one of them, and keeps the run's
 * list of splines by name. Construct must run after the loop flag is set, since both the last
 * segment's end and the scaling in GetPoint depend on it.
 */
#include "core/splines/spline.h"

#include "platform/library/run_state.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace varelon {
namespace {

struct SplineList : std::map<std::string, QuadraticSpline*> {};

} // namespace

QuadraticSpline* Spline::GetSpline(const std::string& name) {
    const auto& list = RunState<SplineList>();
    const auto found = list.find(name);
    return found == list.end() ? nullptr : found->second;
}

void Spline::Construct(std::vector<SplinePoint> points) {
    splines = std::move(points);
    distances.clear();

    float distance = 0;
    for (std::size_t i = 0; i < splines.size(); ++i) {
        // An open spline ends its last segment at its own start, which makes that segment's length
        // 0.
        const std::size_t afterLast = loop ? 0 : i;
        splines[i].SetEnd(splines[i + 1 < splines.size() ? i + 1 : afterLast].startPoint);

        distance += splines[i].Distance();
        distances.push_back(distance);
    }
}

Spline::Location Spline::GetPoint(float pos) const {
    if (splines.empty()) return {};
    if (pos >= 1) return {&splines.back(), 1};
    // Written as a negation so that NaN also lands on the start.
    if (!(pos > 0)) return {&splines.front(), 0};

    // The whole part is the index and the fraction is t. With four points, 0.5 gives 3 * 0.5 = 1.5
    // on an open spline, so segment 1 at t 0.5; on a loop it gives 2, so segment 2 at t 0.
    const float along = static_cast<float>(loop ? SplineCount() : SplineCount() - 1) * pos;
    return {&splines.at(static_cast<std::size_t>(along)), along - std::trunc(along)};
}

void Spline::Register(const std::string& name, QuadraticSpline& spline) {
    if (!RunState<SplineList>().try_emplace(name, &spline).second) {
        throw std::logic_error("There is already a spline named \"" + name + "\".");
    }
}

void Spline::Unregister(const QuadraticSpline& spline) {
    // Matched by address, so a spline whose name was refused cannot remove the one that holds it.
    std::erase_if(RunState<SplineList>(), [&](const auto& entry) { return entry.second == &spline; });
}

} // namespace varelon
