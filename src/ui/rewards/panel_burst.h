#pragma once

#include "platform/engine/component.h"
#include "platform/library/geometry.h"

#include <vector>

namespace varelon {

class Drawable;
class Node;

/// Swells `node` from `fromScale` to its full size over `seconds`, overshooting a little as it settles: how
/// the panels' cards and buttons come in. It ends with the node.
Sequence PopIn(Node& node, float fromScale, float seconds);

/// A flash of light drawn by the panels' own pictures: it grows, turns and fades, then hides. A glow that
/// loops turns slowly and breathes until it is stopped. Its scene hides it until it is played.
class PanelBurst final : public Component {
public:
    /// At its node's place, or at `worldPosition` when one is given.
    void Play();
    void PlayAt(Vec3 worldPosition);
    /// Fades out what is showing, and hides.
    void Stop();
    bool IsPlaying() const {
        return playing;
    }

    bool loop = false;
    /// A loop that plays whenever its node is shown.
    bool playOnEnable = false;
    float seconds = 0.6f;
    float fromScale = 0.3f;
    float toScale = 1.3f;
    /// Degrees turned over one play, or per second when it loops.
    float turn = 40;

private:
    void OnEnable() override;
    Sequence Burst();
    Sequence Glow();
    Sequence FadeOut();
    void SetAlpha(float alpha);

    std::vector<Handle<Drawable>> drawables;
    std::vector<float> alphas;
    bool playing = false;
};

} // namespace varelon
