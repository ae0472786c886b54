#pragma once

#include "core/notifications/notification_contents.h"

namespace varelon {

/// Asks for a modal dialog without knowing the panel that shows it. Texts must be localised already.
///
///     NotificationBuilder().SetHeader(title).AddOption(retry, {*this, &Login::Retry}).Present();
class NotificationBuilder {
public:
    NotificationBuilder& SetHeader(std::string header);
    NotificationBuilder& SetMessage(std::string message);
    NotificationBuilder& AddRequirement(std::string itemID, int quantity);

    /// Every button closes the dialog. While its condition is false it cannot be pressed.
    NotificationBuilder& AddOption(std::string label, Callback<> callback = nullptr,
                                   Callback<bool()> condition = nullptr,
                                   ButtonConfig::OptionStyle style = ButtonConfig::OptionStyle::Green);

    /// Queues the request. The builder can be presented again.
    void Present() const;

private:
    NotificationContents contents;
};

} // namespace varelon
