#include "platform/library/disk/files.h"
#include "platform/library/text/strings.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

TEST(Composition, RegistersExactlyTheTemplatesThatDataMayName) {
    std::vector<std::string> listed;
    for (const std::string& line : Split(ReadTextFile(VARELON_TEMPLATE_LIST), '\n')) {
        const std::string name(Trim(std::string_view(line).substr(0, line.find('#'))));
        if (!name.empty()) listed.push_back(name);
    }

    const GameDriver game;

    EXPECT_THAT(Templates::Names(), testing::UnorderedElementsAreArray(listed));
}

} // namespace
} // namespace varelon
