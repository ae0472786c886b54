/*
 * Turns a notification message into a dialog of texts, requirement rows and option buttons, then
 * queues a message to have it presented. Configure rebuilds the contents from nothing each time,
 * destroying the copies made for the previous dialog. Each option's callback is wrapped so that it
 * first marks the dialog as closing; a notification that arrives between that mark and Dismiss is
 * held back, and Dismiss then builds it.
 */
#include "ui/dialogs/notification_panel.h"

#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_button.h"
#include "core/notifications/notification_requirement.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {
namespace {

// An empty text hides the view, or the label's own node when there is no view. Without a label
// nothing changes, not even the view.
void ShowText(const Handle<Label>& label, Node* view, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    (view ? *view : label->GetNode()).SetActive(!text.empty());
}

} // namespace

NotificationPanel::NotificationPanel(const Localizer* localizer) : localizer(localizer) {}

void NotificationPanel::OnCreate() {
    MessageCenter::AddListener<MessageID::PresentNotification>(*this,
                                                               &NotificationPanel::OnPresentNotification);
}

void NotificationPanel::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::PresentNotification>(*this);
}

void NotificationPanel::OnPresentNotification(const NotificationContents& contents) {
    // The option's own dismissal is still on its way, and would close the new dialog instead.
    if (closingForOption) {
        // There is room for one waiting dialog: a second request before the dismissal replaces the
        // first.
        nextDialog = contents;
        return;
    }
    Configure(contents);
}

void NotificationPanel::Dismiss() {
    AnimatedPanel::Dismiss();
    // The mark is cleared and the waiting dialog taken out only after the base class has dismissed
    // the old one, so the new dialog starts with clean state and is not built twice.
    closingForOption = false;
    if (nextDialog) Configure(*std::exchange(nextDialog, std::nullopt));
}

// Takes its own copy of the contents, since it adds a default option, replaces labels and moves
// options out. The same holds for a waiting dialog, which is no longer stored by then.
void NotificationPanel::Configure(NotificationContents contents) {
    for (const Handle<Node>& extra : extraPrefabs) {
        // A copy may already be gone, so each handle is tested before it is destroyed.
        if (extra) extra->Destroy();
    }
    extraPrefabs.clear();

    ShowText(header, headerView.Get(), Localize(contents.messageHeader));
    ShowText(message, nullptr, Localize(contents.messageContents));

    for (const RequirementConfig& requirement : contents.requirements) {
        Node* row = MakeCopy(requirementPrefab);
        auto* shown = row ? row->GetInChildren<NotificationRequirement>(Search::IncludeInactive) : nullptr;
        if (shown) shown->Initialize(requirement);
    }

    // The fallback callback does nothing itself, but it is wrapped like any other and so still
    // marks the dialog as closing.
    if (contents.options.empty()) {
        contents.options.push_back({.label = kContinueKey, .callback = Callback<>(*this, [] {})});
    }
    int number = 0;
    for (ButtonConfig& option : contents.options) {
        const bool red = option.style == ButtonConfig::OptionStyle::Red;
        Node* button = MakeCopy(red ? redOptionPrefab : greenOptionPrefab);
        auto* control = button ? button->GetInChildren<NotificationButton>(Search::IncludeInactive) : nullptr;
        // Skipped before the number goes up, so the names stay consecutive: if the second of three
        // options has no control, the third becomes Option2.
        if (!control) continue;

        control->GetNode().SetName(fmt::format("Option{}", ++number));
        option.label = Localize(option.label);
        control->Initialize(ClosingThisDialog(std::move(option)));
    }

    MessageCenter::QueueMessage<MessageID::PresentScreen>(varelon::PanelType::Notification);
}

ButtonConfig NotificationPanel::ClosingThisDialog(ButtonConfig option) {
    // The original callback is moved into the lambda before the lambda takes its place. The mark
    // must be set before `chosen` runs, because `chosen` may itself ask for a new dialog.
    option.callback = Callback<>(*this, [this, chosen = std::move(option.callback)] {
        closingForOption = true;
        chosen();
    });
    return option;
}

Node* NotificationPanel::MakeCopy(const TemplateRef& prefab) {
    if (!prefab || !parent) return nullptr;

    Node& copy = prefab.Instantiate(*parent);
    // Recorded here so that the next Configure destroys it; a copy made any other way would stay
    // in the dialog.
    extraPrefabs.emplace_back(copy);
    return &copy;
}

std::string NotificationPanel::Localize(const std::string& text) const {
    // Without a localizer the key itself is shown, "$" included.
    if (!localizer || !text.starts_with('$')) return text;
    return localizer->GetLocalizedText(text);
}

} // namespace varelon
