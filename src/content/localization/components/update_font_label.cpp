/*
 * Refreshes a label whenever the language changes, and subscribes only if Start finds a label.
 */
#include "content/localization/components/update_font_label.h"

#include "core/messages/message_center.h"
#include "platform/device/system_language.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

void UpdateFontLabel::Start() {
    if (!label) label = GetNode().Get<Label>();
    if (!label) return;

    MessageCenter::AddListener<MessageID::LanguageChanged>(*this, [this] {
        // Checked again at each change, as the handle may be empty by then.
        if (label) label->Refresh();
    });
}

} // namespace varelon
