/*
 * Computes values from keys in order of time, each with a value and a tangent on either side.
 * Eased uses the constant tables below and Curve a list of its own, and both end in ValueAt.
 * Points given without tangents become flat keys or are aimed straight at their neighbours. JSON
 * may hold null, a number, a string for an ease, or a list of keys.
 */
#include "platform/engine/animation/curve.h"

#include "platform/library/json/json_mapper.h"

#include <algorithm>

namespace varelon {
namespace {

using Key = Curve::Key;

// With a tangent of 0 at the other key, a slope above 3 overshoots. For OutBack halfway, the bend
// is 0.5 * 3.7 + 0.5 * 1 = 2.35 and the value 0.5 + 0.25 * 2.35, about 1.09.
constexpr float kOvershootSlope = 4.7f;

constexpr Key kLinear[] = {{0, 0, 1, 1}, {1, 1, 1, 1}};
constexpr Key kIn[] = {{0, 0}, {1, 1, 2, 2}};
constexpr Key kOut[] = {{0, 0, 2, 2}, {1, 1}};
constexpr Key kInOut[] = {{0, 0}, {1, 1}};
constexpr Key kInBack[] = {{0, 0}, {1, 1, kOvershootSlope, kOvershootSlope}};
constexpr Key kOutBack[] = {{0, 0, kOvershootSlope, kOvershootSlope}, {1, 1}};
constexpr Key kSpring[] = {{0, 0, 7, 7}, {0.3f, 1.25f}, {0.56f, 0.9f}, {0.8f, 1.03f}, {1, 1}};
// Unequal tangents at a key make a sharp corner. Between 0.5 and 0.82 the bend is -2 * 0.32 =
// -0.64, so the middle dips to 1 - 0.25 * 0.64 = 0.84.
constexpr Key kBounce[] = {{0, 0}, {0.5f, 1, 4, -2}, {0.82f, 1, 2, -1}, {1, 1, 1, 1}};
// Two keys at 1 make a step: 0 before that time, 1 from it on.
constexpr Key kJump[] = {{0, 0}, {1, 0}, {1, 1}};

std::span<const Key> KeysOf(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return kLinear;
    case Ease::In:
        return kIn;
    case Ease::Out:
        return kOut;
    case Ease::InOut:
        return kInOut;
    case Ease::InBack:
        return kInBack;
    case Ease::OutBack:
        return kOutBack;
    case Ease::Spring:
        return kSpring;
    case Ease::Bounce:
        return kBounce;
    case Ease::Jump:
        return kJump;
    }
    return kLinear;
}

float ValueAt(std::span<const Key> keys, float time) {
    if (keys.empty()) return 0;

    // The next key is strictly later than `time` and the one before it isn't, so the width below
    // is above 0 even where keys share a time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key& from = *std::prev(next);
    const Key& to = *next;
    const float width = to.time - from.time;
    const float t = (time - from.time) / width;

    // The straight line between the keys, plus the bend that their tangents ask for.
    const float rise = to.value - from.value;
    // Each bracket is how far that key's tangent, drawn across the interval, strays from the line.
    // Tangents equal to the slope give 0 and so a straight line; the factor t * (1 - t) below
    // makes the curve meet both keys.
    const float bend = (1 - t) * (from.outTangent * width - rise) + t * (rise - to.inTangent * width);
    return from.value + t * rise + t * (1 - t) * bend;
}

float Slope(const Key& from, const Key& to) {
    return to.time == from.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

void AimAtNeighbours(std::vector<Key>& keys, std::size_t index) {
    // The outer tangents of the first and last key are left alone; values beyond the ends are
    // held, so they have no effect.
    if (index > 0) keys[index].inTangent = Slope(keys[index - 1], keys[index]);
    if (index + 1 < keys.size()) keys[index].outTangent = Slope(keys[index], keys[index + 1]);
}

std::vector<Key> FlatKeys(std::initializer_list<Curve::Point> points) {
    std::vector<Key> keys;
    for (const Curve::Point& point : points) {
        keys.push_back({point.time, point.value});
    }
    return keys;
}

std::vector<Key> ReadKeys(const JsonReader& reader) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < reader.AsArray().size(); ++i) {
        const JsonReader key = reader.Element(i);
        const std::size_t size = key.AsArray().size();
        if (size != 2 && size != 4)
            key.FailExpecting("[time, value] or [time, value, inTangent, outTangent]");

        const auto number = [&](std::size_t index) {
            return index < size ? key.Element(index).AsFloat() : 0;
        };
        keys.push_back({number(0), number(1), number(2), number(3)});
        if (i > 0 && keys[i].time < keys[i - 1].time) key.Fail("the keys must be in order of time");
    }

    // A second pass, because aiming needs the next key too. Keys given with four numbers keep
    // their tangents.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (reader.Value()[i].Size() == 2) AimAtNeighbours(keys, i);
    }
    return keys;
}

} // namespace

float Eased(Ease ease, float time) {
    return ValueAt(KeysOf(ease), time);
}

Curve::Curve(std::vector<Key> keys) {
    // Stable, so keys that share a time keep their given order, which decides the direction of a
    // step.
    std::ranges::stable_sort(keys, {}, &Key::time);
    this->keys = std::make_shared<const std::vector<Key>>(std::move(keys));
}

Curve::Curve(Ease ease) : Curve(std::vector(KeysOf(ease).begin(), KeysOf(ease).end())) {}

Curve Curve::Constant(float value) {
    return Smooth({{0, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Lines({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Smooth({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::Lines(std::initializer_list<Point> points) {
    std::vector<Key> keys = FlatKeys(points);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        AimAtNeighbours(keys, i);
    }
    return Curve(std::move(keys));
}

Curve Curve::Smooth(std::initializer_list<Point> points) {
    return Curve(FlatKeys(points));
}

float Curve::Evaluate(float time) const {
    return ValueAt(Keys(), time);
}

std::span<const Key> Curve::Keys() const {
    if (!keys) return {};
    return *keys;
}

bool operator==(const Curve& a, const Curve& b) {
    return std::ranges::equal(a.Keys(), b.Keys());
}

void ReadJson(const JsonReader& reader, Curve& curve) {
    if (reader.Value().IsNull()) {
        curve = {};
    } else if (reader.Value().IsNumber()) {
        curve = Curve::Constant(reader.AsFloat());
    } else if (reader.Value().IsString()) {
        Ease ease{};
        ReadInto(reader, ease);
        curve = ease;
    } else {
        curve = Curve(ReadKeys(reader));
    }
}

Json WriteJson(const Curve& curve) {
    Json::Array keys;
    for (const Key& key : curve.Keys()) {
        // Writes all four numbers, since a key of two would have its tangents aimed anew on
        // reading.
        keys.emplace_back(Json::Array{key.time, key.value, key.inTangent, key.outTangent});
    }
    return keys;
}

} // namespace varelon
