#pragma once

#include "platform/engine/component.h"

namespace varelon {

class LanguageMap;
class Localizer;

/// Fills the Dropdown of its node with the active languages, keeps the current one chosen, and switches to
/// the one that the player picks.
class LanguageSelector final : public Component {
public:
    LanguageSelector(const LanguageMap& languageMap, Localizer& localizer);

private:
    void Start() override;
    void SetSelection();
    void SelectLanguage(int index);

    const LanguageMap& languageMap;
    Localizer& localizer;
};

} // namespace varelon
