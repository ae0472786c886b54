#pragma once

#include "platform/engine/component.h"

#include <string>

namespace varelon {

class LerpTool;
class LocalizedString;
class Localizer;

/// One actor of a story dialog: a portrait that slides in on its side, bobs while it speaks and carries the
/// speech box. An actor who changes sides slides across rather than in from the edge.
class DialogActorDisplay final : public Component {
public:
    /// Where the actor rests from the middle of the screen, and where it waits off screen.
    static constexpr float kShownX = 240;
    static constexpr float kSpeakingX = 190;
    static constexpr float kOffScreenX = 1280;

    void Initialize(const Localizer* localizer);
    void Show(bool isRight);
    void Hide();
    void PlayActiveAnim(bool isActive);
    void EndAllAnims();
    void SetDialogText(const std::string& locKey);
    /// Brings a speaking actor in front of the others.
    void PutOnTopIfActive();

    bool IsActive() const {
        return isActive;
    }
    bool IsShown() const {
        return isShown;
    }
    bool IsRight() const {
        return isRight;
    }
    /// Its speaking tween is under way.
    bool IsPlayingActiveAnim() const;

    // ---- Its pieces, which the template provides

    /// Plays forward to speak, backwards to stop; its first item moves the actor towards the middle.
    Handle<LerpTool> ActiveAnim;
    /// Slides the actor in, and out when played backwards.
    Handle<LerpTool> ShowAnim;
    /// The speech box, shown while the actor speaks.
    Handle<LocalizedString> TextBox;
    Handle<Node> ActorAnchor;

private:
    const Localizer* localizer = nullptr;
    bool isActive = false;
    bool isRight = false;
    bool isShown = false;
};

} // namespace varelon
