#pragma once

#include "platform/widgets/pointer/pointer_handlers.h"
#include "ui/screens/panel_base.h"

#include <optional>
#include <string>
#include <string_view>

namespace varelon {

class Label;
class Localizer;
class ScreenController;
class WebviewHelper;

/// The texts that the game carries in itself: "credits", in the language of the localizer (as keys without
/// one), and "versionInfo" where a build names itself.
std::optional<std::string> BuiltInText(std::string_view name, const Localizer* localizer = nullptr);

/// Where a share sheet would open; the desktop has none, so a tap does nothing.
class ShareButtonWidget final : public Component {
public:
    void OpenShare() {}
};

/// A link: a tap opens its page.
class WebViewWidget final : public Component, public IClickHandler {
public:
    explicit WebViewWidget(const WebviewHelper& webview);

    void OnClick(const Pointer& pointer) override;

    std::string targetURL;

private:
    const WebviewHelper& webview;
};

/// Shows the game's version, read once for the run.
class VersionDisplay final : public Component {
public:
    Handle<Label> text;

private:
    void Start() override;
};

/// Names the libraries, the font and the sound font that the game is made with, and their licences. It is
/// registered with the screen controller while it is enabled, and shows and hides its `parent`.
class CreditsPanel final : public PanelBase {
public:
    CreditsPanel(ScreenController& screenController, const Localizer* localizer);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Credits;
    }

    void Present() override;
    void Dismiss() override;

    Handle<Label> creditsLabel;
    Handle<Node> parent;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowCredits();

    ScreenController& screenController;
    const Localizer* localizer;
};

} // namespace varelon
