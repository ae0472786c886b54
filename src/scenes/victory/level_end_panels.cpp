#include "scenes/victory/level_end_panels.h"

#include "content/localization/components/localized_string.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "scenes/kit/kit.h"
#include "ui/rewards/reward_spotlight.h"
#include "ui/screens/panel_sounds.h"
#include "ui/victory/victory_panel.h"
#include "ui/victory/victory_rewards_panel.h"

namespace varelon {
namespace {

constexpr Sorting kLevelEndSorting{SortingLayer::UI, 90};
constexpr const char* kLeaderboardRow = "victory-leaderboard-row";
constexpr const char* kRewardEntry = "reward-entry";
constexpr const char* kMacaronBullet = "reward-macaron";

Widget<> Dimmed(Kit& kit) {
    return kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer);
}

void BuildLeaderboardRow(Kit& kit) {
    auto& entry = kit.Root().Add<VictoryLeaderboardEntry>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({760, 112});
    const auto row = kit.ListRow({}).Stretch();
    row.Add(kit.Text("1", Theme::kHeading).Named("Rank").Width(80).Into(entry.rankText),
            kit.Text({}, Theme::kBody).Named("Name").Width(360).Into(entry.nameText),
            kit.Text("0", Theme::kCaption).Named("Score").Width(180).Into(entry.scoreText),
            kit.IconButton("Taunt", "ui/glyph/play", Tone::Pink, 96)
                .OnClick(entry, [&entry] { entry.SendTaunt(); })
                .Into(entry.tauntButton));
}

void BuildRewardEntry(Kit& kit) {
    auto& entry = kit.Root().Add<VictoryPanelRewardListEntry>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({460, 560});
    const auto card = kit.Frame({}, 460).Stretch();
    const auto meter = kit.Meter("Fill", Tone::Pink).Wide().Height(44);
    card.Add(kit.Icon("ui/icon/star", 220).Named("Icon"),
             kit.Text("$Generic_Label_Reward", Theme::kCaption)
                 .Named("Name")
                 .Wide()
                 .Height(60)
                 .Into(entry.nameText),
             meter,
             kit.Text("x1", Theme::kHeading).Named("Quantity").Wide().Height(70).Into(entry.quantityText));
    entry.fillPanel = meter.GetNode();
    entry.fillImage = meter.GetNode().Get<Image>();
}

void BuildMacaron(Kit& kit) {
    kit.Root().Add<MacaronBullet>();
    kit.Icon("ui/icon/gem", 72).Named("Macaron");
}

void BuildVictoryPanel(Kit& kit) {
    auto& panel = kit.Root().Add<VictoryPanel>();
    kit.Root().Add<PanelSounds>();
    UiRect::Of(kit.Root()).Stretch();
    Dimmed(kit);

    // The level and its stars.
    const auto view = kit.Frame("$Victory_Label_Title").Named("View").At(Align::kCenter, {0, 470});
    const auto level = kit.Text("$Victory_Label_Level", Theme::kHeading).Named("Level").Wide();
    panel.levelText = level.GetNode().Get<LocalizedString>();
    auto& score = kit.Box("Score").Size({820, 300}).GetNode();
    auto& display = score.Add<VictoryScoreDisplay>();
    const auto stars = kit.Row({}, 24).Named("Stars").At(Align::kTop, {0, -90});
    for (int star = 0; star < 3; ++star) {
        const auto slot = kit.Box(fmt::format("Slot{}", star)).Size({190, 190});
        slot.Add(kit.Icon("ui/icon/star-empty", 180).At(Align::kCenter));
        const auto filled =
            kit.Icon("ui/icon/star", 180).Named(fmt::format("Star{}", star)).At(Align::kCenter);
        slot.Add(filled);
        display.starFills.emplace_back(filled.GetNode());
        stars.Add(slot);
    }
    const auto count = kit.Text("0", Theme::kBanner.Sized(96))
                           .Named("ScoreText")
                           .Wide()
                           .Height(110)
                           .At(Align::kBottom, {0, 50});
    Widget(score, UiRect::Of(score)).Add(stars, count);
    display.scoreText = count.GetNode().Get<Label>();
    view.Add(level, Widget(score, UiRect::Of(score)));
    panel.victoryView = view.GetNode();
    panel.scoreDisplay = display;

    // The friends around the player.
    const auto board =
        kit.Frame("$Victory_Label_Leaderboard").Named("Leaderboard").At(Align::kCenter, {0, -230});
    const auto rows = kit.Column({}, 12).Named("Rows");
    board.Add(rows);
    panel.leaderboardView = board.GetNode();
    panel.leaderboardRows = {rows.GetNode(), TemplateRef(kLeaderboardRow)};

    const auto buttons = kit.Row({}, 30).Named("Buttons").At(Align::kBottom, {0, 230});
    buttons.Add(
        kit.IconButton("Retry", "ui/glyph/retry", Tone::Purple).OnClick(&VictoryPanel::RetryPuzzle),
        kit.Button("Next", "$Generic_Label_Next", Tone::Green).OnClick(&VictoryPanel::OnNextButtonPressed),
        kit.IconButton("Exit", "ui/glyph/close", Tone::Pink).OnClick(&VictoryPanel::ExitPuzzle));
    panel.buttonRow = buttons.GetNode();
}

void BuildRewardsPanel(Kit& kit) {
    auto& panel = kit.Root().Add<VictoryRewardsPanel>();
    auto& display = kit.Root().Add<RewardsDisplay>();
    kit.Root().Add<PanelSounds>();
    panel.rewardDisplay = display;
    UiRect::Of(kit.Root()).Stretch();
    // A tap anywhere off the buttons hurries the rewards along.
    auto& skip = Dimmed(kit).Named("SkipArea").GetNode().Add<varelon::Button>();
    skip.clicked.Add(display, [&display] { display.OnSkipClicked(); });

    const auto banner = kit.Title("$Victory_Label_Rewards").Named("Banner").At(Align::kTop, {0, -260});
    panel.titleBanner = banner.GetNode();
    panel.titleBannerText = banner.GetNode().GetInChildren<Label>(Search::IncludeInactive);

    // The box drops in, shakes and opens; then its rewards fly out.
    const auto box = kit.Box("Box").Size({420, 420}).At(Align::kCenter, {0, -380});
    const auto lid = kit.Icon("ui/icon/gem", 260).Named("Lid").At(Align::kCenter);
    box.Add(kit.Picture("ui/rays").Named("Rays").At(Align::kCenter), lid);
    const auto entries = kit.Box("Entries").Stretch();
    const auto macarons = kit.Box("Macarons").Stretch();
    display.rewardAnchor = {entries.GetNode(), TemplateRef(kRewardEntry)};
    display.bulletAnchor = macarons.GetNode();
    display.bulletPrefab = TemplateRef(kMacaronBullet);
    display.rewardStartPos = {0, -380, 0};
    display.rewardStyles = {{{{0, 150, 0}}},
                            {{{-170, 150, 0}, {170, 150, 0}}},
                            {{{-300, 150, 0}, {0, 150, 0}, {300, 150, 0}}},
                            {{{-170, 330, 0}, {170, 330, 0}, {-170, -30, 0}, {170, -30, 0}}}};

    const auto collect = kit.Button("Collect", "$Reward_Label_Open", Tone::Gold).At(Align::kBottom, {0, 300});
    collect.OnClick(display, [&display] { display.OnCollectClicked(); });
    display.collectButton = collect.GetNode();
    const auto next = kit.Button("NextReward", "$Generic_Label_Next", Tone::Green);
    next.OnClick(display, [&display] { display.OnNextClicked(); });
    const auto row = kit.Row({}, 30).Named("RewardButtons").At(Align::kBottom, {0, 230});
    row.Add(next);
    display.buttonRow = row.GetNode();
    display.nextButtonText = next.GetNode().GetInChildren<Label>(Search::IncludeInactive);

    // Each new booster or charm, on its own.
    auto& spotlight = kit.Box("Spotlight").Stretch().GetNode().Add<RewardSpotlight>();
    const auto card = kit.Frame("$Reward_Label_NewItem").Named("ItemPanel").At(Align::kCenter, {0, 60});
    const auto icon = kit.Icon("ui/icon/star", 260).Named("SpotlightIcon");
    const auto name = kit.Text("$Generic_Label_Reward", Theme::kHeading).Named("SpotlightName").Wide();
    const auto about = kit.Text("$Generic_Label_Reward").Named("SpotlightDescription").Wide();
    card.Add(icon, name, about);
    const auto onward =
        kit.Button("SpotlightNext", "$Generic_Label_Next", Tone::Green).At(Align::kBottom, {0, 230});
    onward.OnClick(spotlight, [&spotlight] { spotlight.AdvanceQueue(); });
    Widget(spotlight.GetNode(), UiRect::Of(spotlight.GetNode())).Add(card, onward);
    spotlight.ItemPanel = card.GetNode();
    spotlight.IconImage = icon.GetNode().Get<Image>();
    spotlight.TitleText =
        card.GetNode().Find("Title")->GetInChildren<LocalizedString>(Search::IncludeInactive);
    spotlight.NameText = name.GetNode().Get<LocalizedString>();
    spotlight.DescriptionText = about.GetNode().Get<LocalizedString>();
    spotlight.NextButton = onward.GetNode();
    display.spotlightPanel = spotlight;
    spotlight.GetNode().SetActive(false);

    // The animation calls back when the box is ready to be opened and when it is open.
    auto& animator = kit.Root().Add<Animator>();
    animator.AddState("Closed", AnimationClip());
    animator.AddState("Present",
                      AnimationClip()
                          .Scale(box, {{0, 0.2f}, {0.45f, 1, Ease::OutBack}})
                          .Call(0.4f, Callback<>(display, [&display] { display.PlayBoxLandSound(); }))
                          .Call(0.5f, Callback<>(display, [&display] { display.ShowCollectButton(); })));
    animator.AddState("Collect",
                      AnimationClip()
                          .Rotation(lid, {{0, 0}, {0.1f, -8}, {0.2f, 8}, {0.3f, -6}, {0.4f, 0, Ease::Out}})
                          .Call(0, Callback<>(display, [&display] { display.PlayBoxShakeSound(); }))
                          .Scale(lid, {{0.4f, 1}, {0.6f, 1.25f, Ease::OutBack}})
                          .Call(0.6f, Callback<>(display, [&display] { display.PlayBoxOpenSound(); }))
                          .Call(0.65f, Callback<>(panel, [&panel] { panel.OnOpenReady(); })));
    animator.AddTransition({.to = "Present", .trigger = "Present"});
    animator.AddTransition({.to = "Collect", .trigger = "Collect"});
    animator.AddTransition({.to = "Closed", .trigger = "Dismiss"});
    kit.Root().SetActive(false);
}

void BuildGameOverPanel(Kit& kit) {
    kit.Root().Add<GameOverPanel>();
    UiRect::Of(kit.Root()).Stretch();
    const auto shown = kit.Box("Shown").Stretch();
    const auto card = kit.Frame("$GameOver_Label_Title", 760).At(Align::kCenter);
    card.Add(kit.Text("$GameOver_Label_Message").Wide());
    shown.Add(Dimmed(kit), card);
    auto& animator = kit.Root().Add<Animator>();
    animator.AddState("Closed", AnimationClip().Hide(shown));
    animator.AddState("Open", AnimationClip().Show(shown).Scale(card, {{0, 0.6f}, {0.4f, 1, Ease::OutBack}}));
    animator.AddTransition({.to = "Open", .trigger = "Present"});
    animator.AddTransition({.to = "Closed", .trigger = "Dismiss"});
}

} // namespace

void RegisterLevelEndTemplates() {
    Templates::Register(kLeaderboardRow, Kit::Builder(BuildLeaderboardRow));
    Templates::Register(kRewardEntry, Kit::Builder(BuildRewardEntry));
    Templates::Register(kMacaronBullet, Kit::Builder(BuildMacaron));
}

void AddLevelEndPanels(Node& root) {
    Node& node = root.AddChild("LevelEnd");
    node.Add<Canvas>(kLevelEndSorting);
    node.AddChild("GameOver", Kit::Builder(BuildGameOverPanel));
    // The rewards come over the victory panel that opens them.
    node.AddChild("Victory", Kit::Builder(BuildVictoryPanel));
    node.AddChild("Rewards", Kit::Builder(BuildRewardsPanel));
}

} // namespace varelon
