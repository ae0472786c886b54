#include "board_view/display/goal_display.h"
#include "board_view/display/number_displays.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/label.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class NumberDisplays : public EngineTest {};

TEST_F(NumberDisplays, CountsShowTheirLastDigitsAndALevelWithoutALimitShowsInfinity) {
    Node& node = AddNode("Numbers");
    auto& label = node.Add<Label>();
    auto& goal = node.Add<GoalDisplayInfo>(nullptr, &label);
    auto& turns = node.Add<TurnsLeftDisplay>(&label);

    const std::pair<int, const char*> goals[] = {{7, "7"}, {999, "999"}, {1000, "000"}, {12345, "345"}};
    for (const auto& [count, shown] : goals) {
        goal.UpdateGoalProgress(count);
        EXPECT_EQ(label.Text(), shown) << count;
    }
    turns.TurnsChanged(25);
    EXPECT_EQ(label.Text(), "25");
    turns.TurnsChanged(TurnsLeftDisplay::kUnlimited);
    EXPECT_EQ(label.Text(), "\u221e") << "not the last digits of four billion";
}

} // namespace
} // namespace varelon
