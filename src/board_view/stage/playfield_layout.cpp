/*
 * Fits stage nodes to the board camera and plays the stage videos that are picked by tile type.
 * Both camera components apply the main camera once at start, then again on each GameCameraUpdated
 * message until they are destroyed. The animation component prepares its video renderers at start.
 * Later it looks up an entry by type, hides the one it played before, and starts the new entry's
 * video and sound.
 */
#include "board_view/stage/playfield_layout.h"

#include "board/tiles/tile_extensions.h"
#include "board_view/stage/video_playback.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/render/camera.h"
#include "platform/widgets/ui_rect.h"

namespace varelon {
namespace {

// Width over height, 0.5625. A camera of exactly this aspect gives a scale of 1.
constexpr float kWidestAspect = 9.0f / 16.0f;

} // namespace

void PlayfieldAlignment::Start() {
    AlignTo(Camera::Main());
    MessageCenter::AddListener<MessageID::GameCameraUpdated>(*this, [this](const Handle<Camera>& camera) {
        // The camera may be gone when the message is handled; the node then keeps its last
        // placement.
        if (const Camera* board = camera.Get()) AlignTo(*board);
    });
}

void PlayfieldAlignment::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::GameCameraUpdated>(*this);
}

// A half height of 5 is the unit size, at which the node has scale 1. With a half height of 6 and
// an aspect of 0.5, the node sits 6 above the camera's centre, is scaled to 1.2 and gets a width
// of 5. On screen it spans 5 * 1.2 = 6, which is the view's width, 2 * 6 * 0.5. The width leaves
// out the half height because the scale already carries it.
void PlayfieldAlignment::AlignTo(const Camera& camera) {
    const float h = camera.halfHeight;
    const Vec3 at = camera.GetNode().Position();
    GetNode().SetPosition(Vec3(at.x, at.y + h, 0));
    GetNode().SetScale(h / 5);
    UiRect::Of(GetNode()).SetSize(kHorizontal, 10 * camera.Aspect());
}

void PlayfieldScale::Start() {
    ScaleTo(Camera::Main());
    MessageCenter::AddListener<MessageID::GameCameraUpdated>(*this, [this](const Handle<Camera>& camera) {
        if (const Camera* board = camera.Get()) ScaleTo(*board);
    });
}

void PlayfieldScale::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::GameCameraUpdated>(*this);
}

void PlayfieldScale::ScaleTo(const Camera& camera) {
    const float aspect = camera.Aspect();
    // With the flag on, the scale never falls below 1: an aspect of 0.75 gives 1.33, and 0.5 gives
    // 1. With it off, 0.5 gives 0.89.
    GetNode().SetScale(aspect > kWidestAspect || !avoidShrinkingAspect ? aspect / kWidestAspect : 1.f);
}

PlayfieldAnimation::PlayfieldAnimation(std::vector<AnimationData> animationData, Node* fadeOutLayer)
    : animationData(std::move(animationData)), fadeOutLayer(fadeOutLayer) {}

void PlayfieldAnimation::Start() {
    for (const auto& entry : animationData) {
        if (auto* renderer = entry.videoPlayer.Get(); renderer && !renderer->IsPrepared()) {
            renderer->Prewarm(Callback<>(*this, &PlayfieldAnimation::CheckPrewarm));
        }
    }
    // When no renderer needs preparing, no callback comes, so the flag has to be worked out here
    // as well.
    CheckPrewarm();
    if (Node* fade = fadeOutLayer.Get()) fade->SetActive(false);
}

void PlayfieldAnimation::CheckPrewarm() {
    // An entry without a renderer counts as prepared, and so does an empty list; neither can hold
    // up the stage.
    prewarmIsDone = std::all_of(animationData.begin(), animationData.end(), [](const AnimationData& entry) {
        const auto* renderer = entry.videoPlayer.Get();
        return !renderer || renderer->IsPrepared();
    });
}

// An exact match on a single-type entry wins at once. Otherwise the choice falls on the entry with
// the highest type value among those that HasAny accepts. Entries with a second type are left to
// the combo search.
int PlayfieldAnimation::FindAnimationForType(TileType type) const {
    // Types above 127 stay in the single-type search, whatever IsMultiType would say of them.
    if (ToUnderlying(type) <= 127 && TileExtensions::IsMultiType(type))
        return FindAnimationForComboType(type);
    int found = -1;
    for (std::size_t i = 0; i < animationData.size(); ++i) {
        const auto& entry = animationData[i];
        if (entry.tileTypeB != TileType::Empty) continue;
        if (entry.tileTypeA == type) return static_cast<int>(i);
        // The test for a negative index comes first, since it keeps -1 from being used as a
        // subscript.
        const bool larger =
            found < 0 || ToUnderlying(entry.tileTypeA) >
                             ToUnderlying(animationData[static_cast<std::size_t>(found)].tileTypeA);
        // Entries with the value 0 or 1 can be found only by the exact match above.
        if (HasAny(entry.tileTypeA, type) && ToUnderlying(entry.tileTypeA) > 1 && larger)
            found = static_cast<int>(i);
    }
    return found;
}

// Scores each two-type entry by how well its combined types match. Only a strictly better score
// replaces the last, so the earliest entry wins a tie, and an entry that scores 0 is not chosen.
int PlayfieldAnimation::FindAnimationForComboType(TileType type) const {
    int found = -1;
    int best = 0;
    for (std::size_t i = 0; i < animationData.size(); ++i) {
        const auto& entry = animationData[i];
        if (entry.tileTypeB == TileType::Empty) continue;
        const int count = TileExtensions::GetTypeMatchCount(type, entry.tileTypeA | entry.tileTypeB);
        if (count > best) {
            best = count;
            found = static_cast<int>(i);
        }
    }
    if (found >= 0) Log::Info("Found Animation: {}", found);
    return found;
}

const PlayfieldAnimation::AnimationData*
PlayfieldAnimation::GetAnimationByName(const std::string& name) const {
    for (const auto& entry : animationData) {
        if (entry.animationState == name) return &entry;
    }
    return nullptr;
}

const PlayfieldAnimation::AnimationData* PlayfieldAnimation::GetAnimationData(TileType type) const {
    const int index = FindAnimationForType(type);
    return index < 0 ? nullptr : &animationData[static_cast<std::size_t>(index)];
}

void PlayfieldAnimation::ActivateAnimation(TileType type) {
    if (const auto* entry = GetAnimationData(type)) ActivateAnimation(*entry);
}

void PlayfieldAnimation::ActivateAnimation(const AnimationData& data) {
    std::vector<int> sounds;
    if (auto* renderer = data.videoPlayer.Get()) {
        // Hiding comes before playing because Hide stops the renderer's end timer and turns its
        // pictures off. If the same entry is played twice in a row, the other order would cut off
        // the new playing.
        if (const auto* current = GetAnimationByName(currentAnimation)) Hide(*current);
        currentAnimation = data.animationState;
        // An override of 0 or less means that the clips' own length counts.
        sounds = renderer->PlayVideo(data.overrideTime > 0 ? std::optional(data.overrideTime) : std::nullopt);
        if (Node* fade = fadeOutLayer.Get()) fade->SetActive(false);
    }
    // The list is empty when there is no renderer or no clip counted as played; the whole sound
    // group is then used. Otherwise the places of the clips select the sounds.
    if (sounds.empty()) {
        SoundGroupExtensions::PlaySoundGroup(data.sound);
    } else {
        SoundGroupExtensions::PlaySelectSounds(data.sound, sounds);
    }
}

void PlayfieldAnimation::PlayFadeoutAnimation() {
    if (Node* fade = fadeOutLayer.Get()) fade->SetActive(true);
}

void PlayfieldAnimation::Show(const AnimationData& data) {
    if (auto* renderer = data.videoPlayer.Get()) renderer->Show();
}

void PlayfieldAnimation::Hide(const AnimationData& data) {
    if (auto* renderer = data.videoPlayer.Get()) renderer->Hide();
}

} // namespace varelon
