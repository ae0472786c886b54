#pragma once

#include "platform/engine/component.h"

#include <string>

namespace varelon {

class Image;

/// The story dialogs of a scene: it plays a dialog on `ShowDialog` and reports `DialogComplete` as it closes.
/// The tutorials ask it whether a dialog is open and dim or clear the screen behind it.
class DialogDisplay final : public Component {
public:
    static constexpr float kOverlayDarkness = 0.7f;

    /// A dialog is open.
    bool IsActive() const {
        return !dialogID.empty();
    }

    /// Dims the screen behind the dialog, or clears it, keeping the dimmer's colour.
    void ShowDarkOverlay(bool show);

    /// The dimmer behind the dialogs, which the scene provides.
    Handle<Image> darkOverlay;

private:
    std::string dialogID;
};

} // namespace varelon
