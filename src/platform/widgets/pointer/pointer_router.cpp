/*
 * Follows one touch from press to lift and turns it into press, drag and click calls, and sends
 * the wheel up the tree from the graphic under it. Begin opens the gesture, Follow updates it on
 * each later report of that touch, and End settles and clears it. The helpers below Follow read
 * the gesture without checking that there is one, so they may run only while it is open.
 */
#include "platform/widgets/pointer/pointer_router.h"

#include "platform/engine/input/screen.h"
#include "platform/library/log.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/selectable.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/pointer/handlers_on.h"
#include "platform/widgets/pointer/hit_test.h"

#include <algorithm>

namespace varelon {
namespace {

/// A finger wobbles; so far it is still a tap.
constexpr float kDragInches = 0.1f;

template <class Handler>
void Tell(const Handle<Handler>& handler, void (Handler::*hook)(const Pointer&), const Pointer& pointer) {
    // An earlier handler may have destroyed this one, so the handle is tested just before the
    // call.
    if (handler) Log::CatchAll("a pointer handler", [&] { (handler.Get()->*hook)(pointer); });
}

void Click(const Node& node, const Pointer& pointer) {
    auto handlers = HandlersOn<IClickHandler>(node);
    // The partition is stable, so handlers within each half keep the order of their components.
    std::ranges::stable_partition(handlers,
                                  [](const auto& handler) { return !handler.template As<Selectable>(); });
    for (const auto& handler : handlers) {
        Tell(handler, &IClickHandler::OnClick, pointer);
    }
}

void RouteWheel(const WheelEvent& wheel) {
    const Graphic* hit = GraphicAt(wheel.position);
    if (!hit) return;

    for (const auto& handler : HandlersFrom<IWheelHandler>(hit->GetNode())) {
        if (handler->OnWheel(wheel.amount)) return;
    }
}

} // namespace

void PointerRouter::HandleInput() {
    for (const Touch& touch : Input::Touches()) {
        // A second finger matches neither branch while a gesture is open. A touch that began off
        // the UI opens none, and sliding onto a button later does not press it, since only the
        // Began phase can start one.
        if (!gesture && touch.phase == TouchPhase::Began) {
            Begin(touch);
        } else if (gesture && gesture->touchId == touch.id) {
            Follow(touch);
        }
    }
    for (const InputEvent& event : Input::Events()) {
        if (const auto* wheel = std::get_if<WheelEvent>(&event)) RouteWheel(*wheel);
    }
}

void PointerRouter::Begin(const Touch& touch) {
    Graphic* hit = GraphicAt(touch.position);
    if (!hit) return;

    const Pointer pointer{touch.position, touch.position, Camera::Main().ScreenToWorld(touch.position)};
    gesture = {.touchId = touch.id, .pointer = pointer, .hit = hit};

    bool caughtInMotion = false;
    // No early exit here: each drag handler from the hit node upwards gets its Catch, even after
    // one has returned true.
    for (const auto& handler : HandlersFrom<IDragHandler>(hit->GetNode())) {
        if (handler->Catch()) caughtInMotion = true;
    }
    Node* target = TapTargetOf(*hit);
    // The gesture stays open without a pressed node, so the touch can still become a drag.
    if (caughtInMotion || !target) return;

    gesture->pressed = target;
    gesture->pressHandlers = HandlersOn<IPressHandler>(*target);
    for (const auto& handler : gesture->pressHandlers) {
        Tell(handler, &IPressHandler::OnPointerDown, pointer);
    }
}

void PointerRouter::Follow(const Touch& touch) {
    Pointer& pointer = gesture->pointer;
    pointer.position = touch.position;
    pointer.worldPosition = Camera::Main().ScreenToWorld(touch.position);

    // At 400 dots per inch this is 40 pixels, and at 160 it is 16.
    const float reach = kDragInches * Screen::Metrics().dotsPerInch;
    if (!gesture->hasTravelled && glm::distance(pointer.position, pointer.pressPosition) > reach) BeginDrag();

    // A handler that stops running is dropped for the rest of the gesture and hears neither OnDrag
    // nor OnEndDrag, even if it starts running again.
    if (gesture->dragged && !gesture->dragged.As<Component>()->IsRunning()) gesture->dragged = nullptr;

    // Lifting is not a frame of standing still, which would take the speed out of a flick.
    if (!touch.IsLifted() || touch.delta != Vec2(0)) Tell(gesture->dragged, &IDragHandler::OnDrag, pointer);
    if (touch.IsLifted()) End(touch.phase == TouchPhase::Cancelled);
}

void PointerRouter::BeginDrag() {
    gesture->hasTravelled = true;
    if (!gesture->hit) return;

    const auto handlers = HandlersFrom<IDragHandler>(gesture->hit->GetNode());
    if (handlers.empty()) return;

    const Vec2 direction = gesture->pointer.position - gesture->pointer.pressPosition;
    // The handlers come nearest first, so the innermost keen one wins. If none is keen on this
    // direction, the innermost takes the drag anyway.
    const auto keen =
        std::ranges::find_if(handlers, [&](const auto& handler) { return handler->WantsDrag(direction); });
    gesture->dragged = keen == handlers.end() ? handlers.front() : *keen;

    // A slider stays pressed while it is dragged, but nothing that was dragged is clicked.
    if (&gesture->dragged.As<Component>()->GetNode() != gesture->pressed.Get()) Release();
    // This rules out a click, while pressHandlers may still hold those that End has to release.
    gesture->pressed = nullptr;
    Tell(gesture->dragged, &IDragHandler::OnBeginDrag, gesture->pointer);
}

void PointerRouter::End(bool cancelled) {
    // Decided before Release, because an OnPointerUp handler may move or hide what lies under the
    // pointer.
    const Node* clicked = !cancelled && IsStillOnPressedNode() ? gesture->pressed.Get() : nullptr;

    Release();
    Tell(gesture->dragged, &IDragHandler::OnEndDrag, gesture->pointer);
    if (clicked) Click(*clicked, gesture->pointer);
    // Cleared last, since the calls above are still handed the gesture's pointer.
    gesture.reset();
}

void PointerRouter::Release() {
    // Emptying the list first means that nobody hears OnPointerUp twice when BeginDrag has
    // released them and End comes here again.
    for (const auto& handler : std::exchange(gesture->pressHandlers, {})) {
        Tell(handler, &IPressHandler::OnPointerUp, gesture->pointer);
    }
}

bool PointerRouter::IsStillOnPressedNode() const {
    if (!gesture->pressed) return false;

    const Graphic* under = GraphicAt(gesture->pointer.position);
    // This also holds for a finger that travelled where nothing could be dragged: coming back to
    // the node still clicks it.
    if (under && TapTargetOf(*under) == gesture->pressed.Get()) return true;

    // A button that shrinks when pressed can slip out from under a finger on its rim. That is still a click,
    // unless something has come over it.
    if (gesture->hasTravelled || !gesture->hit || !CanBeHit(*gesture->hit)) return false;
    return !under || DrawsBefore(under->GetNode(), gesture->hit->GetNode());
}

} // namespace varelon
