#include "scenes/level_start/level_start_panels.h"

#include "content/localization/components/localized_string.h"
#include "platform/widgets/canvas.h"
#include "scenes/kit/kit.h"
#include "ui/hearts/hearts_panels.h"
#include "ui/level_start/stage_entries.h"
#include "ui/level_start/stage_sub_panel.h"
#include "ui/map/main_screen_panel.h"
#include "ui/screens/panel_sounds.h"

#include <array>

namespace varelon {
namespace {

// Above the map and its menu, below the loading overlay and the dialogs.
constexpr Sorting kStageSorting{SortingLayer::UI, 60};
constexpr Sorting kOutOfHeartsSorting{SortingLayer::UI, 70};

// GUIDs of BonusItem assets: the boosters taken along before a level.
constexpr const char* kMirrax = "0b1ed3127312e71a9792392c0593600c";
constexpr const char* kBoonsurge = "9edbc36a696186b1e98a45e9623d1e88";
constexpr const char* kPoof = "efa2cb2a2c68c009c8cb19619f8d9ea4";
// GUIDs of SoundEffectData assets.
constexpr const char* kAddBoosterSound = "c24ec84fafb53415585db887c0a7cc90";
constexpr const char* kRemoveBoosterSound = "c6741e38b8569450b8266cc156aa23a5";

/// One booster: its slot with the icon, the count on a badge, and a check to take it along.
Handle<StagePanelItemEntry> BoosterSlot(Kit& kit, const Widget<HorizontalLayout>& row, const char* itemID,
                                        const char* name) {
    const auto icon = kit.Icon("ui/round/cream", 150).Named("Icon");
    const auto count = kit.Badge().Named("Count");
    const auto take = kit.CheckBox("Take");
    const auto slot = kit.Column({icon, take}, 8).Named(name);
    icon.Add(count);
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
    return entry;
}

void BuildStagePanel(Kit& kit, MainScreenPanel& screen) {
    kit.Root().Add<Canvas>(kStageSorting);
    const auto dialog = kit.Dialog<StageSubPanel>("$StageSelect_Title");
    dialog.With<PanelSounds>();
    StageSubPanel& panel = *dialog;
    panel.mainScreen = screen;

    // The level's number on a badge between its stars, the theme's banner behind them.
    const auto banner = kit.Picture("ui/ribbon").Named("Banner").Size({760, 150});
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
    const auto objective = kit.Text("", Theme::kBody).Named("Objective").Wide();
    panel._puzzleObjectiveText = objective.GetNode().Add<LocalizedString>();
    panel._banner = *banner;

    // The charm chosen for the level, with its level pips.
    const auto charm = kit.Icon("ui/round/cream", 180).Named("Charm").Into(panel._charmIcon);
    const auto pips = kit.Row({}, 10).Named("Pips");
    for (int i = 0; i < 3; ++i) {
        const auto pip = kit.Icon("ui/icon/star", 44).Named("Pip");
        pips.Add(pip);
        panel._charmLevelPips.emplace_back(*pip);
    }
    panel._charmPipsParent = pips.GetNode();
    panel._defaultCharmIcon = SpriteRef("ui/round/cream");
    const auto charmColumn = kit.Column({charm, pips}, 6).Named("CharmView");
    panel._vfxParent = charm.GetNode();

    // Boosters, under a lock where the level takes none.
    const auto boosters = kit.Row({}, 30).Named("Boosters");
    panel._mirraxItem = BoosterSlot(kit, boosters, kMirrax, "Mirrax");
    panel._boonsurgeItem = BoosterSlot(kit, boosters, kBoonsurge, "Boonsurge");
    panel._poofItem = BoosterSlot(kit, boosters, kPoof, "Poof");
    const auto lock = kit.Box("Lock").Stretch().With<Image>(Theme::kDimmer);
    lock.Add(kit.Icon("ui/icon/lock", 120).At(Align::kCenter));
    boosters.Add(lock);
    panel._boosterLockOverlay = lock.GetNode();
    panel.watchAdItems = {kBoonsurge, kPoof};

    const auto play = kit.Button("Play", "$StageSelect_Play", Tone::Green)
                          .OnClick(&StageSubPanel::StartLevel)
                          .Into(panel._playButton);
    const auto withAd = kit.Button("PlayWithAd", "$StageSelect_PlayWithAd", Tone::Purple)
                            .OnClick(&StageSubPanel::WatchAdForBoosters)
                            .Into(panel._playWithAdButton);
    const auto close = kit.CloseButton().OnClick(screen, [&screen] { screen.DismissStageSubPanel(); });

    dialog.Add(banner, starRow, objective, charmColumn, kit.Text("$StageSelect_Boosters", Theme::kHeading),
               boosters, play, withAd, close);
    banner.Add(index);
    index.At(Align::kCenter);
    screen._stageSubPanel = panel;
    screen._subPanelsParent = kit.Root();
}

void BuildOutOfHeartsPanel(Kit& kit) {
    kit.Root().Add<Canvas>(kOutOfHeartsSorting);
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

void BuildLevelStartPanels(Kit& kit, MainScreenPanel& screen) {
    Kit stage(kit.Root().AddChild("StageSelect"));
    BuildStagePanel(stage, screen);
    Kit outOfHearts(kit.Root().AddChild("OutOfHearts"));
    BuildOutOfHeartsPanel(outOfHearts);
}

} // namespace varelon
