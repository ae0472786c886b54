#pragma once

#include "content/localization/font_map.h"
#include "content/localization/language_data.h"
#include "content/localization/language_map.h"
#include "content/localization/localizer.h"
#include "platform/engine/scene.h"

#include <memory>

namespace varelon {

struct LocalizationInstaller {
    void Install(Scene& scene) const {
        scene.Services().BindShared(fontMap);
        scene.Services().BindShared(languageMap);
        scene.BindComponent<Localizer>(defaultLanguage).Eager();
    }

    std::shared_ptr<FontMap> fontMap;
    std::shared_ptr<LanguageMap> languageMap;
    /// The table that answers until a language has loaded, and for whatever that one lacks.
    std::shared_ptr<LanguageData> defaultLanguage;
};

} // namespace varelon
