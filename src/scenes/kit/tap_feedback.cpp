/*
 * Gives a control its press, release and refusal animations, its click sound and, on request, a
 * fade while disabled. Give puts the animator on the control's node and subscribes Follow to
 * stateChanged, which plays Press and Release on the face. A click on a control that is not
 * interactable plays Refuse instead.
 */
#include "scenes/kit/tap_feedback.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/widgets/ui_group.h"
#include "ui/components/click_sounds.h"

namespace varelon {
namespace {

constexpr float kPressedScale = 0.93f;
constexpr float kDisabledOpacity = 0.45f;

void AddStates(Animator& animator, Node& face) {
    // The scaling clips also set the turn to 0, and Refuse sets the scale to 1, so a clip that
    // cuts another short leaves no tilt or squeeze behind.
    const auto upright = [&face] { return AnimationClip().Rotation(face, {{0, 0}}); };

    // Added first, because an animator starts in its first state.
    animator.AddState("Rest", upright().Scale(face, {{0, 1}}));
    animator.AddState("Press", upright().Scale(face, {{0, 1}, {0.06f, kPressedScale, Ease::Out}}));
    animator.AddState("Release",
                      upright().Scale(face, {{0, kPressedScale}, {0.1f, 1.04f, Ease::Out}, {0.24f, 1}}));
    animator.AddState("Refuse",
                      AnimationClip()
                          .Scale(face, {{0, 1}})
                          .Rotation(face, {{0, 0}, {0.05f, 4}, {0.13f, -4}, {0.21f, 2}, {0.3f, 0}}));
}

} // namespace

TapFeedback& TapFeedback::Give(Selectable& control, Node& face, std::string_view sound) {
    auto& animator = control.GetNode().Add<Animator>();
    animator.unscaledTime = true;
    AddStates(animator, face);

    auto& feedback = control.GetNode().Add<TapFeedback>(Handle(control), Handle(animator));
    control.stateChanged.Add(feedback, &TapFeedback::Follow);
    // The refusal is the one that every control shares.
    control.GetNode().Add<ButtonSounds>().positiveClick = SoundGroup(std::string(sound));
    return feedback;
}

TapFeedback::TapFeedback(Handle<Selectable> control, Handle<Animator> animator)
    : control(std::move(control)), animator(std::move(animator)) {}

// Call it before the control is disabled: the opacity is set only as a state change arrives.
void TapFeedback::FadeWhileDisabled() {
    auto& group = GetNode().Add<UiGroup>();
    control->stateChanged.Add(group, [&group](ControlState state) {
        group.alpha = state == ControlState::Disabled ? kDisabledOpacity : 1;
    });
}

void TapFeedback::OnClick(const Pointer& /*pointer*/) {
    if (!control->IsInteractable()) animator->Play("Refuse");
}

void TapFeedback::Follow(ControlState state) {
    // A control that was hidden while held must not spring back when it is next shown.
    if (!GetNode().IsActiveInScene()) return;

    if (state == ControlState::Pressed) {
        animator->Play("Press");
    } else if (animator->CurrentState() == "Press") {
        // Reached only from Press, so a control that is disabled while at rest does not bounce.
        animator->Play("Release");
    }
}

} // namespace varelon
