#pragma once

#include <boost/describe/class.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace varelon {

/// One reward, as the server reports it.
struct RewardResult {
    std::string ToString() const {
        return fmt::format("{} ({}) x{}", id, type, quantity);
    }

    /// The name of a RewardType.
    std::string type;
    /// The item id.
    std::string id;
    std::uint64_t quantity = 0;
};
BOOST_DESCRIBE_STRUCT(RewardResult, (), (type, id, quantity))

} // namespace varelon
