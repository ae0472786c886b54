/*
 * Feeds pointer events to the engine and checks the swipes, axes, drags and pinches read from
 * them. Press and Move each end with a step, so the gesture is read after the frame that handled
 * the events. Positions carry over from one move to the next, and a test gives the deltas alone.
 */
#include "core/input/touch_inputx.h"
#include "platform/engine/input/screen.h"
#include "support/engine_test.h"

namespace varelon {
namespace {

class Gestures : public EngineTest {
public:
    void Press(int id, Vec2 position) {
        Input::Push(PointerEvent{PointerEvent::Kind::Down, position, id});
        Step();
    }

    /// Moves the first touches, all in one frame.
    void Move(const std::vector<Vec2>& deltas) {
        for (int id = 0; const Vec2 delta : deltas) {
            Input::Push(PointerEvent{PointerEvent::Kind::Move, TouchInfo(id).Position() + delta, id});
            ++id;
        }
        Step();
    }
};

TEST_F(Gestures, AnAxisFavoursLeftAndRightMoreThanASwipeDoes) {
    using enum SwipeDirection;
    // The columns are the delta, the expected swipe and the expected axis. At (6, 8) the larger
    // part is vertical, so the swipe is Up, yet the axis still says Right.
    const std::tuple<Vec2, SwipeDirection, SwipeDirection> cases[] = {{{1, 1}, Right, Right},
                                                                      {{6, 8}, Up, Right},
                                                                      {{-6, -8}, Down, Left},
                                                                      {{1, -9}, Down, Down},
                                                                      {{}, None, None}};

    Press(0, {100, 100});
    EXPECT_TRUE(TouchInputx::GetTap(0));
    EXPECT_FALSE(TouchInputx::GetTap(1));
    for (const auto& [delta, swipe, axis] : cases) {
        Move({delta});
        EXPECT_EQ(TouchInputx::GetSwipe(0), swipe);
        EXPECT_EQ(TouchInputx::GetAxis(0), axis);
        EXPECT_EQ(TouchInputx::GetDrag(), delta);
    }
}

TEST_F(Gestures, APinchNeedsTwoFingersThatMoveAgainstEachOther) {
    Screen::SetMetrics({.size = {300, 400}});
    Press(0, {100, 100});
    Press(1, {200, 100});

    // Both fingers move alike, so their distance of 100 stays and there is no pinch; with two
    // touches there is no drag either.
    Move({{5, 0}, {5, 0}});
    EXPECT_EQ(TouchInputx::GetPinch(), std::nullopt);
    EXPECT_EQ(TouchInputx::GetDrag(), Vec2{});
    Move({{-10, 0}, {15, 0}});
    // The distance grows by 10 + 15 = 25, and the diagonal of a 300 by 400 screen is 500, so the
    // pinch is 25 / 500 = 0.05.
    EXPECT_EQ(TouchInputx::GetPinch(), 0.05f);
    Move({{10, 0}, {-15, 0}});
    EXPECT_EQ(TouchInputx::GetPinch(), -0.05f);
}

} // namespace
} // namespace varelon
