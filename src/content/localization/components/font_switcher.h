#pragma once

#include "platform/engine/component.h"

#include <string>

namespace varelon {

class Localizer;

/// Gives the Label of its node each new language's font, for a label that has no key.
class FontSwitcher final : public Component {
public:
    /// `baseFont` is the GUID of a FontData.
    FontSwitcher(const Localizer& localizer, std::string baseFont);

private:
    void OnCreate() override;
    void SwitchFont();

    const Localizer& localizer;
    std::string baseFont;
};

} // namespace varelon
