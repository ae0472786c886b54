#pragma once

#include "board_view/stage/playfield.h"
#include "content/assets/asset_loader.h"
#include "platform/engine/component.h"
#include "platform/library/callback.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Localizer;
class VideoPlayer;

enum class VideoLoaderState : std::int32_t { Awake = 0, Loading = 1, Ready = 2, Error = 3 };
BOOST_DESCRIBE_ENUM(VideoLoaderState, Awake, Loading, Ready, Error)

/// Beside a video player: loads its clip by GUID, lets through the audio tracks of the player's language, and
/// prepares the player.
class VideoLoader final : public Component {
public:
    VideoLoader(AssetLoader<VideoData>* videoLoader, Localizer* localizer, VideoPlayer& player,
                std::string videoFile, std::shared_ptr<VideoData> videoData = nullptr);

    /// Calls back when the player is prepared, or the clip could not be had.
    void Prewarm(Callback<> onComplete);

    VideoLoaderState State() const {
        return state;
    }
    VideoPlayer& Player() const {
        return player;
    }

private:
    void OnDestroy() override;
    Sequence Load(Callback<> onComplete);
    Sequence Prepare(std::shared_ptr<VideoData> clip, Callback<> onComplete);

    AssetLoader<VideoData>* videoLoader;
    Localizer* localizer;
    VideoPlayer& player;
    std::string videoFile;
    std::shared_ptr<VideoData> videoData;
    VideoLoaderState state = VideoLoaderState::Awake;
    bool holdsClip = false;
    SequenceHandle loading;
};

/// Video players that are played together, or one of them at random.
struct VideoGroup {
    enum class PlaybackMode { AllVideos = 0, RandomVideo = 1 };

    bool HasVideo() const {
        return !videoPlayers.empty();
    }

    std::vector<Handle<VideoPlayer>> videoPlayers;
    PlaybackMode playbackMode = PlaybackMode::AllVideos;
};

namespace VideoGroupExtensions {

/// Rewinds and plays the group's players by its mode. Answers the places of the players played that were
/// longer than every one before them, the longest last, and gives its length as `playTime`.
std::vector<int> PlayVideoGroup(const VideoGroup& group, float& playTime,
                                std::optional<int>& longestVideoPlayed);
/// Every player of the group.
std::vector<int> PlayAllVideos(const VideoGroup& group, float& playTime,
                               std::optional<int>& longestVideoPlayed);
/// One player of the group, picked at random.
std::vector<int> PlayRandomVideo(const VideoGroup& group, float& playTime,
                                 std::optional<int>& longestVideoPlayed);

} // namespace VideoGroupExtensions

/// Prewarms a group of clips, plays and shows them, and says on the bus when their playing begins and ends.
class VideoRenderer final : public Component {
public:
    VideoRenderer(VideoGroup videoGroup, bool useLoadingPanel);

    void Prewarm(Callback<> onPrewarmDone);
    void PrepareCompleted();
    /// With an override, the playing counts as over after that many seconds whatever the clips' lengths.
    std::vector<int> PlayVideo(std::optional<float> overrideTime = std::nullopt);
    void Show();
    void Hide();
    void Stop();

    bool IsPrepared() const {
        return isPrepared;
    }

private:
    Sequence WaitForEnd(float seconds, bool looping);

    VideoGroup videoGroup;
    bool useLoadingPanel;
    int prewarmCount = 0;
    Callback<> onPrewarmDone;
    SequenceHandle playingAnim;
    float playbackTime = 0;
    bool isPrepared = false;
};

} // namespace varelon
