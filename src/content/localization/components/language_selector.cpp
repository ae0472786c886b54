/*
 * Keeps a dropdown and the localizer's language in step, in both directions. A pick goes to the
 * localizer, and a change of language from anywhere comes back as a message that rebuilds the
 * options and the selection.
 */
#include "content/localization/components/language_selector.h"

#include "content/localization/language_map.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/dropdown.h"

#include <algorithm>

namespace varelon {

LanguageSelector::LanguageSelector(const LanguageMap& languageMap, Localizer& localizer)
    : languageMap(languageMap), localizer(localizer) {}

void LanguageSelector::Start() {
    GetNode().Require<Dropdown>().changed.Add(*this, &LanguageSelector::SelectLanguage);
    MessageCenter::AddListener<MessageID::LanguageChanged>(*this, &LanguageSelector::SetSelection);
    SetSelection();
}

void LanguageSelector::SetSelection() {
    const auto names = languageMap.GetAllLanguages();
    const auto current =
        std::ranges::find(names, languageMap.GetLanguageDisplayName(localizer.CurrentLanguage()));

    auto& dropdown = GetNode().Require<Dropdown>();
    // The names are still needed after this call, since the position is measured from their
    // beginning; don't move them into the dropdown.
    dropdown.SetOptions(names);
    // Set silently, so that showing the current language does not count as a pick and call
    // SelectLanguage again.
    dropdown.SetValueSilently(current == names.end() ? Dropdown::kNoChoice
                                                     : static_cast<int>(current - names.begin()));
}

void LanguageSelector::SelectLanguage(int index) {
    // A negative index names no option, and at() would throw on it.
    if (index < 0) return;

    const std::string& name = GetNode().Require<Dropdown>().Options().at(index);
    localizer.SetLanguage(languageMap.GetLanguageByName(name), true);
}

} // namespace varelon
