#pragma once

#include "content/localization/localization_data.h"
#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varelon {

class Label;

/// A word that carries its own translations, followed by three dots that appear one by one and start over.
class LoadingTextAnimation final : public Component {
public:
    void UpdateText(SystemLanguage language);

    Handle<Label> _textMesh;
    float _interval = 0.25f;
    std::vector<LocalizationData> loadingText;

    const std::string& baseText() const {
        return _baseText;
    }

private:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void LanguageChanged(SystemLanguage language);

    float _timer = 0;
    std::uint16_t _stage = 0;
    std::int32_t baseLength = 0;
    std::string _baseText;
};

/// Marks the weight of a reward for a scene to read; it does nothing itself.
class RewardWeight final : public Component {};

/// Marks where a scene puts up its dialogs; it does nothing itself.
class DialogLoader final : public Component {};

} // namespace varelon
