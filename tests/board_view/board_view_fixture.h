#pragma once

#include "board/grid/puzzle_grid.h"
#include "board/scoring/score_keeper.h"
#include "board/text_board.h"
#include "board_view/animation/grid_animator.h"
#include "board_view/graphics/puzzle_tile_graphic.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "core/messages/message_center.h"
#include "support/engine_test.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// A board with its view: the animation queue, pooled tile views without art, in virtual time.
class BoardViewTest : public EngineTest {
public:
    /// The board plays the sounds that the settings give it.
    explicit BoardViewTest(PuzzleGrid::Settings settings = {});

    PuzzleGrid& Load(const std::vector<std::string>& rows, const Legend& extra = {});
    /// Plays a move, and steps until the board and its view are at rest.
    bool Swap(Int2 origin, Int2 destination);
    void Settle(double limitSeconds = 10);

    /// Every valid tile has a view of its own that rests on the tile's cell and shows its art.
    void ExpectViewFollowsModel() const;

    template <MessageID kId, class Form = detail::SoleForm<kId>>
    const std::vector<Form>& Record() {
        const auto heard = std::make_shared<std::vector<Form>>();
        MessageCenter::AddListener<kId, Form>(owner,
                                              [heard](const Form& payload) { heard->push_back(payload); });
        recordings.push_back(heard);
        return *heard;
    }

    GridAnimator* animator = nullptr;
    TileLoader* loader = nullptr;
    PuzzleGrid* grid = nullptr;
    std::unique_ptr<ScoreKeeper> scores;
    std::shared_ptr<PuzzleBoard> level;
    Node* views = nullptr;

private:
    std::vector<std::shared_ptr<void>> recordings;
};

} // namespace varelon
