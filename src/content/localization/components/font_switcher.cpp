/*
 * Applies the font for one base font when the component is created and again on each change of
 * language. The listener is not tied to enabling, so a disabled component still follows.
 */
#include "content/localization/components/font_switcher.h"

#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

FontSwitcher::FontSwitcher(const Localizer& localizer, std::string baseFont)
    : localizer(localizer), baseFont(std::move(baseFont)) {}

void FontSwitcher::OnCreate() {
    SwitchFont();
    MessageCenter::AddListener<MessageID::LanguageChanged>(*this, &FontSwitcher::SwitchFont);
}

void FontSwitcher::SwitchFont() {
    if (auto* label = GetNode().Get<Label>()) localizer.ApplyFont(baseFont, label->format.font);
}

} // namespace varelon
