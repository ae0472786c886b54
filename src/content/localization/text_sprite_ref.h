#pragma once

#include <boost/describe/class.hpp>
#include <fmt/format.h>

#include <string>

namespace varelon {

/// A sprite that a text can show between its letters.
struct TextSpriteRef {
    /// The tag that a label draws as the sprite.
    std::string ToString() const {
        return fmt::format(R"(<sprite="{}" name="{}">)", atlasName, spriteName);
    }

    std::string atlasName;
    std::string spriteName;
};
BOOST_DESCRIBE_STRUCT(TextSpriteRef, (), (atlasName, spriteName))

} // namespace varelon
