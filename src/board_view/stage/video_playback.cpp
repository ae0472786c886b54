/*
 * Loads and prepares video clips, plays them in groups, and announces on the message bus when a
 * playing begins and ends. A renderer prewarms the loaders that sit beside its players and counts
 * their callbacks until the group is ready. To play, it lets the group functions start the players
 * and report the longest length. A timer of that length, not the player itself, then decides when
 * the playing is over.
 */
#include "board_view/stage/video_playback.h"

#include "content/localization/localizer.h"
#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/video/video_player.h"
#include "platform/widgets/graphics/image.h"

namespace varelon {

// ---- One clip

VideoLoader::VideoLoader(AssetLoader<VideoData>* videoLoader, Localizer* localizer, VideoPlayer& player,
                         std::string videoFile, std::shared_ptr<VideoData> videoData)
    : videoLoader(videoLoader),
      localizer(localizer),
      player(player),
      videoFile(std::move(videoFile)),
      videoData(std::move(videoData)) {}

void VideoLoader::Prewarm(Callback<> onComplete) {
    // A clip handed over at construction goes straight to preparing and is not released in
    // OnDestroy, because holdsClip stays false.
    if (videoData) {
        RestartSequence(loading, Prepare(videoData, std::move(onComplete)));
        return;
    }
    state = VideoLoaderState::Loading;
    RestartSequence(loading, Load(std::move(onComplete)));
}

// Each early exit still calls back, so a renderer that counts its loaders is not left waiting for
// a clip that could not be found.
Sequence VideoLoader::Load(Callback<> onComplete) {
    if (!videoLoader) co_return onComplete();
    if (!videoLoader->IsLoaded(videoFile)) {
        co_await videoLoader->LoadAssetByGUID(videoFile);
        // Set only when this loader asked for the load itself. A clip that was already there is
        // used but not released by it.
        holdsClip = true;
    }
    const auto clip = videoLoader->FindById(videoFile);
    if (!clip) co_return onComplete();
    co_await Prepare(clip, std::move(onComplete));
}

Sequence VideoLoader::Prepare(std::shared_ptr<VideoData> clip, Callback<> onComplete) {
    if (!clip || !clip->Object()) {
        state = VideoLoaderState::Error;
        co_return onComplete();
    }
    player.SetClip(clip->Object());
    const auto& languages = clip->Object().AudioLanguages();
    for (std::size_t track = 0; track < languages.size(); ++track) {
        // Without a localizer each track is enabled. With one, a track plays only if its language
        // is accepted.
        player.EnableAudioTrack(track, !localizer || localizer->IsValidAudioTrack(languages[track]));
    }
    if (!player.IsPrepared()) co_await player.Prepare();
    // The state changes before the callback, so that whoever is called already sees Ready.
    state = VideoLoaderState::Ready;
    onComplete();
}

void VideoLoader::OnDestroy() {
    if (holdsClip && videoLoader) videoLoader->ReleaseAssets({videoFile});
}

// ---- Groups

namespace VideoGroupExtensions {

namespace {

void PlayFromStart(VideoPlayer& player) {
    // Stop only pauses a player, so without the rewind a replay would carry on from the middle.
    player.Rewind();
    player.Play();
}

} // namespace

// Both results are cleared first, so an empty group leaves a play time of 0 and no longest clip.
std::vector<int> PlayVideoGroup(const VideoGroup& group, float& playTime,
                                std::optional<int>& longestVideoPlayed) {
    playTime = 0;
    longestVideoPlayed.reset();
    if (!group.HasVideo()) return {};
    switch (group.playbackMode) {
    case VideoGroup::PlaybackMode::AllVideos:
        return PlayAllVideos(group, playTime, longestVideoPlayed);
    case VideoGroup::PlaybackMode::RandomVideo:
        return PlayRandomVideo(group, playTime, longestVideoPlayed);
    }
    return {};
}

std::vector<int> PlayRandomVideo(const VideoGroup& group, float& playTime,
                                 std::optional<int>& longestVideoPlayed) {
    playTime = 0;
    longestVideoPlayed.reset();
    std::vector<int> played;
    if (!group.HasVideo()) return played;
    // The check for an empty group has to come first, as there would be no place to draw from.
    const int index = ListUtils::Generator().Next(static_cast<int>(group.videoPlayers.size()));
    // If the player drawn is gone, nothing plays and no other is tried; longestVideoPlayed stays
    // empty.
    if (VideoPlayer* player = group.videoPlayers[static_cast<std::size_t>(index)].Get()) {
        PlayFromStart(*player);
        playTime = player->Length();
        longestVideoPlayed = index;
        played.push_back(index);
    }
    return played;
}

// Starts each player that still exists, but lists only those that set a new record length. Lengths
// of 2, 5 and 3 seconds start all three, list places 0 and 1, and give a play time of 5 with place
// 1 as the longest. A clip of length 0 plays without being listed.
std::vector<int> PlayAllVideos(const VideoGroup& group, float& playTime,
                               std::optional<int>& longestVideoPlayed) {
    playTime = 0;
    longestVideoPlayed.reset();
    std::vector<int> played;
    float longest = 0;
    for (std::size_t i = 0; i < group.videoPlayers.size(); ++i) {
        VideoPlayer* player = group.videoPlayers[i].Get();
        if (!player) continue;
        if (player->Length() > longest) {
            longest = player->Length();
            playTime = longest;
            longestVideoPlayed = static_cast<int>(i);
            played.push_back(static_cast<int>(i));
        }
        PlayFromStart(*player);
    }
    return played;
}

} // namespace VideoGroupExtensions

// ---- Playing a group

VideoRenderer::VideoRenderer(VideoGroup videoGroup, bool useLoadingPanel)
    : videoGroup(std::move(videoGroup)), useLoadingPanel(useLoadingPanel) {}

void VideoRenderer::Prewarm(Callback<> done) {
    if (isPrepared) return done();
    onPrewarmDone = std::move(done);
    std::vector<VideoLoader*> started;
    for (const auto& player : videoGroup.videoPlayers) {
        auto* loader = player ? player->GetNode().Get<VideoLoader>() : nullptr;
        // Only loaders that have not begun are started and counted; one that is loading, ready or
        // failed adds nothing to the wait.
        if (loader && loader->State() == VideoLoaderState::Awake) started.push_back(loader);
    }
    // The full count is fixed before the first loader starts. If it grew along with the starts, a
    // loader that calls back at once could bring it to 0 while others were still to come.
    prewarmCount = static_cast<int>(started.size());
    // With nothing to load, the group is as ready as it will be.
    if (prewarmCount == 0) {
        isPrepared = true;
        return std::exchange(onPrewarmDone, {})();
    }
    // Balanced by the dismissal in PrepareCompleted. The returns above come before it, so they
    // need no dismissal.
    if (useLoadingPanel) MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    for (auto* loader : started)
        loader->Prewarm(Callback<>(*this, &VideoRenderer::PrepareCompleted));
}

// Loaders call back after a failure too, so a prepared group is one whose loaders have all
// answered, not one whose clips can all be played.
void VideoRenderer::PrepareCompleted() {
    --prewarmCount;
    if (prewarmCount > 0 || isPrepared) return;
    // Set before the callback, because PlayfieldAnimation::CheckPrewarm reads it from there.
    isPrepared = true;
    onPrewarmDone();
    if (useLoadingPanel) MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

std::vector<int> VideoRenderer::PlayVideo(std::optional<float> overrideTime) {
    float playTime = 0;
    std::optional<int> longest;
    const auto played = VideoGroupExtensions::PlayVideoGroup(videoGroup, playTime, longest);
    // With no longest clip there is no length to time, so neither the begin nor the end is
    // announced.
    if (!longest) return played;
    playbackTime = overrideTime.value_or(playTime);
    const VideoPlayer* player = videoGroup.videoPlayers[static_cast<std::size_t>(*longest)].Get();
    const bool looping = player && player->loop;
    // A wait still running from an earlier playing is dropped, and its completion message is never
    // sent.
    RestartSequence(playingAnim, WaitForEnd(playbackTime, looping));
    // Has to follow the start of the players, since Show enables only the pictures of those that
    // are playing. In random mode this keeps the others hidden.
    Show();
    MessageCenter::QueueMessage<MessageID::PlayfieldAnimationBegan>(looping);
    return played;
}

// A looping clip is also reported as complete after one play time; the flag lets listeners tell
// the two apart.
Sequence VideoRenderer::WaitForEnd(float seconds, bool looping) {
    co_await Seconds(seconds);
    MessageCenter::QueueMessage<MessageID::PlayfieldAnimationComplete>(looping);
    playingAnim = {};
}

void VideoRenderer::Show() {
    for (const auto& handle : videoGroup.videoPlayers) {
        VideoPlayer* player = handle.Get();
        if (!player) continue;
        if (auto* image = player->GetNode().Get<Image>()) image->SetEnabled(player->IsPlaying());
    }
}

// Cancels the timer without a completion message, unlike Stop. The players themselves are not
// paused; only their pictures go.
void VideoRenderer::Hide() {
    playingAnim.Stop();
    playingAnim = {};
    for (const auto& handle : videoGroup.videoPlayers) {
        VideoPlayer* player = handle.Get();
        if (auto* image = player ? player->GetNode().Get<Image>() : nullptr) image->SetEnabled(false);
    }
}

void VideoRenderer::Stop() {
    if (playingAnim.IsRunning()) {
        playingAnim.Stop();
        playingAnim = {};
        // The timer can no longer report the end, so it is reported here. The flag is false even
        // if the clip was looping.
        MessageCenter::QueueMessage<MessageID::PlayfieldAnimationComplete>(false);
    }
    for (const auto& handle : videoGroup.videoPlayers) {
        if (VideoPlayer* player = handle.Get(); player && player->IsPlaying()) player->Pause();
    }
}

} // namespace varelon
