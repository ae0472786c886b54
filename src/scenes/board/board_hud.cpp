#include "scenes/board/board_hud.h"

#include "board_view/display/goal_display.h"
#include "board_view/display/number_displays.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/ui_group.h"
#include "platform/widgets/ui_rect.h"
#include "scenes/board/board_sounds.h"
#include "scenes/board/hud_widgets.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"
#include "ui/hud/booster_widgets.h"
#include "ui/hud/charm_widgets.h"
#include "ui/hud/enemy_widgets.h"
#include "ui/hud/game_hud_panel.h"
#include "ui/hud/goal_hint_display.h"
#include "ui/hud/hud_controller.h"
#include "ui/hud/player_score_display.h"
#include "ui/screens/screen_view_tracker.h"

#include <optional>
#include <string_view>

namespace varelon {
namespace {

constexpr TextStyle kNumber = Theme::kHeading.Sized(76);
constexpr TextStyle kSmall = Theme::kCaption.Sized(40);

// GUIDs of the HUD's sounds, which their data files pin.
constexpr std::string_view kStarFillSound = "03b0a018379b4cada598a8aedbe64c71";
constexpr std::string_view kCountdownSound = "be71f77baa0e4f06890b05fa90e9a660";

/// The length of the score meter; the third star sits at its end.
constexpr float kMeterWidth = 270;
constexpr float kQuitSeconds = 3;
constexpr float kOptionsSeconds = 0.32f;

/// Something tappable that is not one of the kit's controls: its face sinks under the finger.
Widget<Button> TappablePanel(Kit& kit, std::string name, Vec2 size, Node& picture) {
    const auto face = kit.Box("Face").Stretch().Add(picture);
    const auto node = kit.Box(std::move(name)).Size(size).With<Image>(kClear).Add(face);
    auto& button = node.GetNode().Add<Button>();
    TapFeedback::Give(button, face, Theme::kTapSound);
    return {node, button};
}

/// One goal: its icon and what is left to do.
Widget<> GoalEntry(Kit& kit, std::string name) {
    const auto icon = kit.Icon("ui/icon/star", 84).Named("Icon").At(Align::kCenter, {-88, 0});
    const auto count = kit.Text("", kNumber).Named("Count").Size({180, 90}).At(Align::kCenter, {56, 0});
    // Beside its icon, so that a short count and a second goal's icon never read as one.
    count->format.horizontal = HorizontalAlign::Left;
    const auto entry = kit.Box(std::move(name)).Size({320, 100}).Add(icon, count);
    entry.GetNode().Add<GoalDisplayInfo>(&*icon, &*count);
    return entry;
}

/// Where a goal entry stands under the caption: alone in the middle, or side by side with the second
/// goal, both smaller, so that two goals stay inside the panel.
class GoalPairing final : public Component {
public:
    GoalPairing(Node& primary, Node& secondary) : primary(primary), secondary(secondary) {}

private:
    static constexpr float kRow = -30;
    /// The pair sits a little right of the middle, clear of the panel's rounded end.
    static constexpr float kPairLeft = -42;
    static constexpr float kPairRight = 98;
    static constexpr float kPairScale = 0.72f;

    void LateUpdate() override {
        const bool pair = secondary && secondary->IsActive();
        if (laidAsPair == pair || !primary) return;
        laidAsPair = pair;
        Place(*primary, pair ? kPairLeft : 0, pair ? kPairScale : 1);
        if (pair) Place(*secondary, kPairRight, kPairScale);
    }

    static void Place(Node& entry, float x, float scale) {
        UiRect::Of(entry).SetAnchoredPosition({x, kRow});
        entry.SetScale(scale);
    }

    Handle<Node> primary;
    Handle<Node> secondary;
    std::optional<bool> laidAsPair;
};

/// The goals of the level; a tap opens or closes the goal hint.
Widget<Button> GoalGroup(Kit& kit) {
    const auto picture = kit.Box("Goals").Stretch();
    const auto primary = GoalEntry(kit, "PrimaryGoal").At(Align::kCenter, {0, -30});
    const auto secondary = GoalEntry(kit, "SecondaryGoal").At(Align::kCenter, {0, -30});
    secondary.GetNode().SetActive(false);
    picture.Add(kit.Text("$Hud_Goal", kSmall).Named("GoalCaption").Size({300, 50}).At(Align::kTop, {0, -40}),
                primary, secondary);
    picture.GetNode().Add<GoalPairing>(primary.GetNode(), secondary.GetNode());
    const std::vector<GoalDisplay::IconDisplayInfo> icons = {
        {PuzzleObjective::Score, SpriteRef("ui/icon/star")},
        {PuzzleObjective::Jailbreak, SpriteRef("board/decorators/lockbox-1")},
        {PuzzleObjective::IceCream, SpriteRef("board/obstacles/ice-cream-1")},
        {PuzzleObjective::Glaze, SpriteRef("board/decorators/glaze-1")},
        {PuzzleObjective::Homework, SpriteRef("board/obstacles/homework-1")},
        {PuzzleObjective::ItemDrop, SpriteRef("board/obstacles/acorn")},
    };
    auto& goals = picture.GetNode().Add<GoalDisplay>(&primary.GetNode().Require<GoalDisplayInfo>(),
                                                     &secondary.GetNode().Require<GoalDisplayInfo>(), icons,
                                                     TemplateRef("effect-swap-path"));
    goals.countedSound = BoardSounds::Of(BoardSounds::kGoalTick);
    goals.metSound = BoardSounds::Of(BoardSounds::kGoalMet);
    return TappablePanel(kit, "GoalButton", {330, 190}, picture)
        .OnClick(&GoalHintDisplay::OnHintButtonClicked)
        .Named("GoalGroup");
}

Widget<Image> MovesBadge(Kit& kit, Node& root) {
    const auto badge = kit.Picture("ui/round/pink").Named("MovesBadge").Size({230, 230});
    const auto count =
        kit.Text("", {104, Theme::Outlined(Theme::kNight)}).Named("MovesCount").Size({210, 120});
    count.At(Align::kCenter, {0, 22});
    root.Add<TurnsLeftDisplay>(&*count);
    badge.Add(count, kit.Text("$Hud_Moves", {42, Theme::Outlined(Theme::kNight)})
                         .Named("MovesCaption")
                         .Size({200, 50})
                         .At(Align::kCenter, {0, -60}));
    return badge;
}

/// A star that punches as it fills.
Widget<Image> StarMarker(Kit& kit, const char* name, float along) {
    const auto star = kit.Icon("ui/icon/star-empty", 70).Named(name).At(Align::kLeft, {along, 6});
    auto& punch = star.GetNode().Add<LerpTool>();
    punch.animDuration = 0.45f;
    LerpToolItem swell(star, LerpToolProperty::Scale,
                       Curve::Smooth({{0, 0}, {0.3f, 1.5f}, {0.6f, 0.85f}, {0.8f, 1.05f}, {1, 1}}));
    swell.animStartScale = Vec3(1.4f);
    swell.animEndScale = Vec3(1);
    punch.items.push_back(std::move(swell));
    return star;
}

Widget<> ScorePanel(Kit& kit, PlayerScoreDisplay& score) {
    const auto panel = kit.Box("ScorePanel").Size({340, 190});
    const auto meter = kit.Meter("StarMeter", Tone::Green).Size({kMeterWidth, 44});
    meter->fillAmount = 0;
    const auto star1 = StarMarker(kit, "Star1", kMeterWidth / 3);
    const auto star2 = StarMarker(kit, "Star2", 2 * kMeterWidth / 3);
    const auto star3 = StarMarker(kit, "Star3", kMeterWidth);
    meter.Add(star1, star2, star3);
    const auto count = kit.Text("0", kNumber.Sized(64)).Named("ScoreCount").Size({320, 80});
    panel.Add(count.At(Align::kTop, {0, -50}), meter.At(Align::kBottom, {-24, 52}));

    score.starFillSound = kStarFillSound;
    score.emptyStar = SpriteRef("ui/icon/star-empty");
    score.fullStar = SpriteRef("ui/icon/star");
    star1.Into(score.star1Display);
    star2.Into(score.star2Display);
    star3.Into(score.star3Display);
    meter.Into(score.fill);
    count.Into(score.scoreDisplay);
    return panel;
}

/// Goals, moves and score on one long cream panel, the moves on a badge in the middle.
void TopBar(Kit& kit, Node& root, HUDController& controller, PlayerScoreDisplay& score) {
    const auto top = kit.Box("TopBar").Size({1040, 250}).At(Align::kTop, {0, -150});
    const auto goals = GoalGroup(kit).At(Align::kCenter, {-335, 10});
    // The enemy's health and turns take the place of the goals in a battle.
    const auto battle = kit.Box("BattleGroup").Size({330, 190}).At(Align::kCenter, {-335, 10});
    battle.Add(EnemyTurnCounter(kit, root.Add<EnemyTurnDisplay>()).At(Align::kLeft, {72, 0}),
               EnemyHealthMeter(kit, root.Add<EnemyHealthDisplay>()).At(Align::kRight, {-96, 0}));
    const auto scorePanel = ScorePanel(kit, score).At(Align::kCenter, {335, 10});
    top.Add(kit.Picture("ui/panel").Named("TopPanel").Size({1040, 200}).At(Align::kCenter, {0, 10}), goals,
            battle, scorePanel, MovesBadge(kit, root).At(Align::kCenter, {0, -20}));

    // The walk stops at the first group that fits, so the battle comes before the goals it replaces.
    controller.controls.push_back({PuzzleObjective::EnemyBattle, Handle<Node>(battle.GetNode())});
    for (const auto objective :
         {PuzzleObjective::Score, PuzzleObjective::Jailbreak, PuzzleObjective::IceCream,
          PuzzleObjective::Glaze, PuzzleObjective::Homework, PuzzleObjective::ItemDrop})
        controller.controls.push_back({objective, Handle<Node>(goals.GetNode())});
}

/// Where the goal hint's top edge hangs, below the top bar.
constexpr float kGoalHintTop = -230;
constexpr float kGoalHintWidth = 860;
/// The title's lines stop short of the close button, which reaches 52 units into the frame's text from its
/// top right corner; they keep as much room on the left, so that the title stays centred.
constexpr float kGoalHintTitleWidth = 596;

/// The panel that tells the goals, below the top bar, with the box that stops it from opening by itself.
void GoalHint(Kit& kit, GoalHintDisplay& hints) {
    const auto title = kit.Text("$Stage_Objective_Single", Theme::kHeading.Sized(52)).Named("HintTitle");
    const auto hint = kit.Text("$Stage_ObjectiveHint_Single", Theme::kBody.Sized(40)).Named("HintText");
    const auto box = kit.CheckBox("DontShow").OnChange(&GoalHintDisplay::OnDontShowClicked);
    const auto boxRow =
        kit.Row({box, kit.Text("$Hud_DontShow", Theme::kCaption).Width(440)}).Named("DontShowRow");
    const auto frame = kit.Frame("", kGoalHintWidth).Named("GoalHint");
    frame.Add(title.Width(kGoalHintTitleWidth), hint.Wide(), boxRow,
              kit.CloseButton()
                  .OnClick(&GoalHintDisplay::OnHintButtonClicked)
                  .Named("CloseHint")
                  .At(Align::kTopRight, {-58, -62}));
    frame.With<UiGroup>().At(Align::kTop, {0, -462});
    // Hung by its top edge, so that the longer words of two goals make it grow downwards, clear of the top
    // bar.
    UiRect::Of(frame.GetNode()).SetPivot({0.5f, 1}).SetAnchoredPosition({0, kGoalHintTop});

    auto& show = frame.GetNode().Add<LerpTool>();
    show.animDuration = 0.35f;
    LerpToolItem grow(frame, LerpToolProperty::Scale, Ease::OutBack);
    grow.animStartScale = Vec3(0.4f);
    show.items.push_back(std::move(grow));
    LerpToolItem fade(frame, LerpToolProperty::CanvasGroupAlpha, Ease::Out);
    show.items.push_back(std::move(fade));
    frame.GetNode().SetActive(false);

    frame.Into(hints.HintTextPanel);
    boxRow.Into(hints.DontShowToggle);
    hints.DontShowCheckmark = box.GetNode().Find("tick")->Require<Image>();
    title.Into(hints.titleText);
    hint.Into(hints.hintText);
    hints.ShowAnim = show;
    hints.Helpers.push_back({PuzzleObjective::ItemDrop, TemplateRef("goal-hint-marker")});
}

/// The options: music, sound and the way back to the map. It rises from behind the bar at the foot of the
/// board, and sinks back there.
Widget<VerticalLayout> OptionsMenu(Kit& kit, HUDController& controller) {
    const auto row = [&kit](const char* glyph, const char* text, Widget<Toggle> toggle) {
        const auto icon = kit.Icon(glyph, 76);
        icon->color = Theme::kInk;
        return kit.ListRow(
            {icon, kit.Text(text, Theme::kBody.Aligned(HorizontalAlign::Left)).Wide(), toggle});
    };
    const auto music = kit.Switch("Music", true).OnChange(&HUDController::SetMusicOn);
    const auto sound = kit.Switch("Sound", true).OnChange(&HUDController::SetSfxOn);
    // Wide enough that "Musique" keeps its full size beside the icon and the switch.
    const auto menu = kit.Frame("$Hud_Options", 720).Named("Options");
    menu.Add(row("ui/glyph/music", "$Hud_Music", music).Wide(),
             row("ui/glyph/sound", "$Hud_Sound", sound).Wide(),
             kit.Button("Quit", "$Hud_Quit", Tone::Red, Theme::kSmallButtonSize + Vec2(120, 0))
                 .OnClick(&HUDController::StartQuitSequence));
    menu.With<UiGroup>(0.f).At(Align::kBottomRight, {-390, 600});
    menu.GetNode().SetScale(0.3f);
    music.Into(controller.musicToggle);
    sound.Into(controller.soundToggle);

    const Vec3 open = menu.GetNode().Position();
    auto& slide = menu.GetNode().Add<LerpTool>();
    slide.animDuration = kOptionsSeconds;
    LerpToolItem rise(menu, LerpToolProperty::Position2D, Ease::OutBack);
    rise.animStartPosition = open - Vec3(0, 360, 0);
    rise.animEndPosition = open;
    slide.items.push_back(std::move(rise));
    LerpToolItem grow(menu, LerpToolProperty::Scale, Ease::OutBack);
    grow.animStartScale = Vec3(0.3f);
    slide.items.push_back(std::move(grow));
    LerpToolItem fade(menu, LerpToolProperty::CanvasGroupAlpha, Ease::Out);
    slide.items.push_back(std::move(fade));
    controller.ShowOptionsAnim = slide;
    return menu;
}

/// The bar at the foot of the board: the charm, the boosters, and the options button.
void BottomBar(Kit& kit, HUDController& controller) {
    const auto bar = kit.Picture("ui/hud/bar").Named("BottomBar").Size({1060, 210});
    const auto pause = kit.IconButton("Pause", "ui/glyph/pause", Tone::Gold)
                           .OnClick(&HUDController::ShowOptions, true)
                           .At(Align::kRight, {-100, 4});
    const auto close = kit.IconButton("CloseOptions", "ui/glyph/close", Tone::Purple)
                           .OnClick(&HUDController::ShowOptions, false)
                           .OnClick(&HUDController::SaveOptions)
                           .At(Align::kRight, {-100, 4})
                           .Hidden();
    const auto charm = kit.Box("CharmSlot").Size({200, 200}).At(Align::kLeft, {130, 6});
    charm.Add(CharmGauge(kit, kit.Root().Add<BoonsparkDisplay>()).At(Align::kCenter, {0, 24}));
    const auto boosters = kit.Box("BoosterSlot").Size({560, 180}).At(Align::kCenter, {-20, 4});
    boosters.Add(BoosterBar(kit, kit.Root().Add<PremiumItemDisplay>()).At(Align::kCenter));
    bar.Add(charm, boosters, pause, close);
    bar.At(Align::kBottom, {0, 118});
    pause.Into(controller.ShowOptionsButton);
    close.Into(controller.HideOptionsButton);
}

/// "Back to the map in 3", over a dimmer that leaves the menu in the light: the number counts down once a
/// second, punching at each step, and the level is left when it has run out.
void QuitCountdown(Kit& kit, HUDController& controller) {
    const auto number =
        kit.Text("3", {150, Theme::Outlined(Theme::kNight)}).Named("QuitCount").Size({240, 180});
    const auto bubble = kit.Picture("ui/round/pink").Named("QuitBubble").Size({300, 300});
    bubble.Add(number.At(Align::kCenter, {0, 14}));
    const auto message = kit.Box("QuitMessage").Size({760, 460}).At(Align::kCenter, {0, 320});
    message.Add(kit.Text("$Hud_Leaving", Theme::kBanner.Sized(72)).Size({760, 100}).At(Align::kTop, {0, -50}),
                bubble.At(Align::kCenter, {0, -50}));
    const auto countdown = kit.Box("QuitCountdown").Stretch().With<Image>(SpriteRef(), Theme::kDimmer);
    countdown.With<UiGroup>(0.f).Add(message);
    countdown.GetNode().SetActive(false);

    auto& quit = countdown.GetNode().Add<LerpTool>();
    quit.animDuration = kQuitSeconds;
    // Each second the number swells in again.
    std::vector<Curve::Key> keys;
    for (int second = 0; second < 3; ++second) {
        const float at = static_cast<float>(second) / 3;
        keys.push_back({at, 0.5f});
        keys.push_back({at + 0.06f, 1.2f});
        keys.push_back({at + 0.12f, 1});
        keys.push_back({at + 0.32f, 1});
    }
    LerpToolItem punch(number, LerpToolProperty::Scale, Curve(std::move(keys)));
    punch.animStartScale = Vec3(0);
    punch.animEndScale = Vec3(1);
    quit.items.push_back(std::move(punch));
    LerpToolItem dim(countdown, LerpToolProperty::CanvasGroupAlpha,
                     Curve::Lines({{0, 0}, {0.08f, 1}, {1, 1}}));
    quit.items.push_back(std::move(dim));
    for (int second = 0; second < 3; ++second) {
        LerpToolItem tick(countdown, LerpToolProperty::Trigger);
        tick.triggerTime = static_cast<float>(second) / 3 + 0.01f;
        tick.triggerAction.Add(controller, [] {
            MessageCenter::QueueMessage<MessageID::PlaySFX>(std::string(kCountdownSound));
        });
        if (second > 0)
            tick.triggerAction.Add(controller, [&controller] { controller.UpdateQuitCountdown(); });
        quit.items.push_back(std::move(tick));
    }

    countdown.Into(controller.QuitCountdown);
    number.Into(controller.QuitCountText);
    controller.QuitAnim = quit;
}

/// A gold arrow that bobs above a tile that the goal is about.
void GoalHintMarker(Node& node) {
    Kit kit(node);
    UiRect::Of(node).SetSize({120, 130});
    const auto arrow = kit.Picture("ui/hud/marker").Size({96, 104}).At(Align::kCenter, {0, 70});
    auto& bob = node.Add<LerpTool>();
    bob.animDuration = 0.8f;
    bob.isLooping = true;
    bob.isPlayOnEnable = true;
    LerpToolItem hop(arrow, LerpToolProperty::PositionY, Curve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
    hop.animStartPosition = Vec3(0, 80, 0);
    hop.animEndPosition = Vec3(0, 110, 0);
    bob.items.push_back(std::move(hop));
}

} // namespace

void BoardHud(Node& node) {
    UiRect::Of(node).Stretch();
    Kit kit(node);
    auto& controller = node.Add<HUDController>();
    auto& score = node.Add<PlayerScoreDisplay>();
    auto& hints = node.Add<GoalHintDisplay>();
    // The whole display fades out at the end of the level.
    node.Add<UiGroup>();
    auto& fade = node.Add<LerpTool>();
    fade.animDuration = 0.5f;
    fade.items.emplace_back(node, LerpToolProperty::CanvasGroupAlpha, Ease::InOut);
    fade.items.back().animStartAlpha = 1;
    fade.items.back().animEndAlpha = 0;
    controller.fadeAnim = fade;

    // The badge of moves lies over the hint's edge, and the countdown's dimmer over all but the menu and its
    // bar.
    GoalHint(kit, hints);
    TopBar(kit, node, controller, score);
    QuitCountdown(kit, controller);
    OptionsMenu(kit, controller);
    BottomBar(kit, controller);
}

void GameHud(Node& node) {
    node.Add<Canvas>();
    Kit kit(node);
    auto& panel = node.Add<GameHUDPanel>();
    node.Add<ScreenViewTracker>("Level");
    const auto anchor = kit.Box("Anchor").Stretch();
    const auto cover = kit.Box("Cover").Stretch().With<Image>(SpriteRef(), Theme::kDimmer);
    cover.GetNode().Require<Image>().takesHits = false;
    auto& group = cover.GetNode().Add<UiGroup>();
    group.blocksInput = false;
    panel.hudParent = anchor.GetNode();
    panel.fadeCanvas = group;
}

void RegisterBoardHudTemplates() {
    Templates::Register("board-hud", BoardHud);
    Templates::Register("goal-hint-marker", GoalHintMarker);
}

} // namespace varelon
