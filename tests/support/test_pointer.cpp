/*
 * Turns gestures into input events and steps the engine by one frame after each event. Gestures
 * are chains of Down, MoveTo and Up, which share the last position, so a lift or a cancel happens
 * where the pointer was left.
 */
#include "support/test_pointer.h"

#include "platform/engine/input/input.h"
#include "support/engine_test.h"

namespace varelon {
namespace {

constexpr int kFramesToComeToRest = 20;

void Send(InputEvent event) {
    Input::Push(std::move(event));
    Engine::Current().Step(EngineTest::kFrameSeconds);
}

} // namespace

void TestPointer::Tap(Vec2 at) {
    Down(at);
    Up();
}

void TestPointer::Drag(Vec2 from, Vec2 to) {
    Down(from);
    MoveTo(to);
    // The pointer is already at its goal, so these 20 moves stay in place and bring it to rest
    // before the lift.
    MoveTo(to, kFramesToComeToRest);
    Up();
}

void TestPointer::Flick(Vec2 from, Vec2 to) {
    Down(from);
    MoveTo(to);
    Up();
}

void TestPointer::Wheel(Vec2 at, Vec2 notches) {
    position = at;
    Send(WheelEvent{position, notches});
}

void TestPointer::Down(Vec2 at) {
    position = at;
    Send(PointerEvent{PointerEvent::Kind::Down, position, id});
}

void TestPointer::MoveTo(Vec2 to, int frames) {
    for (int framesLeft = frames; framesLeft > 0; --framesLeft) {
        // With 10 frames this covers 1/10 of the way, then 1/9 of the rest, and so on; the last
        // factor is 1/1, which lands on the goal.
        position = Lerp(position, to, 1.0f / static_cast<float>(framesLeft));
        Send(PointerEvent{PointerEvent::Kind::Move, position, id});
    }
}

void TestPointer::Up() {
    Send(PointerEvent{PointerEvent::Kind::Up, position, id});
}

void TestPointer::Cancel() {
    Send(PointerEvent{PointerEvent::Kind::Cancel, position, id});
}

} // namespace varelon
