/*
 * Turns a POSIX locale name into a language and country, and those into a SystemLanguage. The name
 * comes from the environment the first time CurrentLocale is asked; Parse cuts it into codes, and
 * Language looks the codes up on each call.
 */
#include "platform/device/device_locale.h"

#include "platform/library/run_state.h"
#include "platform/library/text/strings.h"

#include <cstdlib>
#include <utility>

namespace varelon {
namespace {

using enum SystemLanguage;

// Several codes may share a language: "bs", "hr" and "sr" are all SerboCroatian, and "nb", "nn"
// and "no" all Norwegian. "zh" is absent because its answer depends on the country.
constexpr std::pair<std::string_view, SystemLanguage> kLanguageOfCode[] = {
    {"af", Afrikaans},     {"ar", Arabic},        {"be", Belarusian},    {"bg", Bulgarian},
    {"bs", SerboCroatian}, {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
    {"de", German},        {"el", Greek},         {"en", English},       {"es", Spanish},
    {"et", Estonian},      {"eu", Basque},        {"fi", Finnish},       {"fo", Faroese},
    {"fr", French},        {"he", Hebrew},        {"hr", SerboCroatian}, {"hu", Hungarian},
    {"id", Indonesian},    {"is", Icelandic},     {"it", Italian},       {"ja", Japanese},
    {"ko", Korean},        {"lt", Lithuanian},    {"lv", Latvian},       {"nb", Norwegian},
    {"nl", Dutch},         {"nn", Norwegian},     {"no", Norwegian},     {"pl", Polish},
    {"pt", Portuguese},    {"ro", Romanian},      {"ru", Russian},       {"sk", Slovak},
    {"sl", Slovenian},     {"sr", SerboCroatian}, {"sv", Swedish},       {"th", Thai},
    {"tr", Turkish},       {"uk", Ukrainian},     {"vi", Vietnamese},
};

SystemLanguage ChineseOf(std::string_view country) {
    if (country == "CN" || country == "SG") return ChineseSimplified;
    if (country == "TW" || country == "HK" || country == "MO") return ChineseTraditional;
    return Chinese;
}

std::string_view LocaleNameInEnvironment() {
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name && *name) return name;
    }
    return {};
}

struct RunLocale {
    DeviceLocale locale = DeviceLocale::Parse(LocaleNameInEnvironment());
};

} // namespace

DeviceLocale DeviceLocale::Parse(std::string_view name) {
    // Drops the encoding and modifier first: "pt_BR.UTF-8" becomes "pt_BR", then "pt" and "BR".
    const auto codes = Split(name.substr(0, name.find_first_of(".@")), '_');
    // "C" has one letter and "POSIX" five, so both give the default, English.
    if (codes[0].size() != 2 && codes[0].size() != 3) return {};

    // A region of another length is dropped while the language stays: "es_419" gives "es" without
    // a country.
    const bool hasCountry = codes.size() > 1 && codes[1].size() == 2;
    return {ToLower(codes[0]), hasCountry ? ToUpper(codes[1]) : ""};
}

SystemLanguage DeviceLocale::Language() const {
    if (languageCode == "zh") return ChineseOf(countryCode);

    for (const auto& [code, language] : kLanguageOfCode) {
        if (code == languageCode) return language;
    }
    // Reached also by well-formed codes outside the table, such as "fil".
    return Unknown;
}

DeviceLocale& CurrentLocale() {
    return RunState<RunLocale>().locale;
}

} // namespace varelon
