#pragma once

#include "platform/library/geometry.h"

#include <span>
#include <string>
#include <variant>

namespace varelon {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// A finger on the screen, or the mouse while its button is down. Positions are screen pixels.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    /// Movement since the previous frame, and the real time that it took.
    Vec2 delta{};
    float deltaTime = 0;
    /// 2 for the second of two quick taps in one place, and so on.
    int tapCount = 1;

    bool IsLifted() const {
        return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    }
};

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };

    Kind kind = Kind::Down;
    Vec2 position{};
    int id = 0;
};

struct WheelEvent {
    Vec2 position{};
    /// In notches; y is positive when the wheel is rolled away from the player.
    Vec2 amount{};
};

/// The keys that edit text, and Tab, which opens the developer view.
enum class Key { Backspace, Delete, Left, Right, Up, Down, Home, End, Enter, Escape, Tab };

struct KeyEvent {
    Key key = Key::Enter;
};

/// Typed or pasted UTF-8.
struct TextEvent {
    std::string text;
};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent>;

/// What the player does. It changes only at the start of a frame.
/// A touch has one phase a frame, so even the quickest tap is seen to begin in one frame and to end in a
/// later one.
namespace Input {

/// In the order they began. A touch that was lifted in this frame is still listed.
std::span<const Touch> Touches();

/// The events taken in this frame, in order.
std::span<const InputEvent> Events();

/// With multi-touch off, a second finger is ignored.
void SetMultiTouch(bool enabled);

/// Tells the window whether a text field is being edited.
void SetWantsText(bool wants);
bool WantsText();

/// For the window, or a test that stands in for it: queues an event for the next frame.
void Push(InputEvent event);

/// For the engine.
void BeginFrame();

} // namespace Input
} // namespace varelon
