#pragma once

#include "platform/widgets/controls/selectable.h"

namespace varelon {

class Button : public Selectable, public IClickHandler {
public:
    void OnClick(const Pointer& /*pointer*/) override {
        if (IsInteractable()) clicked.Raise();
    }

    /// Only while it is interactable.
    Event<> clicked;
};

} // namespace varelon
