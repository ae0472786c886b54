#pragma once

#include "board/breaking/tile_break_records.h"
#include "content/assets/asset_data.h"

#include <vector>

namespace varelon {

/// How the tiles of one kind of break are staggered.
struct TileBreakSetting {
    TileType breakType = TileType::Basic;
    TileBreakDelayType delayType = TileBreakDelayType::Simultaneous;
    float startDelay = 0;
    float interval = 0;
};
BOOST_DESCRIBE_STRUCT(TileBreakSetting, (), (breakType, delayType, startDelay, interval))

/// How the breaks of each kind are staggered, as a charm sets it.
class TileBreakSettings final : public Asset {
public:
    using Setting = TileBreakSetting;

    /// The first setting of exactly that kind, else all at once.
    BreakTiming GetBreakSettings(TileType breakType) const;
    /// The same, and all at once when there are no settings.
    static BreakTiming GetBreakSettings(const TileBreakSettings* settings, TileType breakType);

    std::vector<Setting> breakSettings;
};
BOOST_DESCRIBE_STRUCT(TileBreakSettings, (Asset), (breakSettings))

} // namespace varelon
