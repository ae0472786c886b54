/*
 * Runs the animated stage of a level: it loads the stage for an art theme and turns board messages
 * into character animations and clips. The display builds the stage, gives its states their clips
 * and forwards messages through a handle. The Playfield chooses a state and writes it to the
 * animator's integer, from which State reads it back. A PlayfieldState plays its clip when enabled
 * and reports the end through the callback given to Setup, which leads to OnVideoComplete.
 * PlayfieldReady is sent as false when a load begins and as true when it ends.
 */
#include "board_view/stage/playfield.h"

#include "board/level/puzzle_board.h"
#include "board/tiles/tile_extensions.h"
#include "content/art/locale_data.h"
#include "content/art/puzzle_art_theme.h"
#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/render/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/video/video_player.h"
#include "platform/widgets/graphics/image.h"

#include <algorithm>

namespace varelon {
bool PlayfieldStateInfo::IsMatchState(PlayfieldStateType state) {
    return state == PlayfieldStateType::MatchA || state == PlayfieldStateType::MatchB ||
           state == PlayfieldStateType::MatchC;
}

// ---- One state

PlayfieldState::PlayfieldState(std::shared_ptr<const PlayfieldStateInfo> info, Node* allyAnchor)
    : info(info ? std::move(info) : std::make_shared<PlayfieldStateInfo>()), allyAnchor(allyAnchor) {}

VideoPlayer* PlayfieldState::Player() const {
    return videoPlayer.Get();
}

// Stores the completion callback ahead of the early return, so that a state without a clip can
// still report its end. The result tells the caller whether a player was taken on and needs
// preparing.
bool PlayfieldState::Setup(std::shared_ptr<VideoData> video, VideoPlayer* player,
                           std::function<void()> onComplete) {
    isInitialized = true;
    onCompleteAction = std::move(onComplete);
    // The old character goes first, so that a second Setup does not leave two of them on the
    // anchor.
    if (Node* old = characterInstance.Get()) old->Destroy();
    characterInstance = nullptr;
    if (info->CharacterPrefab) {
        Node& anchor = allyAnchor ? *allyAnchor.Get() : GetNode();
        characterInstance = info->CharacterPrefab.Instantiate(anchor);
    }
    if (!video || !player) return false;

    auto* image = player->GetNode().Get<Image>();
    // Hidden until Play gives it the player's picture; otherwise the image would show before there
    // is a clip to see.
    if (image) image->SetEnabled(false);
    videoImage = image;
    player->colorKey = info->ChromaKeyMat;
    player->SetClip(video->Object());
    player->ended.Add(Callback<>(*this, &PlayfieldState::OnComplete));
    videoPlayer = player;
    hasVideoData = true;
    return true;
}

void PlayfieldState::OnEnable() {
    Play();
}

// Starts the sound, then the clip if it is prepared. Without a prepared clip it reports completion
// at once, so that the field does not wait for a video that will never end. Before Setup it does
// nothing.
void PlayfieldState::Play() {
    if (!isInitialized) return;
    SoundGroupExtensions::PlaySoundGroup(info->Audio);
    VideoPlayer* player = videoPlayer.Get();
    if (hasVideoData && player && player->IsPrepared()) {
        // A clip already running is left alone rather than rewound; its own end will report
        // completion.
        if (player->IsPlaying()) return;
        if (auto* image = videoImage.Get()) {
            image->sprite = player->Picture();
            image->SetEnabled(true);
        }
        player->Rewind();
        player->Play();
        return;
    }
    if (onCompleteAction) onCompleteAction();
}

void PlayfieldState::OnComplete() {
    if (auto* image = videoImage.Get()) image->SetEnabled(false);
    if (onCompleteAction) onCompleteAction();
}

// Hides the picture only: leaving a state early does not call the completion callback.
void PlayfieldState::OnDisable() {
    if (auto* image = videoImage.Get()) image->SetEnabled(false);
}

// A null override keeps the present info, so info is never null after construction.
void PlayfieldState::ApplyOverride(std::shared_ptr<const PlayfieldStateInfo> override) {
    if (override) info = std::move(override);
}

// ---- The stage

Playfield::Playfield(Animator& stateAnimator, std::vector<Handle<PlayfieldState>> states,
                     Node* videoPlayerAnchor, SpriteRenderer* localeImage, ParticleSystem* vfx)
    : stateAnimator(stateAnimator),
      states(std::move(states)),
      videoPlayerAnchor(videoPlayerAnchor),
      localeImage(localeImage),
      vfx(vfx) {}

void Playfield::Start() {
    MessageCenter::AddListener<MessageID::SkipAnimations>(*this, [this](bool on) {
        // EndAnimationState sends no completion while skipping, so an animation under way is
        // reported as complete here instead.
        if (on && isPlayingNonIdle) MessageCenter::QueueMessage<MessageID::PlayfieldAnimationComplete>(false);
        skipAnimations = on;
    });
}

void Playfield::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::SkipAnimations>(*this);
}

// Drops the states whose nodes are gone, so an index into the result need not match the same index
// in the member list.
std::vector<PlayfieldState*> Playfield::States() const {
    std::vector<PlayfieldState*> live;
    for (const auto& state : states) {
        if (auto* each = state.Get()) live.push_back(each);
    }
    return live;
}

PlayfieldStateType Playfield::State() const {
    return static_cast<PlayfieldStateType>(stateAnimator.GetInt(kStateID));
}

// The flag follows the state written here, final ones included: a stage resting in Victory still
// counts as playing, and so turns specials away.
void Playfield::SetState(PlayfieldStateType type) {
    stateAnimator.SetInt(kStateID, static_cast<int>(type));
    isPlayingNonIdle = type != PlayfieldStateType::Idle;
}

void Playfield::JumpToIdle() {
    SetState(PlayfieldStateType::Idle);
    // Plays the idle state directly, besides setting the integer, so the change does not depend on
    // a transition in the animator.
    stateAnimator.Play(kIdleStateName);
}

void Playfield::Setup() {
    JumpToIdle();
    stateAnimator.SetBool(kFadeID, false);
}

void Playfield::SetLocale(const LocaleData& locale) {
    if (auto* image = localeImage.Get(); image && locale.Object()) image->sprite = locale.Object();
}

// Has to run before the clips are loaded, because an override replaces the info from which the
// video id, character prefab and colour key are read.
void Playfield::SetPlayerActor(const std::shared_ptr<CharmData>& charm) {
    if (!charm) return;
    for (const auto& record : charm->PlayfieldOverrides) {
        const auto info = record.Get();
        if (!info) continue;
        // An override for a state that this stage lacks is passed over.
        if (auto* state = GetState(info->State)) state->ApplyOverride(info);
    }
}

// The first live state of the type wins, so a duplicate further down the list is never found this
// way.
PlayfieldState* Playfield::GetState(PlayfieldStateType type) const {
    for (auto* state : States()) {
        if (state->StateInfo().State == type) return state;
    }
    return nullptr;
}

// Final states stay on screen after their animation: EndAnimationState does not send them back to
// idle.
bool Playfield::IsFinal(PlayfieldStateType type) {
    return type == PlayfieldStateType::Victory || type == PlayfieldStateType::OutOfMoves ||
           type == PlayfieldStateType::Defeat;
}

void Playfield::PlayState(PlayfieldStateType type) {
    SetState(type);
    stateAnimator.SetBool(kFadeID, false);
    // Makes OnAnimationComplete hold back, so that the state ends with its video, or from Play
    // when it has no prepared clip.
    isWaitingForVideo = true;
    MessageCenter::QueueMessage<MessageID::PlayfieldAnimationBegan>(false);
}

// Interrupts whatever is playing, unlike the triggers for specials. The interrupted animation is
// reported as complete before the new one begins, even if the new type then turns out to have no
// state. While animations are skipped the answer is still true for a known type, though nothing
// plays.
bool Playfield::TriggerState(PlayfieldStateType type) {
    if (states.empty()) return false;
    if (isPlayingNonIdle) {
        JumpToIdle();
        MessageCenter::QueueMessage<MessageID::PlayfieldAnimationComplete>(false);
    }
    if (!GetState(type)) return false;
    if (!skipAnimations) PlayState(type);
    return true;
}

// Chooses among the match states that have no second type. An exact match of the first type ends
// the search; failing that, the highest value that shares a flag with the tile wins. For a tile of
// value 4, candidates of 6 and 12 both share its flag and 12 is taken, but a candidate of 4 would
// beat both.
bool Playfield::TriggerStateForSpecial(TileType tileType) {
    if (isPlayingNonIdle) return false;
    if (HasAny(tileType, TileType::Double) || TileExtensions::IsMultiType(tileType))
        return TriggerStateForCombo(tileType);

    const auto all = States();
    const PlayfieldState* chosen = nullptr;
    // Starts at 1, so the first live state is never a candidate, here or for combos.
    for (std::size_t i = 1; i < all.size(); ++i) {
        const auto& info = all[i]->StateInfo();
        if (!PlayfieldStateInfo::IsMatchState(info.State) || info.TileTypeB != TileType::Empty) continue;
        if (info.TileTypeA == tileType) {
            chosen = all[i];
            break;
        }
        const bool larger =
            !chosen || ToUnderlying(info.TileTypeA) > ToUnderlying(chosen->StateInfo().TileTypeA);
        if (HasAny(info.TileTypeA, tileType) && ToUnderlying(info.TileTypeA) > 1 && larger) chosen = all[i];
    }
    if (!chosen) return false;
    PlayState(chosen->StateInfo().State);
    return true;
}

// Takes the match state whose two types together agree best with the tile, considering only states
// that have a second type.
bool Playfield::TriggerStateForCombo(TileType tileType) {
    if (isPlayingNonIdle) return false;
    const auto all = States();
    const PlayfieldState* chosen = nullptr;
    int best = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
        const auto& info = all[i]->StateInfo();
        if (!PlayfieldStateInfo::IsMatchState(info.State) || info.TileTypeB == TileType::Empty) continue;
        const int count = TileExtensions::GetTypeMatchCount(tileType, info.TileTypeA | info.TileTypeB);
        // Strictly greater, so the earlier state keeps a tie and a count of 0 is never chosen:
        // counts of 1, 2 and 2 pick the second state.
        if (count > best) {
            best = count;
            chosen = all[i];
        }
    }
    if (!chosen) return false;
    PlayState(chosen->StateInfo().State);
    return true;
}

bool Playfield::TriggerVictory() {
    // Read before TriggerState, which may reset the animator to idle. Victory and defeat shut each
    // other out, but either may follow OutOfMoves.
    const auto now = State();
    if (now == PlayfieldStateType::Victory || now == PlayfieldStateType::Defeat) return false;
    return TriggerState(PlayfieldStateType::Victory);
}

bool Playfield::TriggerDefeatState() {
    const auto now = State();
    if (now == PlayfieldStateType::Victory || now == PlayfieldStateType::Defeat) return false;
    return TriggerState(PlayfieldStateType::Defeat);
}

bool Playfield::TriggerOutOfMovesState() {
    // Running out of moves does not replace an ending already on show, nor restart itself.
    if (IsFinal(State())) return false;
    return TriggerState(PlayfieldStateType::OutOfMoves);
}

// The way back to play once more turns are granted, needed because OutOfMoves is final and does
// not fall back to idle by itself.
bool Playfield::ResetToIdleFromOutOfMoves() {
    if (State() != PlayfieldStateType::OutOfMoves) return false;
    JumpToIdle();
    return true;
}

void Playfield::OnVideoComplete() {
    isWaitingForVideo = false;
    EndAnimationState();
}

// An animation that finishes before its video is ignored; OnVideoComplete ends the state later.
void Playfield::OnAnimationComplete() {
    if (!isWaitingForVideo) EndAnimationState();
}

void Playfield::EndAnimationState() {
    // A final state is left in the animator, where the victory, defeat and out-of-moves triggers
    // look for it.
    if (!IsFinal(State())) SetState(PlayfieldStateType::Idle);
    if (!skipAnimations) MessageCenter::QueueMessage<MessageID::PlayfieldAnimationComplete>(false);
}

void Playfield::OnEndStateAnimationComplete() {
    if (!skipAnimations) MessageCenter::QueueMessage<MessageID::PlayfieldAnimationComplete>(false);
}

void Playfield::OnIdleCharactersReturn() {
    MessageCenter::QueueMessage<MessageID::PlayfieldCharactersReturn>(false);
}

void Playfield::PlayTransitionVFX() {
    if (auto* particles = vfx.Get(); particles && !skipAnimations) particles->Play();
}

// ---- Building the stage

PlayfieldBackgroundDisplay::PlayfieldBackgroundDisplay(AssetLoader<VideoData>& videoLoader,
                                                       AssetLoader<LocaleData>& localeLoader,
                                                       Node& playfieldAnchor, TemplateRef videoPlayerPrefab)
    : videoLoader(videoLoader),
      localeLoader(localeLoader),
      playfieldAnchor(playfieldAnchor),
      videoPlayerPrefab(std::move(videoPlayerPrefab)) {}

void PlayfieldBackgroundDisplay::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(*this,
                                                        [this](const std::shared_ptr<PuzzleBoard>& board) {
                                                            if (board) localeID = board->LocaleID;
                                                        });
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this,
                                                           &PlayfieldBackgroundDisplay::OnArtThemeChanged);
    MessageCenter::AddListener<MessageID::SetBoonspark, std::shared_ptr<CharmData>>(
        *this, [this](const std::shared_ptr<CharmData>& charm) {
            charmData = charm;
            // Set even for a null charm, so that a level without one does not hold up LoadStage.
            // The flag is not cleared again, so later loads go on at once with the last charm
            // received.
            hasReceivedCharmData = true;
        });
    ListenToTheBoard();
}

void PlayfieldBackgroundDisplay::ListenToTheBoard() {
    // Looks the stage up when a message arrives, not when the listener is added, because a change
    // of theme replaces it. Messages that come while there is no stage do nothing.
    const auto stage = [this] { return playfield.Get(); };
    MessageCenter::AddListener<MessageID::SpecialClear>(*this, [stage](const TileHandle& handle) {
        const IPuzzleTile* tile = handle.Get();
        // Basic tiles are filtered out here, whereas SpecialInteraction below passes on whatever
        // type its tile has.
        if (auto* field = stage();
            field && tile && !TileExtensions::IsTypeMatch(tile->SpecialBreakType(), TileType::Basic)) {
            field->TriggerStateForSpecial(tile->SpecialBreakType());
        }
    });
    MessageCenter::AddListener<MessageID::SpecialInteraction>(*this, [stage](const TileHandle& handle) {
        const IPuzzleTile* tile = handle.Get();
        if (auto* field = stage(); field && tile) field->TriggerStateForSpecial(tile->SpecialBreakType());
    });
    MessageCenter::AddListener<MessageID::CharmEffectActivated>(*this, [stage] {
        if (auto* field = stage()) field->TriggerCharmState();
    });
    MessageCenter::AddListener<MessageID::EnemyTurnsChanged>(
        *this, [this, stage](const Handle<EnemyGoal>& goal) {
            // Without an enemyAttackDue function no attack is ever shown.
            if (auto* field = stage(); field && enemyAttackDue && enemyAttackDue(goal))
                field->TriggerEnemyAttackState();
        });
    MessageCenter::AddListener<MessageID::OutOfMoves>(*this, [stage] {
        if (auto* field = stage()) field->TriggerOutOfMovesState();
    });
    MessageCenter::AddListener<MessageID::AddTurns>(*this, [stage](int count) {
        // A count of zero or less leaves the out-of-moves state standing.
        if (auto* field = stage(); field && count > 0) field->ResetToIdleFromOutOfMoves();
    });
    MessageCenter::AddListener<MessageID::PuzzleFlurryTriggered>(*this, [stage] {
        if (auto* field = stage()) field->TriggerFlurry();
    });
    MessageCenter::AddListener<MessageID::PuzzleVictory>(*this, [stage] {
        if (auto* field = stage()) field->TriggerVictory();
    });
    MessageCenter::AddListener<MessageID::PuzzleDefeat>(*this, [stage] {
        if (auto* field = stage()) field->TriggerDefeatState();
    });
}

void PlayfieldBackgroundDisplay::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::ArtThemeChanged>(*this);
    MessageCenter::RemoveListener<MessageID::SetBoonspark>(*this);
    MessageCenter::RemoveListener<MessageID::SpecialClear>(*this);
    MessageCenter::RemoveListener<MessageID::SpecialInteraction>(*this);
    MessageCenter::RemoveListener<MessageID::CharmEffectActivated>(*this);
    MessageCenter::RemoveListener<MessageID::EnemyTurnsChanged>(*this);
    MessageCenter::RemoveListener<MessageID::OutOfMoves>(*this);
    MessageCenter::RemoveListener<MessageID::AddTurns>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleFlurryTriggered>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleVictory>(*this);
    MessageCenter::RemoveListener<MessageID::PuzzleDefeat>(*this);
    // The held lists name only assets that this object loaded itself; those found already loaded
    // are not released here.
    if (!heldVideos.empty()) videoLoader.ReleaseAssets(heldVideos);
    if (!heldLocales.empty()) localeLoader.ReleaseAssets(heldLocales);
}

void PlayfieldBackgroundDisplay::OnArtThemeChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    // Delivered immediately, so that listeners hear the stage is not ready before the restarted
    // load can queue its true.
    MessageCenter::QueueMessage<MessageID::PlayfieldReady>(false, Delivery::Immediate);
    RestartSequence(loading, LoadStage(theme));
}

// Builds the stage, then sets up its locale, charm overrides and clips in that order. Each way out
// of the function queues PlayfieldReady(true), including the ones that give up.
Sequence PlayfieldBackgroundDisplay::LoadStage(std::shared_ptr<PuzzleArtTheme> theme) {
    // Whatever is missing is logged and passed over: the board must not wait for ever for its stage.
    if (!theme) {
        Log::Error("The level has no art theme, so it has no stage.");
        MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
        co_return;
    }
    // The same theme counts only while its stage is still alive; then the stage is merely set back
    // to idle and keeps what it has loaded.
    const bool sameTheme = theme->ObjectID() == artThemeID && playfield;
    if (!sameTheme) {
        artThemeID = theme->ObjectID();
        if (Node* old = stageNode.Get()) old->Destroy();
        stageNode = nullptr;
        // Cleared before the theme is asked for its background, so that a theme without one ends
        // in the error below rather than with the old stage.
        playfield = nullptr;
        if (const auto& stage = theme->Object().playfieldBackground) {
            Node& made = stage.Instantiate(playfieldAnchor);
            stageNode = made;
            playfield = made.Get<Playfield>();
        }
    }
    Playfield* stage = playfield.Get();
    if (!stage) {
        Log::Error("Did not create a playfield for the level!");
        MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
        co_return;
    }
    stage->Setup();
    if (sameTheme) {
        MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
        co_return;
    }

    co_await SetUpLocale(*stage);

    // Readiness is held back until SetBoonspark has arrived once, since the charm decides which
    // clips the states need.
    co_await Until([this] { return hasReceivedCharmData; });
    if (Playfield* still = playfield.Get()) still->SetPlayerActor(charmData);

    for (PlayfieldState* state : stage->States()) {
        // Copied, because the id is used again after the waits below, when the state's info could
        // have been replaced.
        const std::string id = state->StateInfo().VideoID;
        std::shared_ptr<VideoData> video;
        if (!id.empty()) {
            if (!videoLoader.IsLoaded(id)) {
                co_await videoLoader.LoadAssetByGUID(id);
                heldVideos.push_back(id);
            }
            video = videoLoader.FindById(id);
        }
        Node* anchor = stage->VideoPlayerAnchor();
        if (!video || !videoPlayerPrefab || !anchor) {
            // The state still gets its callback: with no clip, Play calls it at once and the field
            // returns to idle, unless the state is final.
            state->Setup(nullptr, nullptr, [this] {
                if (auto* field = playfield.Get()) field->OnVideoComplete();
            });
            continue;
        }
        Node& made = videoPlayerPrefab.Instantiate(*anchor);
        auto* player = made.Get<VideoPlayer>();
        // The callback finds the field through the handle, so a clip that ends after the stage has
        // gone does nothing.
        const bool ready = state->Setup(video, player, [this] {
            if (auto* field = playfield.Get()) field->OnVideoComplete();
        });
        if (ready && player) {
            // A clip that won't prepare only loses its picture.
            if (!co_await player->Prepare())
                Log::Warning("A clip of the stage could not be prepared: {}", id);
        }
    }
    // Clips are prepared one after another, so this is sent after the last of them has succeeded
    // or failed.
    MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
}

// Leaves the stage's own picture in place when the level names no locale or the asset cannot be
// found after loading.
Sequence PlayfieldBackgroundDisplay::SetUpLocale(Playfield& stage) {
    if (localeID.empty()) {
        Log::Info("The level names no locale, so its stage shows none.");
        co_return;
    }
    // A copy, so that a board starting during the wait cannot change which asset is recorded and
    // looked up.
    const std::string id = localeID;
    if (!localeLoader.IsLoaded(id)) {
        co_await localeLoader.LoadAssetByGUID(id);
        heldLocales.push_back(id);
    }
    if (const auto locale = localeLoader.FindById(id)) stage.SetLocale(*locale);
}

} // namespace varelon
