/*
 * Animates reward effects by scale, rotation and alpha, one step a frame. `Play` records the
 * drawables and their alphas once, then starts either a burst that hides itself or a glow that
 * lasts until `Stop` fades it out. Both endings restore the recorded alphas, so the node can be
 * played again.
 */
#include "ui/rewards/panel_burst.h"

#include "platform/engine/animation/curve.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/drawing/drawable.h"

#include <algorithm>
#include <cmath>

namespace varelon {

Sequence PopIn(Node& node, float fromScale, float seconds) {
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += static_cast<float>(Clock::Delta());
        // `OutBack` overshoots the full size before it settles; the time is clamped so that a long
        // frame can't run past the curve's end.
        node.SetScale(fromScale + (1 - fromScale) * Eased(Ease::OutBack, std::min(1.0f, elapsed / seconds)));
    }
    node.SetScale(1.0f);
}

void PanelBurst::OnEnable() {
    if (playOnEnable && !playing) Play();
}

void PanelBurst::Play() {
    if (drawables.empty()) {
        for (Drawable* drawable : GetNode().GetAllInChildren<Drawable>(Search::IncludeInactive)) {
            drawables.emplace_back(*drawable);
            // `alphas` runs parallel to `drawables`, and `SetAlpha` relies on the shared index.
            alphas.push_back(drawable->color.a);
        }
    }
    GetNode().SetActive(true);
    playing = true;
    // A replay must end the running sequence, or two would set the same scale and alpha.
    StopAllSequences();
    StartSequence(loop ? Glow() : Burst());
}

void PanelBurst::PlayAt(Vec3 worldPosition) {
    GetNode().SetWorldPosition(worldPosition);
    Play();
}

void PanelBurst::Stop() {
    // A second `Stop` during the fade also lands here and hides the node at once.
    if (!playing || !GetNode().IsActiveInScene()) {
        playing = false;
        GetNode().SetActive(false);
        return;
    }
    playing = false;
    StopAllSequences();
    StartSequence(FadeOut());
}

void PanelBurst::SetAlpha(float alpha) {
    for (std::size_t i = 0; i < drawables.size(); ++i) {
        if (drawables[i]) drawables[i]->color.a = alphas[i] * alpha;
    }
}

Sequence PanelBurst::Burst() {
    for (double elapsed = 0; elapsed < seconds;) {
        const auto t = static_cast<float>(std::min(1.0, elapsed / seconds));
        // Out fast, then it lingers as it fades.
        const float grow = 1 - (1 - t) * (1 - t) * (1 - t);
        GetNode().SetScale(fromScale + (toScale - fromScale) * grow);
        GetNode().SetRotation(turn * t);
        SetAlpha(t < 0.25f ? 1 : 1 - (t - 0.25f) / 0.75f);
        co_await NextFrame();
        elapsed += Clock::Delta();
    }
    SetAlpha(1);
    playing = false;
    GetNode().SetActive(false);
}

Sequence PanelBurst::Glow() {
    for (double elapsed = 0;;) {
        const auto grow = static_cast<float>(std::min(1.0, elapsed / 0.3));
        const float breathe = 1 + 0.06f * static_cast<float>(std::sin(elapsed * 3));
        GetNode().SetScale((fromScale + (toScale - fromScale) * grow) * breathe);
        // Here `turn` is the rotation per second; in `Burst` it is the rotation of the whole run.
        GetNode().SetRotation(static_cast<float>(turn * elapsed));
        SetAlpha(grow);
        co_await NextFrame();
        elapsed += Clock::Delta();
    }
}

Sequence PanelBurst::FadeOut() {
    constexpr double kFadeSeconds = 0.3;
    for (double elapsed = 0; elapsed < kFadeSeconds;) {
        co_await NextFrame();
        elapsed += Clock::Delta();
        SetAlpha(static_cast<float>(std::max(0.0, 1 - elapsed / kFadeSeconds)));
    }
    SetAlpha(1);
    GetNode().SetActive(false);
}

} // namespace varelon
