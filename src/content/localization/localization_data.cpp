/*
 * Picks a translation by trying the wanted language and then English.
 */
#include "content/localization/localization_data.h"

#include <algorithm>

namespace varelon::LocalizationExtensions {

std::optional<std::string> Translate(std::span<const LocalizationData> translations,
                                     SystemLanguage language) {
    // The first entry of a language wins, even with an empty text. Nothing is returned only when
    // both searches fail.
    for (const SystemLanguage wanted : {language, SystemLanguage::English}) {
        const auto found = std::ranges::find(translations, wanted, &LocalizationData::language);
        if (found != translations.end()) return found->translation;
    }
    return std::nullopt;
}

} // namespace varelon::LocalizationExtensions
