/*
 * Puts together the credits and version texts and shows them on labels. BuiltInText supplies the
 * texts that the build carries, and its callers bring their own fallback for a name it does not
 * know. VersionDisplay keeps its result in the state of the run, while CreditsPanel builds its
 * text again each time it is presented, since that depends on the current language.
 */
#include "ui/options/about_widgets.h"

#include "content/localization/localizer.h"
#include "core/device/webview_helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/library/run_state.h"
#include "platform/library/text/format.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens/screen_controller.h"

#include <fmt/format.h>

namespace varelon {
namespace {

/// One library and its licence, as the credits list them.
struct Credit {
    std::string_view name;
    /// A key of a text with the one parameter `detail`, or empty for `detail` as it stands.
    std::string_view licenceKey;
    // Fills the parameter of the licence text when there is a key. SQLite has a key and an empty
    // detail.
    std::string_view detail;
};

constexpr std::string_view kLicence = "$Credits_Licence";
constexpr std::string_view kOrLater = "$Credits_OrLater";
constexpr std::string_view kPublicDomain = "$Credits_PublicDomain";

constexpr Credit kLibraries[] = {
    {"SDL2, SDL2_image, SDL2_ttf, SDL2_mixer", kLicence, "zlib"},
    {"FFmpeg: libavformat, libavcodec, libswscale", kOrLater, "LGPL 2.1"},
    {"Boost: JSON, Describe, URL, Beast, Asio", {}, "Boost Software Licence 1.0"},
    {"GLM", kLicence, "MIT"},
    {"fmt", kLicence, "MIT"},
    {"CLI11", kLicence, "BSD 3-clause"},
    {"libcurl", kLicence, "curl"},
    {"SQLite", kPublicDomain, {}},
    {"libzip", kLicence, "BSD 3-clause"},
    {"zlib", kLicence, "zlib"},
    {"OpenSSL", {}, "Apache Licence 2.0"},
};

std::string CreditsText(const Localizer* localizer) {
    const auto text = [localizer](std::string_view key) {
        return localizer ? localizer->GetLocalizedText(key) : std::string(key);
    };
    std::string credits =
        "Varelon Pomtrix\n" + text("$Credits_Team") + "\n\n" + text("$Credits_MadeWith") + "\n";
    for (const Credit& library : kLibraries) {
        // GLM gets the licence text with "MIT" filled in; OpenSSL has no key, so its line reads
        // "OpenSSL (Apache Licence 2.0)".
        const std::string licence = library.licenceKey.empty()
                                        ? std::string(library.detail)
                                        : Format(text(library.licenceKey), library.detail);
        credits += fmt::format("{} ({})\n", library.name, licence);
    }
    credits += "\n" + text("$Credits_Lettering") + "\n" + text("$Credits_LetteringFont") + "\n\n" +
               text("$Credits_Instruments") + "\n" + text("$Credits_SoundFont");
    return credits;
}

/// The version shown by every VersionDisplay of the run.
struct CachedVersion {
    // Empty until the first VersionDisplay starts.
    std::string text;
};

} // namespace

// Every name but "credits" gives nothing here, "versionInfo" included, so a caller must be ready
// for an empty result.
std::optional<std::string> BuiltInText(std::string_view name, const Localizer* localizer) {
    if (name == "credits") return CreditsText(localizer);
    // This build names itself by its version alone.
    return std::nullopt;
}

WebViewWidget::WebViewWidget(const WebviewHelper& webview) : webview(webview) {}

void WebViewWidget::OnClick(const Pointer& /*pointer*/) {
    webview.OpenURL(targetURL);
}

void VersionDisplay::Start() {
    // Held by reference, so that the assignment below fills the shared state and later displays
    // skip the lookup.
    std::string& version = RunState<CachedVersion>().text;
    if (version.empty()) version = BuiltInText("versionInfo").value_or(std::string(Engine::AppVersion()));
    if (Label* label = text.Get()) label->SetText(version);
}

CreditsPanel::CreditsPanel(ScreenController& screenController, const Localizer* localizer)
    : screenController(screenController), localizer(localizer) {}

void CreditsPanel::Start() {
    ShowCredits();
}

void CreditsPanel::ShowCredits() {
    if (Label* label = creditsLabel.Get())
        label->SetText(BuiltInText("credits", localizer).value_or(std::string()));
}

// Registration follows the enabled state, not the lifetime, so OnDisable has to undo exactly what
// is done here.
void CreditsPanel::OnEnable() {
    screenController.RegisterPanel(*this);
}

void CreditsPanel::OnDisable() {
    screenController.UnregisterPanel(*this);
}

void CreditsPanel::Present() {
    // The language may have changed since the panel started.
    ShowCredits();
    // The fresh text is already on the label when the node appears, and the report goes out only
    // after that.
    if (Node* shown = parent.Get()) shown->SetActive(true);
    ReportPresented();
}

void CreditsPanel::Dismiss() {
    if (Node* shown = parent.Get()) shown->SetActive(false);
    ReportDismissed();
}

} // namespace varelon
