/*
 * Fills one NotificationContents through chained setters and queues it as a PresentNotification
 * message. A second header or message replaces the first, while requirements and options are
 * appended in the order of the calls.
 */
#include "core/notifications/notification_builder.h"

#include "core/messages/message_center.h"
#include "platform/library/log.h"

namespace varelon {

NotificationBuilder& NotificationBuilder::SetHeader(std::string header) {
    contents.messageHeader = std::move(header);
    return *this;
}

NotificationBuilder& NotificationBuilder::SetMessage(std::string message) {
    contents.messageContents = std::move(message);
    return *this;
}

NotificationBuilder& NotificationBuilder::AddRequirement(std::string itemID, int quantity) {
    contents.requirements.push_back({std::move(itemID), quantity});
    return *this;
}

NotificationBuilder& NotificationBuilder::AddOption(std::string label, Callback<> callback,
                                                    Callback<bool()> condition,
                                                    ButtonConfig::OptionStyle style) {
    // A condition left at nullptr is stored unset, which ButtonConfig takes as allowed.
    contents.options.push_back({std::move(label), std::move(callback), std::move(condition), style});
    return *this;
}

void NotificationBuilder::Present() const {
    Log::Info("Presenting notification: {}", contents.ToString());
    // The contents are not moved out, so the builder keeps them for another Present.
    MessageCenter::QueueMessage<MessageID::PresentNotification>(contents);
}

} // namespace varelon
