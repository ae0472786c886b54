#pragma once

#include "platform/device/system_language.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <span>
#include <string>

namespace varelon {

/// A text in one language, for what carries its own translations instead of a key.
struct LocalizationData {
    SystemLanguage language = SystemLanguage::English;
    std::string translation;
};
BOOST_DESCRIBE_STRUCT(LocalizationData, (), (language, translation))

namespace LocalizationExtensions {

/// The text in that language, or else in English.
std::optional<std::string> Translate(std::span<const LocalizationData> translations, SystemLanguage language);

} // namespace LocalizationExtensions
} // namespace varelon
