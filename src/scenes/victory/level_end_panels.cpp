/*
 * Builds the panels that end a level: victory with its score and leaderboard, reward boxes, game
 * over and a tap-to-skip overlay. Each builder puts a component on a node, makes widgets for it
 * and stores references to them in the component's fields, which the component then works with.
 * Leaderboard rows, reward cards and macarons are templates, and RegisterLevelEndTemplates has to
 * run before the panels are built, because a row and a card are instantiated during building. Both
 * reward panels come from one function template, in which the box, spotlight, summary and bonus
 * choice hang on one RewardsDisplay. An animator there moves the box and calls back into the
 * display and the panel at set times.
 */
#include "scenes/victory/level_end_panels.h"

#include "content/localization/components/localized_string.h"
#include "core/tween/lerp_tool.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/layout/content_fitter.h"
#include "platform/widgets/ui_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/kit/stacked_title.h"
#include "ui/rewards/macaron_box_panel.h"
#include "ui/rewards/panel_burst.h"
#include "ui/rewards/reward_spotlight.h"
#include "ui/rewards/rewards_summary_display.h"
#include "ui/rewards/skip_panel.h"
#include "ui/screens/panel_sounds.h"
#include "ui/victory/victory_panel.h"
#include "ui/victory/victory_rewards_panel.h"

namespace varelon {
namespace {

// The same constant registers a template and refers to it, so that the two sides cannot drift
// apart when a name changes.
constexpr const char* kLeaderboardRow = "victory-leaderboard-row";
constexpr const char* kRewardEntry = "reward-entry";
constexpr const char* kSummaryEntry = "reward-summary-entry";
constexpr const char* kMacaronBullet = "reward-macaron";

// Sounds and music, by the GUIDs their assets pin.
constexpr const char* kVictoryMusic = "e47c2a9b1d5f4e8a9b3c6d0f2a7e1b45";
constexpr const char* kLeaderboardRowSound = "cee5634681104e0b8fdb0eb4cd3df11c";
constexpr const char* kTauntSentSound = "13cb40005e8f49f2830dc2fa5db12a70";
constexpr const char* kBoxLandSound = "0341e485eb5b4f41bbd75971dc5eefef";
constexpr const char* kBoxShakeSound = "28c47db900aa4020b24500eefabeddac";
constexpr const char* kBoxOpenSound = "0b58a88197f6478ebea30bd5c18f4195";
constexpr const char* kSettleSound = "1c5adc7c496844bbac99e1d435634662";
constexpr const char* kTallySound = "d624b73d0d2946159b3fa286ba357bdd";
constexpr const char* kCraftSound = "272829378f9f4650a82cf2341eff87cd";
// Shared by the spotlight's fanfare and the summary, so a change here is heard in both.
constexpr const char* kFanfareSound = "8163ec3eae3a4c5a9ec69abc89232084";

/// A reward card's width; it is 1.22 times as tall, and shown at half its size in the box's rows.
constexpr float kRewardCardWidth = 560;
// 560 * 1.22 = 683.2. BuildEntry uses the ratio of the two, so an entry of any width keeps the
// card's shape.
constexpr float kRewardCardHeight = kRewardCardWidth * 1.22f;
/// From one row of the box's cards to the next, with room between them.
constexpr float kRewardRowSpacing = 380;

const Color kGold = Color::Hex(0xffd23f);
const Color kWarmGlow = Color::Hex(0xfff2b0, 0.85f);

// What is added after the dimmer lies over it, so callers make it first or pass it first to Add.
Widget<> Dimmed(Kit& kit) {
    return kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer);
}

/// A flash of rays and sparkles, hidden until it plays.
PanelBurst& Burst(Kit& kit, std::string name, float size, Color tint = kWhite) {
    const auto burst = kit.Box(std::move(name)).Size({size, size});
    auto rays = kit.Picture("ui/rays").Named("Rays").Stretch();
    rays->color = tint;
    const auto sparkle =
        kit.Picture("ui/sparkle").Named("Sparkle").At(Align::kCenter).Size(Vec2(size * 0.5f));
    // The tint goes to the rays alone. The sparkle, half the burst's size, keeps its picture's own
    // colours and lies over them.
    burst.Add(rays, sparkle);
    auto& effect = burst.GetNode().Add<PanelBurst>();
    burst.GetNode().SetActive(false);
    // The caller gets the component, which has the timing fields and Play. To place the burst, it
    // wraps the component's node in a Widget again.
    return effect;
}

/// A soft glow that turns behind something; `always` keeps it on whenever its parent is shown.
PanelBurst& Glow(Kit& kit, std::string name, float size, Color tint = kWarmGlow, bool always = false) {
    const auto glow = kit.Box(std::move(name)).Size({size, size});
    auto light = kit.Picture("ui/glow").Named("Light").Stretch();
    light->color = tint;
    auto rays = kit.Picture("ui/rays").Named("Rays").Stretch();
    // The rays are fainter than the light behind them: with the default tint's alpha of 0.85 they
    // get 0.85 * 0.6 = 0.51.
    rays->color = Color{tint.r, tint.g, tint.b, tint.a * 0.6f};
    glow.Add(light, rays);
    auto& effect = glow.GetNode().Add<PanelBurst>();
    effect.loop = true;
    effect.fromScale = 0.6f;
    effect.toScale = 1;
    effect.turn = 18;
    // `always` sets both this flag and the node's first state, which belong together. Without it
    // the node stays inactive until something plays the glow, as the box's opening animation does
    // with Play.
    effect.playOnEnable = always;
    glow.GetNode().SetActive(always);
    return effect;
}

// ---- The leaderboard

void BuildLeaderboardRow(Kit& kit) {
    auto& entry = kit.Root().Add<VictoryLeaderboard_Entry>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({780, 120});
    // The pieces ask for 80 + 80 + 300 + 170 + 96 = 726 of the row's 780, which leaves 54 for its
    // margins and gaps. Widening one piece means narrowing another.
    const auto row = kit.ListRow({}).Stretch();
    const auto taunt = kit.IconButton("Taunt", "ui/glyph/play", Tone::Pink, 96);
    auto& tauntButton = taunt.GetNode().Add<TauntPlayerButton>();
    // SendTaunt is called without arguments, so the button has to hold the entry of its own row to
    // know which player it is for.
    tauntButton.listEntry = entry;
    taunt.OnClick(tauntButton, [&tauntButton] { tauntButton.SendTaunt(); }).Into(entry.tauntButton);
    row.Add(kit.Text("1", Theme::kHeading).Named("Rank").Width(80).Into(entry.rankText),
            kit.Icon("ui/icon/heart", 80).Named("Photo").Into(entry.iconImage),
            kit.Text({}, Theme::kBody).Named("Name").Width(300).Into(entry.nameText),
            kit.Text("0", Theme::kCaption).Named("Score").Width(170).Into(entry.scoreText), taunt);
}

// One card holds two prompts: `Ask` with the question and its two choices, and `Told` with the
// message that the taunt was sent. Each is a column of its own and is handed over separately, so
// that one can be shown without the other while the card and the photo stay. The result is stored
// in the leaderboard's display, which therefore has to exist first.
void BuildTauntConfirmation(Kit& kit, VictoryLeaderboardDisplay& display) {
    const auto holder = kit.Box("Taunt").Stretch();
    auto& confirmation = holder.GetNode().Add<TauntConfirmation>();
    // The component controls the very node that it sits on, so switching the popup off takes the
    // dimmer and the card with it.
    confirmation.confirmation = holder.GetNode();
    confirmation.defaultIcon = SpriteRef("ui/icon/heart");
    confirmation.tauntSound = kTauntSentSound;

    const auto card = kit.Frame("$Taunt_Header").Named("TauntCard").At(Align::kCenter);
    // Over the victory panel's own cards, whose titles make way for its.
    CoversTitlesBelow(card);
    const auto photo = kit.Icon("ui/icon/heart", 180).Named("TauntPhoto");
    confirmation.playerIcon.emplace_back(*photo);

    const auto ask = kit.Column({}, 24).Named("Ask").Wide();
    const auto question = kit.Text("$Taunt_Message").Named("Question").Wide();
    // The player's name occurs in two texts, this question and the sent message further down. Both
    // go in the list; a text left out of it would not get the name.
    confirmation.playerName.emplace_back(question.GetNode().Get<LocalizedString>());
    const auto choices = kit.Column({}, 20).Named("TauntChoices");
    choices.Add(kit.Button("TauntCancel", "$Taunt_Cancel", Tone::Pink)
                    .OnClick(confirmation, [&confirmation] { confirmation.Dismiss(); }),
                kit.Button("TauntSend", "$Taunt_Send", Tone::Green).OnClick(confirmation, [&confirmation] {
                    confirmation.SendTaunt();
                }));
    ask.Add(question, choices);

    const auto told = kit.Column({}, 24).Named("Told").Wide();
    const auto sent = kit.Text("$Taunt_Sent").Named("SentText").Wide();
    confirmation.playerName.emplace_back(sent.GetNode().Get<LocalizedString>());
    told.Add(sent, kit.Button("TauntDone", "$Taunt_Done", Tone::Gold).OnClick(confirmation, [&confirmation] {
        confirmation.Dismiss();
    }));

    card.Add(photo, ask, told);
    holder.Add(Dimmed(kit), card);
    confirmation.confirmPrompt = ask.GetNode();
    confirmation.card = card.GetNode();
    confirmation.sentPrompt = told.GetNode();
    display.tauntConfirmation = confirmation;
    // Dismiss comes last, once the fields are filled in, and puts the popup in its closed state.
    // Nothing else here hides it, so without this call it would be built open over the victory
    // panel.
    confirmation.Dismiss();
}

// The player's own row is made here, once, and stands between two columns that start empty and are
// filled from the same row template. Instantiating the row during building is what makes the
// template's registration a precondition.
Widget<> BuildLeaderboard(Kit& kit, VictoryPanel& panel) {
    const auto holder = kit.Box("Leaderboard").Stretch();
    auto& display = holder.GetNode().Add<VictoryLeaderboardDisplay>();
    display.rowSound = kLeaderboardRowSound;

    const auto board =
        kit.Frame("$Victory_Label_Leaderboard", 900).Named("Board").At(Align::kCenter, {0, -250});
    const auto above = kit.Column({}, 10).Named("Above").Wide();
    const auto below = kit.Column({}, 10).Named("Below").Wide();
    const auto you = kit.Box("You").Size({780, 120});
    Node& yours = TemplateRef(kLeaderboardRow).Instantiate(you.GetNode());
    yours.SetName("PlayerRow");
    // Colours an image of the row so that the player stands out among the others. A row without an
    // image is simply left as it is.
    if (auto* row = yours.GetInChildren<Image>()) row->color = Color::Hex(0xffd27a);
    board.Add(above, you, below);
    holder.Add(board);
    // An anchor pairs the parent node with the template from which its rows are made, so the
    // columns need no rows of their own at this point.
    display.AboveAnchor = {above.GetNode(), TemplateRef(kLeaderboardRow)};
    display.BelowAnchor = {below.GetNode(), TemplateRef(kLeaderboardRow)};
    display.PlayerEntry = yours.Require<VictoryLeaderboard_Entry>();
    display.board = board.GetNode();
    // BuildVictoryPanel dereferences this field to build the taunt popup, so it has to be set
    // before that call.
    panel.leaderboardDisplay = display;
    return holder;
}

// ---- The victory panel

void BuildVictoryPanel(Kit& kit) {
    auto& panel = kit.Root().Add<VictoryPanel>();
    kit.Root().Add<PanelSounds>();
    panel.victoryMusic = kVictoryMusic;
    UiRect::Of(kit.Root()).Stretch();
    // The dimmer is left directly under the root and not put in the view, so it stays when the
    // view is switched off. Being made first, it lies behind the rest.
    Dimmed(kit);

    // The level and its stars, over a glow that turns while the score counts.
    const auto view = kit.Box("View").Stretch();
    auto& halo = Glow(kit, "Halo", 1300, Color::Hex(0xfff2b0, 0.5f), true);
    // Glow returns its component, so the node is wrapped in a Widget again to get at the calls
    // that place it. The bursts below are placed in the same way.
    Widget(halo.GetNode(), UiRect::Of(halo.GetNode())).At(Align::kCenter, {0, 560});
    // Without `always` this glow starts hidden, unlike the halo, and is handed to the score
    // display as its background effect.
    auto& glow = Glow(kit, "ScoreGlow", 1100);
    Widget(glow.GetNode(), UiRect::Of(glow.GetNode())).At(Align::kCenter, {0, 520});
    const auto card = kit.Frame("$Victory_Label_Title").Named("Card").At(Align::kCenter, {0, 470});
    const auto level = kit.Text("$Victory_Label_Level", Theme::kHeading).Named("Level").Wide();
    panel.levelText = level.GetNode().Get<LocalizedString>();
    auto& score = kit.Box("Score").Size({820, 300}).GetNode();
    auto& display = score.Add<VictoryScoreDisplay>();
    display.starSound = Theme::kStarSound;
    display.scoreAnimationDuration = 1.6f;
    const auto stars = kit.Row({}, 24).Named("Stars").At(Align::kTop, {0, -90});
    // Each slot keeps an empty star with a filled one on top, so hiding the filled star uncovers
    // the empty one. The filled stars are listed from left to right, and the index is the star's
    // number less one. The row needs 3 * 190 + 2 * 24 = 618 of the score box's 820.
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
                           .Size({760, 120})
                           .At(Align::kBottom, {0, 50});
    auto& sparkles = Burst(kit, "ScoreSparkles", 520, kGold);
    sparkles.loop = true;
    sparkles.fromScale = 0.8f;
    sparkles.toScale = 1;
    sparkles.turn = -30;
    auto& scoreBurst = Burst(kit, "ScoreBurst", 640, kGold);
    // The order sets the layers: the sparkles lie behind the count and the burst over it. Both are
    // placed on the count's own spot, 50 above the bottom, and have to move with it.
    Widget(score, UiRect::Of(score))
        .Add(stars, Widget(sparkles.GetNode(), UiRect::Of(sparkles.GetNode())).At(Align::kBottom, {0, 50}),
             count,
             Widget(scoreBurst.GetNode(), UiRect::Of(scoreBurst.GetNode())).At(Align::kBottom, {0, 50}));
    display.scoreText = count.GetNode().Get<Label>();
    display.scoreBackgroundVFX = glow.GetNode();
    display.scoreSparkleVFX = sparkles.GetNode();
    display.scoreBurstVFX = scoreBurst.GetNode();
    // There is one burst for all three stars. It goes in the view after the card, not in a slot,
    // so it can flash over any star without being covered by the next.
    auto& starBurst = Burst(kit, "StarBurst", 360, kGold);
    display.starVFX = starBurst.GetNode();
    card.Add(level, Widget(score, UiRect::Of(score)));
    view.Add(halo.GetNode(), glow.GetNode(), card, starBurst.GetNode());
    panel.victoryView = view.GetNode();
    panel.scoreDisplay = display;

    // The friends around the player.
    BuildLeaderboard(kit, panel);

    const auto buttons = kit.Row({}, 30).Named("Buttons").At(Align::kBottom, {0, 200});
    buttons.Add(
        kit.IconButton("Retry", "ui/glyph/retry", Tone::Purple).OnClick(&VictoryPanel::RetryPuzzle),
        kit.Button("Next", "$Generic_Label_Next", Tone::Green).OnClick(&VictoryPanel::OnNextButtonPressed),
        kit.IconButton("Exit", "ui/glyph/close", Tone::Pink).OnClick(&VictoryPanel::ExitPuzzle));
    // The row is handed over as a whole, so the panel can show or hide the three buttons together.
    panel.buttonRow = buttons.GetNode();
    // Over everything else, the buttons too.
    BuildTauntConfirmation(kit, *panel.leaderboardDisplay);
}

// ---- A reward and its macarons

/// An entry of `width`: the reward's pictures on a card, its name, its bar and its count.
void BuildEntry(Kit& kit, float width) {
    auto& entry = kit.Root().Add<VictoryPanel_RewardList_Entry>();
    entry.itemSettleSound = kSettleSound;
    entry.itemTally = kTallySound;
    entry.bonusMacaronSound = kCraftSound;
    const float height = width * kRewardCardHeight / kRewardCardWidth;
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({width, height});
    // The sizes below derive from the width, directly or through this, so the large card and the
    // small summary card come from one layout: a width of 560 gives pictures of 280, a width of
    // 236 gives 118.
    const float picture = width * 0.5f;

    // One glow per tier, behind the card.
    const Color tiers[] = {Color::Hex(0xffffff, 0), Color::Hex(0x8fd3ff, 0.8f), Color::Hex(0xffd23f, 0.9f)};
    // The list's index is the tier. The first tint has an alpha of 0: the lowest tier shows no
    // glow but still fills its place, so the others keep their indices.
    for (const Color& tint : tiers) {
        auto glow =
            kit.Picture("ui/glow").Named("Tier").At(Align::kTop, {0, -picture * 0.1f}).Size(Vec2(width));
        glow->color = tint;
        entry.rewardTierVFX.emplace_back(glow.GetNode());
    }
    // Its margins follow its size, so that what it holds fits the entry's rectangle at any width: the card is
    // all that the layouts make room for.
    const auto card = kit.Frame({}, width).Stretch();
    // In widths, the art takes 0.575, the name 0.134, the meter 0.1, the count 0.153 and the three
    // gaps 0.09, with at most 0.155 for the margins above and below. That is about 1.207 of the
    // 1.22 that the entry is high, so there is hardly any room for one more line.
    card->padding = {width * 0.07f, width * 0.07f, width * 0.07f, width * 0.085f};
    card->spacing = width * 0.03f;
    const auto art = kit.Box("Art").Size(Vec2(picture * 1.15f));
    art.Add(
        kit.Icon("ui/icon/star", picture).Named("Base").At(Align::kCenter).Into(entry.baseImage),
        kit.Icon("ui/icon/star", picture * 0.75f).Named("Charm").At(Align::kCenter).Into(entry.charmImage),
        kit.Icon("ui/icon/star", picture * 0.5f)
            .Named("Crafted")
            .At(Align::kBottomRight, {picture * 0.05f, picture * 0.15f})
            .Into(entry.craftedImage));
    // The icon is the box around the three pictures and not one of them, so that whatever moves or
    // scales it keeps the base, charm and crafted pictures together.
    entry.icon = art.GetNode();
    const auto meter = kit.Meter("Fill", Tone::Pink).Wide().Height(width * 0.1f);
    meter.Into(entry.fillImage);
    entry.fillPanel = meter.GetNode();
    // The text sizes are meant for a card 400 wide. At 560 the factor is 1.4 and the name is set
    // at 58.8; at 236 it is 0.59 and the name is set at about 24.8.
    const float textSize = width / 400;
    card.Add(art,
             kit.Text("$Generic_Label_Reward", Theme::kCaption.Sized(42 * textSize))
                 .Named("Name")
                 .Wide()
                 .Height(height * 0.11f)
                 .Into(entry.infoText),
             meter,
             kit.Text("x1", Theme::kHeading.Sized(62 * textSize))
                 .Named("Quantity")
                 .Wide()
                 .Height(height * 0.125f)
                 .Into(entry.quantityText));
    auto& craft = Burst(kit, "CraftBurst", width * 1.3f, kGold);
    entry.CraftItemVfx = craft;
    // A tap on a reward tells what it is.
    kit.Root().Add<Image>(SpriteRef(), Color::Hex(0xffffff, 0));
    // The image with an alpha of 0 gives the button the entry's whole rectangle to be tapped on,
    // without drawing over the card.
    auto& tap = kit.Root().Add<varelon::Button>();
    tap.clicked.Add(entry, [&entry] { entry.OnRewardClicked(); });
}

void BuildRewardEntry(Kit& kit) {
    BuildEntry(kit, kRewardCardWidth);
}

// 236 wide gives a height of 287.92, which just fits the summary grid's cells of 240 by 300.
// Change the width and the cells together.
void BuildSummaryEntry(Kit& kit) {
    BuildEntry(kit, 236);
}

// The charm lies in the middle of the macaron and the item at its lower right corner, each smaller
// than the one before, so the macaron still shows around them. This template serves both the box's
// macarons and the summary's flyouts.
void BuildMacaron(Kit& kit) {
    auto& bullet = kit.Root().Add<MacaronBullet>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({90, 90});
    kit.Icon("ui/reward/macaron-mallet", 90).Named("Macaron").At(Align::kCenter).Into(bullet.macaronImage);
    kit.Icon("ui/reward/charm-corvel", 60).Named("MacaronCharm").At(Align::kCenter).Into(bullet.charmImage);
    kit.Icon("ui/booster/mallet", 48).Named("MacaronItem").At(Align::kBottomRight).Into(bullet.itemImage);
}

// ---- The rewards panel

void BuildSpotlight(Kit& kit, RewardsDisplay& display) {
    const auto holder = kit.Box("Spotlight").Stretch();
    auto& spotlight = holder.GetNode().Add<RewardSpotlight>();
    spotlight.fanfareSound = kFanfareSound;

    // A new booster or charm, or the charges of a new charm level.
    const auto card = kit.Frame("$Reward_Label_NewItem").Named("ItemPanel").At(Align::kCenter, {0, 60});
    CoversTitlesBelow(card);
    const auto art = kit.Box("SpotlightArt").Size({320, 320});
    auto& glow = Glow(kit, "SpotlightGlow", 560, kWarmGlow, true);
    art.Add(
        Widget(glow.GetNode(), UiRect::Of(glow.GetNode())).At(Align::kCenter),
        kit.Icon("ui/icon/star", 260).Named("SpotlightIcon").At(Align::kCenter).Into(spotlight.IconImage));
    const auto name = kit.Text("$Generic_Label_Reward", Theme::kHeading).Named("SpotlightName").Wide();
    const auto about = kit.Text("$Generic_Label_Reward").Named("SpotlightDescription").Wide();
    const auto pips = kit.Row({}, 16).Named("Pips");
    // Three pips, 0 to 2, are listed from left to right, so an index in levelPips is also a
    // position in the row.
    for (int pip = 0; pip <= 2; ++pip) {
        const auto made = kit.Icon("ui/reward/pip", 64).Named(fmt::format("Pip{}", pip));
        spotlight.levelPips.emplace_back(*made);
        pips.Add(made);
    }
    const auto charges = kit.Row({}, 60).Named("Charges");
    // The two charges are built alike, and the loop runs over pointers to the fields so that each
    // pill ends up in its own field. The comparison with the first field's address just picks the
    // node's name.
    for (auto* charge : {&spotlight.charmChargeA, &spotlight.charmChargeB}) {
        const auto pill = kit.Counter(charge == &spotlight.charmChargeA ? "ChargeA" : "ChargeB",
                                      "ui/reward/charm-corvel", "0");
        charge->object = pill.GetNode();
        charge->chargeText = *pill;
        // The counter's icon, not its pill: of its pictures, only the icon keeps its shape.
        for (Image* picture : pill.GetNode().GetAllInChildren<Image>(Search::IncludeInactive)) {
            if (picture->keepAspect) charge->image = *picture;
        }
        charges.Add(pill);
    }
    card.Add(art, name, pips, charges, about);
    spotlight.ItemPanel = card.GetNode();
    // This relies on the frame having a child named `Title`, which holds the heading from the key
    // given above. The text is looked up there because the name and the description are localized
    // strings of the same card too.
    spotlight.TitleText =
        card.GetNode().Find("Title")->GetInChildren<LocalizedString>(Search::IncludeInactive);
    spotlight.NameText = name.GetNode().Get<LocalizedString>();
    spotlight.DescriptionText = about.GetNode().Get<LocalizedString>();
    spotlight.levelPipsParent = pips.GetNode();

    // A charm's new level: its portrait, large, before the card.
    const auto levelUp = kit.Box("LevelUpPanel").Size({720, 900}).At(Align::kCenter, {0, 80});
    auto& rays = Glow(kit, "LevelUpGlow", 900, Color::Hex(0xfff2b0, 0.95f), true);
    levelUp.Add(Widget(rays.GetNode(), UiRect::Of(rays.GetNode())).At(Align::kCenter, {0, 60}),
                kit.Icon("ui/reward/charm-portrait", 460)
                    .Named("LevelUpPortrait")
                    .At(Align::kCenter, {0, 60})
                    .Into(spotlight.LevelUpPortraitImage),
                kit.Title("$Reward_Label_LevelUp").Named("LevelUpTitle").At(Align::kBottom, {0, 40}));
    spotlight.LevelUpPanel = levelUp.GetNode();

    auto& fanfare = Burst(kit, "Fanfare", 760, kGold);
    spotlight.fanfareVFX = fanfare;
    const auto onward =
        kit.Button("SpotlightNext", "$Generic_Label_Next", Tone::Green).At(Align::kBottom, {0, 200});
    onward.OnClick(spotlight, [&spotlight] { spotlight.AdvanceQueue(); });
    // The fanfare lies over both panels, and the button comes last so that neither the card nor
    // the effect covers it.
    holder.Add(card, levelUp, fanfare.GetNode(), onward);
    spotlight.NextButton = onward.GetNode();
    display.spotlightPanel = spotlight;
    // Inside the hidden holder the level-up panel starts off and the card starts on, so showing
    // the holder alone brings up the card.
    levelUp.GetNode().SetActive(false);
    holder.GetNode().SetActive(false);
}

void BuildSummary(Kit& kit, RewardsDisplay& display) {
    const auto holder = kit.Box("Summary").Stretch();
    auto& summary = holder.GetNode().Add<RewardsSummaryDisplay>();
    summary.summarySound = kFanfareSound;
    // The flyouts have a layer of their own under the card, outside the list, so flying macarons
    // are not laid out or scrolled with the entries.
    const auto flyouts = kit.Box("Flyouts").Stretch();
    summary.flyoutRewardsAnchor = flyouts.GetNode();
    summary.bulletPrefab = TemplateRef(kMacaronBullet);

    const auto card =
        kit.Frame("$Reward_Label_Summary", 960).Named("SummaryPanel").At(Align::kCenter, {0, 40});
    CoversTitlesBelow(card);
    const auto list = kit.List("SummaryList", 980);
    const auto grid =
        kit.Grid({240, 300}, 3).Named("SummaryGrid").Wide().With<ContentFitter>(FitContent::Height);
    grid->padding = {40, 44, 40, 40};
    // The grid moves into the node that the list scrolls. It is fitted to the height of its rows,
    // so it grows with the number of rewards while the card keeps its size.
    Node& content = *list.GetNode().Find("Content");
    grid.GetNode().SetParent(content);
    card.Add(list,
             kit.Button("SummaryClose", "$Generic_Label_Continue", Tone::Green).OnClick(summary, [&summary] {
                 summary.Dismiss();
             }));
    holder.Add(flyouts, card);
    summary.SummaryPanel = card.GetNode();
    summary.allRewardsAnchor = {grid.GetNode(), TemplateRef(kSummaryEntry)};
    summary.scrollContent = content;
    // Only the card is switched off. The holder stays active with the component and the flyouts
    // layer, so flyouts can show before the card does.
    card.GetNode().SetActive(false);
    display.summaryDisplay = summary;
}

void BuildDescription(Kit& kit) {
    const auto holder = kit.Box("Description").Stretch();
    auto& description = holder.GetNode().Add<RewardDescriptionDisplay>();
    // The dimmer and card sit on a node below the holder, so switching off DescriptionObject
    // leaves the component's own node active.
    const auto shown = kit.Box("DescriptionShown").Stretch();
    const auto card = kit.Frame({}, 760).Named("DescriptionCard").At(Align::kCenter);
    card.Add(kit.Icon("ui/icon/star", 200).Named("DescriptionIcon").Into(description.ItemImage),
             kit.Text("$Generic_Label_Reward", Theme::kHeading)
                 .Named("DescriptionName")
                 .Wide()
                 .Into(description.ItemNameText),
             kit.Text("$Generic_Label_Reward").Named("DescriptionText").Wide().Into(description.ItemDescText),
             kit.Button("DescriptionClose", "$Generic_Label_Continue", Tone::Green)
                 .OnClick(description, [&description] { description.Close(); }));
    shown.Add(Dimmed(kit), card);
    description.DescriptionObject = shown.GetNode();
    holder.Add(shown);
}

/// After the last box: a video for one more reward, or going without. The bonus entry plays among the
/// others once the reward has come.
Widget<> BonusChoice(Kit& kit, RewardsDisplay& display, const Widget<>& holder) {
    // Two of these and the gap of 30 take 360 + 30 + 360 = 750, which fits in the card's width of
    // 900.
    constexpr Vec2 kBonusButtonSize{360, 140};
    Node& bonus = TemplateRef(kRewardEntry).Instantiate(holder.GetNode());
    bonus.SetName("BonusEntry");
    display.bonusEntry = bonus.Get<VictoryPanel_RewardList_Entry>();
    bonus.SetActive(false);
    // The glow further down is placed on the same spot, so that it turns right behind the entry.
    // Move both or neither.
    display.bonusEntryPos = {0, -120, 0};

    auto& glow = Glow(kit, "BonusGlow", 620, kWarmGlow, true);
    display.bonusVFX = glow.GetNode();
    const auto watch = kit.Button("WatchBonusAd", "$Rewards_Bonus_Watch", Tone::Green, kBonusButtonSize);
    watch.OnClick(display, [&display] { display.WatchAdForMacaron(); });
    const auto skip = kit.Button("SkipBonus", "$Rewards_Bonus_Skip", Tone::Purple, kBonusButtonSize);
    skip.OnClick(display, [&display] { display.OnSkipBonus(); });
    // Low enough that its heading leaves the lower row of a box's cards in sight.
    constexpr float kCardRaised = 350;
    const auto card = kit.Frame("$Rewards_Bonus_Header", 900).At(Align::kBottom, {0, kCardRaised});
    card.Add(kit.Row({kit.Picture("ui/reward/box").Size({150, 150}), kit.Text("$Rewards_Bonus_Body").Wide()}),
             kit.Row({skip, watch}, 30));
    const auto choice =
        kit.Box("BonusChoice")
            .Stretch()
            .Add(Widget(glow.GetNode(), UiRect::Of(glow.GetNode())).At(Align::kCenter, {0, -120}), card);
    display.bonusChoicePanel = choice.GetNode();

    // The card rises from below the screen with a little overshoot, and sinks back when the choice is made.
    constexpr Vec3 kCardShown{0, kCardRaised, 0};
    constexpr Vec3 kCardBelow{0, -700, 0};
    // Both motions sit on the choice's node but move only the card, so the glow stays in place.
    // The end of the rise, the start of the sinking and the frame's own position all come from
    // kCardRaised, which keeps the card from jumping between them.
    auto& rise = choice.GetNode().Add<LerpTool>();
    rise.animDuration = 0.4f;
    LerpToolItem up(card.GetNode(), LerpToolProperty::PositionY,
                    Curve::Smooth({{0, 0}, {0.7f, 1.06f}, {1, 1}}));
    // The way up is 350 + 700 = 1050. The curve passes its end at 0.7 of the duration, 0.28 s in,
    // where the card stands at -700 + 1.06 * 1050 = 413, and then settles back by 63.
    up.animStartPosition = kCardBelow;
    up.animEndPosition = kCardShown;
    // push_back stores a copy, so the item's positions have to be set before it.
    rise.items.push_back(up);
    display.showBonusChoiceAnim = rise;

    auto& sink = choice.GetNode().Add<LerpTool>();
    sink.animDuration = 0.3f;
    LerpToolItem down(card.GetNode(), LerpToolProperty::PositionY, Curve::EaseInOut(0, 0, 1, 1));
    down.animStartPosition = kCardShown;
    down.animEndPosition = kCardBelow;
    sink.items.push_back(down);
    display.hideBonusChoiceAnim = sink;
    return choice.Hidden();
}

// `Panel` is the component that owns the box sequence. It has to offer the fields rewardDisplay,
// showAnim, titleBanner and TitleBannerText, and a method OnOpenReady for the opening animation to
// call. Everything else goes through RewardsDisplay and is the same for each panel type.
template <class Panel>
Panel& BuildRewardsPanelOf(Kit& kit) {
    auto& panel = kit.Root().Add<Panel>();
    auto& display = kit.Root().Add<RewardsDisplay>();
    kit.Root().Add<PanelSounds>();
    panel.rewardDisplay = display;
    display.boxLandSound = kBoxLandSound;
    display.boxShakeSound = kBoxShakeSound;
    display.boxOpenSound = kBoxOpenSound;
    UiRect::Of(kit.Root()).Stretch();
    // A tap anywhere off the buttons hurries the rewards along.
    auto& skip = Dimmed(kit).Named("SkipArea").GetNode().Add<varelon::Button>();
    skip.clicked.Add(display, [&display] { display.OnSkipClicked(); });

    const auto shown = kit.Box("Shown").Stretch();
    panel.showAnim = shown.GetNode();
    // The banner names the box, when the caller gives it a title. It makes way for the cards over it that
    // have titles of their own, so that one heading shows at a time.
    const auto banner = kit.Title("$Victory_Label_Rewards").Named("Banner").At(Align::kTop, {0, -260});
    banner.GetNode().Add<StackedTitle>(banner.GetNode().Add<UiGroup>());
    panel.titleBanner = banner.GetNode();
    panel.TitleBannerText = banner.GetNode().GetInChildren<LocalizedString>(Search::IncludeInactive);

    // The box drops in, shakes and opens; then its rewards fly out of it.
    const auto box = kit.Box("Box").Size({420, 420}).At(Align::kCenter, {0, -380});
    auto& boxGlow = Glow(kit, "BoxGlow", 760);
    const auto body = kit.Picture("ui/reward/box").Named("BoxBody").At(Align::kCenter, {0, -40});
    const auto lid = kit.Picture("ui/reward/lid").Named("Lid").At(Align::kCenter, {0, 110});
    auto& openBurst = Burst(kit, "OpenBurst", 700, kGold);
    box.Add(Widget(boxGlow.GetNode(), UiRect::Of(boxGlow.GetNode())).At(Align::kCenter), body, lid,
            Widget(openBurst.GetNode(), UiRect::Of(openBurst.GetNode())).At(Align::kCenter, {0, 80}));
    const auto entries = kit.Box("Entries").Stretch();
    const auto macarons = kit.Box("Macarons").Stretch();
    // Apart from the box's entries, which their list lays out and reuses.
    const auto bonusHolder = kit.Box("BonusHolder").Stretch();
    display.rewardAnchor = {entries.GetNode(), TemplateRef(kRewardEntry)};
    display.bulletAnchor = macarons.GetNode();
    display.bulletPrefab = TemplateRef(kMacaronBullet);
    // The rewards start from the box's middle. The same -380 stands in the box's placement and in
    // the `Present` clip, and the three have to agree, or the cards come out beside the box.
    display.rewardStartPos = {0, -380, 0};
    // Up to three cards in a row, and the rest in a row below. A bonus reward takes the first place of a
    // larger layout that none of the cards already shown stands on, and they stay where they are.
    constexpr float kTopRow = 380;
    constexpr float kLowerRow = kTopRow - kRewardRowSpacing;
    // The layout for n cards is at index n - 1, up to six. The lower row lies at 380 - 380 = 0.
    // Each layout from four up repeats the three places of the top row first: with three cards
    // shown, a bonus finds those taken in the layout for four and goes to (0, 0).
    display.rewardStyles = {
        {{{0, kTopRow, 0}}},
        {{{-170, kTopRow, 0}, {170, kTopRow, 0}}},
        {{{-300, kTopRow, 0}, {0, kTopRow, 0}, {300, kTopRow, 0}}},
        {{{-300, kTopRow, 0}, {0, kTopRow, 0}, {300, kTopRow, 0}, {0, kLowerRow, 0}}},
        {{{-300, kTopRow, 0}, {0, kTopRow, 0}, {300, kTopRow, 0}, {-170, kLowerRow, 0}, {170, kLowerRow, 0}}},
        {{{-300, kTopRow, 0},
          {0, kTopRow, 0},
          {300, kTopRow, 0},
          {-300, kLowerRow, 0},
          {0, kLowerRow, 0},
          {300, kLowerRow, 0}}}};
    // At half size a card is 280 wide, and 20 more gives 300, the distance between neighbours in a
    // row of three. Its height of 341.6 leaves 38.4 free between the rows.
    display.cardRoom = {kRewardCardWidth * RewardsDisplay::kRewardScale + 20, kRewardRowSpacing};

    const auto collect = kit.Button("Collect", "$Reward_Label_Open", Tone::Gold).At(Align::kBottom, {0, 260});
    collect.OnClick(display, [&display] { display.OnCollectClicked(); });
    display.collectButton = collect.GetNode();
    const auto skipAll =
        kit.Button("SkipAll", "$Reward_Label_SkipAll", Tone::Purple).At(Align::kBottom, {0, 120});
    skipAll.OnClick(display, [&display] { display.OnSkipAllClicked(); });
    display.skipAllButton = skipAll.GetNode();
    const auto next = kit.Button("NextReward", "$Generic_Label_Next", Tone::Green);
    next.OnClick(display, [&display] { display.OnNextClicked(); });
    const auto row = kit.Row({}, 30).Named("RewardButtons").At(Align::kBottom, {0, 200});
    row.Add(next);
    display.buttonRow = row.GetNode();
    display.nextButtonString = next.GetNode().GetInChildren<LocalizedString>(Search::IncludeInactive);
    // The macarons fly over the cards, and the buttons lie over both. BonusChoice comes last, so
    // its card covers the button row. It puts its entry in bonusHolder, which therefore has to be
    // made before this call.
    shown.Add(banner, box, entries, bonusHolder, macarons, collect, skipAll, row,
              BonusChoice(kit, display, bonusHolder));

    BuildSpotlight(kit, display);
    BuildSummary(kit, display);
    BuildDescription(kit);

    // The animation calls back when the box is ready to be opened and when it is open.
    auto& animator = kit.Root().Add<Animator>();
    // The clip is empty, so a return to this state hides nothing by itself, unlike the `Closed`
    // state of the game over panel.
    animator.AddState("Closed", AnimationClip());
    // This clip also resets what the others leave behind, since the panel can present several
    // boxes in turn. Opening sends the lid off turned, shrunk and hidden, so its keys at 0 bring
    // it back, and the box is shown again after a spotlight or streak. The landing sound at 0.4 s
    // just precedes the squash of the body, and the button comes at 0.5 s, when the box has
    // arrived.
    animator.AddState("Present",
                      AnimationClip()
                          .Show(box)
                          // The rewards stay in the box until it opens.
                          .Hide(entries)
                          .Position(box, {{0, {0, 700}}, {0.45f, {0, -380}, Ease::OutBack}})
                          .Scale(box, {{0, 0.4f}, {0.45f, 1, Ease::OutBack}})
                          .Show(lid)
                          .Position(lid, {{0, {0, 110}}})
                          .Rotation(lid, {{0, 0}})
                          .Scale(lid, {{0, 1}})
                          .Call(0.4f, Callback<>(display, [&display] { display.PlayBoxLandSound(); }))
                          .Scale(body, {{0.42f, 1}, {0.5f, 0.9f}, {0.62f, 1, Ease::OutBack}})
                          .Call(0.5f, Callback<>(display, [&display] { display.ShowCollectButton(); })));
    // The box shakes for 0.4 s before the lid leaves, and the glow and burst start at 0.45 s, when
    // the gap opens. The entries are shown at 0.6 s and OnOpenReady comes after that, at 0.65 s.
    // Called any earlier, it would start the rewards while their parent is still hidden.
    animator.AddState("Gift_Panel_Open",
                      AnimationClip()
                          .Rotation(box, {{0, 0}, {0.1f, -6}, {0.2f, 6}, {0.3f, -4}, {0.4f, 0, Ease::Out}})
                          .Call(0, Callback<>(display, [&display] { display.PlayBoxShakeSound(); }))
                          .Position(lid, {{0.4f, {0, 110}}, {0.8f, {260, 1300}, Ease::In}})
                          .Rotation(lid, {{0.4f, 0}, {0.8f, 40}})
                          .Scale(lid, {{0.4f, 1}, {0.8f, 0.5f}})
                          .Hide(lid, 0.8f)
                          .Call(0.45f, Callback<>(boxGlow, [&boxGlow] { boxGlow.Play(); }))
                          .Call(0.45f, Callback<>(openBurst, [&openBurst] { openBurst.Play(); }))
                          .Call(0.5f, Callback<>(display, [&display] { display.PlayBoxOpenSound(); }))
                          .Show(entries, 0.6f)
                          .Call(0.65f, Callback<>(panel, [&panel] { panel.OnOpenReady(); })));
    animator.AddState("Spotlight", AnimationClip().Hide(box));
    // The login streak shows alone before the box drops in.
    animator.AddState("Streak",
                      AnimationClip().Hide(box).Hide(entries).Hide(collect).Hide(skipAll).Hide(row));
    // The transitions name a target and a trigger but no state to leave from. The trigger names
    // are plain strings and have to match those that the panel and display fire; note that
    // `Collect` leads to `Gift_Panel_Open`.
    animator.AddTransition({.to = "Present", .trigger = "Present"});
    animator.AddTransition({.to = "Gift_Panel_Open", .trigger = "Collect"});
    animator.AddTransition({.to = "Spotlight", .trigger = "Spotlight"});
    animator.AddTransition({.to = "Streak", .trigger = "Streak"});
    animator.AddTransition({.to = "Closed", .trigger = "Dismiss"});
    // The root carries the panel, the display and the animator, so the whole reward sequence is
    // off until something activates it.
    kit.Root().SetActive(false);
    return panel;
}

void BuildRewardsPanel(Kit& kit) {
    BuildRewardsPanelOf<VictoryRewardsPanel>(kit);
}

void BuildSkipPanel(Kit& kit) {
    auto& panel = kit.Root().Add<SkipPanel>();
    panel.skipSound = Theme::kTapSound;
    UiRect::Of(kit.Root()).Stretch();
    // The whole board is the button: any tap hurries the bonus along.
    auto overlay = kit.Box("SkipOverlay").Stretch().With<Image>(Color::Hex(0xffffff, 0));
    auto& tap = overlay.GetNode().Add<varelon::Button>();
    tap.clicked.Add(panel, [&panel] { panel.Skip(); });
    const auto hint =
        kit.Button("Skip", "$Reward_Label_TapToSkip", Tone::Purple).At(Align::kBottom, {0, 320});
    // The hint lies over the overlay's button and takes the taps that land on it, so it needs the
    // same handler of its own.
    hint.OnClick(panel, [&panel] { panel.Skip(); });
    overlay.Add(hint);
    panel.SkipGameObject = overlay.GetNode();
    panel.SkipButton = hint.GetNode();
}

void BuildGameOverPanel(Kit& kit) {
    kit.Root().Add<GameOverPanel>();
    kit.Root().Add<PanelSounds>();
    UiRect::Of(kit.Root()).Stretch();
    const auto shown = kit.Box("Shown").Stretch();
    const auto card = kit.Frame("$GameOver_Label_Title", 760).At(Align::kCenter);
    card.Add(
        kit.Icon("ui/icon/heart-empty", 220).Named("GameOverHeart"),
        kit.Text("$GameOver_Label_Message").Wide(),
        kit.Button("GameOverExit", "$GameOver_Label_Map", Tone::Green).OnClick(&GameOverPanel::ExitPuzzle));
    shown.Add(Dimmed(kit), card);
    auto& animator = kit.Root().Add<Animator>();
    // Nothing else here hides the card: the panel's root stays active, and it is this clip that
    // switches `Shown` off, with the dimmer and the card.
    animator.AddState("Closed", AnimationClip().Hide(shown));
    // Only the card is scaled, from 0.6 to 1 with a little overshoot; the dimmer covers the screen
    // from the first moment.
    animator.AddState("Open", AnimationClip().Show(shown).Scale(card, {{0, 0.6f}, {0.4f, 1, Ease::OutBack}}));
    animator.AddTransition({.to = "Open", .trigger = "Present"});
    animator.AddTransition({.to = "Closed", .trigger = "Dismiss"});
}

} // namespace

// Gives the box sequence to a panel used outside the level's end, under the caller's own kit root.
// The panel comes back inactive, and the reward entry's template has to be registered already,
// since the bonus entry is made from it during building.
MacaronBoxPanel& BuildMacaronBoxPanel(Kit& kit) {
    return BuildRewardsPanelOf<MacaronBoxPanel>(kit);
}

// Has to run before either kind of panel is built. The row and the reward entry are instantiated
// during building, while the summary entry and the macaron are only referred to there and are
// needed once rewards are shown.
void RegisterLevelEndTemplates() {
    Templates::Register(kLeaderboardRow, Kit::Builder(BuildLeaderboardRow));
    Templates::Register(kRewardEntry, Kit::Builder(BuildRewardEntry));
    Templates::Register(kSummaryEntry, Kit::Builder(BuildSummaryEntry));
    Templates::Register(kMacaronBullet, Kit::Builder(BuildMacaron));
}

// All four panels share one canvas, so their order as children decides which lies on top. A new
// panel belongs before or after the others according to what it should cover.
void AddLevelEndPanels(Node& root) {
    Node& node = root.AddChild("LevelEnd");
    node.Add<Canvas>(Layers::kLevelEnd);
    node.AddChild("Skip", Kit::Builder(BuildSkipPanel));
    node.AddChild("GameOver", Kit::Builder(BuildGameOverPanel));
    // The rewards come over the victory panel that opens them.
    node.AddChild("Victory", Kit::Builder(BuildVictoryPanel));
    node.AddChild("Rewards", Kit::Builder(BuildRewardsPanel));
}

} // namespace varelon
