#pragma once

#include "content/localization/components/localized_component.h"

namespace varelon {

/// Puts the language's sprite for a key on the Image of its node, which keeps its own when there is none.
class LocalizedImage final : public LocalizedComponent {
public:
    using LocalizedComponent::LocalizedComponent;

    void UpdateValue(SystemLanguage language) override;
};

} // namespace varelon
