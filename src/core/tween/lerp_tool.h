#pragma once

#include "core/tween/lerp_tool_item.h"
#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace varelon {

/// Plays one tween over a list of targets: forward or in reverse, once or in a loop.
///
///     auto& show = panel.Add<LerpTool>();
///     show.animDuration = 0.3f;
///     show.items.emplace_back(panel, LerpToolProperty::Scale, Ease::OutBack).animStartScale = Vec3(0);
///     show.Begin({*this, &Panel::OnShown});
///
/// Disabling it ends it, end action and all; a looping one only waits.
class LerpTool final : public Component {
public:
    enum class LerpMode { Forward, Reverse };

    /// Plays from the start, after ending a pass that is under way. A duration of 0 ends inside this call.
    /// The end action is called once, and may begin the tool again. The update action hears each step.
    void Begin(Callback<> endAction = nullptr, Callback<void(float)> updateAction = nullptr);

    /// Jumps to the end. The end action is used up even when it is ignored. Any callback may call this.
    void End(bool ignoreEndAction = false, bool ignoreUpdateItems = false);

    /// Show one moment, as a share of the pass or in seconds, without starting or stopping.
    void SetAnimLerp(float lerp);
    void SetAnimTime(float time);

    /// A label for whoever reads the scene.
    std::string animName;
    /// Seconds for one pass.
    float animDuration = 0;
    LerpMode mode = LerpMode::Forward;
    bool isPlayOnEnable = false;
    bool isLooping = false;
    bool useUnscaledTime = false;
    std::vector<LerpToolItem> items;

    bool isPlaying = false;
    /// Seconds into the pass.
    float animTime = 0;
    /// The time that was last applied, from 0 to 1.
    float animLerp = 0;

private:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    float EndValue() const;
    void CheckInitialized();
    void UpdateItems(float time);
    bool HasPassed(float triggerTime, float time) const;

    Callback<> onEnd;
    Callback<void(float)> onUpdate;
    float lastAnimLerp = 0;
    float playDirection = 1;
    bool isInitialized = false;
    bool raisingTrigger = false;
    bool applyingEnd = false;
};

} // namespace varelon
