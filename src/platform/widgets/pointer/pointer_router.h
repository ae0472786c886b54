#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/input/input.h"
#include "platform/widgets/pointer/pointer_handlers.h"

#include <optional>
#include <vector>

namespace varelon {

class Graphic;

/// Turns touches and the wheel into calls of the pointer handlers. The first canvas adds it to the engine.
/// It follows one touch at a time, so two fingers can never press two buttons at once.
class PointerRouter final : public FrameSystem {
public:
    void HandleInput() override;

private:
    /// A touch that began on the UI.
    struct Gesture {
        int touchId = 0;
        Pointer pointer;
        Handle<Graphic> hit;
        /// The node that may yet be clicked, and those that are owed an OnPointerUp.
        Handle<Node> pressed;
        std::vector<Handle<IPressHandler>> pressHandlers;
        bool hasTravelled = false;
        Handle<IDragHandler> dragged;
    };

    void Follow(const Touch& touch);
    void Begin(const Touch& touch);
    void BeginDrag();
    void End(bool cancelled);
    void Release();
    bool IsStillOnPressedNode() const;

    std::optional<Gesture> gesture;
};

} // namespace varelon
