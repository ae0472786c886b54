/*
 * Checks how a Curve evaluates between and beyond its keys, how it is read from and written to
 * JSON, and how far the eases overshoot.
 */
#include "platform/engine/animation/curve.h"
#include "platform/library/json/json_mapper.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

Curve Read(std::string_view text) {
    return FromJson<Curve>(Json::Parse(text));
}

TEST(Curve, FollowsItsKeysAndHoldsBeyondThem) {
    struct Case {
        const char* name;
        Curve curve;
        float time;
        float expected;
    };
    // At 1.5 the linear case is a quarter of the way from 10 to 20, so 12.5. The tangent case
    // gives its keys out of time order and spans two seconds: in the middle, slopes of 1 and -1
    // add up to 2 * (0.125 + 0.125) = 0.5. Where two keys share a time, the later one counts.
    const Case cases[] = {
        {"empty", Curve(), 0.5f, 0},
        {"one key", Curve::Constant(3), -7, 3},
        {"linear", Curve::Linear(1, 10, 3, 20), 1.5f, 12.5f},
        {"before the first key", Curve::Linear(1, 10, 3, 20), 0, 10},
        {"after the last key", Curve::Linear(1, 10, 3, 20), 9, 20},
        {"ease in and out", Curve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"a corner", Curve::Lines({{0, 0}, {1, 4}, {3, 0}}), 1.5f, 3},
        {"tangents are slopes, whatever the width", Curve({{2, 0, -1, 0}, {0, 0, 0, 1}}), 1, 0.5f},
        {"two keys at one time", Curve::Lines({{0, 0}, {1, 0}, {1, 5}, {2, 7}}), 1, 5},
        {"a number in JSON", Read("2.5"), 1, 2.5f},
        {"an ease in JSON", Read(R"("In")"), 0.5f, 0.25f},
        {"short keys in JSON", Read("[[0, 0], [2, 1], [4, -1]]"), 2.5f, 0.5f},
        {"full keys in JSON", Read("[[0, 0, 0, 0], [1, 1, 0, 0]]"), 0.25f, 0.15625f},
    };
    for (const auto& [name, curve, time, expected] : cases) {
        EXPECT_NEAR(curve.Evaluate(time), expected, 1e-5) << name;
        EXPECT_EQ(FromJson<Curve>(ToJson(curve)), curve) << name;
    }
}

TEST(Curve, EveryEaseRunsFromZeroToOneAndOvershootsOnlyAsItSays) {
    struct Case {
        Ease ease;
        float lowest;
        float highest;
    };
    const Case cases[] = {{Ease::Linear, 0, 1},     {Ease::In, 0, 1},         {Ease::Out, 0, 1},
                          {Ease::InOut, 0, 1},      {Ease::InBack, -0.1f, 1}, {Ease::OutBack, 0, 1.1f},
                          {Ease::Spring, 0, 1.25f}, {Ease::Bounce, 0, 1},     {Ease::Jump, 0, 1}};
    for (const auto& [ease, lowest, highest] : cases) {
        SCOPED_TRACE(static_cast<int>(ease));
        std::vector<float> values;
        // Whole numbers this small are exact in a float, so the last sample is 200 / 200, exactly
        // 1, and both ends can be compared without a tolerance.
        for (float step = 0; step <= 200; ++step) {
            values.push_back(Eased(ease, step / 200));
        }

        EXPECT_EQ(values.front(), 0);
        EXPECT_EQ(values.back(), 1);
        EXPECT_NEAR(std::ranges::min(values), lowest, 0.005);
        EXPECT_NEAR(std::ranges::max(values), highest, 0.005);
    }
}

TEST(Curve, RefusesJsonThatIsNoCurve) {
    // The constructor takes keys out of time order, but JSON refuses them, as it does a key of
    // three numbers or an unknown ease.
    for (const char* text : {R"("Wobble")", "[[0, 1, 2]]", "[[1, 0], [0, 1]]", "[1, 2]", "{}"}) {
        EXPECT_THROW(Read(text), JsonError) << text;
    }
}

} // namespace
} // namespace varelon
