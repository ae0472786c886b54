/*
 * Turns a panel's opening or closing into a PlaySFX message. The free functions accept a null
 * panel, look for PanelSounds on the panel's node and call it.
 */
#include "ui/screens/panel_sounds.h"

#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "ui/screens/panel_base.h"

namespace varelon {
namespace {

void Play(const std::string& sound) {
    // An empty GUID stops here, so listeners are not sent a blank request.
    if (!sound.empty()) MessageCenter::QueueMessage<MessageID::PlaySFX>(sound);
}

} // namespace

void PanelSounds::Present() const {
    Play(presentationSound);
}

void PanelSounds::Dismiss() const {
    Play(dismissalSound);
}

namespace IPanelExtensions {

void PlayPresentationSound(const IPanel* panel) {
    if (!panel) return;
    if (const auto* sounds = panel->PanelNode().Get<PanelSounds>()) sounds->Present();
}

void PlayDismissSound(const IPanel* panel) {
    if (!panel) return;
    if (const auto* sounds = panel->PanelNode().Get<PanelSounds>()) sounds->Dismiss();
}

} // namespace IPanelExtensions
} // namespace varelon
