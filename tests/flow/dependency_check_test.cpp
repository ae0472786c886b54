/*
 * Checks how a dependency status number is turned into an error text in the player's language,
 * with English as the fallback.
 */
#include "flow/startup/dependency_check.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

TEST(DependencyCheck, EachStatusHasItsTextInThePlayersLanguageOrElseInEnglish) {
    DependencyCheck check;
    check.errorUnavailable = {{SystemLanguage::English, "off"}, {SystemLanguage::German, "aus"}};
    check.errorUpdate = {{SystemLanguage::English, "update"}};
    check.errorMissing = {{SystemLanguage::English, "missing"}};
    check.errorPermission = {{SystemLanguage::English, "denied"}};
    check.errorOther = {{SystemLanguage::German, "sonstiges"}};

    // Statuses 2 and 7 share one text, as do 5 and 6, and 9 has none. Status 3 has no German entry
    // and so falls back to the English "missing".
    const std::pair<int, std::optional<std::string>> cases[] = {
        {1, "aus"},    {2, "sonstiges"}, {3, "missing"},   {4, "denied"},
        {5, "update"}, {6, "update"},    {7, "sonstiges"}, {9, std::nullopt},
    };
    for (const auto& [status, text] : cases) {
        EXPECT_EQ(check.TextFor(status, SystemLanguage::German), text) << status;
    }
    EXPECT_EQ(check.TextFor(1, SystemLanguage::French), "off");
    // This table holds German only, so a French player gets no text instead of a foreign one.
    EXPECT_EQ(check.TextFor(7, SystemLanguage::French), std::nullopt) << "neither the language nor English";
}

} // namespace
} // namespace varelon
