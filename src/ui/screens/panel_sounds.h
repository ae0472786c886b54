#pragma once

#include "platform/engine/component.h"

#include <string>

namespace varelon {

class IPanel;

/// The sounds that a panel makes as it opens and closes, as GUIDs of sound effects. Empty is silent.
class PanelSounds final : public Component {
public:
    static constexpr const char* kDefaultPresentation = "364d6d0ff425743b981e3c1132b3f7a2";
    static constexpr const char* kDefaultDismissal = "00eb49c933910445390b3d8dfc7ae46e";

    /// Queues `PlaySFX` with the presentation sound.
    void Present() const;
    /// Queues `PlaySFX` with the dismissal sound.
    void Dismiss() const;

    std::string presentationSound = kDefaultPresentation;
    std::string dismissalSound = kDefaultDismissal;
};

/// A panel without PanelSounds on its node is silent.
namespace IPanelExtensions {

void PlayPresentationSound(const IPanel* panel);
void PlayDismissSound(const IPanel* panel);

} // namespace IPanelExtensions
} // namespace varelon
