#pragma once

#include <boost/describe/enum.hpp>

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace varelon {

class Json;
class JsonReader;

/// The ways of getting from 0 to 1.
enum class Ease {
    Linear,
    /// Starts slowly.
    In,
    /// Ends slowly.
    Out,
    InOut,
    /// Draws back a tenth before it sets off.
    InBack,
    /// Overshoots by a tenth and settles.
    OutBack,
    /// Overshoots by a quarter and wobbles to rest.
    Spring,
    /// Lands and bounces twice.
    Bounce,
    /// Stays at 0 until the very end.
    Jump,
};
BOOST_DESCRIBE_ENUM(Ease, Linear, In, Out, InOut, InBack, OutBack, Spring, Bounce, Jump)

/// The eased value at a time from 0 to 1; beyond those, 0 or 1.
float Eased(Ease ease, float time);

/// A value that changes over time, through keys that are joined by cubic pieces.
/// Before its first key and after its last it holds their values, and without keys it is 0. Copies are cheap.
///
/// In JSON it is a number (a constant), the name of an ease, or a list of keys. A key is `[time, value]`,
/// joined to its neighbours by straight lines, or `[time, value, inTangent, outTangent]`.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// The slopes at which the curve arrives and leaves.
        float inTangent = 0;
        float outTangent = 0;

        friend bool operator==(const Key&, const Key&) = default;
    };

    struct Point {
        float time = 0;
        float value = 0;
    };

    Curve() = default;
    /// The keys may come in any order.
    explicit Curve(std::vector<Key> keys);
    /// From (0, 0) to (1, 1).
    Curve(Ease ease);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    /// Flat at both ends.
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    /// Straight lines through the points, which are in order of time.
    static Curve Lines(std::initializer_list<Point> points);
    /// Eases in and out from each point to the next.
    static Curve Smooth(std::initializer_list<Point> points);

    float Evaluate(float time) const;

    /// In order of time.
    std::span<const Key> Keys() const;

    bool IsEmpty() const {
        return Keys().empty();
    }

    friend bool operator==(const Curve& a, const Curve& b);

private:
    std::shared_ptr<const std::vector<Key>> keys;
};

void ReadJson(const JsonReader& reader, Curve& curve);
Json WriteJson(const Curve& curve);

} // namespace varelon
