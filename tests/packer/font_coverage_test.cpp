#include "packer/data/font_coverage.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

namespace varelon {
namespace {

// Two packers in one program each read the fonts, and may start and finish at any moment of the other.
TEST(FontCoverage, AnswersTheSameOnManyThreadsThatOpenAndCloseTheFontsAtOnce) {
    const std::map<std::string, std::filesystem::path> files{
        {"bold", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
        {"fallback", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};
    std::vector<std::vector<std::string>> answers(8);
    {
        std::vector<std::jthread> threads;
        for (auto& answer : answers) {
            threads.emplace_back([&files, &answer] {
                for (int round = 0; round < 50; ++round) {
                    const FontCoverage coverage(files);
                    answer = coverage.Lacking(U'\u4E2D');
                    if (!coverage.Lacking(U'\u2192').empty())
                        answer.emplace_back("the fallback has an arrow");
                }
            });
        }
    }
    for (const auto& answer : answers) {
        EXPECT_THAT(answer, testing::ElementsAre("bold"));
    }
}

} // namespace
} // namespace varelon
