#pragma once

#include "platform/engine/component.h"
#include "platform/library/handle.h"

namespace varelon {

/// The board's tap-to-skip overlay for its end-of-level bonus: it comes up with the bonus, its button
/// shows a moment later, and a tap asks every animation to hurry.
class SkipPanel final : public Component {
public:
    /// An event of its animation.
    void ShowButton();
    void Skip();

    Handle<Node> SkipGameObject;
    Handle<Node> SkipButton;
    std::string skipSound;
    float buttonDelay = 0.6f;

private:
    void Start() override;
    void OnDestroy() override;
    void OnShowSkipPanel();
    void OnHideSkipPanel();
    Sequence ShowAnim();
};

} // namespace varelon
