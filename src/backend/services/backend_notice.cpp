#include "backend/services/backend_notice.h"

#include "content/localization/localizer.h"
#include "core/notifications/notification_builder.h"

#include <string>

namespace varelon {

void PresentBackendNotice(const Lazy<Localizer>& localizer, std::string_view headerKey,
                          std::string_view messageKey) {
    const auto text = [&](std::string_view key) {
        // The localiser is found on first use: the backend is made before it, and a test may have none.
        try {
            return localizer->GetLocalizedText(key);
        } catch (const BindingError&) {
            return std::string(key);
        }
    };
    NotificationBuilder()
        .SetHeader(text(headerKey))
        .SetMessage(text(messageKey))
        .AddOption(text("$Notification_Record_Close"))
        .Present();
}

} // namespace varelon
