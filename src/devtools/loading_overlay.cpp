/*
 * Turns a flag into one queued message, so every true needs its own matching false later.
 */
#include "devtools/loading_overlay.h"

#include "core/messages/message_center.h"

namespace varelon {

void ShowLoadingOverlay(bool shown) {
    if (shown) {
        MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1);
    } else {
        MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    }
}

} // namespace varelon
