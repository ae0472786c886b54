/*
 * Shows a translated word and reveals its dots by changing how many characters the label draws,
 * not its text. UpdateText sets the full text and the length of the word, at the start and on each
 * language change; LateUpdate then steps through the dots.
 */
#include "ui/components/loading_text_animation.h"

#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/device/device_locale.h"
#include "platform/engine/clock.h"
#include "platform/library/text/utf8.h"
#include "platform/widgets/graphics/label.h"

namespace varelon {

void LoadingTextAnimation::Start() {
    MessageCenter::AddListener<MessageID::LanguageChanged, SystemLanguage>(
        *this, &LoadingTextAnimation::LanguageChanged);
    UpdateText(SaveManager::LoadOrGetDefault(Localizer::kSaveLanguageKey, CurrentLocale().Language(),
                                             SaveManager::kUserPrefsFile));
}

void LoadingTextAnimation::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::LanguageChanged>(*this);
}

void LoadingTextAnimation::LanguageChanged(SystemLanguage language) {
    UpdateText(language);
}

void LoadingTextAnimation::UpdateText(SystemLanguage language) {
    _baseText = LocalizationExtensions::Translate(loadingText, language).value_or(std::string()) + "...";
    if (Label* label = _textMesh.Get()) label->SetText(_baseText);
    // Counts decoded characters, since bytes would overcount accented letters. "Loading..." has
    // 10, less the 3 dots leaves 7.
    baseLength = static_cast<std::int32_t>(DecodeUtf8(_baseText).size()) - 3;
}

void LoadingTextAnimation::LateUpdate() {
    _timer += Clock::Delta();
    Label* label = _textMesh.Get();
    if (_timer <= _interval || !label) return;
    // With a base of 7, the stages 0 to 3 show 7, 8, 9 and 10 characters, then start over.
    label->visibleCharacters = static_cast<std::size_t>(baseLength + _stage);
    _timer = 0;
    _stage = static_cast<std::uint16_t>((_stage + 1) % 4);
}

} // namespace varelon
