#pragma once

#include "platform/render/sprite_renderer.h"
#include "platform/render/textures/texture.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

#include <ostream>

namespace varelon {

constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kGreenPixel{0, 255, 0, 255};
constexpr Pixel kBluePixel{0, 0, 255, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};

void PrintTo(Pixel pixel, std::ostream* out);

/// Matches a pixel whose colours are within the tolerance.
testing::Matcher<Pixel> IsNear(Pixel expected, int tolerance = 2);

/// From rows of letters, the top one first: R, G, B, W, K (black), or a dot for clear.
PixelImage ImageOf(std::initializer_list<std::string_view> rows);

/// A screen on which one world unit is one pixel, counted from its lower left corner, with a black
/// background. The packed media are the default font, and two sprites on one page: "ui/flag" (red over green,
/// 20 by 10 units, pivot at the lower left) and "text/0" (a blue square).
class PictureTest : public EngineTest {
public:
    PictureTest();

    void SetScreenSize(Vec2 size);

    /// A sprite whose lower left corner is on its node, and which is stretched over the rectangle.
    SpriteRenderer& AddSprite(Node& parent, PixelImage image, const Rect& rect,
                              TextureFilter filter = TextureFilter::Smooth);

    /// One colour over the whole screen.
    SpriteRenderer& AddCover(Node& parent, Pixel color);

    /// Draws the frame into `picture`.
    void Capture();

    /// Of the last capture, with y upwards.
    Pixel At(int x, int y) const;

    /// What the pixels of that colour cover.
    Rect BoundsOf(Pixel color, int tolerance = 100) const;

    Node& Root();

    std::filesystem::path media = folder / "packed/media";
    PixelImage picture;
};

} // namespace varelon
