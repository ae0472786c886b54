/*
 * Builds the scene that checks the device's online services: a camera, a canvas with the orchard,
 * the checking component and a hidden pop-up for its errors. The component is made first, because
 * the error label and the pop-up's node are then written into its `errorMessage`.
 */
#include "scenes/boot_scene.h"

#include "flow/startup/dependency_check.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "scenes/kit/kit.h"
#include "scenes/scenery/orchard.h"

namespace varelon {
namespace {

// Makes a list with a single English entry; a further language would be a further entry in the
// same list.
std::vector<LocalizationData> InEnglish(std::string text) {
    return {{.language = SystemLanguage::English, .translation = std::move(text)}};
}

void FillErrorTexts(DependencyCheck& check) {
    check.errorUnavailable =
        InEnglish("The game's online services are turned off on this device. Turn them on, "
                  "then start the game again.");
    check.errorUpdate = InEnglish("The game's online services need an update. Update them, then start the "
                                  "game again.");
    check.errorMissing = InEnglish("The game's online services are missing on this device.");
    check.errorPermission = InEnglish("The game may not use its online services. Allow them, then start the "
                                      "game again.");
    check.errorOther = InEnglish("The game's online services could not start on this device.");
}

} // namespace

void BuildBootScene(Scene& scene) {
    Node& root = scene.Root();
    root.AddChild("Camera").Add<Camera>();

    Kit kit(root.AddChild("Boot"));
    kit.Root().Add<Canvas>();
    Orchard(kit);

    auto& check = kit.Root().AddChild("DependencyCheck").Add<DependencyCheck>();
    FillErrorTexts(check);
    const auto text = kit.Text({}).Named("Error").Wide().Into(check.errorMessage.errorLabel);
    // The check is passed as the click's receiver as well as captured, since the button closes
    // through it.
    const auto quit = kit.Button("Quit", "$Notification_Content_Quit", Tone::Red).OnClick(check, [&check] {
        check.Close();
    });
    const auto frame = kit.Frame("$Notification_Content_Header").At(Align::kCenter).Add(text, quit);
    const auto popup =
        kit.Box("Popup").Stretch().Add(kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer), frame);
    // The pop-up starts hidden, and its node is handed to the check, which needs it to bring the
    // message up.
    check.errorMessage.popup = popup.Hidden().GetNode();
}

} // namespace varelon
