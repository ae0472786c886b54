#include "scenes/board/board_hud.h"

#include "backend/caches/record_handlers.h"
#include "battle/boosters/player_bonus_effect.h"
#include "battle/charms/charm_effect.h"
#include "battle/charms/charm_effect_loader.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/level/puzzle_board.h"
#include "board_view/display/goal_display.h"
#include "board_view/display/number_displays.h"
#include "content/art/puzzle_art_theme.h"
#include "content/entities/charm_data.h"
#include "core/messages/message_center.h"
#include "core/text/string_utils.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "scenes/board/hud_widgets.h"
#include "scenes/kit/kit.h"
#include "ui/hud/booster_widgets.h"
#include "ui/hud/charm_widgets.h"

namespace varelon {
namespace {

constexpr TextStyle kNumber = Theme::kHeading.Sized(76);
constexpr TextStyle kSmall = Theme::kCaption.Sized(40);

/// One goal: its icon and what is left to do.
Widget<> GoalEntry(Kit& kit, std::string name) {
    const auto icon = kit.Icon("ui/icon/star", 84).At(Align::kCenter, {-70, 0});
    const auto count = kit.Text("", kNumber).Named("Count").Size({170, 90}).At(Align::kCenter, {62, 0});
    const auto entry = kit.Box(std::move(name)).Size({320, 100}).Add(icon, count);
    entry.GetNode().Add<GoalDisplayInfo>(&*icon, &*count);
    return entry;
}

Widget<Image> GoalPanel(Kit& kit) {
    const auto panel = kit.Picture("ui/panel").Named("GoalPanel").Size({330, 200});
    const auto primary = GoalEntry(kit, "PrimaryGoal").At(Align::kCenter, {0, -22});
    const auto secondary = GoalEntry(kit, "SecondaryGoal").At(Align::kCenter, {0, -110});
    secondary.GetNode().SetActive(false);
    panel.Add(kit.Text("Goal", kSmall).Named("GoalCaption").Size({300, 50}).At(Align::kTop, {0, -38}),
              primary, secondary);
    const std::vector<GoalDisplay::IconDisplayInfo> icons = {
        {PuzzleObjective::Score, SpriteRef("ui/icon/star")},
        {PuzzleObjective::Jailbreak, SpriteRef("board/decorators/lockbox-1")},
        {PuzzleObjective::IceCream, SpriteRef("board/obstacles/ice-cream-1")},
        {PuzzleObjective::Glaze, SpriteRef("board/decorators/glaze-1")},
        {PuzzleObjective::Homework, SpriteRef("board/obstacles/homework-1")},
        {PuzzleObjective::ItemDrop, SpriteRef("board/obstacles/acorn")},
    };
    panel.GetNode().Add<GoalDisplay>(&primary.GetNode().Require<GoalDisplayInfo>(),
                                     &secondary.GetNode().Require<GoalDisplayInfo>(), icons,
                                     TemplateRef("effect-swap-path"));
    return panel;
}

Widget<Image> MovesBadge(Kit& kit) {
    const auto badge = kit.Picture("ui/round/pink").Named("MovesBadge").Size({210, 210});
    const auto count =
        kit.Text("", {96, Theme::Outlined(Theme::kNight)}).Named("MovesCount").Size({200, 110});
    count.At(Align::kCenter, {0, 18});
    count.GetNode().Add<TurnsLeftDisplay>(&*count);
    badge.Add(
        count,
        kit.Text("Moves", {40, Theme::Outlined(Theme::kNight)}).Size({200, 50}).At(Align::kCenter, {0, -58}));
    return badge;
}

Widget<Image> ScorePanel(Kit& kit) {
    const auto panel = kit.Picture("ui/panel").Named("ScorePanel").Size({360, 200});
    const auto meter = kit.Meter("StarMeter", Tone::Green).Size({300, 48});
    meter->fillAmount = 0;
    // The stars sit where their scores lie along the meter, and light up as they are reached.
    for (const char* star : {"Star1", "Star2", "Star3"})
        meter.Add(kit.Icon("ui/icon/star-empty", 64).Named(star));
    panel.Add(kit.Text("0", kNumber.Sized(64)).Named("ScoreCount").Size({320, 80}).At(Align::kTop, {0, -58}),
              meter.At(Align::kBottom, {0, 46}));
    return panel;
}

Widget<Image> BottomBar(Kit& kit) {
    const auto bar = kit.Picture("ui/well").Named("BottomBar").Size({1040, 190});
    bar.Add(CharmGauge(kit).At(Align::kLeft, {120, 28}), BoosterBar(kit).At(Align::kCenter, {-10, 0}),
            kit.IconButton("Pause", "ui/glyph/pause", Tone::Gold).At(Align::kRight, {-100, 0}));
    return bar;
}

/// Shown only in a battle.
Widget<> EnemyBattle(Kit& kit) {
    const auto group = kit.Box("EnemyBattle").Size({1040, 240});
    group.Add(EnemyHealthMeter(kit).At(Align::kCenter, {120, 0}),
              EnemyTurnCounter(kit).At(Align::kLeft, {120, 0}));
    return group.Hidden();
}

} // namespace

void BoardHud(Node& node) {
    node.Add<Canvas>();
    Kit kit(node);
    const auto top = kit.Box("TopBar").Size({1080, 260}).At(Align::kTop, {0, -150});
    top.Add(GoalPanel(kit).At(Align::kCenter, {-350, 0}), ScorePanel(kit).At(Align::kCenter, {340, 0}),
            MovesBadge(kit).At(Align::kCenter, {0, -10}));
    EnemyBattle(kit).At(Align::kTop, {0, -420});
    BottomBar(kit).At(Align::kBottom, {0, 110});
}

BoardHudHost::BoardHudHost(PuzzleGoalKeeper* goalKeeper, IBackpackHandler* backpack, ITeamHandler* team,
                           CharmEffectLoader* charms)
    : goalKeeper(goalKeeper), backpack(backpack), team(team), charms(charms) {}

void BoardHudHost::Start() {
    MessageCenter::AddListener<MessageID::BoardStarted>(
        *this, [this](const std::shared_ptr<PuzzleBoard>& level) { board = level; });
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, &BoardHudHost::ArtChanged);
    MessageCenter::AddListener<MessageID::TurnsChanged>(*this, &BoardHudHost::OnTurnsChanged);
    MessageCenter::AddListener<MessageID::DisplayedScoreChanged>(*this, &BoardHudHost::ShowScore);
    MessageCenter::AddListener<MessageID::SetBoonspark, std::shared_ptr<CharmData>>(*this,
                                                                                    &BoardHudHost::SetCharm);
    MessageCenter::AddListener<MessageID::PlayerBonusStarted>(
        *this, [this](const std::shared_ptr<IPlayerBonusEffect>& effect) {
            ShowActiveBooster(effect ? std::optional(effect->BonusID()) : std::nullopt);
        });
    MessageCenter::AddListener<MessageID::PlayerBonusEnded>(*this,
                                                            [this] { ShowActiveBooster(std::nullopt); });
}

void BoardHudHost::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::ArtThemeChanged>(*this);
    MessageCenter::RemoveListener<MessageID::TurnsChanged>(*this);
    MessageCenter::RemoveListener<MessageID::DisplayedScoreChanged>(*this);
    MessageCenter::RemoveListener<MessageID::SetBoonspark>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerBonusStarted>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerBonusEnded>(*this);
}

void BoardHudHost::ArtChanged(const std::shared_ptr<PuzzleArtTheme>& theme) {
    if (!std::exchange(dismissedLoading, true))
        MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    if (!theme || !theme->Object().puzzleHUD) return;
    if (theme->ObjectID() != themeID || !hud) {
        themeID = theme->ObjectID();
        if (Node* old = hud.Get()) old->Destroy();
        hud = theme->Object().puzzleHUD.Instantiate(GetNode());
    }
    if (Node* shown = hud.Get(); shown && board && goalKeeper) {
        for (auto* goals : shown->GetAllInChildren<GoalDisplay>(Search::IncludeInactive))
            goals->Setup(*board, theme, *goalKeeper);
    }
    WirePowers();
    OnTurnsChanged(lastTurns);
    ShowScore(lastScore);
}

void BoardHudHost::WirePowers() {
    Node* shown = hud.Get();
    if (!shown) return;
    if (auto* bar = shown->GetInChildren<PremiumItemDisplay>(Search::IncludeInactive); bar && backpack) {
        bar->Setup(*backpack);
        bar->SetAllowBoosters(!board || board->AllowItems);
        bar->SetItemEffectActive(activeBonusID);
    }
    if (auto* gauge = shown->GetInChildren<BoonsparkDisplay>(Search::IncludeInactive)) {
        gauge->AllowCharmReadyVfx(true);
        if (Node* spawn = gauge->ProjectileSpawnPoint.Get(); spawn && charms)
            charms->SetCharmPosition(*spawn);
        if (charm) SetCharm(charm);
    }
    if (auto* ability = shown->GetInChildren<PlayerAbilityButton>(Search::IncludeInactive)) ability->Setup();
}

void BoardHudHost::SetCharm(const std::shared_ptr<CharmData>& chosen) {
    charm = chosen;
    Node* shown = hud.Get();
    auto* gauge = shown ? shown->GetInChildren<BoonsparkDisplay>(Search::IncludeInactive) : nullptr;
    if (!gauge) return;
    std::uint16_t required = 0;
    if (charm) {
        const int level = team ? team->GetCharmLevel(charm->ObjectID()) : 0;
        if (const auto effect = charm->GetCharmEffectForLevel(level).Get()) required = effect->RequiredFill;
    }
    gauge->OnSetCharm(charm, required, board && board->IsBossBattle());
}

void BoardHudHost::ShowActiveBooster(const std::optional<std::string>& bonusID) {
    activeBonusID = bonusID;
    Node* shown = hud.Get();
    if (auto* bar = shown ? shown->GetInChildren<PremiumItemDisplay>(Search::IncludeInactive) : nullptr)
        bar->SetItemEffectActive(bonusID);
}

void BoardHudHost::OnTurnsChanged(std::uint32_t turnsLeft) {
    lastTurns = turnsLeft;
    if (Node* shown = hud.Get()) {
        if (auto* turns = shown->GetInChildren<TurnsLeftDisplay>(Search::IncludeInactive))
            turns->TurnsChanged(turnsLeft);
    }
}

void BoardHudHost::ShowScore(std::uint64_t score) {
    lastScore = score;
    Node* shown = hud.Get();
    Node* label = shown ? shown->Find("ScoreCount") : nullptr;
    if (auto* text = label ? label->Get<Label>() : nullptr) {
        std::array<char, 12> digits{};
        text->SetText(std::string(StringUtils::ConvertToString(score, digits)));
    }
    if (!shown || !board) return;
    const auto& stars = board->Object().puzzleGoal.scoreThreshold;
    const std::uint32_t top = std::max<std::uint32_t>(stars.star3, 1);
    Node* meter = shown->Find("StarMeter");
    if (Node* fill = meter ? meter->Find("Fill") : nullptr) {
        if (auto* image = fill->Get<Image>())
            image->fillAmount = std::min(1.f, static_cast<float>(score) / static_cast<float>(top));
    }
    const std::pair<const char*, std::uint32_t> marks[] = {
        {"Star1", stars.star1}, {"Star2", stars.star2}, {"Star3", stars.star3}};
    for (const auto& [name, threshold] : marks) {
        Node* star = meter ? meter->Find(name) : nullptr;
        auto* image = star ? star->Get<Image>() : nullptr;
        if (!image) continue;
        const float along = std::min(1.f, static_cast<float>(threshold) / static_cast<float>(top));
        UiRect::Of(*star).CenterOn(Align::kLeft, {64, 64}, {300 * along - 20, 4});
        image->sprite = SpriteRef(score >= threshold ? "ui/icon/star" : "ui/icon/star-empty");
    }
}

} // namespace varelon
