#include "scenes/level_start/level_start_panels.h"

#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/templates.h"
#include "platform/widgets/canvas.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/kit/tap_feedback.h"
#include "ui/hearts/hearts_panels.h"
#include "ui/level_start/stage_entries.h"
#include "ui/level_start/stage_sub_panel.h"
#include "ui/map/main_screen_panel.h"
#include "ui/screens/panel_sounds.h"
#include "ui/tutorials/tutorial_focus.h"

#include <array>

namespace varelon {
namespace {

// A booster taken along clicks like a switch turned on; one put back, like any tap.
constexpr std::string_view kAddBoosterSound = Theme::kToggleSound;
constexpr std::string_view kRemoveBoosterSound = Theme::kTapSound;
/// "TutorialData/CharmButton": the lesson that lifts the charm button and points the hand at it.
constexpr const char* kCharmButtonTutorial = "e6b0c4f18a2d4e7395c1d7a04b8f2c61";
/// "TutorialData/PlayWithAdButton" and "TutorialData/PoofPickButton": the lessons that lift the free-booster
/// offer and the Poof's picture, which Pibbo's words name, and point the hand at them.
constexpr const char* kPlayWithAdTutorial = "f55fdef3526a9a3aab2d6007b91220e4";
constexpr const char* kPoofPickTutorial = "b3d14b16405227293e5cd281fc8805f5";
constexpr const char* kCharmRevealSound = "72326ca192422055b42fb2efbae024ab";
// The GUID of the VFXAsset that plays kCharmRevealTemplate.
constexpr const char* kCharmRevealVfx = "2b6d0f61a0c446e1bd36d3b47f52c9e1";
constexpr const char* kCharmRevealTemplate = "stage-charm-reveal";

/// One booster: its slot with the icon, the count on a badge, and a check to take it along; the lesson named,
/// if any, lifts its picture.
Handle<StagePanelItemEntry> BoosterSlot(Kit& kit, const Widget<HorizontalLayout>& row, const char* itemID,
                                        const char* name, const char* lesson = nullptr) {
    // The booster's own picture on a round cream button, as on the bar in the level.
    const auto button = kit.Icon("ui/round/cream", 150).Named("Button");
    const auto icon = kit.Icon("ui/round/cream", 112).Named("Icon");
    const auto count = kit.Badge().Named("Count");
    const auto take = kit.CheckBox("Take");
    const auto slot = kit.Column({button, take}, 8).Named(name);
    button.Add(icon, count);
    icon.At(Align::kCenter);
    count.At(Align::kTopRight, {-6, -6});
    row.Add(slot);

    auto& entry = slot.GetNode().Add<StagePanelItemEntry>();
    entry._itemID = itemID;
    entry._icon = *icon;
    entry._quantityText = *count;
    entry._quantityFrame = count.GetNode();
    entry._toggle = *take;
    entry.addItemSound = kAddBoosterSound;
    entry.removeItemSound = kRemoveBoosterSound;
    take->changed.Add(entry, &StagePanelItemEntry::toggled);

    // The picture looks pressable, and players tap it first: it takes the booster as its check does, whose
    // sounds answer the tap.
    button->takesHits = true;
    auto& picture = button.GetNode().Add<varelon::Button>();
    picture.clicked.Add(entry, &StagePanelItemEntry::TapPicture);
    if (lesson) button.GetNode().Add<TutorialFocus>().SetFocus(lesson, &picture, TutorialFocusType::Hand, 0);
    return entry;
}

void BuildStagePanel(Kit& kit, MainScreenPanel& screen) {
    kit.Root().Add<Canvas>(Layers::kLevelStart);
    const auto dialog = kit.Dialog<StageSubPanel>("$StageSelect_Title");
    dialog.With<PanelSounds>();
    StageSubPanel& panel = *dialog;
    panel.mainScreen = screen;

    // The level's number on the theme's ribbon, over a picture of the theme's land with the stars on it.
    // A theme without art of its own shows these.
    const auto header = kit.Box("Header").Size({780, 300});
    const auto bannerBackground = kit.Picture("stage/orchard-banner-back").Named("BannerBackground");
    const auto banner = kit.Picture("ui/ribbon").Named("Banner").Size({680, 140});
    std::array<Handle<Node>*, 3> stars{&panel._star1, &panel._star2, &panel._star3};
    const auto starRow = kit.Row({}, 12).Named("Stars");
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const auto empty = kit.Icon("ui/icon/star-empty", 110).Named("Empty");
        const auto full = kit.Icon("ui/icon/star", 110).Named("Earned");
        empty.Add(full);
        full.Stretch();
        *stars[i] = full.GetNode();
        starRow.Add(empty);
    }
    const auto index = kit.Text("", Theme::kBanner.Sized(96)).Named("Index").Into(panel._indexText);
    header.Add(bannerBackground, banner, starRow);
    bannerBackground.Stretch({0, 50, 0, 0});
    banner.At(Align::kTop, {0, -70});
    starRow.At(Align::kBottom, {0, 105});
    panel._banner = *banner;
    panel._bannerBackground = *bannerBackground;

    // The goal, beside the theme's portrait.
    const auto portrait = kit.Icon("stage/orchard-portrait", 120).Named("Portrait").Into(panel._portrait);
    // Room for a goal of two lines, so that a longer one moves nothing below it.
    const auto objective = kit.Text("", Theme::kBody).Named("Objective").Size({460, 130});
    panel._puzzleObjectiveText = objective.GetNode().Add<LocalizedString>();
    const auto goalRow = kit.Row({portrait, objective}, 24).Named("Goal");

    // The charm chosen for the level, with its level pips.
    const auto charmButton = kit.Icon("ui/round/cream", 190).Named("CharmButton");
    const auto charm = kit.Icon("ui/round/cream", 160).Named("Charm").Into(panel._charmIcon);
    charmButton.Add(charm);
    charm.At(Align::kCenter);
    // A tap on the charm offers the other charms the player owns.
    charmButton->takesHits = true;
    auto& chooseCharm = charmButton.GetNode().Add<Button>();
    TapFeedback::Give(chooseCharm, charm, Theme::kTapSound);
    chooseCharm.clicked.Add(
        panel, [] { MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::CharmSelection); });
    charmButton.GetNode().Add<TutorialFocus>().SetFocus(kCharmButtonTutorial, &chooseCharm,
                                                        TutorialFocusType::Hand, 0);
    const auto pips = kit.Row({}, 10).Named("Pips");
    for (int i = 0; i < 3; ++i) {
        const auto pip = kit.Icon("ui/icon/star", 44).Named("Pip");
        pips.Add(pip);
        panel._charmLevelPips.emplace_back(*pip);
    }
    panel._charmPipsParent = pips.GetNode();
    panel._defaultCharmIcon = SpriteRef("ui/round/cream");
    // The pips hide while the charm is revealed; their place stays, and so does everything below.
    const auto pipsPlace = kit.Box("PipsPlace").Size({200, 44}).Add(pips.At(Align::kCenter));
    const auto charmColumn = kit.Column({charmButton, pipsPlace}, 6).Named("CharmView");
    panel._vfxParent = charmButton.GetNode();
    panel._displayCharmSfx = SoundGroup(kCharmRevealSound);
    panel._displayCharmVfx = {.assets = {kCharmRevealVfx}};

    // Boosters, under a lock where the level takes none.
    const auto boosters = kit.Row({}, 30).Named("Boosters");
    panel._mirraxItem = BoosterSlot(kit, boosters, Items::kMirrax, "Mirrax");
    panel._boonsurgeItem = BoosterSlot(kit, boosters, Items::kBoonsurge, "Boonsurge");
    panel._poofItem = BoosterSlot(kit, boosters, Items::kPoof, "Poof", kPoofPickTutorial);
    const auto lock = kit.Box("Lock").Stretch().With<Image>(Theme::kDimmer);
    lock.Add(kit.Icon("ui/icon/lock", 120).At(Align::kCenter));
    boosters.Add(lock);
    panel._boosterLockOverlay = lock.GetNode();
    panel.watchAdItems = {Items::kBoonsurge, Items::kPoof};

    const auto play = kit.Button("Play", "$StageSelect_Play", Tone::Green)
                          .OnClick(&StageSubPanel::StartLevel)
                          .Into(panel._playButton);
    const auto withAd = kit.Button("PlayWithAd", "$StageSelect_PlayWithAd", Tone::Purple)
                            .OnClick(&StageSubPanel::WatchAdForBoosters)
                            .Into(panel._playWithAdButton);
    withAd.GetNode().Add<TutorialFocus>().SetFocus(kPlayWithAdTutorial, &*withAd, TutorialFocusType::Hand, 0);
    constexpr Vec2 kHeartButtonSize{400, 120};
    const auto heart = kit.Button("HeartForAd", "$Hearts_WatchAd", Tone::Pink, kHeartButtonSize)
                           .OnClick(&StageSubPanel::WatchAdForHeart)
                           .Into(panel._heartButton);
    const auto close = kit.CloseButton().OnClick(screen, [&screen] { screen.DismissStageSubPanel(); });
    // The offers come and go with the videos and the hearts. Each keeps its place while it is hidden, so that
    // the panel keeps its size and Play stays where the player last found it.
    const auto place = [&kit](const Widget<Button>& offer, Vec2 size) {
        return kit.Box(offer.GetNode().Name() + "Place").Size(size).Add(offer.At(Align::kCenter));
    };

    dialog.Add(header, goalRow, charmColumn, kit.Text("$StageSelect_Boosters", Theme::kHeading), boosters,
               play, place(withAd, Theme::kButtonSize), place(heart, kHeartButtonSize), close);
    banner.Add(index);
    index.At(Align::kCenter);
    screen._stageSubPanel = panel;
    screen._subPanelsParent = kit.Root();
}

void BuildOutOfHeartsPanel(Kit& kit) {
    kit.Root().Add<Canvas>(Layers::kOutOfHearts);
    const auto dialog =
        kit.Dialog<OutOfHeartsPanel>("$OutOfHearts_Header", DialogOptions{.opensAtOnce = true});
    dialog.With<PanelSounds>();
    const auto heart = kit.Icon("ui/icon/heart-empty", 220).Named("Heart");
    const auto message = kit.Text("$OutOfHearts_Message", Theme::kBody).Wide();
    const auto watch =
        kit.Button("WatchAd", "$Hearts_WatchAd", Tone::Green).OnClick(&OutOfHeartsPanel::WatchAdForHeart);
    OutOfHeartsPanel& panel = *dialog;
    const auto close = kit.CloseButton().OnClick(panel, [&panel] { panel.Dismiss(); });
    dialog.Add(heart, message, watch, close);
}

} // namespace

void RegisterLevelStartTemplates() {
    // A ring and a burst of sparkles as the charm appears on its button.
    Templates::Register(
        kCharmRevealTemplate, Kit::Builder([](Kit& kit) {
            const auto ring = kit.Picture("ui/glow").At(Align::kCenter);
            ring->color = Color::Hex(0xffc94a);
            Animated(ring, AnimationClip().Scale(ring, {{0, 0.3f}, {0.35f, 1.6f, Ease::OutBack}, {0.9f, 0}}));
            for (int ray = 0; ray < 8; ++ray) {
                const auto sparkle = kit.Picture("ui/sparkle").At(Align::kCenter);
                sparkle->color = ray % 2 == 0 ? Color::Hex(0xff6f8e) : Color::Hex(0xffb020);
                const float angle = 45.0f * static_cast<float>(ray) + 22.5f;
                const Vec2 out{std::cos(ToRadians(angle)) * 150, std::sin(ToRadians(angle)) * 150};
                Animated(sparkle, AnimationClip()
                                      .Position(sparkle, {{0, {0, 0}}, {0.55f, out, Ease::Out}})
                                      .Scale(sparkle, {{0, 0.2f}, {0.2f, 1, Ease::OutBack}, {0.8f, 0}}));
            }
            kit.Root().Destroy(1);
        }));
}

void BuildLevelStartPanels(Kit& kit, MainScreenPanel& screen) {
    Kit stage(kit.Root().AddChild("StageSelect"));
    BuildStagePanel(stage, screen);
    Kit outOfHearts(kit.Root().AddChild("OutOfHearts"));
    BuildOutOfHeartsPanel(outOfHearts);
}

} // namespace varelon
