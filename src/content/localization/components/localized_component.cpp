/*
 * Ties a localised widget to messages for as long as it is enabled. A change of language calls the
 * derived class's UpdateValue, and each message in updateMessages passes its payload on as label
 * parameters. Both kinds of listener are registered under this component, which is how disabling
 * finds them again.
 */
#include "content/localization/components/localized_component.h"

#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/messages/payload_format.h"

namespace varelon {

LocalizedComponent::LocalizedComponent(const Localizer* localizer, std::string locKey)
    : localizer(localizer), locKey(std::move(locKey)) {}

void LocalizedComponent::SetLocKey(std::string key) {
    locKey = std::move(key);
}

std::string LocalizedComponent::GetLocalizedText(std::string_view key) const {
    // Without a localizer the key itself is shown.
    return localizer ? localizer->GetLocalizedText(key) : std::string(key);
}

bool LocalizedComponent::IsLocalizerReady() const {
    return localizer && localizer->IsReady();
}

void LocalizedComponent::OnEnable() {
    // The localizer may be null or still loading; the first text then comes with a later
    // LanguageChanged.
    if (updateOnEnable && IsLocalizerReady()) UpdateValue(localizer->CurrentLanguage());
    SubscribeAll();
}

void LocalizedComponent::OnDisable() {
    UnsubscribeAll();
}

void LocalizedComponent::SubscribeAll() {
    MessageCenter::AddListener<MessageID::LanguageChanged>(*this, &LocalizedComponent::UpdateValue);

    const auto messageReceived = [this](const Payload& payload) {
        SetLabelParameters(ToFormatValue(payload));
    };
    for (const MessageID id : updateMessages) {
        MessageCenter::AddAnyListener(id, {*this, messageReceived});
    }
}

void LocalizedComponent::UnsubscribeAll() {
    MessageCenter::RemoveListener<MessageID::LanguageChanged>(*this);
    // Goes through the same list as SubscribeAll, so a message taken out of it in between would
    // keep its listener.
    for (const MessageID id : updateMessages) {
        MessageCenter::RemoveListener(id, *this);
    }
}

} // namespace varelon
