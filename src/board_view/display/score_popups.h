#pragma once

#include "board/scoring/score_keeper.h"
#include "board_view/display/number_displays.h"
#include "platform/di/service.h"

namespace varelon {

/// Shows the points of each break as a pooled pop-up where the tiles scored.
class TileScorePopups final : public Service, public IScorePopups {
public:
    explicit TileScorePopups(TileScoreDisplayPool& displayPool);

    void ShowScore(Vec3 position, std::uint64_t amount) override;

private:
    TileScoreDisplayPool& displayPool;
};

} // namespace varelon
