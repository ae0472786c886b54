/*
 * Fills a kit's node with one of two board panels: the offer of more moves, or the lost level.
 * Both builders take the same path: the root becomes a stretched canvas, a dialog brings the panel
 * component, and the texts and buttons are built around it. `Into` hands the widgets to the
 * panel's fields and `OnClick` sends taps to the panel's methods, so what a tap does is decided
 * there and not here.
 */
#include "scenes/board/out_of_moves_panels.h"

#include "content/localization/components/localized_string.h"
#include "flow/loading/scene_loader.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/ui_rect.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "ui/out_of_moves/defeat_panel.h"
#include "ui/out_of_moves/out_of_moves_panel.h"
#include "ui/screens/panel_sounds.h"

namespace varelon {
namespace {

constexpr const char* kOutOfMovesMusic = "3f8b1c6e0a9d4e27b5c1d8f2a6e4b903";
constexpr const char* kDefeatMusic = "9a2e7d41c5b84f03a6d9e1c0b7f25e68";
constexpr Vec2 kOfferButtonSize{300, 120};

// Run first by both builders, on the kit's own root. It adds a canvas to that node, so a kit
// should be covered only once.
void Cover(Kit& kit) {
    Node& root = kit.Root();
    root.Add<Canvas>(Layers::kBoardPanels);
    UiRect::Of(root).Stretch();
}

} // namespace

void BuildOutOfMovesPanel(Kit& kit) {
    Cover(kit);
    const auto dialog = kit.Dialog<OutOfMovesPanel>("$OutOfMoves_Header", {.opensAtOnce = true});
    dialog.With<PanelSounds>();
    OutOfMovesPanel& panel = *dialog;
    panel.panelMusic = kOutOfMovesMusic;

    // The pay button goes into two fields: its label, so that the panel can replace the "-10" it
    // starts with, and the button itself.
    const auto gemOffer = kit.Well(
        {kit.Icon("ui/icon/gem", 96),
         kit.Text("$OutOfMoves_GemTurns", Theme::kHeading).Into(panel.gemTurnsLabel),
         kit.Button("PayGems", "-10", Tone::Gold, kOfferButtonSize)
             .OnClick(&OutOfMovesPanel::PayForMoreTurns)
             .Into(panel.gemCostLabel)
             .Into(panel.payGemsButton),
         kit.Row({kit.Text("$OutOfMoves_Left", Theme::kCaption),
                  kit.Text("0", Theme::kCaption).Named("GemContinues").Into(panel.gemContinuesLeft)})});
    // The widget is a handle to its node, so tinting it here still counts once the well takes it
    // in.
    const auto video = kit.Icon("ui/glyph/play", 96);
    video->color = Theme::kInk;
    const auto adOffer = kit.Well(
        {video, kit.Text("$OutOfMoves_AdTurns", Theme::kHeading).Into(panel.adTurnsLabel),
         kit.Button("WatchAd", "$OutOfMoves_Watch", Tone::Green, kOfferButtonSize)
             .OnClick(&OutOfMovesPanel::WatchAdForMoreTurns)
             .Into(panel.watchAdButton),
         kit.Row({kit.Text("$OutOfMoves_Left", Theme::kCaption),
                  kit.Text("0", Theme::kCaption).Named("AdContinues").Into(panel.adContinuesLeft)})});

    dialog.Add(kit.Text("$OutOfMoves_Description").Wide(), kit.Row({gemOffer, adOffer}),
               kit.Button("GiveUp", "$OutOfMoves_GiveUp", Tone::Red, Theme::kSmallButtonSize)
                   .OnClick(&OutOfMovesPanel::ConfirmLose));
}

void BuildDefeatPanel(Kit& kit, SceneLoader& scenes) {
    Cover(kit);
    const auto dialog = kit.Dialog<DefeatPanel>("$Defeat_Header", {.opensAtOnce = true});
    dialog.With<PanelSounds>();
    DefeatPanel& panel = *dialog;
    panel.panelMusic = kDefeatMusic;
    // The callback keeps a reference to the scene loader, which must therefore outlive the panel.
    panel.loadToMenuWithAd = [&scenes] { scenes.LoadToMenuWithAd(); };

    // The video retry shows once the remote settings give it bonus moves.
    const auto adRetry = kit.Button("AdRetry", "$Defeat_AdRetry", Tone::Gold)
                             .OnClick(&DefeatPanel::WatchAdForBonusMoves)
                             .Into(panel.AdRetryButton)
                             .Into(panel.AdRetryMovesLabel)
                             .Hidden();
    // The children are added in reading order. The hidden video retry is added with them, so it
    // already has its place between trying again and leaving when it is shown.
    dialog.Add(kit.Text("$Defeat_Description").Wide(),
               kit.Button("TryAgain", "$Defeat_TryAgain", Tone::Green)
                   .OnClick(&DefeatPanel::RetryPuzzle)
                   .Into(panel.TryAgainButton),
               adRetry,
               kit.Button("Exit", "$Defeat_Exit", Tone::Purple, Theme::kSmallButtonSize)
                   .OnClick(&DefeatPanel::ExitPuzzle));
}

} // namespace varelon
