#pragma once

#include "platform/engine/animation/curve.h"
#include "platform/library/geometry.h"

#include <algorithm>
#include <vector>

namespace varelon {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    /// How the value gets here from the key before.
    Ease ease = Ease::InOut;
};

/// A number, vector or colour over time, in order of time.
template <class T>
using Keyframes = std::vector<Keyframe<T>>;

/// Before the first key and after the last, the value holds. Without keys it is `T{}`.
template <class T>
T ValueAt(const Keyframes<T>& keys, float time) {
    if (keys.empty()) return T{};

    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe<T>::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Keyframe<T>& previous = *std::prev(next);
    const float progress = (time - previous.time) / (next->time - previous.time);
    return Lerp(previous.value, next->value, Eased(next->ease, progress));
}

} // namespace varelon
