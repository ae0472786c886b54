#pragma once

#include "board/tiles/tile_type.h"
#include "content/assets/asset_data.h"
#include "content/assets/asset_loader.h"
#include "content/audio/sound_group.h"
#include "platform/engine/component.h"
#include "platform/engine/templates.h"
#include "platform/video/color_key.h"
#include "platform/video/video_clip.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class Animator;
class CharmData;
class EnemyGoal;
class Image;
class LocaleData;
class ParticleSystem;
class PuzzleArtTheme;
class PuzzleBoard;
class SpriteRenderer;
class VideoPlayer;

enum class PlayfieldStateType : std::int32_t {
    Idle = 0,
    MatchA = 1,
    MatchB = 2,
    MatchC = 3,
    EnemyAttack = 4,
    Charm = 5,
    FlurryStart = 6,
    Victory = 7,
    OutOfMoves = 8,
    Defeat = 9,
    NotUsed = 10,
};
BOOST_DESCRIBE_ENUM(PlayfieldStateType, Idle, MatchA, MatchB, MatchC, EnemyAttack, Charm, FlurryStart,
                    Victory, OutOfMoves, Defeat, NotUsed)

/// A character clip of the stage.
class VideoData final : public AssetData<VideoClipRef> {};
BOOST_DESCRIBE_STRUCT(VideoData, (AssetData<VideoClipRef>), ())

/// What one state of the stage shows and plays; a charm may bring its own for some states.
class PlayfieldStateInfo final : public Asset {
public:
    static bool IsMatchState(PlayfieldStateType state);

    PlayfieldStateType State = PlayfieldStateType::NotUsed;
    /// The special, or pair of specials, that picks this match state; B is 0 for a single special.
    TileType TileTypeA = TileType::Empty;
    TileType TileTypeB = TileType::Empty;
    /// The GUID of a VideoData; may be empty.
    std::string VideoID;
    /// How the clip's picture is cut out of its background; none shows the clip as it is.
    std::optional<ColorKey> ChromaKeyMat = ColorKey{};
    SoundGroup Audio;
    TemplateRef CharacterPrefab;
};
BOOST_DESCRIBE_STRUCT(PlayfieldStateInfo, (Asset),
                      (State, TileTypeA, TileTypeB, VideoID, ChromaKeyMat, Audio, CharacterPrefab))

/// One state of the stage: its clip, figure and sound. It plays whenever its node becomes active, which the
/// stage's animation does.
class PlayfieldState final : public Component {
public:
    PlayfieldState(std::shared_ptr<const PlayfieldStateInfo> info, Node* allyAnchor);

    /// Takes the clip and the player that shows it; false without them.
    bool Setup(std::shared_ptr<VideoData> video, VideoPlayer* player, std::function<void()> onComplete);
    void Play();
    void ApplyOverride(std::shared_ptr<const PlayfieldStateInfo> override);
    void OnComplete();

    const PlayfieldStateInfo& StateInfo() const {
        return *info;
    }

    VideoPlayer* Player() const;

    /// Where the state's character figure stands.
    Node* AllyAnchor() const {
        return allyAnchor.Get();
    }
    /// The figure made for the state, if it has one.
    Node* CharacterInstance() const {
        return characterInstance.Get();
    }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<const PlayfieldStateInfo> info;
    Handle<Node> allyAnchor;
    Handle<VideoPlayer> videoPlayer;
    /// The picture that the clip is drawn into.
    Handle<Image> videoImage;
    Handle<Node> characterInstance;
    bool isInitialized = false;
    bool hasVideoData = false;
    std::function<void()> onCompleteAction;
};

/// The stage behind the board, with its state machine: reactions to specials, the charm, the enemy, and the
/// end of the level. It says when a reaction begins and ends, so that the board waits for it.
class Playfield final : public Component {
public:
    static constexpr const char* kStateID = "State";
    static constexpr const char* kFadeID = "FadeOut";
    static constexpr const char* kIdleStateName = "Idle";

    Playfield(Animator& stateAnimator, std::vector<Handle<PlayfieldState>> states, Node* videoPlayerAnchor,
              SpriteRenderer* localeImage, ParticleSystem* vfx);

    void Setup();
    void SetLocale(const LocaleData& locale);
    void SetPlayerActor(const std::shared_ptr<CharmData>& charm);
    PlayfieldState* GetState(PlayfieldStateType type) const;

    bool TriggerState(PlayfieldStateType type);
    bool TriggerStateForSpecial(TileType tileType);
    bool TriggerStateForCombo(TileType tileType);
    void PlayState(PlayfieldStateType type);
    bool TriggerEnemyAttackState() {
        return TriggerState(PlayfieldStateType::EnemyAttack);
    }
    bool TriggerCharmState() {
        return TriggerState(PlayfieldStateType::Charm);
    }
    bool TriggerFlurry() {
        return TriggerVictory();
    }
    bool TriggerVictory();
    bool TriggerOutOfMovesState();
    bool ResetToIdleFromOutOfMoves();
    bool TriggerDefeatState();
    void EndAnimationState();
    void OnVideoComplete();

    // Called by the stage's animations at their key frames.
    void OnAnimationComplete();
    void OnEndStateAnimationComplete();
    void OnIdleCharactersReturn();
    void PlayTransitionVFX();

    PlayfieldStateType State() const;
    bool IsPlayingNonIdle() const {
        return isPlayingNonIdle;
    }
    Node* VideoPlayerAnchor() const {
        return videoPlayerAnchor.Get();
    }
    /// Shows the sprite of the level's locale.
    SpriteRenderer* LocaleImage() const {
        return localeImage.Get();
    }
    std::vector<PlayfieldState*> States() const;

private:
    void Start() override;
    void OnDestroy() override;
    void SetState(PlayfieldStateType type);
    void JumpToIdle();
    static bool IsFinal(PlayfieldStateType type);

    Animator& stateAnimator;
    std::vector<Handle<PlayfieldState>> states;
    Handle<Node> videoPlayerAnchor;
    Handle<SpriteRenderer> localeImage;
    Handle<ParticleSystem> vfx;
    bool skipAnimations = false;
    bool isPlayingNonIdle = false;
    bool isWaitingForVideo = false;
};

/// Builds the art theme's stage, prepares its clips and reports `PlayfieldReady`, and hands the stage what
/// happens on the board.
class PlayfieldBackgroundDisplay final : public Component {
public:
    PlayfieldBackgroundDisplay(AssetLoader<VideoData>& videoLoader, AssetLoader<LocaleData>& localeLoader,
                               Node& playfieldAnchor, TemplateRef videoPlayerPrefab = {});

    Playfield* GetPlayfield() const {
        return playfield.Get();
    }

    /// Whether the enemy strikes now, its shown count having reached its turn limit. Whoever runs the battle
    /// knows the goal and supplies it; without it the stage shows no attack.
    std::function<bool(const Handle<EnemyGoal>&)> enemyAttackDue;

private:
    void Start() override;
    void OnDestroy() override;
    void OnArtThemeChanged(const std::shared_ptr<PuzzleArtTheme>& theme);
    Sequence LoadStage(std::shared_ptr<PuzzleArtTheme> theme);
    Sequence SetUpLocale(Playfield& stage);
    void ListenToTheBoard();

    AssetLoader<VideoData>& videoLoader;
    AssetLoader<LocaleData>& localeLoader;
    Node& playfieldAnchor;
    TemplateRef videoPlayerPrefab;
    Handle<Playfield> playfield;
    Handle<Node> stageNode;
    std::string artThemeID;
    std::string localeID;
    std::shared_ptr<CharmData> charmData;
    bool hasReceivedCharmData = false;
    SequenceHandle loading;
    std::vector<std::string> heldVideos;
    std::vector<std::string> heldLocales;
};

} // namespace varelon
