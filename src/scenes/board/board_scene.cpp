/*
 * Assembles the board scene and registers the templates behind its backdrops, stage and HUD.
 * BuildBoardScene makes the board's nodes first, because several installers take pointers to them
 * and to the camera, then adds the components and panels, one of which resolves a service as it is
 * built. The stage runs on an integer parameter of an Animator: a value picks a clip that shows
 * the matching PlayfieldState nodes, moves the actor and calls back into the Playfield. Stage
 * therefore makes the states before the Playfield, and the Playfield before the clips.
 */
#include "scenes/board/board_scene.h"

#include "battle/enemy/enemy_goal.h"
#include "board/board_installer.h"
#include "board/goals/goal_factory_installer.h"
#include "board/grid/board_host.h"
#include "board_view/camera/board_framing.h"
#include "board_view/effects/board_impact.h"
#include "board_view/effects/haptics.h"
#include "board_view/faces/expression_manager.h"
#include "board_view/graphics/tile_press_feedback.h"
#include "board_view/hints/tile_hint_display.h"
#include "board_view/stage/playfield.h"
#include "content/assets/asset_manager.h"
#include "core/tween/lerp_tool.h"
#include "flow/composition/board_view_installer.h"
#include "flow/composition/charm_effect_installer.h"
#include "flow/composition/enemy_ability_installer.h"
#include "flow/composition/friendly_installer.h"
#include "flow/composition/player_bonus_installer.h"
#include "flow/hearts/player_heart_tracker.h"
#include "flow/levels/puzzle_loader.h"
#include "flow/loading/scene_loader.h"
#include "flow/startup/asset_load.h"
#include "flow/tutorials/gameplay_tutorial_manager.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/text/enum_names.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/video/video_player.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/ui_rect.h"
#include "scenes/board/board_hud.h"
#include "scenes/board/board_sounds.h"
#include "scenes/board/charm_looks.h"
#include "scenes/board/hud_widgets.h"
#include "scenes/board/out_of_moves_panels.h"
#include "scenes/initial_scene.h"
#include "scenes/kit/kit.h"
#include "scenes/map/store_panels.h"
#include "scenes/scenery/harbour.h"
#include "scenes/scenery/orchard.h"
#include "scenes/scenery/peak.h"
#include "scenes/scenery/pibbo.h"
#include "scenes/tutorials/tutorial_overlay.h"
#include "scenes/victory/level_end_panels.h"

namespace varelon {
namespace {

/// "TutorialMoments/Board".
constexpr const char* kBoardTutorialMoments = "bd6a310ee643411434ecaa7be75cc05b";

/// The board's way back to the map, and the hearts that a restart needs.
class MapBoardHost final : public Service, public IBoardHost {
public:
    MapBoardHost(SceneLoader& scenes, const PlayerHeartTracker& hearts) : scenes(scenes), hearts(hearts) {}

    int CurrentHearts() const override {
        // Asked of the tracker at each call and not cached, so a heart won or lost during the
        // level counts at once.
        return hearts.CurrentHearts();
    }

    void LoadMenuScene() override {
        scenes.LoadMenuScene();
    }

private:
    // Both are borrowed, not owned, so they must outlive this host.
    SceneLoader& scenes;
    const PlayerHeartTracker& hearts;
};

/// The wiggle of a hinted tile: a sway and a swell of its art.
void HintDisplay(Node& node) {
    auto& wiggle = node.Add<LerpTool>();
    wiggle.animDuration = 1.1f;
    wiggle.isLooping = true;
    // Neither item is given a node to act on; each is paired with the name "Sprite" when it is
    // handed to TileHintDisplay below.
    LerpToolItem sway;
    sway.property = LerpToolProperty::RotationZ;
    // The curve blends between the two rotations, so 0.5 is upright: the art swings to 12 degrees
    // at a quarter of the loop and to -12 at three quarters. It ends on the value it starts with,
    // so that the loop has no visible jump.
    sway.animCurve = Curve::Smooth({{0, 0.5f}, {0.25f, 1}, {0.5f, 0.5f}, {0.75f, 0}, {1, 0.5f}});
    sway.animStartRotation = {0, 0, -12};
    sway.animEndRotation = {0, 0, 12};
    LerpToolItem swell;
    swell.property = LerpToolProperty::Scale;
    // Goes out and back within one loop: scale 1 at the start, 1.14 halfway, 1 again at the end,
    // where the next loop takes over.
    swell.animCurve = Curve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    swell.animStartScale = Vec3(1);
    swell.animEndScale = Vec3(1.14f);
    node.Add<TileHintDisplay>(
        wiggle, std::vector<TileHintDisplay::TemplateItem>{{"Sprite", sway}, {"Sprite", swell}});
}

void Backdrop(Node& node) {
    // Shares the Background layer with the stage's canvas, whose order is 0; the lower order keeps
    // the scenery behind Pibbo.
    node.Add<Canvas>(Sorting{SortingLayer::Background, -10});
    Kit kit(node);
    Orchard(kit);
}

// ---- The stage: Pibbo above the board, who reacts to what happens there.

struct StageState {
    // One row of the table in StageStates, filled by position, so the order of these fields must
    // match the order of the values there.
    PlayfieldStateType state;
    // A row that stops early, as Idle does, gets Empty from these defaults; a row that writes {}
    // gets a value-initialised TileType instead.
    TileType tileTypeA = TileType::Empty;
    TileType tileTypeB = TileType::Empty;
    // May be empty, in which case the state's Audio is left as it was constructed.
    std::string_view sound;
    /// The GUID of Pibbo's clip.
    std::string_view clip;
};

// The GUIDs of Pibbo's clips, which their data files pin.
constexpr std::string_view kHopClip = "8e5cc035ec8d81a6e036afc0e34d27a0";
constexpr std::string_view kSpinClip = "bf3534bf21e7ca975fffeb27db6c6619";
// Shared by both MatchC rows, the charm and the victory, so a new clip here changes all of them.
constexpr std::string_view kCheerClip = "ca0904b1cd10cfc77982d3fc63215af3";
constexpr std::string_view kWorryClip = "d0d97add2ee8fb7daf7629b3f0febb01";
constexpr std::string_view kSadClip = "d9e2a33a3c19b4eeca6ef5b0f06ba314";
constexpr std::string_view kFlinchClip = "81d56b9d87aebe311a3bd6b88aa9bcd5";

/// A clip of Pibbo on the stage, keyed out of its green.
void StageClip(Node& node) {
    node.SetName("Clip");
    UiRect::Of(node).SetSize({330, 330});
    // The clip is only looked at; its image must not catch taps.
    node.Add<Image>().takesHits = false;
    auto& player = node.Add<VideoPlayer>();
    player.colorKey = ColorKey{};
}

// The stage's states, each on a child of its own that it shows while it plays.
std::vector<Handle<PlayfieldState>> StageStates(Node& node, Node& actor) {
    // A state may have several rows, told apart by their tile types: MatchA has one for row clears
    // and one for column clears, and MatchC has two as well. Each row becomes a PlayfieldState of
    // its own.
    const StageState kStates[] = {
        {PlayfieldStateType::Idle},
        {PlayfieldStateType::MatchA, TileType::RowClear, {}, {}, kHopClip},
        {PlayfieldStateType::MatchA, TileType::ColumnClear, {}, {}, kHopClip},
        {PlayfieldStateType::MatchB, TileType::BoxClear, {}, {}, kSpinClip},
        {PlayfieldStateType::MatchC, TileType::ColorClear, {}, BoardSounds::kCheer, kCheerClip},
        {PlayfieldStateType::MatchC, TileType::ColumnClear | TileType::RowClear, TileType::BoxClear,
         BoardSounds::kCheer, kCheerClip},
        {PlayfieldStateType::Charm, {}, {}, BoardSounds::kCheer, kCheerClip},
        {PlayfieldStateType::EnemyAttack, {}, {}, BoardSounds::kWorry, kFlinchClip},
        {PlayfieldStateType::Victory, {}, {}, BoardSounds::kCheer, kCheerClip},
        {PlayfieldStateType::OutOfMoves, {}, {}, BoardSounds::kWorry, kWorryClip},
        {PlayfieldStateType::Defeat, {}, {}, BoardSounds::kSad, kSadClip},
    };
    std::vector<Handle<PlayfieldState>> states;
    for (const auto& described : kStates) {
        auto info = std::make_shared<PlayfieldStateInfo>();
        info->State = described.state;
        info->TileTypeA = described.tileTypeA;
        info->TileTypeB = described.tileTypeB;
        if (!described.sound.empty()) info->Audio = BoardSounds::Of(described.sound);
        info->VideoID = described.clip;
        // Named after the state alone, so the two rows of MatchA give two holders with the same
        // name; tell them apart by their tile types, not by a search for the name.
        Node& holder = node.AddChild(std::string(EnumName(described.state)));
        // Hidden from the start, or every state would be on view at once; the animator's clips
        // show a holder while its state plays.
        holder.SetActive(false);
        states.emplace_back(holder.Add<PlayfieldState>(info, &actor));
    }
    return states;
}

// Pibbo's idle bob and his reaction to each state, and when the animator moves between them.
void AnimateActor(Animator& animator, Playfield& playfield, Node& actor) {
    // Each reaction shows its state, moves Pibbo, and says when it is over.
    const auto reaction = [&](PlayfieldStateType type, Keyframes<Vec2> hop, Keyframes<float> turn,
                              float length, bool final) {
        AnimationClip clip;
        // Every state of this type is shown, so for MatchA both holders come on together. The list
        // is read here, while the clip is built, and states added to the playfield later would not
        // be in it.
        for (auto* state : playfield.States()) {
            if (state->StateInfo().State == type) clip.ShowUntilLeft(state->GetNode());
        }
        // The drawn Pibbo is hidden while the state's own picture plays, but his node still
        // follows the keys. The positions are absolute, which is why every key below is written as
        // home plus an offset.
        clip.Hide(actor).Position(actor, std::move(hop)).Rotation(actor, std::move(turn));
        // At the end of the level Pibbo stays in view once his clip is over.
        if (final) clip.Show(actor, length + 0.1f);
        // The last reactions of a level report through a different callback from those after which
        // play goes on.
        clip.Call(length, final ? Callback<>(playfield, &Playfield::OnEndStateAnimationComplete)
                                : Callback<>(playfield, &Playfield::OnAnimationComplete));
        // Only a passing reaction brings the idle characters back; a final one shows the actor
        // again through the key above.
        if (!final) clip.Call(length, Callback<>(playfield, &Playfield::OnIdleCharactersReturn));
        // The tail leaves room for what happens at or after length. With a length of 1.4, as for
        // Victory, the callback comes at 1.4, Pibbo reappears at 1.5 and the clip ends at 1.6;
        // ending it at 1.4 would cut off his return.
        return clip.Lasting(length + 0.2f);
    };
    // Must equal the place that Stage gives to "Actor" and "Clips"; if only one of them changes,
    // Pibbo jumps when the first clip takes hold of him.
    const Vec2 home{0, 330};
    // The bob rises 12 units and is home again at 3.2 seconds, so the loop closes without a step.
    animator.AddState(Playfield::kIdleStateName,
                      AnimationClip()
                          .Show(actor)
                          .Position(actor, {{0, home}, {1.6f, home + Vec2(0, 12)}, {3.2f, home}})
                          .Call(0, Callback<>(playfield, &Playfield::OnIdleCharactersReturn))
                          .Loop());
    // The hop lands at 0.55, before the callback at 0.7, so he is home when the reaction reports
    // its end. The single turn key holds him upright, clearing any rotation left by an earlier
    // clip.
    animator.AddState(
        "MatchA", reaction(PlayfieldStateType::MatchA,
                           {{0, home}, {0.25f, home + Vec2(0, 90), Ease::Out}, {0.55f, home, Ease::Bounce}},
                           {{0, 0}}, 0.7f, false));
    // A whole turn of 360 degrees looks the same as none, so the next clip can start from 0
    // without a visible snap. The same holds for the two turns of MatchC and the one of Victory.
    animator.AddState(
        "MatchB", reaction(PlayfieldStateType::MatchB,
                           {{0, home}, {0.3f, home + Vec2(0, 140), Ease::Out}, {0.7f, home, Ease::Bounce}},
                           {{0, 0}, {0.6f, 360, Ease::OutBack}}, 0.85f, false));
    animator.AddState(
        "MatchC", reaction(PlayfieldStateType::MatchC,
                           {{0, home}, {0.35f, home + Vec2(0, 200), Ease::Out}, {0.8f, home, Ease::Bounce}},
                           {{0, 0}, {0.7f, 720, Ease::OutBack}}, 1, false));
    animator.AddState(
        "Charm", reaction(PlayfieldStateType::Charm,
                          {{0, home}, {0.3f, home + Vec2(0, 120), Ease::Out}, {0.7f, home, Ease::Bounce}},
                          {{0, 0}}, 0.8f, false));
    // A shake from side to side instead of a hop: 40 units left, 40 right, then home.
    animator.AddState(
        "EnemyAttack",
        reaction(PlayfieldStateType::EnemyAttack,
                 {{0, home}, {0.15f, home + Vec2(-40, 0)}, {0.3f, home + Vec2(40, 0)}, {0.45f, home}},
                 {{0, 0}}, 0.6f, false));
    animator.AddState("Victory", reaction(PlayfieldStateType::Victory,
                                          {{0, home},
                                           {0.3f, home + Vec2(0, 160), Ease::Out},
                                           {0.7f, home, Ease::Bounce},
                                           {1, home + Vec2(0, 80), Ease::Out},
                                           {1.3f, home, Ease::Bounce}},
                                          {{0, 0}, {0.7f, 360, Ease::OutBack}}, 1.4f, true));
    // Unlike the passing reactions, this one and Defeat end below home, 30 and 60 units down, so
    // Pibbo stays slumped when he comes back into view.
    animator.AddState("OutOfMoves", reaction(PlayfieldStateType::OutOfMoves,
                                             {{0, home}, {0.4f, home + Vec2(0, -30), Ease::InOut}},
                                             {{0, 0}, {0.2f, -8}, {0.4f, 8}, {0.6f, 0}}, 0.8f, true));
    animator.AddState("Defeat", reaction(PlayfieldStateType::Defeat,
                                         {{0, home}, {0.6f, home + Vec2(0, -60), Ease::InOut}},
                                         {{0, 0}, {0.6f, -20, Ease::Out}}, 1, true));
    // The numbers are the values of the kStateID parameter and must agree with what sets it. They
    // do not follow the order of the rows in StageStates: EnemyAttack is 4 and Charm 5, and 6 has
    // no transition. Writing out std::pair once gives the list its element type, which the bare
    // braces after it could not.
    for (const auto& [name, type] : {std::pair{"MatchA", 1},
                                     {"MatchB", 2},
                                     {"MatchC", 3},
                                     {"EnemyAttack", 4},
                                     {"Charm", 5},
                                     {"Victory", 7},
                                     {"OutOfMoves", 8},
                                     {"Defeat", 9}}) {
        // The name must match one passed to AddState above, letter for letter.
        animator.AddTransition({.to = name, .when = {Playfield::kStateID, type}});
    }
    // The value 0 stands for idle, so setting the parameter back to 0 is what ends a reaction.
    animator.AddTransition({.from = "", .to = Playfield::kIdleStateName, .when = {Playfield::kStateID, 0}});
}

void Stage(Node& node) {
    node.Add<Canvas>(Sorting{SortingLayer::Background, 0});
    Kit kit(node);
    const auto stage = kit.Box("Stage").Size({1080, 1920});
    Node& actor = kit.Box("Actor").At(Align::kCenter, {0, 330});
    actor.SetParent(stage);
    Node& pibbo = Pibbo(kit);
    pibbo.SetParent(actor);
    // The scale sits on the figure and not on the actor above it, so the hops keep their size in
    // stage units: 90 units stay 90, not 41.
    pibbo.SetScale(0.46f);

    auto& animator = node.Add<Animator>();
    const std::vector<Handle<PlayfieldState>> states = StageStates(node, actor);
    // A sibling of the actor at the same spot: a clip takes Pibbo's place exactly, and hiding the
    // actor does not hide the clip with him.
    Node& clips = kit.Box("Clips").At(Align::kCenter, {0, 330});
    clips.SetParent(stage);
    auto& playfield = node.Add<Playfield>(animator, states, &clips, nullptr, nullptr);

    // Comes last, since the reactions look up their nodes through the playfield's states and bind
    // their callbacks to it.
    AnimateActor(animator, playfield, actor);
}

} // namespace

// Templates are looked up by these names, so a rename has to be carried to each user;
// "stage-clip", for one, is named again in BuildBoardScene.
void RegisterBoardSceneTemplates() {
    Templates::Register("orchard-backdrop", Backdrop);
    Templates::Register("orchard-stage", Stage);
    Templates::Register("harbour-backdrop", HarbourBackdrop);
    Templates::Register("peak-backdrop", PeakBackdrop);
    RegisterBoardHudTemplates();
    RegisterHudWidgetTemplates();
    Templates::Register("stage-clip", StageClip);
}

void BuildBoardScene(Scene& scene) {
    Node& root = scene.Root();
    Node& cameraNode = root.AddChild("BoardCamera");
    auto& camera = cameraNode.Add<Camera>(8.6f);
    camera.background = Color::Hex(0x8fd3f4);
    root.AddChild("AssetLoad").Add<AssetLoad>();

    Node& backdrop = root.AddChild("Backdrop");
    Node& stage = root.AddChild("Stage");
    Node& board = root.AddChild("Board");
    Node& well = board.AddChild("Well");
    Node& decorators = board.AddChild("Decorators");
    Node& tiles = board.AddChild("Tiles");
    // Hangs from the root and not from the board, so moving or hiding the board's node leaves the
    // score pop-ups alone.
    Node& popUps = root.AddChild("ScorePopUps");
    // New tiles wait above the board, out of sight, until they drop in.
    Node& tileMask = board.AddChild("TileMask");
    // Tiles and decorators share one mask node, which the well's background display also receives
    // below, so that all three work with the same area.
    tiles.Add<SpriteMask>(tileMask);
    decorators.Add<SpriteMask>(tileMask);

    Container& services = scene.Services();
    // Bound by type, with no instance given, so the container has to be able to supply the
    // SceneLoader and the PlayerHeartTracker that the constructor asks for.
    services.Bind<MapBoardHost>().As<IBoardHost>();
    // The goal display in the HUD uses the same "effect-swap-path" template, so a change to that
    // effect shows in both places.
    BoardViewInstaller{.specialSwapProjectile = TemplateRef("effect-swap-path")}.Install(scene);
    // The addresses are of nodes that belong to the scene, not of locals, so they stay good after
    // this function returns.
    TileFactoryInstaller{.tileParent = &tiles, .decoratorParent = &decorators, .popUpParent = &popUps}
        .Install(scene);
    PoolInstaller{}.Install(scene);
    PuzzleGrid::Settings gridSettings{.tileSwapSound = BoardSounds::Of(BoardSounds::kSwap),
                                      .invalidSwapSound = BoardSounds::Of(BoardSounds::kSwapBack),
                                      .defaultShuffleSound = BoardSounds::Of(BoardSounds::kShuffle),
                                      .specialMadeSound = BoardSounds::Of(BoardSounds::kSpecialMade)};
    // Keeps the order of kMatches, and must be done before the settings are handed to
    // BoardRulesInstaller below.
    for (const auto match : BoardSounds::kMatches)
        gridSettings.matchSounds.push_back(BoardSounds::Of(match));
    BoardRulesInstaller{.grid = gridSettings,
                        .tileSelectSound = std::string(BoardSounds::kSwap),
                        .multiplierSound = BoardSounds::Of(BoardSounds::kMultiplier),
                        .flurry = {.flurryStartSFX = BoardSounds::Of(BoardSounds::kBonusStart),
                                   .flurryTransformSFX = BoardSounds::Of(BoardSounds::kBonusSpark),
                                   .flurryCompleteSFX = BoardSounds::Of(BoardSounds::kBonusDone),
                                   .flurryMusic = std::string(BoardSounds::kBonusMusic)}}
        .Install(scene);
    GoalFactoryInstaller{}.Install(scene);
    BoardViewConnectionInstaller{.boardCamera = &camera}.Install(scene);
    EnemyAbilityInstaller{}.Install(scene);
    CharmEffectInstaller{.settings = CharmSettings()}.Install(scene);
    FriendlyInstaller{}.Install(scene);
    PlayerBonusInstaller{}.Install(scene);

    backdrop.Add<GameBackground>(backdrop);
    stage.Add<PlayfieldBackgroundDisplay>(stage, TemplateRef("stage-clip")).enemyAttackDue =
        [](const Handle<EnemyGoal>& handle) {
            // The handle may be empty, for instance when there is no enemy; then no attack is due.
            const EnemyGoal* goal = handle.Get();
            // Compares the count on show with the goal's turn counter: with a counter of 3, a
            // visual count of 2 gives false and 3 gives true.
            return goal && goal->VisualTurnCount() >= goal->TurnCounter();
        };
    well.Add<GridBackgroundDisplay>(well, &tileMask);
    board.Add<BoardImpact>();
    cameraNode.Add<GridCamera>(camera, BoardCameraSettings{.yOffset = 0.72f, .bufferSize = 0.6f});
    root.AddChild("Faces").Add<ExpressionManager>(
        ExpressionManager::Switches{.AllowSmile = true, .AllowSurprised = true, .AllowWorried = true});
    root.AddChild("Haptics").Add<Haptics>();
    root.AddChild("PressFeedback").Add<TilePressFeedback>();
    Node& hints = root.AddChild("Hints");
    // Has to run before the next line, because Require looks for the TileHintDisplay that this
    // call adds.
    HintDisplay(hints);
    // Binds the very component on the node, so that whoever asks for hints gets the one with this
    // wiggle.
    services.BindInstance(hints.Require<TileHintDisplay>());
    AddTutorialDisplay(scene, &board);
    root.AddChild("Tutorials").Add<GameplayTutorialManager>().momentsID = kBoardTutorialMoments;
    root.AddChild("PuzzleLoader").Add<PuzzleLoader>();
    // GameHud builds only the canvas, the anchor and the cover; the "board-hud" layout is a
    // template of its own, put up under that anchor.
    root.AddChild("HUD", GameHud);
    AddLevelEndPanels(root);
    Kit outOfMoves(root.AddChild("OutOfMovesPanel"));
    BuildOutOfMovesPanel(outOfMoves);
    Kit defeat(root.AddChild("DefeatPanel"));
    // The SceneLoader is resolved right here, while the panel is built, so it must already be
    // available from the scene's services at this point.
    BuildDefeatPanel(defeat, services.Resolve<SceneLoader>());
    // What the booster bar opens for a booster that the player owns none of.
    BuildBoardStorePanels(root);
}

} // namespace varelon
