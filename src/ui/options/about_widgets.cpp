#include "ui/options/about_widgets.h"

#include "core/device/webview_helper.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/library/run_state.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens/screen_controller.h"

namespace varelon {
namespace {

constexpr std::string_view kCredits =
    "Varelon Pomtrix\n"
    "Game, art, music and sounds by its own team.\n"
    "\n"
    "Made with\n"
    "SDL2, SDL2_image, SDL2_ttf and SDL2_mixer (zlib licence)\n"
    "FFmpeg: libavformat, libavcodec, libswscale (LGPL 2.1 or later)\n"
    "Boost: JSON, Describe, URL, Beast and Asio (Boost Software Licence 1.0)\n"
    "GLM (MIT licence)\n"
    "fmt (MIT licence)\n"
    "CLI11 (BSD 3-clause licence)\n"
    "libcurl (curl licence)\n"
    "SQLite (public domain)\n"
    "libzip (BSD 3-clause licence)\n"
    "zlib (zlib licence)\n"
    "OpenSSL (Apache Licence 2.0)\n"
    "\n"
    "Lettering\n"
    "Quicksand Bold, by the Quicksand Project Authors (SIL Open Font Licence 1.1)\n"
    "\n"
    "Instruments\n"
    "MuseScore General sound font, by S. Christian Collins, Michael Cowgill, Frank Wen and others (MIT "
    "licence)";

/// The version shown by every VersionDisplay of the run.
struct CachedVersion {
    std::string text;
};

} // namespace

std::optional<std::string> BuiltInText(std::string_view name) {
    if (name == "credits") return std::string(kCredits);
    // This build names itself by its version alone.
    return std::nullopt;
}

WebViewWidget::WebViewWidget(const WebviewHelper& webview) : webview(webview) {}

void WebViewWidget::OnClick(const Pointer& /*pointer*/) {
    webview.OpenURL(targetURL);
}

void VersionDisplay::Start() {
    std::string& version = RunState<CachedVersion>().text;
    if (version.empty()) version = BuiltInText("versionInfo").value_or(std::string(Engine::AppVersion()));
    if (Label* label = text.Get()) label->SetText(version);
}

CreditsPanel::CreditsPanel(ScreenController& screenController) : screenController(screenController) {}

void CreditsPanel::Start() {
    if (Label* label = creditsLabel.Get()) label->SetText(BuiltInText("credits").value_or(std::string()));
}

void CreditsPanel::OnEnable() {
    screenController.RegisterPanel(*this);
}

void CreditsPanel::OnDisable() {
    screenController.UnregisterPanel(*this);
}

void CreditsPanel::Present() {
    if (Node* shown = parent.Get()) shown->SetActive(true);
    ReportPresented();
}

void CreditsPanel::Dismiss() {
    if (Node* shown = parent.Get()) shown->SetActive(false);
    ReportDismissed();
}

} // namespace varelon
