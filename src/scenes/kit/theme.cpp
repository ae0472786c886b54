/*
 * Maps a Tone to the sprite and lettering of a coloured face through one constant table, which
 * both public functions read by the tone's position in the enum.
 */
#include "scenes/kit/theme.h"

#include <fmt/format.h>

#include <array>

namespace varelon::Theme {
namespace {

struct ToneLook {
    std::string_view spriteName;
    TextLook lettering;
};

/// In the order of Tone.
constexpr std::array<ToneLook, 7> kTones{{
    {"green", Outlined(Color::Hex(0x17692f))},
    {"pink", Outlined(Color::Hex(0x9c1f52))},
    {"red", Outlined(Color::Hex(0x96142f))},
    {"gold", Outlined(Color::Hex(0xa8620a))},
    {"purple", Outlined(kNight)},
    {"cream", {kBrown}},
    {"disabled", Outlined(Color::Hex(0x7d7278))},
}};

// Tone::Gold has the value 3 and so reads the fourth row; a value past the table makes at() throw
// std::out_of_range.
const ToneLook& LookOf(Tone tone) {
    return kTones.at(static_cast<std::size_t>(tone));
}

} // namespace

// The family "ui/button" with Tone::Red gives "ui/button/red".
SpriteRef Sprite(std::string_view family, Tone tone) {
    return SpriteRef(fmt::format("{}/{}", family, LookOf(tone).spriteName));
}

TextLook LetteringOn(Tone tone) {
    return LookOf(tone).lettering;
}

} // namespace varelon::Theme
