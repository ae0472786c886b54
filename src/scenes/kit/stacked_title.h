#pragma once

#include "platform/engine/component.h"
#include "platform/library/handle.h"

namespace varelon {

class UiGroup;

/// The title of a frame, which fades out while a title that covers others is shown over it: a dialog opened
/// over a panel shows one heading, its own, and the one below comes back as the dialog closes. Frames side by
/// side in one panel keep theirs.
class StackedTitle final : public Component {
public:
    explicit StackedTitle(UiGroup& fade);

    /// Set for the title of a dialog, or of a card that opens over its panel.
    bool coversTitlesBelow = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool IsShown() const;

    Handle<UiGroup> fade;
};

/// Makes the title of a frame cover the titles below it, as a dialog's does: for a card that opens over its
/// panel.
void CoversTitlesBelow(Node& frame);

} // namespace varelon
