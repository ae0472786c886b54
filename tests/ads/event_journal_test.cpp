/*
 * Fills a size-bounded journal through the analytics service and reads it back, to show that
 * trimming removes whole lines from the oldest end.
 */
#include "platform/ad_networks/event_journal.h"
#include "support/engine_test.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct Journal : EngineTest {
    TempFolder folder;
};

TEST_F(Journal, StaysWithinItsBoundAndKeepsTheNewestLines) {
    constexpr std::uintmax_t kBound = 4096;
    EventJournal journal(folder / "events.jsonl", kBound);
    AnalyticsService analytics(journal);
    for (int index = 0; index < 500; ++index) {
        analytics.LogEvent("screen", {{"screen_name", std::string("Map")}, {"index", std::int64_t{index}}});
        // Checked after each event, so the file may not outgrow its bound even between two trims.
        ASSERT_LE(std::filesystem::file_size(journal.File()), kBound);
    }
    const std::vector<Json> lines = journal.ReadAll();
    // Rules out a trim that meets the bound by throwing nearly everything away.
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.back()["parameters"]["index"], Json(499));
    EXPECT_EQ(lines.back()["to"], Json("analytics"));
    for (std::size_t index = 1; index < lines.size(); ++index) {
        EXPECT_EQ(lines[index]["parameters"]["index"].AsInt(),
                  lines[index - 1]["parameters"]["index"].AsInt() + 1)
            << "whole lines go, oldest first";
    }
}

} // namespace
} // namespace varelon
