#include "board_view/display/score_popups.h"

#include "platform/engine/node.h"

#include <algorithm>
#include <limits>

namespace varelon {

TileScorePopups::TileScorePopups(TileScoreDisplayPool& displayPool) : displayPool(displayPool) {}

void TileScorePopups::ShowScore(Vec3 position, std::uint64_t amount) {
    TileScoreDisplay* popUp = displayPool.GetObject();
    if (!popUp) return;
    popUp->GetNode().SetActive(true);
    // The number first: its width keeps it in view.
    popUp->SetScoreDisplay(static_cast<std::uint32_t>(
        std::min<std::uint64_t>(amount, std::numeric_limits<std::uint32_t>::max())));
    // One unit towards the camera, so that it stands in front of the tiles.
    popUp->SetPosition(position - Vec3(0, 0, 1));
}

} // namespace varelon
