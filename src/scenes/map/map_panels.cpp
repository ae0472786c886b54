/*
 * Builds the hearts panel on its own canvas under the map's root, and hands its texts and video
 * button to the HeartsPanel component that runs it.
 */
#include "scenes/map/map_panels.h"

#include "content/localization/components/localized_string.h"
#include "platform/widgets/canvas.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "ui/hearts/hearts_panels.h"
#include "ui/menu/main_menu.h"
#include "ui/screens/panel_sounds.h"

namespace varelon {

void BuildHeartsPanel(Kit& map, MainMenu& menu) {
    Kit kit(map.Root().AddChild("HeartsPanel"));
    kit.Root().Add<Canvas>(Layers::kHearts);
    const auto dialog = kit.Dialog<HeartsPanel>("$Hearts_Header");
    dialog.With<PanelSounds>();
    HeartsPanel& panel = *dialog;

    // The count sits on a big heart, which beats gently.
    const auto heart = kit.Icon("ui/icon/heart", 280).Named("Heart");
    const auto count = kit.Text("", Theme::kBanner.Sized(84)).Named("Count").Into(panel.heartsText);
    heart.Add(count);
    count.Stretch({0, 40, 0, 30});
    // One beat lasts 0.42 seconds; the last key repeats the resting size until 1.4, so the heart
    // pauses for about a second before the loop starts again.
    heart.GetNode().Add<Animator>().AddState(
        "Playing", AnimationClip()
                       .Scale(heart, {{0, 1}, {0.18f, 1.08f, Ease::Out}, {0.42f, 1, Ease::InOut}, {1.4f, 1}})
                       .Loop());

    const auto message = kit.Text("$Hearts_Full_Hearts", Theme::kBody).Named("Message").Wide();
    message.Into(panel.notificationMessage);
    // OnClick looks for the HeartsPanel above the button at once and throws if there is none, so
    // the dialog has to be made first.
    const auto watch = kit.Button("WatchAd", "$Hearts_WatchAd", Tone::Green)
                           .OnClick(&HeartsPanel::WatchAdForMoreHearts)
                           .Into(panel.watchAdButton);
    // Closing goes through the menu, which the handler holds by reference.
    const auto close = kit.CloseButton().OnClick(menu, [&menu] { menu.DismissHeartsPanel(); });
    dialog.Add(heart, message, watch, close);
}

} // namespace varelon
