/*
 * Decides whether a dialog option may be pressed and run, and turns dialog contents into text.
 */
#include "core/notifications/notification_contents.h"

#include <fmt/format.h>

namespace varelon {

bool ButtonConfig::ConditionValid() const {
    return !condition || condition();
}

void ButtonConfig::Invoke() const {
    // WasSet still holds once the owner is gone, so the callback is skipped then, although
    // ConditionValid gives true.
    if (!condition.WasSet() || condition()) callback();
}

std::string RequirementConfig::ToString() const {
    return fmt::format(R"(<sprite="Notifications" name="{}">x{})", itemID, quantity);
}

std::string NotificationContents::ToString() const {
    return fmt::format("{}\n{}\nRequires: {}\nOptions: {}", messageHeader, messageContents,
                       requirements.size(), options.size());
}

} // namespace varelon
