#pragma once

#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

struct LevelInfo {
    /// The scores for one, two and three stars.
    std::vector<std::uint32_t> starThresholds;
};
BOOST_DESCRIBE_STRUCT(LevelInfo, (), (starThresholds))

/// The server's level data file.
struct LevelDataUpdate {
    /// By the GUID of the level.
    std::optional<OrderedMap<std::string, LevelInfo>> levelData;

    /// No part of the file: false when it could not be checked against the server.
    bool upToDate = false;
};
BOOST_DESCRIBE_STRUCT(LevelDataUpdate, (), (levelData))

} // namespace varelon
