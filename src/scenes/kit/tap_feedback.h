#pragma once

#include "platform/widgets/controls/selectable.h"

#include <string_view>

namespace varelon {

class Animator;

/// Makes a control answer the finger: its face sinks when pressed, and springs back with a sound. A disabled
/// one shakes and sounds a refusal. The sounds are the control's `ButtonSounds`.
class TapFeedback final : public Component, public IClickHandler {
public:
    /// The face is a node below the control's, whose scale and turn are left to this. The sound is a GUID.
    static TapFeedback& Give(Selectable& control, Node& face, std::string_view sound);

    /// For Give.
    TapFeedback(Handle<Selectable> control, Handle<Animator> animator);

    /// For a control that has no disabled look of its own.
    void FadeWhileDisabled();

    void OnClick(const Pointer& pointer) override;

private:
    void Follow(ControlState state);

    Handle<Selectable> control;
    Handle<Animator> animator;
};

} // namespace varelon
