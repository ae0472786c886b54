/*
 * Checks what number displays write and that a score pop-up stays inside the camera's view. The
 * goal and turn displays share one label, so each expectation directly follows the call that wrote
 * the text. The pop-up is placed at the edges of the view and measured again as time passes.
 */
#include "board_view/display/goal_display.h"
#include "board_view/display/number_displays.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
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

    // Only the last three digits are shown, with their zeros kept: 1000 gives "000" and 12345
    // gives "345", while 7 is not padded.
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

TEST_F(NumberDisplays, AScorePopUpAtAnEdgeOfTheWindowKeepsAllOfItsNumberInViewAsItRises) {
    Node& node = AddNode("PopUp");
    auto& text = node.Add<Label>(std::string(), TextFormat{.size = 0.62f, .wrap = false});
    // The pop-up is added to the node by hand, so the pool's factory has no need to make one.
    TileScoreDisplayPool pool{Factory<TileScoreDisplay*()>{[] { return nullptr; }}};
    auto& popUp = node.Add<TileScoreDisplay>(pool, text);
    popUp.SetScoreDisplay(12345);

    const Rect view = Camera::Main().View();
    // Right, left and top edges are tried; the bottom is neither tried nor checked.
    const Vec3 edges[] = {{view.max.x, 0, 0}, {view.min.x, 0, 0}, {0, view.max.y, 0}};
    for (const Vec3& edge : edges) {
        // Each edge starts with an active node, whatever state the last round left it in.
        node.SetActive(true);
        popUp.SetPosition(edge);
        for (int look = 0; look < 3; ++look) {
            // The text bounds are local to the node and must be mapped to world space before they
            // can be compared with the camera's view. The looks come at 0, 0.3 and 0.6 s.
            const Rect drawn = node.ToWorld().MapBounds(text.Layout().Bounds());
            EXPECT_TRUE(drawn.min.x >= view.min.x && drawn.max.x <= view.max.x && drawn.max.y <= view.max.y)
                << "at " << edge.x << ", " << edge.y << " after " << look * 0.3 << " s";
            StepSeconds(0.3);
        }
    }
}

} // namespace
} // namespace varelon
