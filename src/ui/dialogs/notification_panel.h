#pragma once

#include "core/notifications/notification_contents.h"
#include "platform/engine/templates.h"
#include "ui/screens/panel_base.h"

#include <optional>
#include <vector>

namespace varelon {

class Label;
class Localizer;

/// The one modal dialog of the game. On `PresentNotification` it builds the header, the message, a row
/// for each required item and a button for each option, and asks the controller to present it. A dialog
/// without options gets one green button that only closes it. Texts that start with "$" are looked up.
///
/// It must be one of the screen controller's own panels (or otherwise found by it), never a copy from a
/// template, since the copy would not be the one that listens.
///
/// The controls of the buttons are named "Option1", "Option2" and so on, in the order of the options.
/// An option closes only its own dialog: a dialog that the option's callback asks for waits until that one
/// has closed, and then opens.
class NotificationPanel final : public AnimatedPanel {
public:
    static constexpr const char* kContinueKey = "$Notification_Connection_Continue";

    explicit NotificationPanel(const Localizer* localizer);

    varelon::PanelType PanelType() const override {
        return varelon::PanelType::Notification;
    }

    void Dismiss() override;

    /// Builds the dialog and queues `PresentScreen` for it.
    void Configure(NotificationContents contents);

    /// The header's and the message's labels are shown only when they have a text; with a header view set,
    /// that is shown and hidden in the header's place.
    Handle<Label> header;
    Handle<Node> headerView;
    Handle<Label> message;
    /// Receives the rows and buttons.
    Handle<Node> parent;
    /// A NotificationRequirement on a label.
    TemplateRef requirementPrefab;
    /// NotificationButtons on controls.
    TemplateRef greenOptionPrefab;
    TemplateRef redOptionPrefab;

    /// The rows and buttons of the current dialog.
    std::vector<Handle<Node>> extraPrefabs;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnPresentNotification(const NotificationContents& contents);
    std::string Localize(const std::string& text) const;
    Node* MakeCopy(const TemplateRef& prefab);
    /// Notes that this dialog is on its way out before the option's own callback runs.
    ButtonConfig ClosingThisDialog(ButtonConfig option);

    const Localizer* localizer;
    bool closingForOption = false;
    std::optional<NotificationContents> nextDialog;
};

} // namespace varelon
