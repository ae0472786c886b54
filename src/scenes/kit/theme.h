#pragma once

#include "platform/render/text/text_layout.h"

#include <string_view>

namespace varelon {

/// The colour of something that can be pressed. Green goes on, red gives up, gold costs or rewards, and
/// purple closes or steps aside.
enum class Tone { Green, Pink, Red, Gold, Purple, Cream, Disabled };

struct TextStyle {
    /// The full size. A text that does not fit its box shrinks.
    float size = 0;
    TextLook look;
    HorizontalAlign align = HorizontalAlign::Center;

    constexpr TextStyle Sized(float newSize) const {
        return {newSize, look, align};
    }

    constexpr TextStyle Aligned(HorizontalAlign newAlign) const {
        return {size, look, newAlign};
    }
};

/// The colours, lettering, sizes and sounds that all screens share. Sizes are canvas units.
namespace Theme {

constexpr Color kInk = Color::Hex(0x3d2a7a);
constexpr Color kBrown = Color::Hex(0x8a5a3a);
constexpr Color kFaded = Color::Hex(0xb39c7c);
constexpr Color kNight = Color::Hex(0x2c1a5e);
constexpr Color kDimmer = Color::Hex(0x1b1d36, 0.6f);

/// White letters with a thick rim and a lip, which read on any picture.
constexpr TextLook Outlined(Color rim) {
    return {.outlineWidth = 0.1f, .outlineColor = rim, .shadowOffset = {0, -0.06f}, .shadowColor = rim};
}

/// For use over scenery.
constexpr TextStyle kBanner{64, Outlined(kNight)};
// For use on cream.
constexpr TextStyle kHeading{62, {kInk}};
constexpr TextStyle kBody{50, {kInk}};
constexpr TextStyle kCaption{42, {kBrown}};

constexpr float kGap = 28;
constexpr float kDialogWidth = 920;
constexpr Vec2 kButtonSize{520, 160};
constexpr Vec2 kSmallButtonSize{280, 116};
constexpr float kIconButtonWidth = 132;
constexpr float kIconSize = 104;

// GUIDs of SoundEffectData assets.
constexpr std::string_view kTapSound = "c6741e38b8569450b8266cc156aa23a5";
constexpr std::string_view kToggleSound = "c24ec84fafb53415585db887c0a7cc90";
constexpr std::string_view kRefusalSound = "03c28c99a11194e4abb541cf08dbe9e6";
/// A won star lands, on the victory panel and on the map's node.
constexpr std::string_view kStarSound = "5b8e2f4c19d04a7e9c3f61a2d7e08b44";

/// The sprite of that tone in a family such as "ui/button".
SpriteRef Sprite(std::string_view family, Tone tone);

/// How letters and glyphs are painted on a face of that tone.
TextLook LetteringOn(Tone tone);

} // namespace Theme
} // namespace varelon
