#pragma once

#include "content/localization/localization_data.h"
#include "platform/engine/component.h"

#include <vector>

namespace varelon {

class Localizer;

/// Puts one of its own translations on the Label of its node. It needs no language table, so it also serves
/// before the first language has loaded.
class CustomLocalization final : public Component {
public:
    /// With `updateFont` the label gets the language's font for ordinary labels each time this is enabled.
    CustomLocalization(const Localizer* localizer, std::vector<LocalizationData> translations,
                       bool updateFont = false);

private:
    void OnEnable() override;
    void OnDisable() override;
    void LanguageChanged(SystemLanguage language);

    const Localizer* localizer;
    std::vector<LocalizationData> translations;
    bool updateFont;
};

} // namespace varelon
