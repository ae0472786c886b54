#include "core/tween/lerp_tool.h"

#include "platform/engine/clock.h"
#include "platform/library/scope_exit.h"

#include <algorithm>

namespace varelon {

void LerpTool::Begin(Callback<> endAction, Callback<void(float)> updateAction) {
    if (isPlaying) End();

    CheckInitialized();
    onEnd = std::move(endAction);
    onUpdate = std::move(updateAction);
    isPlaying = true;
    applyingEnd = false;

    const float start = 1 - EndValue();
    playDirection = EndValue() - start;
    animTime = start * animDuration;

    // As if it had just wrapped round, so that a trigger at the very start fires.
    lastAnimLerp = EndValue();
    UpdateItems(start);
    lastAnimLerp = start;

    if (animDuration <= 0) End();
}

void LerpTool::End(bool ignoreEndAction, bool ignoreUpdateItems) {
    animTime = EndValue() * animDuration;
    animLerp = EndValue();

    // Only once: an update action that ends the tween would otherwise call itself without end.
    if (!ignoreUpdateItems && !applyingEnd) {
        applyingEnd = true;
        const ScopeExit done([this] { applyingEnd = false; });
        UpdateItems(animLerp);

        // A callback has begun another pass meanwhile, which is not this call's to end.
        if (!applyingEnd) return;
    }
    isPlaying = false;

    // Taken out before the call: the handler may start the next tween and set a new one.
    const auto endAction = std::exchange(onEnd, nullptr);
    if (!ignoreEndAction) endAction();
}

void LerpTool::SetAnimLerp(float lerp) {
    CheckInitialized();
    lerp = std::clamp(lerp, 0.0f, 1.0f);
    animTime = lerp * animDuration;
    UpdateItems(lerp);
}

void LerpTool::SetAnimTime(float time) {
    if (animDuration <= 0) return SetAnimLerp(EndValue());

    CheckInitialized();
    animTime = std::clamp(time, 0.0f, animDuration);
    UpdateItems(animTime / animDuration);
}

void LerpTool::OnEnable() {
    if (isPlayOnEnable) Begin();
}

void LerpTool::Update() {
    if (!isPlaying) return;
    if (animDuration <= 0) return End();

    animTime += playDirection * (useUnscaledTime ? Clock::UnscaledDelta() : Clock::Delta());
    const bool passIsOver = mode == LerpMode::Forward ? animTime >= animDuration : animTime <= 0;
    if (passIsOver && !isLooping) return End();
    if (passIsOver) animTime -= playDirection * animDuration;

    UpdateItems(animTime / animDuration);
    lastAnimLerp = animLerp;
}

void LerpTool::OnDisable() {
    if (isPlaying && !isLooping) End();
}

float LerpTool::EndValue() const {
    return mode == LerpMode::Forward ? 1 : 0;
}

void LerpTool::CheckInitialized() {
    if (std::exchange(isInitialized, true)) return;

    for (LerpToolItem& item : items) {
        item.Initialize();
    }
}

void LerpTool::UpdateItems(float time) {
    animLerp = time;

    // By index, and through animLerp: a trigger may change the items, or end the tween.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LerpToolItem& item = items[i];
        if (!item.animGameObject) continue;
        item.Apply(animLerp);

        // A trigger that ends the tween would otherwise pass itself again, without end.
        if (raisingTrigger || !HasAny(item.property, LerpToolProperty::Trigger)) continue;
        if (!HasPassed(item.triggerTime, time)) continue;

        raisingTrigger = true;
        const ScopeExit done([this] { raisingTrigger = false; });
        item.triggerAction.Raise();
    }
    onUpdate(animLerp);
}

bool LerpTool::HasPassed(float triggerTime, float time) const {
    const bool forward = mode == LerpMode::Forward;
    const bool wasAhead = forward ? lastAnimLerp < triggerTime : lastAnimLerp > triggerTime;
    const bool isReached = forward ? triggerTime <= time : time <= triggerTime;
    const bool wrapped = forward ? lastAnimLerp > time : lastAnimLerp < time;
    return wrapped ? wasAhead || isReached : wasAhead && isReached;
}

} // namespace varelon
