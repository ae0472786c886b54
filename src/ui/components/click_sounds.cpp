/*
 * Plays a sound for a click, depending on whether the node's Selectable is interactable.
 * ButtonSounds looks the control up once, at creation, while MenuClickSound does so at each click.
 */
#include "ui/components/click_sounds.h"

#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/selectable.h"

namespace varelon {

void ButtonSounds::OnCreate() {
    if (auto* control = GetNode().Get<Selectable>()) _selectable = *control;
}

void ButtonSounds::OnClick(const Pointer& /*pointer*/) {
    const Selectable* control = _selectable.Get();
    // A node without a control counts as answering and gets the positive sound.
    SoundGroupExtensions::PlaySoundGroup(control && !control->IsInteractable() ? negativeClick
                                                                               : positiveClick);
}

void MenuClickSound::OnClick(const Pointer& /*pointer*/) {
    if (const auto* control = GetNode().Get<Selectable>(); control && !control->IsInteractable()) return;
    MessageCenter::QueueMessage<MessageID::PlaySFX>(clickSound);
}

} // namespace varelon
