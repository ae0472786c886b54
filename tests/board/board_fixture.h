#pragma once

#include "board/grid/puzzle_grid.h"
#include "board/scoring/score_keeper.h"
#include "board/text_board.h"
#include "core/messages/message_center.h"
#include "support/engine_test.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {

/// A board of its own, with no view, in virtual time.
class BoardTest : public EngineTest {
public:
    BoardTest();

    /// Starts a level of these rows.
    PuzzleGrid& Load(const std::vector<std::string>& rows, const Legend& extra = {});
    /// Makes the level without starting it.
    PuzzleBoard& Make(const std::vector<std::string>& rows, const Legend& extra = {});
    void Run();
    /// Plays a move, and steps until the cascade is over.
    bool Swap(Int2 origin, Int2 destination);
    void Settle();
    /// The board as text, in the legend's characters; `?` for a tile it has none for, a blank for no tile.
    std::vector<std::string> Rows() const;
    TileType TypeAt(Int2 cell) const;

    /// Every payload of that id, as it is delivered.
    template <MessageID kId, class Form = detail::SoleForm<kId>>
    const std::vector<Form>& Record() {
        const auto heard = std::make_shared<std::vector<Form>>();
        MessageCenter::AddListener<kId>(owner, [heard](const Form& payload) { heard->push_back(payload); });
        recordings.push_back(heard);
        return *heard;
    }

    PuzzleGrid* grid = nullptr;
    std::unique_ptr<ScoreKeeper> scores;
    std::shared_ptr<PuzzleBoard> level;
    Legend legend;

private:
    std::vector<std::shared_ptr<void>> recordings;
};

} // namespace varelon
