#pragma once

#include "board/tiles/tile_type.h"
#include "content/audio/sound_group.h"
#include "platform/engine/component.h"

#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Camera;
class VideoRenderer;

/// Keeps a stage element at the top of the board camera's view and as wide as it.
class PlayfieldAlignment final : public Component {
public:
    void AlignTo(const Camera& camera);

private:
    void Start() override;
    void OnDestroy() override;
};

/// Grows a stage element with a camera that is wider than 9:16; with `avoidShrinkingAspect` off, it follows
/// narrower ones too.
class PlayfieldScale final : public Component {
public:
    explicit PlayfieldScale(bool avoidShrinkingAspect = true) : avoidShrinkingAspect(avoidShrinkingAspect) {}

    void ScaleTo(const Camera& camera);

    bool avoidShrinkingAspect;

private:
    void Start() override;
    void OnDestroy() override;
};

/// Videos of the stage chosen by the kind of a special, each with its sound.
class PlayfieldAnimation final : public Component {
public:
    struct AnimationData {
        TileType tileTypeA = TileType::Empty;
        TileType tileTypeB = TileType::Empty;
        std::string animationState;
        Handle<VideoRenderer> videoPlayer;
        float overrideTime = 0;
        SoundGroup sound;
    };

    PlayfieldAnimation(std::vector<AnimationData> animationData, Node* fadeOutLayer);

    void ActivateAnimation(TileType type);
    void ActivateAnimation(const AnimationData& data);
    /// -1 when none fits.
    int FindAnimationForType(TileType type) const;
    int FindAnimationForComboType(TileType type) const;
    const AnimationData* GetAnimationByName(const std::string& name) const;
    const AnimationData* GetAnimationData(TileType type) const;
    void PlayFadeoutAnimation();
    void Show(const AnimationData& data);
    void Hide(const AnimationData& data);

    bool PrewarmIsDone() const {
        return prewarmIsDone;
    }

private:
    void Start() override;
    void CheckPrewarm();

    std::vector<AnimationData> animationData;
    Handle<Node> fadeOutLayer;
    std::string currentAnimation;
    bool prewarmIsDone = false;
};

} // namespace varelon
