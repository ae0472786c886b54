/*
 * Shows a translation that the component carries itself, chosen by language. Enabling subscribes
 * to language changes and then shows the saved language at once; disabling ends the subscription.
 */
#include "content/localization/components/custom_localization.h"

#include "content/localization/font_data.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/text/enum_names.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

CustomLocalization::CustomLocalization(const Localizer* localizer, std::vector<LocalizationData> translations,
                                       bool updateFont)
    : localizer(localizer), translations(std::move(translations)), updateFont(updateFont) {}

void CustomLocalization::OnEnable() {
    MessageCenter::AddListener<MessageID::LanguageChanged>(*this, &CustomLocalization::LanguageChanged);
    // Reads the saved language through a static call, so this works with a null localizer too.
    LanguageChanged(Localizer::SavedLanguage());

    if (updateFont && localizer) {
        localizer->ApplyFont(FontData::kDefaultLabelFont, GetNode().Require<Label>().format.font);
    }
}

void CustomLocalization::OnDisable() {
    MessageCenter::RemoveListener<MessageID::LanguageChanged>(*this);
}

void CustomLocalization::LanguageChanged(SystemLanguage language) {
    Log::Info("Language: {}", EnumName(language));

    // Without a translation for the language, the result is empty and the label keeps the text it
    // has.
    const std::string text = LocalizationExtensions::Translate(translations, language).value_or("");
    if (!text.empty()) GetNode().Require<Label>().SetText(text);
}

} // namespace varelon
